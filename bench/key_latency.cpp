// Key to screen in a real window: presses keys with XTest and waits for the
// window's damage (XDamage), as a user's key reaches the screen. Keys are paced
// (one key event every pace_ms, and never before every rectangle of the last
// one has arrived), so no two keys merge into one paint. Prints the median time
// from a digit's press to the last rectangle of the phone-screen band being
// repainted, the CPU the process spent per key (press and release, all its
// threads) and its peak memory.
//     key_latency WINDOW PID FACTOR PRESSES [RECTS_OUT]
// Each round types 5, then Backspace (which removes it on its release), so the
// number never fills up. With RECTS_OUT, the rectangles each of the four key
// events of a round repainted are written there ("EVENT X Y W H", window
// pixels), for the bare window to repaint the same ones.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <dirent.h>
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

const int pace_ms = 40;       // from one key event to the next
const int quiet_ms = 5;       // no damage for this long: the last key's paint is complete
const int band_height = 220;  // the phone screen, phone pixels from the top

double now_ms()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// The time every thread of the process has run, milliseconds: the scheduler's
// nanosecond count of each task (utime and stime move in 10 ms ticks).
double cpu_ms(long pid)
{
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(tasks.c_str());
    if (!dir)
        return 0;
    double total_ns = 0;
    while (dirent *e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        std::ifstream in(tasks + "/" + e->d_name + "/schedstat");
        double on_cpu_ns = 0;
        if (in >> on_cpu_ns)
            total_ns += on_cpu_ns;
    }
    closedir(dir);
    return total_ns / 1e6;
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

struct Rect {
    int x, y, w, h;
};

// What one key event repainted, as XDamage reported it.
struct Paint {
    std::vector<Rect> rects;
    double last_band_ms = -1;  // after the event, when the last band rectangle came
};

// Takes damage until the next event is due and the window has been quiet for
// quiet_ms (so a slow paint is never counted against the next key).
Paint collect_damage(const DamageWatch &d, double event_ms)
{
    Paint paint;
    double due = event_ms + pace_ms;
    double last_damage = event_ms;
    for (;;) {
        while (XPending(d.display)) {
            XEvent e;
            XNextEvent(d.display, &e);
            if (e.type != d.event_base + XDamageNotify)
                continue;
            auto *n = reinterpret_cast<XDamageNotifyEvent *>(&e);
            last_damage = now_ms();
            paint.rects.push_back(Rect{n->area.x, n->area.y, n->area.width, n->area.height});
            if (n->area.y < d.band_bottom)
                paint.last_band_ms = last_damage - event_ms;
        }
        double now = now_ms();
        double until = std::max(due, last_damage + quiet_ms);
        if (now >= until)
            return paint;
        pollfd fd{ConnectionNumber(d.display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(until - now) + 1);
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
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: key_latency WINDOW PID FACTOR PRESSES [RECTS_OUT]\n");
        return 2;
    }
    Window window = std::strtoul(argv[1], nullptr, 0);
    long pid = std::atol(argv[2]);
    int factor = std::atoi(argv[3]), presses = std::atoi(argv[4]);
    const char *rects_out = argc == 6 ? argv[5] : nullptr;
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
    collect_damage(d, now_ms() + 200);  // whatever the window still had to draw

    // One round: 5 down, 5 up, Backspace down, Backspace up.
    const struct {
        KeyCode *code;
        bool down;
    } round[4] = {{&five, true}, {&five, false}, {&back, true}, {&back, false}};
    std::vector<double> latency;
    std::vector<Paint> first_round;
    double cpu_before = cpu_ms(pid);
    for (int i = 0; i < presses; ++i) {
        for (int k = 0; k < 4; ++k) {
            double start = now_ms();
            key(display, *round[k].code, round[k].down);
            Paint paint = collect_damage(d, start);
            if (k == 0 && paint.last_band_ms >= 0)
                latency.push_back(paint.last_band_ms);
            if (i == 1)  // the first round may still warm up
                first_round.push_back(paint);
        }
    }
    double cpu = cpu_ms(pid) - cpu_before;
    if (latency.empty()) {
        std::fprintf(stderr, "key_latency: the screen band was never repainted\n");
        return 1;
    }
    if (rects_out) {
        FILE *out = std::fopen(rects_out, "w");
        for (size_t k = 0; out && k < first_round.size(); ++k)
            for (const Rect &r : first_round[k].rects)
                std::fprintf(out, "%zu %d %d %d %d\n", k, r.x, r.y, r.w, r.h);
        if (out)
            std::fclose(out);
    }
    std::sort(latency.begin(), latency.end());
    std::printf("key_to_band_ms %.3f\ncpu_per_key_ms %.3f\npeak_kib %ld\n",
                latency[latency.size() / 2], cpu / (2.0 * presses), peak_kib(pid));
    return 0;
}
