/// \file The panels' slide-out and its end.
#include "panels/Panel.h"

#include "ui/PickerView.h"
#include "ui/Window.h"

void Panel::releasePseudoModal(const std::string&, bool, void*)
{
    // Asked first because view() loads a view that is not there yet, and such a view has nothing
    // to be taken off.
    if (isViewLoaded())
        view()->removeFromSuperview();
}

void Panel::takeFocus()
{
    ui::Window* window = view()->window();
    if (!window)
        return;
    // Must come before setFocus, which overwrites what is read here.
    focusBefore_ = {window->focusedView(), window->focusedComponent()};
    if (ui::View* first = firstFocus())
        window->setFocus(first, dynamic_cast<ui::PickerView*>(first) ? 0 : -1); // a picker's first wheel
}

void Panel::slideOutTo(const ui::Rect& frame)
{
    // The focus goes back only while it is still inside this panel; a focus that has moved
    // elsewhere stays there.
    if (ui::Window* window = view()->window(); window && view()->isAncestorOf(window->focusedView())) {
        auto [before, component] = focusBefore_;
        window->setFocus(window->isAncestorOf(before) ? before : nullptr, component);
    }
    ui::View::beginAnimations();
    ui::View::setAnimationDuration(slideDuration);
    ui::View::setAnimationDelegate(shared_from_this());
    // The animation keeps this panel alive until this call has been made.
    ui::View::setAnimationDidStopSelector(
        [this](const std::string& animationID, bool finished, void* context) { releasePseudoModal(animationID, finished, context); });
    // Set between begin and commit, so that the change of frame slides.
    view()->setFrame(frame);
    ui::View::commitAnimations();
}

void Panel::slideOutToScreenBottom()
{
    // Only y changes: a panel at {0, 0, 320, 480} goes to {0, 480, 320, 480}.
    const ui::Rect& p = view()->frame();
    slideOutTo({p.x, 480, p.width, p.height});
}
