/// \file Application start.
#include "ui/Application.h"

#include "foundation/Log.h"
#include "ui/ViewController.h"

namespace ui {

namespace {
// Maps names to delegate factories and runs an application from them: registration fills the map,
// and the entry looks a name up, creates the delegate, announces the launch and hands control to
// the loop. The map is built on first use, so static initialisers may register in any order, but a
// name must be registered before the entry asks for it.
std::map<std::string, std::function<std::unique_ptr<ApplicationDelegate>()>>& delegateClasses()
{
    static std::map<std::string, std::function<std::unique_ptr<ApplicationDelegate>()>> classes;
    return classes;
}
} // namespace

Application& Application::shared()
{
    static Application application;
    return application;
}

void Application::registerDelegateClass(const std::string& name, std::function<std::unique_ptr<ApplicationDelegate>()> make)
{
    // Registering a name again replaces its earlier factory.
    delegateClasses()[name] = std::move(make);
}

int UIApplicationMain(int, char**, const char*, const std::string& delegateClassName, EventLoop& loop)
{
    auto make = delegateClasses().find(delegateClassName);
    if (make == delegateClasses().end()) {
        foundation::alert("no application delegate class named \"%s\"", delegateClassName.c_str());
        return 1;
    }
    Application& application = Application::shared();
    int status = 1;
    try {
        application.delegate_ = make->second();
        application.delegate_->didFinishLaunchingWithOptions(application, LaunchOptions{});
        status = loop.run(application);
    } catch (const LayoutError& error) {
        foundation::alert("%s", error.what());
        status = 1;
    }
    // Reached after a layout error too; the non-owning window pointer is cleared before the
    // delegate's destructor runs.
    application.keyWindow_ = nullptr;
    application.delegate_.reset();
    return status;
}

} // namespace ui
