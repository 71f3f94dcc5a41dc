/// \file For screen tests: a layout class whose view cannot be had, as a GL view where no GL context can be.
#pragma once

#include "ui/LayoutLoader.h"

#include <memory>
#include <string>

namespace ui {

/// Layouts that hold `className` load without that view and its subviews; an optional outlet
/// to it stays empty.
inline void registerUnavailableLayoutClass(const std::string& className)
{
    registerLayoutClass(className, [](LayoutEntry&) { return std::shared_ptr<View>(); });
}

} // namespace ui
