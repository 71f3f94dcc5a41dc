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

/// A layout of views nested `depth` deep.
inline std::string nestedViewsLayout(int depth)
{
    const std::string view = "<dict><key>class</key><string>View</string><key>frame</key><array><integer>0</integer>"
                             "<integer>0</integer><integer>9</integer><integer>9</integer></array>";
    std::string body;
    for (int i = 0; i < depth - 1; ++i)
        body += view + "<key>subviews</key><array>";
    body += view + "</dict>";
    for (int i = 0; i < depth - 1; ++i)
        body += "</array></dict>";
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>view</key>" + body + "</dict></plist>";
}
