// Starts a program on an X display and measures it from the outside, event by
// event: the time to the first MapNotify of any of its windows and of its main
// window (found by title), its memory a settle time after that, the CPU ticks
// it uses while left alone, and the time from a synthetic key press to the
// first damage of its main window. One line of "name=value" pairs goes to
// standard output; times are milliseconds, memory kilobytes, CPU clock ticks.
// Where mapclock.so lies beside the probe, it is preloaded into the program,
// and the processor time the program's main thread (main_cpu_ms) and all its
// threads (main_proc_cpu_ms) had used when it asked for its main window's map
// is printed too: unlike the times, they do not grow with the machine's load.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

struct TOptions {
    std::string Title;
    std::string Folder;
    int SettleMs = 3000;
    int IdleMs = 0;
    std::optional<std::pair<int, int>> Click;
    int PlayMs = 0;
    int Keys = 0;
    int PausedMs = 0;
    std::vector<char*> Program;
};

double Ms(TClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

[[noreturn]] void Usage()
{
    std::fprintf(stderr,
        "usage: startprobe [--title T] [--folder DIR] [--settle MS] [--idle MS] [--click X,Y]\n"
        "                  [--play MS] [--keys N] [--paused MS] -- PROGRAM [ARGS...]\n");
    std::exit(2);
}

TOptions ParseOptions(int argc, char** argv)
{
    TOptions o;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc)
            Usage();
        const char* v = argv[++i];
        if (a == "--title")
            o.Title = v;
        else if (a == "--folder")
            o.Folder = v;
        else if (a == "--settle")
            o.SettleMs = std::atoi(v);
        else if (a == "--idle")
            o.IdleMs = std::atoi(v);
        else if (a == "--play")
            o.PlayMs = std::atoi(v);
        else if (a == "--keys")
            o.Keys = std::atoi(v);
        else if (a == "--paused")
            o.PausedMs = std::atoi(v);
        else if (a == "--click") {
            int x = 0, y = 0;
            if (std::sscanf(v, "%d,%d", &x, &y) != 2)
                Usage();
            o.Click = std::make_pair(x, y);
        } else
            Usage();
    }
    for (; i < argc; ++i)
        o.Program.push_back(argv[i]);
    if (o.Program.empty())
        Usage();
    o.Program.push_back(nullptr);
    return o;
}

long StatusField(pid_t pid, const char* name)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string key = std::string(name) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + key.size());
    return -1;
}

long CpuTicks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = all.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    // After the command come state (field 3) ... utime (14) and stime (15).
    for (int n = 3; n <= 15 && rest >> field; ++n) {
        if (n == 14)
            utime = std::atol(field.c_str());
        if (n == 15)
            stime = std::atol(field.c_str());
    }
    return utime + stime;
}

class TProbe {
public:
    explicit TProbe(TOptions options)
        : O(std::move(options))
    {
    }

    int Run()
    {
        Dpy = XOpenDisplay(nullptr);
        if (!Dpy) {
            std::fprintf(stderr, "startprobe: cannot open the display\n");
            return 1;
        }
        int error = 0;
        if (!XDamageQueryExtension(Dpy, &DamageEvent, &error)) {
            std::fprintf(stderr, "startprobe: the display has no DAMAGE extension\n");
            return 1;
        }
        XSelectInput(Dpy, DefaultRootWindow(Dpy), SubstructureNotifyMask);
        XSync(Dpy, False);
        const std::string mapClock = MapClockLibrary();
        char clockFile[] = "/tmp/startprobe-mapclock-XXXXXX";
        const int clockFd = mapClock.empty() ? -1 : mkstemp(clockFile);
        if (clockFd >= 0)
            close(clockFd);
        Start = TClock::now();
        Child = fork();
        if (Child == 0) {
            if (clockFd >= 0) {
                setenv("LD_PRELOAD", mapClock.c_str(), 1);
                setenv("BRIKAVO_MAP_CLOCK", clockFile, 1);
            }
            if (!O.Folder.empty() && chdir(O.Folder.c_str()) != 0)
                _exit(126);
            execv(O.Program[0], O.Program.data());
            _exit(127);
        }
        const bool mapped = WaitForMain();
        if (mapped && clockFd >= 0)
            PrintMapClock(clockFile);
        if (clockFd >= 0)
            unlink(clockFile);
        if (mapped)
            Measure();
        else
            std::printf("error=no-main-window ");
        std::printf("\n");
        std::fflush(stdout);
        Stop();
        XCloseDisplay(Dpy);
        return mapped ? 0 : 1;
    }

private:
    static std::string MapClockLibrary()
    {
        char self[4096];
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        if (n <= 0)
            return {};
        std::string path(self, static_cast<size_t>(n));
        path = path.substr(0, path.rfind('/') + 1) + "mapclock.so";
        return access(path.c_str(), R_OK) == 0 ? path : std::string();
    }

