/// \file The application delegate: at launch it creates the window and the main screen.
#pragma once

#include "ui/Application.h"

#include <memory>

namespace ui {
class Window;
}
class MainViewController;

class TarvelleAppDelegate : public ui::ApplicationDelegate {
public:
    static constexpr const char* className = "TarvelleAppDelegate";
    ~TarvelleAppDelegate() override;

    bool didFinishLaunchingWithOptions(ui::Application& application, const ui::LaunchOptions& options) override;

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<MainViewController> viewController;
};

/// Makes the application's delegate class and the layout class "GLView" known by name; the
/// layout loader knows the other classes of the layouts on its own.
void registerApplicationClasses();
