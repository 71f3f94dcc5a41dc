/// \file The window.
#include "ui/Window.h"

#include "ui/Application.h"
#include "ui/ViewController.h"

namespace ui {

// Swaps the root controller's view in and out of the window and tracks which view has the focus.
// The focus is a raw pointer that is not cleared when its view goes, so the methods here read it
// through focusedView(), which looks it up in the tree first.
Screen& Screen::mainScreen()
{
    static Screen screen;
    return screen;
}

void Window::setRootViewController(ViewController* controller)
{
    // Asking an unloaded controller for view() would load its layout merely to remove it.
    if (rootViewController_ && rootViewController_->isViewLoaded())
        rootViewController_->view()->removeFromSuperview();
    rootViewController_ = controller;
    if (!controller)
        return;
    std::shared_ptr<View> root = controller->sharedView();
    root->setFrame(Screen::mainScreen().applicationFrame());
    addSubview(std::move(root));
}

void Window::setFocus(View* view, long component)
{
    if (view == focusedView() && component == focusedComponent_)
        return;
    if (View* before = focusedView())
        before->setNeedsDisplay();
    focused_ = view;
    focusedComponent_ = view ? component : -1;
    if (view)
        view->setNeedsDisplay();
}

void Window::setShowsFocusRing(bool shows)
{
    if (shows == showsFocusRing_)
        return;
    showsFocusRing_ = shows;
    if (View* focused = focusedView())
        focused->setNeedsDisplay();
}

// isAncestorOf counts the window itself, so that case is excluded separately.
View* Window::focusedView() const { return focused_ && focused_ != this && isAncestorOf(focused_) ? focused_ : nullptr; }

void Window::makeKeyAndVisible()
{
    setHidden(false);
    Application::shared().setKeyWindow(this);
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow() == this; }

} // namespace ui
