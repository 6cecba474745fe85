// Starts a program on the X display and tells when its first managed window is mapped and first
// drawn into, in microseconds from the start, and how many shared libraries it had loaded then.
// Qt before X11, whose macros would rename Qt's own names.
#include <QCoreApplication>
#include <QProcess>

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>

namespace {

constexpr long long kLimitUs = 30'000'000;
constexpr int kEndMs = 5000;

long long nowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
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
std::size_t sharedLibraries(qint64 pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> files;
    for (std::string line; std::getline(maps, line);)
        if (const auto path = line.find('/');
            path != std::string::npos && line.find(".so", path) != std::string::npos)
            files.insert(line.substr(path));
    return files.size();
}

// SIGTERM, then SIGKILL when the program has not ended within five seconds.
void end(QProcess& child) {
    child.terminate();
    if (child.waitForFinished(kEndMs))
        return;
    child.kill();
    child.waitForFinished(kEndMs);
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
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

    QStringList arguments;
    for (int i = 2; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    const long long start = nowUs();
    child.start(QString::fromLocal8Bit(argv[1]), arguments);
    if (!child.waitForStarted()) {
        std::fprintf(stderr, "%s did not start\n", argv[1]);
        return 2;
    }
    Watch watch;
    long long mapped = -1;
    long long painted = -1;
    std::size_t librariesAtMap = 0;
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
        if (mapped >= 0 && librariesAtMap == 0)
            librariesAtMap = sharedLibraries(child.processId());
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const std::size_t libraries = sharedLibraries(child.processId());
    end(child);
    XCloseDisplay(display);
    if (mapped < 0 || painted < 0) {
        std::fprintf(stderr, "%s showed no window within %lld s\n", argv[1], kLimitUs / 1'000'000);
        return 1;
    }
    std::printf("mapped %lld painted %lld libraries %zu %zu\n", mapped, painted, librariesAtMap,
                libraries);
    return 0;
}
