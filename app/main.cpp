/// \file divider: the application in a window on the desktop.
#include "app/CommandLine.h"
#include "app/GLView.h"
#include "app/KeyMap.h"
#include "app/TarvelleAppDelegate.h"
#include "accessibility/Accessibility.h"
#include "backend/Keys.h"
#include "backend/SdlWindow.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "ui/LayoutLoader.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>

namespace {
// Large enough for a task switcher; the desktop scales it down for a title bar.
constexpr int windowIconSize = 128;

void startGLContexts(ui::View& view)
{
    if (auto* glView = dynamic_cast<GLView*>(&view))
        glView->startContext();
    for (const auto& subview : view.subviews())
        startGLContexts(*subview);
}
} // namespace

int main(int argc, char** argv)
{
    CommandLine commandLine = parseCommandLine(argc, argv);
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        std::fputs(helpText().c_str(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(versionText().c_str(), stdout);
        return 0;
    case CommandLine::Action::Fail:
        std::fprintf(stderr, "divider: %s\nTry 'divider --help' for more information.\n", commandLine.problem.c_str());
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    foundation::useSystemLog(commandLine.verbose);
    // Mesa's llvmpipe spreads our small frames over threads at a high cost; on the calling thread
    // they are cheaper. Set before EGL starts, and only when the user has not chosen.
    setenv("LP_NUM_THREADS", "0", 0);
    // Xlib's input method reads the locale's whole Compose table when the window opens (10 to 15
    // ms) for sequences that figures never use; unless the user names a table, it reads none.
    // On Wayland xkbcommon reads the variable too, and says it cannot map /dev/null.
    if (!std::getenv("WAYLAND_DISPLAY"))
        setenv("XCOMPOSEFILE", "/dev/null", 0);
    // Buffers of a frame's size come and go with the window's size and the spin. In mappings of
    // their own they give their memory back when freed; glibc would otherwise move its threshold
    // up past them after the first is freed, and later ones would stay in the heap for good.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    std::string problem;
    // The window comes first: SDL's X11 set-up must happen before EGL's.
    std::unique_ptr<backend::SdlWindow> window = backend::SdlWindow::open(dividerKeys(), problem);
    if (!window) {
        foundation::alert("%s", problem.c_str());
        return 1;
    }
    if (auto icon = foundation::Bundle::iconPath(windowIconSize))
        window->setIcon(*icon);
    else
        foundation::log("no window icon: no divider.png of %d pixels installed or built", windowIconSize);
    // Where the desktop has their bus; the keys drawn on the controls are said on it too.
    accessibility::Accessibility screenReaders("divider", backend::keyCaps(dividerKeys()));
    window->setAccessibilityBus(&screenReaders);
    registerApplicationClasses();
    // The first picture shows the screen without the resistors, which follow once EGL has
    // started (it loads and relocates Mesa's driver and LLVM: most of the time to a picture).
    ui::registerLayoutClass("GLView", GLView::initWaitingForContextWithCoder);
    window->setAfterFirstPicture([](ui::Window& shown) { startGLContexts(shown); });
    return ui::UIApplicationMain(argc, argv, nullptr, TarvelleAppDelegate::className, *window);
}
