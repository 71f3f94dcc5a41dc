/// \file Launch: the window, then the main screen from its layout, then show them.
#include "app/TarvelleAppDelegate.h"

#include "app/GLView.h"
#include "calc/MainViewController.h"
#include "ui/LayoutLoader.h"
#include "ui/Window.h"

TarvelleAppDelegate::~TarvelleAppDelegate()
{
    // The window goes first because it was given the controller as a plain pointer. Left to
    // themselves the members would go in reverse order, the controller before the window.
    window.reset();
    viewController.reset();
}

bool TarvelleAppDelegate::didFinishLaunchingWithOptions(ui::Application&, const ui::LaunchOptions&)
{
    window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
    window->setTitle("Voltage divider");
    viewController = std::make_shared<MainViewController>();
    // The window gets a plain pointer; viewController here keeps the screen alive.
    window->setRootViewController(viewController.get());
    window->makeKeyAndVisible();
    return true;
}

void registerApplicationClasses()
{
    // Registers a factory, so no delegate is made yet.
    ui::Application::registerDelegateClass(TarvelleAppDelegate::className,
                                           [] { return std::make_unique<TarvelleAppDelegate>(); });
    ui::registerLayoutClass("GLView", GLView::initWithCoder);
}
