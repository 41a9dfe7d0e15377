// Windows has no Unix-domain sockets to put where a file is expected: the tests
// that make one are left out of the Windows run (run.sh), and these only let
// them build.
#pragma once

#define AF_UNIX 1
#define SOCK_STREAM 1
struct sockaddr {
    unsigned short sa_family;
};
inline int socket(int, int, int) { return -1; }
inline int bind(int, const struct sockaddr *, int) { return -1; }
