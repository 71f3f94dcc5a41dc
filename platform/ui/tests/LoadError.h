/// \file The message with which loading a screen's layout stops, for tests of bad layouts.
#pragma once

#include "ui/ViewController.h"

#include <string>

/// The LayoutError message of loading `Screen`'s view, or "" when it loads.
template <class Screen>
std::string loadError()
{
    Screen screen;
    try {
        screen.view();
    } catch (const ui::LayoutError& error) {
        return error.what();
    }
    return "";
}
