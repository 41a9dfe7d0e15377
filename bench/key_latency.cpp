// Key to screen in a real window: presses keys with XTest and waits for the
// window's damage (XDamage), as a user's key reaches the screen. Prints the
// median time from a digit's press to the phone-screen band being repainted,
// the CPU the program spent per key (press and release), and its peak memory.
//     key_latency WINDOW PID FACTOR PRESSES
// Each round types 5, then Backspace (which removes it on its release), so the
// number never fills up.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

const int settle_ms = 50;     // how long a key's repaint may take before the next key
const int band_height = 220;  // the phone screen, phone pixels from the top

double now_ms()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// utime + stime of the process, milliseconds.
double cpu_ms(long pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    size_t close = line.rfind(')');
    if (close == std::string::npos)
        return 0;
    char *p = &line[close + 2];
    unsigned long utime = 0, stime = 0;
    for (int field = 3; field <= 15 && *p; ++field) {  // fields after the name, from state (3)
        char *end = nullptr;
        unsigned long v = std::strtoul(p, &end, 10);
        if (field == 14)
            utime = v;
        if (field == 15)
            stime = v;
        p = end && *end ? end + 1 : end;
        if (field == 3) {  // the state is a letter, not a number
            while (*p && *p != ' ')
                ++p;
            if (*p)
                ++p;
        }
    }
    return (utime + stime) * 1000.0 / sysconf(_SC_CLK_TCK);
}

long peak_kib(long pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

struct DamageWatch {
    Display *display;
    int event_base;
    int band_bottom;  // desktop pixels
};

// Waits up to timeout_ms for damage; true when some of it lies in the band
// (or anywhere, when any). Everything already reported is taken.
bool wait_damage(const DamageWatch &d, double timeout_ms, bool band_only)
{
    double until = now_ms() + timeout_ms;
    for (;;) {
        while (XPending(d.display)) {
            XEvent e;
            XNextEvent(d.display, &e);
            if (e.type != d.event_base + XDamageNotify)
                continue;
            auto *n = reinterpret_cast<XDamageNotifyEvent *>(&e);
            if (!band_only || n->area.y < d.band_bottom)
                return true;
        }
        double left = until - now_ms();
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(d.display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left) + 1);
    }
}

void key(Display *display, KeyCode code, bool down)
{
    XTestFakeKeyEvent(display, code, down, CurrentTime);
    XFlush(display);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: key_latency WINDOW PID FACTOR PRESSES\n");
        return 2;
    }
    Window window = std::strtoul(argv[1], nullptr, 0);
    long pid = std::atol(argv[2]);
    int factor = std::atoi(argv[3]), presses = std::atoi(argv[4]);
    Display *display = XOpenDisplay(nullptr);
    int damage_event, damage_error, xtest_event, xtest_error, major, minor;
    if (!display || !XDamageQueryExtension(display, &damage_event, &damage_error) ||
        !XTestQueryExtension(display, &xtest_event, &xtest_error, &major, &minor)) {
        std::fprintf(stderr, "key_latency: no display with XDamage and XTest\n");
        return 1;
    }
    XDamageCreate(display, window, XDamageReportRawRectangles);
    DamageWatch d{display, damage_event, band_height * factor};
    KeyCode five = XKeysymToKeycode(display, XK_5), back = XKeysymToKeycode(display, XK_BackSpace);
    wait_damage(d, 200, false);  // whatever the window still had to draw

    std::vector<double> latency;
    double cpu_before = cpu_ms(pid);
    for (int i = 0; i < presses; ++i) {
        double start = now_ms();
        key(display, five, true);
        if (wait_damage(d, 1000, true))
            latency.push_back(now_ms() - start);
        wait_damage(d, settle_ms / 10.0, false);
        key(display, five, false);
        wait_damage(d, settle_ms, false);
        key(display, back, true);
        wait_damage(d, settle_ms, false);
        key(display, back, false);
        wait_damage(d, settle_ms, false);
    }
    double cpu = cpu_ms(pid) - cpu_before;
    if (latency.empty()) {
        std::fprintf(stderr, "key_latency: the screen band was never repainted\n");
        return 1;
    }
    std::sort(latency.begin(), latency.end());
    std::printf("key_to_band_ms %.3f\ncpu_per_key_ms %.3f\npeak_kib %ld\n",
                latency[latency.size() / 2], cpu / (2.0 * presses), peak_kib(pid));
    return 0;
}
