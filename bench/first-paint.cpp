/// \file For the window benchmark: starts a program and tells when its window first shows a
/// picture, the same way for every program measured, from outside it.
///
///   first-paint COMMAND [ARGUMENT...]
///
/// Prints one line, "PID START PAINT": the program's process id, the wall-clock second just
/// before it was started and the one at which its window (the top-level window whose _NET_WM_PID
/// is the program's) first held anything but one colour. Then waits for the program to end and
/// exits with its status.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

double seconds() { return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count(); }

// Windows go away and come while we look: their errors are expected.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

long pidOf(Display* display, Window window, Atom pidAtom)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1 && format == 32)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return pid;
}

bool viewable(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// The program's shown top-level window (toolkits keep hidden ones beside it), or 0.
Window windowOf(Display* display, pid_t pid, Atom pidAtom)
{
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        for (unsigned i = 0; i < count && !found; ++i)
            if (pidOf(display, children[i], pidAtom) == pid && viewable(display, children[i]))
                found = children[i];
    if (children)
        XFree(children);
    return found;
}

// Whether the window shows more than one colour.
bool painted(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < image->height && !varied; y += 2)
        for (int x = 0; x < image->width && !varied; x += 2)
            varied = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return varied;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: first-paint COMMAND [ARGUMENT...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first-paint: no X display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const double start = seconds();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    double paint = 0;
    Window window = 0;
    for (int status; paint == 0 && waitpid(pid, &status, WNOHANG) == 0;) {
        if (!window)
            window = windowOf(display, pid, pidAtom);
        if (window && painted(display, window))
            paint = seconds();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::printf("%d %.6f %.6f\n", int(pid), start, paint);
    std::fflush(stdout);
    XCloseDisplay(display);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
