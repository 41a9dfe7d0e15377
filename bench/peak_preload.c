/* Preloaded into a benchmarked program: each process of its own executable
 * that ends through exit or _exit (the font helper a start forks, say) appends
 * its peak resident memory to PEAK_FILE as "PID KIB", so a benchmark can count
 * every process of a side, not only the one it started.
 *     LD_PRELOAD=peak_preload.so PEAK_FILE=F PEAK_EXE=/path/to/program ...
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

static void note_peak(void)
{
    const char *file = getenv("PEAK_FILE"), *exe = getenv("PEAK_EXE");
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (!file || !exe || n <= 0)
        return;
    self[n] = 0;
    if (strcmp(self, exe) != 0) /* a program it started, not a copy of itself */
        return;
    int status = open("/proc/self/status", O_RDONLY);
    char text[8192];
    ssize_t got = status >= 0 ? read(status, text, sizeof text - 1) : -1;
    if (status >= 0)
        close(status);
    if (got <= 0)
        return;
    text[got] = 0;
    const char *hwm = strstr(text, "VmHWM:");
    if (!hwm)
        return;
    char line[64];
    int len = snprintf(line, sizeof line, "%d %ld\n", (int)getpid(), atol(hwm + 6));
    int out = open(file, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (out >= 0) {
        (void)!write(out, line, (size_t)len);
        close(out);
    }
}

void _exit(int status)
{
    note_peak();
    syscall(SYS_exit_group, status);
    for (;;) {
    }
}

void exit(int status)
{
    note_peak();
    void (*real)(int) = (void (*)(int))dlsym(RTLD_NEXT, "exit");
    real(status);
    for (;;) {
    }
}
