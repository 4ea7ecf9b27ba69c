// tarmelik-start-time: how long a program takes from its start to a window
// of the given title standing mapped on the display, and its memory then.
//
//   tarmelik-start-time TITLE PROGRAM [ARGUMENTS...]
//
// Prints one line, "milliseconds resident-kB peak-kB", and ends the program.
// The title is matched as a part of the window's name, as it stands when the
// window is mapped or when the name changes later. Run it on a display of its
// own (Xvfb), pinned with taskset, in turns with the peer it is compared with:
// bench/start-times.sh does all that.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int GIVE_UP_SECONDS = 20;

std::string windowName(Display* display, Window window)
{
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    for (const auto& [property, type] :
         {std::pair{netName, utf8}, std::pair{Atom(XA_WM_NAME), Atom(AnyPropertyType)}}) {
        Atom actual = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actual, &format, &count,
                               &after, &data) == Success &&
            data != nullptr) {
            std::string name(reinterpret_cast<char*>(data), count);
            XFree(data);
            if (!name.empty())
                return name;
        }
    }
    return {};
}

// "VmRSS" and "VmHWM" of the process, in kB; 0 when unknown.
long statusField(pid_t pid, const char* field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, key.size(), key) == 0)
            return std::stol(line.substr(key.size()));
    }
    return 0;
}

// Errors about windows gone before they were asked about are expected.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: tarmelik-start-time TITLE PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    const std::string title = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("tarmelik-start-time: no display\n", stderr);
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    std::set<Window> mapped;
    bool found = false;
    const int fd = ConnectionNumber(display);
    while (!found && Clock::now() - start < std::chrono::seconds(GIVE_UP_SECONDS)) {
        while (!found && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            Window window = None;
            if (event.type == CreateNotify) {
                // Names set after the window is mapped arrive as property changes.
                XSelectInput(display, event.xcreatewindow.window, PropertyChangeMask);
            } else if (event.type == MapNotify) {
                window = event.xmap.window;
                mapped.insert(window);
            } else if (event.type == PropertyNotify && mapped.count(event.xproperty.window) != 0) {
                window = event.xproperty.window;
            }
            found = window != None && windowName(display, window).find(title) != std::string::npos;
        }
        if (found)
            break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fputs("tarmelik-start-time: the program ended before its window came\n", stderr);
            return 1;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval wait{0, 20000};
        select(fd + 1, &readable, nullptr, nullptr, &wait);
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const long rss = statusField(child, "VmRSS");
    const long peak = statusField(child, "VmHWM");
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (!found) {
        std::fprintf(stderr, "tarmelik-start-time: no window named \"%s\"\n", title.c_str());
        return 1;
    }
    std::printf("%.1f %ld %ld\n", ms, rss, peak);
    return 0;
}
