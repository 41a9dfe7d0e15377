/* Starts a command and times its first paint as the X server sees it: the
 * last rectangle of the first burst of drawing after the command's first
 * window is mapped (XDamage on the root window, which reports the drawing of
 * every window; a burst ends after QUIET_MS without drawing). Any window
 * program can be timed this way, whatever its toolkit (xcalc draws through Xt,
 * in many requests). Ends the command with SIGTERM and prints
 *     first_paint_us MICROSECONDS_SINCE_START
 *     first_paint QUIET_MS COMMAND [ARGS...]
 */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long now_us(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000LL + t.tv_nsec / 1000;
}

static int end_child(pid_t child, int result)
{
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    return result;
}

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    long quiet_us = atol(argv[1]) * 1000L;
    Display *display = XOpenDisplay(NULL);
    int event_base, error_base;
    if (!display || !XDamageQueryExtension(display, &event_base, &error_base)) {
        fprintf(stderr, "first_paint: no display with XDamage\n");
        return 1;
    }
    Window root = DefaultRootWindow(display);
    XDamageCreate(display, root, XDamageReportRawRectangles);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    XEvent e;
    while (XPending(display))  /* the root's own damage so far */
        XNextEvent(display, &e);
    long long start = now_us();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int mapped = 0;
    long long last = -1;
    for (;;) {
        while (XPending(display)) {
            XNextEvent(display, &e);
            if (e.type == MapNotify)
                mapped = 1;
            else if (mapped && e.type == event_base + XDamageNotify)
                last = now_us();
        }
        long long wait_us = last < 0 ? 10000000 : last + quiet_us - now_us();
        if (last >= 0 && wait_us <= 0)
            break;
        struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
        if (poll(&fd, 1, (int)(wait_us / 1000) + 1) == 0 && last < 0) {
            fprintf(stderr, "first_paint: %s drew nothing in 10 s\n", argv[2]);
            return end_child(child, 1);
        }
        if (waitpid(child, NULL, WNOHANG) == child) {
            fprintf(stderr, "first_paint: %s ended before its first paint\n", argv[2]);
            return 1;
        }
    }
    printf("first_paint_us %lld\n", last - start);
    return end_child(child, 0);
}
