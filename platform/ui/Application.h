/// \file The application object and the entry that stands in for the platform's application loop.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ui {

class Application;
class Window;

/// The launch options handed to the delegate; this program is never launched with any.
struct LaunchOptions {};

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunchingWithOptions(Application& application, const LaunchOptions& options) = 0;
};

/// What runs the application once it has launched: the window's event loop, or the driver's script.
class EventLoop {
public:
    virtual ~EventLoop() = default;
    /// Runs until the application should end; returns the process's exit status.
    virtual int run(Application& application) = 0;
};

class Application {
public:
    static Application& shared();

    ApplicationDelegate* delegate() const { return delegate_.get(); }
    Window* keyWindow() const { return keyWindow_; }
    void setKeyWindow(Window* window) { keyWindow_ = window; }

    /// Makes the delegate class `name` known, so that the entry can create it by name.
    static void registerDelegateClass(const std::string& name, std::function<std::unique_ptr<ApplicationDelegate>()> make);

private:
    friend int UIApplicationMain(int, char**, const char*, const std::string&, EventLoop&);
    std::unique_ptr<ApplicationDelegate> delegate_;
    Window* keyWindow_ = nullptr;
};

/// Creates the delegate from its class name, tells it that launching has finished, runs
/// `loop`, and destroys the delegate when the loop ends. Returns the loop's exit status, or 1
/// when the delegate class is unknown or a layout cannot be loaded (the message goes to the log
/// and to standard error).
/// `principalClassName` is accepted for the platform's shape; there is only one application class.
int UIApplicationMain(int argc, char** argv, const char* principalClassName, const std::string& delegateClassName,
                      EventLoop& loop);

} // namespace ui
