/// \file The screen and the application's window.
#pragma once

#include "ui/View.h"

namespace ui {

class ViewController;

class Screen {
public:
    static Screen& mainScreen();
    /// The whole screen: 320 × 480 points.
    Rect bounds() const { return {0, 0, 320, 480}; }
    /// The part of the screen below the 20-point title strip, where the root view lies.
    Rect applicationFrame() const { return {0, 20, 320, 460}; }
    /// Pixels per point: a whole number, 2 unless the display chose another.
    int scale() const { return scale_; }
    void setScale(int scale) { scale_ = scale > 0 ? scale : 1; }

private:
    int scale_ = 2;
};

class Window : public View {
public:
    using View::View;

    /// Shows `controller`'s view (loading it) as the window's content, in the application frame.
    void setRootViewController(ViewController* controller);
    ViewController* rootViewController() const { return rootViewController_; }

    /// Makes this the key window and shows it.
    void makeKeyAndVisible();
    bool isKeyWindow() const;

private:
    ViewController* rootViewController_ = nullptr;
};

} // namespace ui
