/// \file The window.
#include "ui/Window.h"

#include "ui/Application.h"
#include "ui/ViewController.h"

namespace ui {

Screen& Screen::mainScreen()
{
    static Screen screen;
    return screen;
}

void Window::setRootViewController(ViewController* controller)
{
    if (rootViewController_ && rootViewController_->isViewLoaded())
        rootViewController_->view()->removeFromSuperview();
    rootViewController_ = controller;
    if (!controller)
        return;
    std::shared_ptr<View> root = controller->sharedView();
    root->setFrame(Screen::mainScreen().applicationFrame());
    addSubview(std::move(root));
}

void Window::makeKeyAndVisible()
{
    setHidden(false);
    Application::shared().setKeyWindow(this);
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow() == this; }

} // namespace ui
