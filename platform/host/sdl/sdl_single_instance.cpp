// Single instance across the processes of one user: a lock file held with
// flock for the life of the process, and for each published window class a
// Unix socket that answers two fixed commands (are you there, come to the
// front). Both live in a folder that only the user can enter; the server also
// checks that its caller is the same user, and nothing read from a socket is
// used as anything but one of the two commands.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/host.h"
#include "platform/host/sdl/host_sdl.h"

namespace {

const char ping_command[] = "PING\n";
const char raise_command[] = "RAISE\n";
const char answer[] = "OK\n";
const int answer_timeout_ms = 500;   // a live instance answers at once; a stuck one is skipped
const int serve_timeout_ms = 200;    // the server gives a silent caller this long
const char window_suffix[] = ".window";

std::atomic<void (*)()> raise_handler{ nullptr };

struct Published {
    std::string class_name;
    std::string path;
    int fd;
};

// Shared with the server thread; guarded by state_mutex.
std::mutex state_mutex;
std::string folder;
bool folder_made = false;
std::vector<Published> published;
std::vector<int> to_close;      // listening sockets the server thread closes
int wake_pipe[2] = { -1, -1 };  // tells the server thread the list changed
bool stopping = false;
std::thread server;

std::vector<int> lock_fds;  // kept open on purpose: each lock lasts as long as the process

// A folder of this user's alone, or "" when path is anything else.
std::string private_folder(const std::string &path)
{
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
        (st.st_mode & 077) != 0)
        return std::string();
    return path;
}

// The name as a file name: letters and digits stay, every other byte is _xx.
std::string file_name_of(const std::string &name)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : name) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            out += static_cast<char>(c);
        } else {
            out += '_';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool socket_address(const std::string &path, sockaddr_un &address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool same_user(int fd)
{
    struct ucred cred;
    socklen_t length = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) == 0 && cred.uid == getuid();
}

bool wait_for(int fd, short events, int timeout_ms)
{
    pollfd p{ fd, events, 0 };
    int n;
    do
        n = poll(&p, 1, timeout_ms);
    while (n < 0 && errno == EINTR);
    return n == 1 && (p.revents & events);
}

// Reads one command line (at most a few bytes) and answers it.
void serve(int client)
{
    if (!same_user(client))
        return;
    char buffer[16];
    size_t got = 0;
    while (got < sizeof buffer && wait_for(client, POLLIN, serve_timeout_ms)) {
        ssize_t n = read(client, buffer + got, sizeof buffer - got);
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
        if (std::memchr(buffer, '\n', got))
            break;
    }
    const std::string command(buffer, got);
    if (command == raise_command) {
        if (void (*handler)() = raise_handler.load())
            handler();
    } else if (command != ping_command) {
        return;
    }
    (void)!send(client, answer, sizeof answer - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

void server_loop()
{
    for (;;) {
        std::vector<pollfd> fds;
        {
            std::lock_guard<std::mutex> hold(state_mutex);
            for (int fd : to_close)
                close(fd);
            to_close.clear();
            if (stopping)
                return;
            fds.push_back(pollfd{ wake_pipe[0], POLLIN, 0 });
            for (const Published &p : published)
                fds.push_back(pollfd{ p.fd, POLLIN, 0 });
        }
        if (poll(fds.data(), fds.size(), -1) < 0)
            continue;
        if (fds[0].revents) {
            char drain[64];
            (void)!read(wake_pipe[0], drain, sizeof drain);
            continue;  // the list changed: look again before touching its sockets
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & POLLIN))
                continue;
            int client = accept4(fds[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                serve(client);
                close(client);
            }
        }
    }
}

void wake_server()
{
    if (wake_pipe[1] >= 0)
        (void)!write(wake_pipe[1], "w", 1);
}

// Called with state_mutex held.
bool start_server()
{
    if (server.joinable())
        return true;
    if (pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    stopping = false;
    server = std::thread(server_loop);
    return true;
}

enum Answer { Answered, Silent, Gone };

Answer ask(const std::string &path, const char *command)
{
    sockaddr_un address;
    if (!socket_address(path, address))
        return Gone;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Silent;
    Answer result = Silent;
    if (connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        result = errno == ECONNREFUSED || errno == ENOENT ? Gone : Silent;
    } else if (same_user(fd) && send(fd, command, std::strlen(command), MSG_NOSIGNAL) > 0 &&
               wait_for(fd, POLLIN, answer_timeout_ms)) {
        char reply[8];
        ssize_t n = read(fd, reply, sizeof reply);
        if (n == static_cast<ssize_t>(sizeof answer - 1) && std::memcmp(reply, answer, n) == 0)
            result = Answered;
    }
    close(fd);
    return result;
}

// Sends command to the other processes that published class_name, until one answers.
bool ask_others(const std::string &class_name, const char *command)
{
    const std::string dir = instance_folder();
    if (dir.empty())
        return false;
    const std::string prefix = file_name_of(class_name) + ".";
    DIR *d = opendir(dir.c_str());
    if (!d)
        return false;
    std::vector<std::pair<std::string, pid_t>> candidates;
    while (dirent *entry = readdir(d)) {
        std::string name = entry->d_name;
        const size_t suffix_length = sizeof window_suffix - 1;
        if (name.size() <= prefix.size() + suffix_length || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix_length, suffix_length, window_suffix) != 0)
            continue;
        std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix_length);
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
            continue;
        pid_t pid = static_cast<pid_t>(std::atol(digits.c_str()));
        if (pid > 0 && pid != getpid())
            candidates.emplace_back(dir + "/" + name, pid);
    }
    closedir(d);
    for (const auto &[path, pid] : candidates) {
        Answer a = ask(path, command);
        if (a == Answered)
            return true;
        // Left behind by a process that died without cleaning up.
        if (a == Gone && kill(pid, 0) != 0 && errno == ESRCH)
            unlink(path.c_str());
    }
    return false;
}

struct ServerStopper {
    ~ServerStopper() { stop_instance_server(); }
} server_stopper;

}  // namespace

