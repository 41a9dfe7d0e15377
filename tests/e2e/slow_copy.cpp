// A running copy that holds the program's lock and takes connections on its
// window socket, but answers a byte every 0.45 s and never a whole line, for
// the test that a second start gives up on it in time:
//     slow_copy FOLDER CLASS
// FOLDER is the instance folder, CLASS the window class (letters only). Runs
// until it is killed.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER CLASS\n", argv[0]);
        return 2;
    }
    const std::string base = std::string(argv[1]) + "/" + argv[2];
    int lock = open((base + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
    if (lock < 0 || flock(lock, LOCK_EX | LOCK_NB) != 0) {
        std::perror("lock");
        return 1;
    }
    const std::string path = base + "." + std::to_string(getpid()) + ".window";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    if (bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0) {
        std::perror("listen");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    std::vector<int> callers;
    for (;;) {
        pollfd p{listener, POLLIN, 0};
        if (poll(&p, 1, 450) == 1) {
            int fd = accept(listener, nullptr, nullptr);
            if (fd >= 0)
                callers.push_back(fd);
        }
        for (int fd : callers)
            (void)!send(fd, "O", 1, MSG_NOSIGNAL | MSG_DONTWAIT);  // "OK" never comes whole
    }
}
