/* Preloaded into a started window (bench/first_frame.sh): notes the clock when
 * the first frame has been handed to the X server (SDL_UpdateWindowSurfaceRects
 * returns), with the window's size, and ends the process there.
 *     first_frame_us MICROSECONDS_SINCE_START
 *     first_frame_size WIDTH HEIGHT
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int SDL_UpdateWindowSurfaceRects(void *window, const void *rects, int count)
{
    int (*real)(void *, const void *, int) =
        (int (*)(void *, const void *, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    void (*size)(void *, int *, int *) =
        (void (*)(void *, int *, int *))dlsym(RTLD_DEFAULT, "SDL_GetWindowSize");
    int result = real(window, rects, count);
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    long long now = t.tv_sec * 1000000LL + t.tv_nsec / 1000;
    int w = 0, h = 0;
    if (size)
        size(window, &w, &h);
    fprintf(stderr, "first_frame_us %lld\nfirst_frame_size %d %d\n",
            now - atoll(getenv("FIRST_FRAME_START_US")), w, h);
    _exit(result == 0 ? 0 : 1);
}
