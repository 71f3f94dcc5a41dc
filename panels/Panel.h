/// \file What the three slide-up panels share: the delegate they report to, and their slide-out.
#pragma once

#include "panels/PanelDelegates.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <utility>

/// A panel's view slides up over the main screen (`MainViewController`'s show operations) and,
/// when the user is done, down again. A panel is always held by a std::shared_ptr: its slide-out
/// keeps it alive until its view has left the screen.
class Panel : public ui::ViewController, public std::enable_shared_from_this<Panel> {
public:
    using ui::ViewController::ViewController;

    /// The main screen, which outlives every panel; not owned.
    PanelDelegate* delegate() const { return delegate_; }
    void setDelegate(PanelDelegate* delegate) { delegate_ = delegate; }

    /// The slide-out's did-stop operation: takes the panel's view off the view that holds it,
    /// whether or not the slide ran to its end.
    void releasePseudoModal(const std::string& animationID, bool finished, void* context);

    /// Seconds that a slide in or out takes.
    static constexpr double slideDuration = 0.25;

    /// The panel's view is on the screen: its first focus takes the window's keyboard focus,
    /// which goes back where it was when the panel slides out.
    void takeFocus();

protected:
    /// The view that has the keyboard's focus from the panel's showing on; none by default.
    virtual ui::View* firstFocus() { return nullptr; }

    /// Slides the panel's view to `frame`, with this panel as the animation's delegate and
    /// `releasePseudoModal` as its did-stop operation; returns once the slide has started.
    void slideOutTo(const ui::Rect& frame);
    /// The keypad's and the picker's slide-out: straight down to y = 480, the phone screen's
    /// bottom edge, a fixed place whatever the window's or the main view's height.
    void slideOutToScreenBottom();

    /// The delegate when it answers to `Protocol`'s operation, else nullptr; asked at the
    /// moment of sending.
    template <class Protocol>
    Protocol* delegateAnswering() const
    {
        return dynamic_cast<Protocol*>(delegate_);
    }

private:
    PanelDelegate* delegate_ = nullptr;
    // The focus before the panel's showing, its view compared, and followed only while the
    // window holds it.
    std::pair<ui::View*, long> focusBefore_{nullptr, -1};
};