void set_raise_handler(void (*handler)()) { raise_handler.store(handler); }

void set_instance_folder(const std::string &path)
{
    std::lock_guard<std::mutex> hold(state_mutex);
    folder = private_folder(path);
    folder_made = true;
}

std::string instance_folder()
{
    std::lock_guard<std::mutex> hold(state_mutex);
    if (!folder_made) {
        folder_made = true;
        const char *runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime && runtime[0] == '/')
            folder = private_folder(std::string(runtime) + "/calculator");
        if (folder.empty())  // no runtime folder: a private one in /tmp, checked the same way
            folder = private_folder("/tmp/calculator-" + std::to_string(getuid()));
    }
    return folder;
}

bool host_instance_lock(const std::string &name)
{
    const std::string dir = instance_folder();
    if (dir.empty())
        return false;
    const std::string path = dir + "/" + file_name_of(name) + ".lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // A second open file of the same lock conflicts even within this process,
    // as a second CreateMutexW of the name reports that it exists.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    lock_fds.push_back(fd);
    return true;
}

void host_publish_window_class(const std::string &class_name, bool shown)
{
    const std::string dir = instance_folder();
    if (dir.empty())
        return;
    std::lock_guard<std::mutex> hold(state_mutex);
    for (auto it = published.begin(); it != published.end(); ++it) {
        if (it->class_name != class_name)
            continue;
        if (shown)
            return;
        unlink(it->path.c_str());
        to_close.push_back(it->fd);
        published.erase(it);
        wake_server();
        return;
    }
    if (!shown)
        return;
    const std::string path = dir + "/" + file_name_of(class_name) + "." + std::to_string(getpid()) + window_suffix;
    sockaddr_un address;
    if (!socket_address(path, address))
        return;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    unlink(path.c_str());  // left by an earlier process that had our process id
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || listen(fd, 8) != 0 ||
        !start_server()) {
        close(fd);
        unlink(path.c_str());
        return;
    }
    published.push_back(Published{ class_name, path, fd });
    wake_server();
}

bool host_find_other_window(const std::string &class_name) { return ask_others(class_name, ping_command); }

bool host_raise_other_window(const std::string &class_name) { return ask_others(class_name, raise_command); }

void stop_instance_server()
{
    {
        std::lock_guard<std::mutex> hold(state_mutex);
        for (const Published &p : published) {
            unlink(p.path.c_str());
            to_close.push_back(p.fd);
        }
        published.clear();
        stopping = true;
        wake_server();
    }
    if (server.joinable())
        server.join();
    std::lock_guard<std::mutex> hold(state_mutex);
    for (int fd : to_close)
        close(fd);
    to_close.clear();
    for (int &fd : wake_pipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
    stopping = false;
}
