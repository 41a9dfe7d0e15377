/* Starts a command with the start time in FIRST_FRAME_START_US (the monotonic
 * clock, microseconds) and waits for it; exits with its status.
 *     start_clock PROGRAM [ARGS...]
 */
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    char start[32];
    snprintf(start, sizeof start, "%lld", t.tv_sec * 1000000LL + t.tv_nsec / 1000);
    setenv("FIRST_FRAME_START_US", start, 1);
    pid_t child = fork();
    if (child == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) < 0)
        return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
