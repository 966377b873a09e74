// Preloaded into a program by startprobe: at each request to map a window it
// notes the processor time the calling thread and the whole process have used
// so far, so that the start-up's cost up to a window's map can be read without
// the wall clock (which waits for whatever else the machine runs). One line
// per map, "window thread_cpu_ms process_cpu_ms monotonic_ms", appended to
// the file that BRIKAVO_MAP_CLOCK names (the last one places the map in a
// `perf record -k mono` profile).
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>

namespace {

double Ms(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

} // namespace

extern "C" xcb_void_cookie_t xcb_map_window(xcb_connection_t* connection, xcb_window_t window)
{
    using TMap = xcb_void_cookie_t (*)(xcb_connection_t*, xcb_window_t);
    static const auto real = reinterpret_cast<TMap>(dlsym(RTLD_NEXT, "xcb_map_window"));
    const double thread = Ms(CLOCK_THREAD_CPUTIME_ID);
    const double process = Ms(CLOCK_PROCESS_CPUTIME_ID);
    const double now = Ms(CLOCK_MONOTONIC);
    if (const char* path = std::getenv("BRIKAVO_MAP_CLOCK")) {
        if (std::FILE* out = std::fopen(path, "a")) {
            std::fprintf(out, "%u %.2f %.2f %.3f\n", static_cast<unsigned>(window), thread, process, now);
            std::fclose(out);
        }
    }
    return real(connection, window);
}