    // The line mapclock.so wrote for the main window, written before the
    // map request left the program.
    void PrintMapClock(const char* file) const
    {
        std::ifstream in(file);
        std::string line;
        unsigned long window = 0;
        double thread = 0, process = 0;
        while (std::getline(in, line))
            if (std::sscanf(line.c_str(), "%lu %lf %lf", &window, &thread, &process) == 3 && window == Main) {
                std::printf("main_cpu_ms=%.1f main_proc_cpu_ms=%.1f ", thread, process);
                return;
            }
    }

    TOptions O;
    Display* Dpy = nullptr;
    int DamageEvent = 0;
    pid_t Child = -1;
    TClock::time_point Start;
    std::optional<double> FirstMap;
    Window Main = 0;
    Damage MainDamage = 0;
    bool Damaged = false;

    std::string Title(Window w)
    {
        char* name = nullptr;
        std::string title;
        if (XFetchName(Dpy, w, &name) && name) {
            title = name;
            XFree(name);
        }
        return title;
    }

    // Handles one event; the main window's MapNotify sets Main.
    void Handle(XEvent& e)
    {
        if (e.type == MapNotify) {
            // The time the event arrived: the title is fetched after it, and
            // that round trip waits for whatever the server does meanwhile.
            const double arrived = Ms(TClock::now() - Start);
            if (!FirstMap)
                FirstMap = arrived;
            if (!Main && (O.Title.empty() || Title(e.xmap.window) == O.Title)) {
                Main = e.xmap.window;
                std::printf("first_map_ms=%.1f main_map_ms=%.1f ", *FirstMap, arrived);
            }
        } else if (e.type == DamageEvent + XDamageNotify) {
            Damaged = true;
        }
    }

    // Processes events until `done` holds or the deadline passes; false on
    // the deadline.
    template <typename Done> bool Pump(TClock::time_point deadline, Done done)
    {
        const int fd = ConnectionNumber(Dpy);
        for (;;) {
            while (XPending(Dpy)) {
                XEvent e;
                XNextEvent(Dpy, &e);
                Handle(e);
                if (done())
                    return true;
            }
            if (done())
                return true;
            const auto left = deadline - TClock::now();
            if (left <= TClock::duration::zero())
                return false;
            const auto us = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
            timeval tv { static_cast<time_t>(us / 1000000), static_cast<suseconds_t>(us % 1000000) };
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            if (select(fd + 1, &set, nullptr, nullptr, &tv) < 0 && errno != EINTR)
                return false;
        }
    }

    void Wait(int ms)
    {
        Pump(TClock::now() + std::chrono::milliseconds(ms), [] { return false; });
    }

    bool WaitForMain()
    {
        return Pump(TClock::now() + std::chrono::seconds(60), [this] { return Main != 0; });
    }

    void MeasureTicks(const char* name, int ms)
    {
        const long before = CpuTicks(Child);
        Wait(ms);
        std::printf("%s_ticks=%ld ", name, CpuTicks(Child) - before);
    }

    void ClickAt(int x, int y)
    {
        XWindowAttributes a;
        XGetWindowAttributes(Dpy, Main, &a);
        int rx = 0, ry = 0;
        Window child;
        XTranslateCoordinates(Dpy, Main, DefaultRootWindow(Dpy), 0, 0, &rx, &ry, &child);
        XTestFakeMotionEvent(Dpy, -1, rx + x, ry + y, 0);
        XTestFakeButtonEvent(Dpy, 1, True, 0);
        XTestFakeButtonEvent(Dpy, 1, False, 0);
        XSync(Dpy, False);
    }

