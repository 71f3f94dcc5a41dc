/// \file The screen and the application's window.
#pragma once

#include "ui/View.h"

#include <limits>
#include <string>

namespace ui {

class ViewController;

class Screen {
public:
    static Screen& mainScreen();
    /// The whole screen: 320 × 480 points.
    Rect bounds() const { return {0, 0, 320, 480}; }
    /// The part of the screen below the 20-point title strip, where the root view lies.
    Rect applicationFrame() const { return {0, 20, 320, 460}; }
    /// Pixels per point: any positive number, 2 unless the window chose another.
    double scale() const { return scale_; }
    /// A scale that is not a positive number is taken as 1.
    void setScale(double scale) { scale_ = scale > 0 && scale < std::numeric_limits<double>::infinity() ? scale : 1; }

private:
    double scale_ = 2;
};

/// Hears of every view of a window whose pixels may have changed: before and after a move, and
/// at every display refresh while a frame animation moves the view.
class DisplayObserver {
public:
    virtual ~DisplayObserver() = default;
    virtual void viewNeedsDisplay(const View& view) = 0;
};

class Window : public View {
public:
    using View::View;

    /// The one observer of this window's views, not owned; nullptr for none.
    DisplayObserver* displayObserver() const { return displayObserver_; }
    void setDisplayObserver(DisplayObserver* observer) { displayObserver_ = observer; }

    /// Shows `controller`'s view (loading it) as the window's content, in the application frame.
    void setRootViewController(ViewController* controller);
    ViewController* rootViewController() const { return rootViewController_; }

    /// The application's name for the window: the desktop's window shows it, and the title strip.
    const std::string& title() const { return title_; }
    void setTitle(const std::string& title) { setDrawnProperty(title_, title); }

    /// Where the keyboard's focus is, as the focus ring or a picker's chosen wheel shows it: a
    /// view of this window (of a picker, its wheel `component`; -1 for the view as a whole), or
    /// nothing. Both the view that loses it and the one that takes it are drawn again, which
    /// is also how the accessibility side hears of it.
    void setFocus(View* view, long component = -1);
    /// The focused view; nullptr when there is none or it has left the window since.
    View* focusedView() const;
    long focusedComponent() const { return focusedComponent_; }
    /// Whether the focus ring is drawn: only once the keyboard is in use, so that a pointer's
    /// user, for whom the focus still follows the panels, sees no ring. The focused view is drawn
    /// again when this changes.
    bool showsFocusRing() const { return showsFocusRing_; }
    void setShowsFocusRing(bool shows);

    /// Makes this the key window and shows it.
    void makeKeyAndVisible();
    bool isKeyWindow() const;

private:
    ViewController* rootViewController_ = nullptr;
    DisplayObserver* displayObserver_ = nullptr;
    std::string title_;
    View* focused_ = nullptr; // compared, and followed only once found in the tree
    long focusedComponent_ = -1;
    bool showsFocusRing_ = false;
};

} // namespace ui
