// Starts a program on the X display and tells when its first managed window is mapped and first
// drawn into, in microseconds from the start, and how many shared libraries it had loaded then.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>

extern char** environ;

namespace {

constexpr long long kLimitUs = 30'000'000;
constexpr int kEndTries = 50;

long long nowUs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000LL + now.tv_nsec / 1000;
}

// A window may be gone before it is watched.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// The first time each window had an event, and the windows a window manager took in.
struct Watch {
    std::map<Window, long long> mapped;
    std::map<Window, long long> drawn;
    std::set<Window> managed;

    long long firstOf(const std::map<Window, long long>& times) const {
        long long first = -1;
        for (const Window window : managed)
            if (auto at = times.find(window);
                at != times.end() && (first < 0 || at->second < first))
                first = at->second;
        return first;
    }
};

// The shared libraries mapped into process pid.
std::size_t sharedLibraries(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> files;
    for (std::string line; std::getline(maps, line);)
        if (const auto path = line.find('/');
            path != std::string::npos && line.find(".so", path) != std::string::npos)
            files.insert(line.substr(path));
    return files.size();
}

// SIGTERM, then SIGKILL when the program has not ended within five seconds.
void end(pid_t child) {
    kill(child, SIGTERM);
    for (int i = 0; i < kEndTries; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return;
        usleep(100'000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <program> [arguments...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0;
    int damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "no X display with the DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    // Every new top-level window is watched from its creation, before anything can draw in it.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const long long start = nowUs();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::fprintf(stderr, "%s did not start\n", argv[1]);
        return 2;
    }
    Watch watch;
    long long mapped = -1;
    long long painted = -1;
    while ((mapped < 0 || painted < 0) && nowUs() - start < kLimitUs) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            const long long at = nowUs() - start;
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask);
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (event.type == ReparentNotify && event.xreparent.parent != root) {
                watch.managed.insert(event.xreparent.window);
            } else if (event.type == MapNotify) {
                watch.mapped.emplace(event.xmap.window, at);
            } else if (event.type == damageEvent + XDamageNotify) {
                watch.drawn.emplace(reinterpret_cast<XDamageNotifyEvent&>(event).drawable, at);
            }
        }
        mapped = watch.firstOf(watch.mapped);
        painted = watch.firstOf(watch.drawn);
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 100);
    }
    const std::size_t libraries = sharedLibraries(child);
    end(child);
    XCloseDisplay(display);
    if (mapped < 0 || painted < 0) {
        std::fprintf(stderr, "%s showed no window within %lld s\n", argv[1], kLimitUs / 1'000'000);
        return 1;
    }
    std::printf("mapped %lld painted %lld libraries %zu\n", mapped, painted, libraries);
    return 0;
}