    // The time from a key press to the first damage of the main window after
    // it, for `count` presses of Left and Right in turn; the median is printed.
    void MeasureKeys(int count)
    {
        MainDamage = XDamageCreate(Dpy, Main, XDamageReportNonEmpty);
        std::vector<double> times;
        const KeyCode keys[2] = { XKeysymToKeycode(Dpy, XK_Left), XKeysymToKeycode(Dpy, XK_Right) };
        for (int i = 0; i < count; ++i) {
            Wait(120); // let the previous press's painting settle
            XDamageSubtract(Dpy, MainDamage, None, None);
            XSync(Dpy, False);
            Wait(0);
            Damaged = false;
            XTestFakeKeyEvent(Dpy, keys[i % 2], True, 0);
            XFlush(Dpy);
            const auto pressed = TClock::now();
            if (Pump(pressed + std::chrono::seconds(2), [this] { return Damaged; }))
                times.push_back(Ms(TClock::now() - pressed));
            XTestFakeKeyEvent(Dpy, keys[i % 2], False, 0);
            XFlush(Dpy);
        }
        XDamageDestroy(Dpy, MainDamage);
        if (times.empty()) {
            std::printf("key_median_ms=none ");
            return;
        }
        std::sort(times.begin(), times.end());
        std::printf("key_median_ms=%.2f key_presses=%zu ", times[times.size() / 2], times.size());
    }

    // The pointer leaves the program's buttons before ticks are counted, so
    // that no hover painting and no hint (shown once the pointer rests) counts.
    void PointerOffWindow()
    {
        XTestFakeMotionEvent(Dpy, -1, 0, 0, 0);
        XSync(Dpy, False);
    }

    void Measure()
    {
        Wait(O.SettleMs);
        std::printf("rss_kb=%ld anon_kb=%ld ", StatusField(Child, "VmRSS"), StatusField(Child, "RssAnon"));
        if (O.IdleMs > 0)
            MeasureTicks("idle", O.IdleMs);
        XSetInputFocus(Dpy, Main, RevertToParent, CurrentTime);
        if (O.Click) {
            ClickAt(O.Click->first, O.Click->second);
            Wait(500);
            PointerOffWindow();
        }
        if (O.PlayMs > 0)
            MeasureTicks("play", O.PlayMs);
        if (O.Keys > 0) {
            MeasureKeys(O.Keys);
            PointerOffWindow(); // the game's arrow keys click its buttons, moving the pointer there
        }
        if (O.PausedMs > 0) {
            XTestFakeKeyEvent(Dpy, XKeysymToKeycode(Dpy, XK_P), True, 0);
            XTestFakeKeyEvent(Dpy, XKeysymToKeycode(Dpy, XK_P), False, 0);
            XSync(Dpy, False);
            Wait(500);
            MeasureTicks("paused", O.PausedMs);
        }
    }

    // Asks the program to end as a user would (the window manager's close
    // message), then ends it for good.
    void Stop()
    {
        if (Main) {
            XEvent e {};
            e.xclient.type = ClientMessage;
            e.xclient.window = Main;
            e.xclient.message_type = XInternAtom(Dpy, "WM_PROTOCOLS", False);
            e.xclient.format = 32;
            e.xclient.data.l[0] = static_cast<long>(XInternAtom(Dpy, "WM_DELETE_WINDOW", False));
            e.xclient.data.l[1] = CurrentTime;
            XSendEvent(Dpy, Main, False, NoEventMask, &e);
            XFlush(Dpy);
        }
        for (int i = 0; i < 100; ++i) {
            if (waitpid(Child, nullptr, WNOHANG) == Child)
                return;
            Wait(50);
        }
        kill(Child, SIGKILL);
        waitpid(Child, nullptr, 0);
    }
};

} // namespace

int main(int argc, char** argv)
{
    return TProbe(ParseOptions(argc, argv)).Run();
}
