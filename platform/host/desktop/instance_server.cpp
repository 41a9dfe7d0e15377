// Single instance across the processes of one user: a lock file held with
// flock for the life of the process, and for each published window class a
// Unix socket that answers two fixed commands (are you there, come to the
// front). Both live in a folder that only the user can enter; the server also
// checks that its caller is the same user, and nothing read from a socket is
// used as anything but one of the two commands. The server answers its callers
// side by side, each within a short deadline, so a slow one delays nobody; its
// answer names the display its window is on, so that a start on another
// display says where the copy runs instead of raising a window nobody sees.
// A second start that cannot bring the running copy forward says why on
// standard error and ends with a failure.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/host/desktop/host_desktop.h"
#include "platform/platform_setup.h"

namespace {

const char ping_command[] = "PING\n";
const char raise_command[] = "RAISE\n";
const char answer[] = "OK";           // then " <display>" when it has one, then "\n"
const int answer_timeout_ms = 500;    // a live instance answers at once; a stuck one is skipped
const int connect_timeout_ms = 2000;  // a queue of callers full under a flood clears in this
// A second start's whole conversation with the running copy, however it is
// spread over the program's attempts: a copy that answers slowly or not at
// all is given up after it.
const int conversation_ms = 2000;
const size_t display_room = 200;   // bytes of a display's name kept in an answer
const int serve_timeout_ms = 200;  // the server gives a caller this long in all to send its command
const size_t max_callers = 32;     // callers served at once; the oldest gives way to a new one
const char window_suffix[] = ".window";

std::atomic<void (*)()> raise_handler{nullptr};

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
std::vector<int> to_close;    // listening sockets the server thread closes
int wake_pipe[2] = {-1, -1};  // tells the server thread the list changed
bool stopping = false;
std::thread server;
std::string server_answer;  // "OK <display>\n", made before the thread starts

// What this start learnt of another copy, for the ending (main thread only).
bool lock_taken = false;      // this process holds the lock: it is the running copy
bool lock_elsewhere = false;  // another process held it
bool raised = false;          // a running copy was brought to the front
bool refusal_said = false;    // why this start ends was said on stderr

std::vector<int> lock_fds;  // kept open on purpose: each lock lasts as long as the process

const size_t socket_name_room = 40;  // bytes a window socket's own name may take after its folder

// Why path cannot hold the lock and the sockets, or "" when it can: it must be
// a folder of this user's alone (made when missing), short enough for a socket.
std::string refusal(const std::string &path)
{
    if (path.size() + 1 + socket_name_room >= sizeof(sockaddr_un::sun_path))
        return "its path is too long for a socket";
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string("it cannot be made: ") + std::strerror(errno);
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        return std::strerror(errno);
    if (S_ISLNK(st.st_mode))
        return "it is a symbolic link";
    if (!S_ISDIR(st.st_mode))
        return "it is not a folder";
    if (st.st_uid != getuid())
        return "it belongs to another user (" + std::to_string(st.st_uid) + ")";
    if (st.st_mode & 077) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return std::string("others may enter it (mode ") + mode + ")";
    }
    return std::string();
}

// A folder of this user's alone, or "" when path is anything else.
std::string private_folder(const std::string &path)
{
    return refusal(path).empty() ? path : std::string();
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
    pollfd p{fd, events, 0};
    int n;
    do
        n = poll(&p, 1, timeout_ms);
    while (n < 0 && errno == EINTR);
    return n == 1 && (p.revents & events);
}

uint64_t now_ms()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// When this start stops waiting for the running copy: set at its first question.
uint64_t conversation_deadline = 0;

uint64_t conversation_end()
{
    if (!conversation_deadline)
        conversation_deadline = now_ms() + conversation_ms;
    return conversation_deadline;
}

// How long the next wait may be, within limit: 0 once the conversation is over.
int time_left(int limit)
{
    const uint64_t end = conversation_end(), now = now_ms();
    return now >= end ? 0 : static_cast<int>(std::min<uint64_t>(end - now, limit));
}

// The display this process shows its window on, as a name two processes can
// compare: the X display without its screen (":0" for ":0.0" or "unix:0"),
// else the Wayland display; "" when there is none.
std::string display_name()
{
    const char *x = std::getenv("DISPLAY");
    if (x && x[0]) {
        std::string name = x;
        size_t colon = name.rfind(':');
        if (colon != std::string::npos) {
            size_t dot = name.find('.', colon);
            if (dot != std::string::npos)
                name.resize(dot);
            if (name.compare(0, colon, "unix") == 0)
                name.erase(0, colon);
        }
        return name.substr(0, display_room);
    }
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    return wayland && wayland[0] ? std::string("wayland:") + wayland : std::string();
}

void say(const std::string &line)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
}

// The end of this start, said once.
void refuse(const std::string &why)
{
    say(why);
    refusal_said = true;
}

// A connected caller whose command line is still coming.
struct Caller {
    int fd;
    uint64_t deadline_ms;
    char buffer[16];
    size_t got;
};

// Answers a whole command line; anything else gets no answer.
void answer_command(const Caller &c)
{
    const std::string command(c.buffer, c.got);
    if (command == raise_command) {
        if (void (*handler)() = raise_handler.load())
            handler();
    } else if (command != ping_command) {
        return;
    }
    (void)!send(c.fd, server_answer.data(), server_answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

// Reads what the caller has sent; false once it is done with (answered or refused).
bool read_caller(Caller &c)
{
    ssize_t n = read(c.fd, c.buffer + c.got, sizeof c.buffer - c.got);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return true;
    if (n > 0)
        c.got += static_cast<size_t>(n);
    if (n > 0 && !std::memchr(c.buffer, '\n', c.got) && c.got < sizeof c.buffer)
        return true;
    answer_command(c);
    return false;
}

void accept_caller(int listener, std::vector<Caller> &callers)
{
    int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return;
    if (!same_user(fd)) {
        close(fd);
        return;
    }
    if (callers.size() >= max_callers) {
        close(callers.front().fd);
        callers.erase(callers.begin());
    }
    callers.push_back(Caller{fd, now_ms() + serve_timeout_ms, {}, 0});
}

void server_loop()
{
    // The signals that end the program are the main thread's: its wait is what they must wake.
    sigset_t ending;
    sigemptyset(&ending);
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&ending, sig);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    std::vector<Caller> callers;
    for (;;) {
        std::vector<pollfd> fds;
        size_t listeners = 0;
        {
            std::lock_guard<std::mutex> hold(state_mutex);
            for (int fd : to_close)
                close(fd);
            to_close.clear();
            if (stopping)
                break;
            fds.push_back(pollfd{wake_pipe[0], POLLIN, 0});
            for (const Published &p : published)
                fds.push_back(pollfd{p.fd, POLLIN, 0});
            listeners = fds.size();
        }
        const uint64_t now = now_ms();
        int timeout = -1;
        for (const Caller &c : callers) {
            fds.push_back(pollfd{c.fd, POLLIN, 0});
            int left = c.deadline_ms > now ? static_cast<int>(c.deadline_ms - now) : 0;
            timeout = timeout < 0 ? left : std::min(timeout, left);
        }
        if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR)
            continue;
        if (fds[0].revents) {
            char drain[64];
            (void)!read(wake_pipe[0], drain, sizeof drain);
            continue;  // the list changed: look again before touching its sockets
        }
        // Callers first (their slots are fds[listeners...]), then the new ones.
        const uint64_t after = now_ms();
        std::vector<Caller> still;
        for (size_t i = 0; i < callers.size(); ++i) {
            Caller &c = callers[i];
            bool keep = fds[listeners + i].revents ? read_caller(c) : true;
            if (keep && after >= c.deadline_ms)
                keep = false;  // too slow: dropped unanswered
            if (keep)
                still.push_back(c);
            else
                close(c.fd);
        }
        callers.swap(still);
        for (size_t i = 1; i < listeners; ++i)
            if (fds[i].revents & POLLIN)
                accept_caller(fds[i].fd, callers);
    }
    for (const Caller &c : callers)
        close(c.fd);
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
    const std::string display = display_name();
    server_answer = std::string(answer) + (display.empty() ? "" : " " + display) + "\n";
    stopping = false;
    server = std::thread(server_loop);
    return true;
}

enum Answer { Answered, Silent, Gone };

// A connection to a window socket, tried again while its queue is full (a
// flood of callers) until the deadline; -1 with why it failed.
int connect_to(const sockaddr_un &address, Answer *failure)
{
    const uint64_t give_up = std::min(now_ms() + connect_timeout_ms, conversation_end());
    for (;;) {
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            *failure = Silent;
            return -1;
        }
        if (connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
            return fd;
        const int error = errno;
        close(fd);
        if (error == ECONNREFUSED || error == ENOENT) {
            *failure = Gone;
            return -1;
        }
        if ((error != EAGAIN && error != EINTR) || now_ms() >= give_up) {
            *failure = Silent;
            return -1;
        }
        usleep(5000);
    }
}

// The answer line "OK" or "OK <display>": the display (printable bytes only) goes to *display.
bool read_answer(int fd, std::string *display)
{
    char reply[sizeof answer + 1 + display_room + 1];
    size_t got = 0;
    while (got < sizeof reply && !std::memchr(reply, '\n', got)) {
        // each byte within the answer's own time, all of them within the conversation's
        const int wait = time_left(answer_timeout_ms);
        if (wait == 0 || !wait_for(fd, POLLIN, wait))
            return false;
        ssize_t n = read(fd, reply + got, sizeof reply - got);
        if (n <= 0)
            return false;
        got += static_cast<size_t>(n);
    }
    const char *end = static_cast<const char *>(std::memchr(reply, '\n', got));
    const size_t ok = sizeof answer - 1;
    if (!end || static_cast<size_t>(end - reply) < ok || std::memcmp(reply, answer, ok) != 0)
        return false;
    std::string rest(reply + ok, static_cast<size_t>(end - reply) - ok);
    if (!rest.empty() && rest[0] != ' ')
        return false;
    display->clear();
    for (size_t i = 1; i < rest.size(); ++i)
        if (rest[i] > ' ' && rest[i] < 0x7f)
            *display += rest[i];
    return true;
}

Answer ask(const std::string &path, const char *command, std::string *display)
{
    sockaddr_un address;
    if (!socket_address(path, address))
        return Gone;
    Answer result = Silent;
    int fd = connect_to(address, &result);
    if (fd < 0)
        return result;
    if (same_user(fd) && send(fd, command, std::strlen(command), MSG_NOSIGNAL) > 0 &&
        read_answer(fd, display))
        result = Answered;
    close(fd);
    return result;
}

// A process that answered for a window class: its socket, its id and its display.
struct Other {
    std::string path;
    pid_t pid = 0;
    std::string display;
};

// Sends command to the other processes that published class_name, until one
// answers; *silent tells whether one listened but did not answer.
bool ask_others(const std::string &class_name, const char *command, Other *answered = nullptr,
                bool *silent = nullptr)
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
        if (name.size() <= prefix.size() + suffix_length ||
            name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix_length, suffix_length, window_suffix) != 0)
            continue;
        std::string digits =
            name.substr(prefix.size(), name.size() - prefix.size() - suffix_length);
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
            continue;
        pid_t pid = static_cast<pid_t>(std::atol(digits.c_str()));
        if (pid > 0 && pid != getpid())
            candidates.emplace_back(dir + "/" + name, pid);
    }
    closedir(d);
    for (const auto &[path, pid] : candidates) {
        std::string display;
        Answer a = ask(path, command, &display);
        if (a == Answered) {
            if (answered)
                *answered = Other{path, pid, display};
            return true;
        }
        if (a == Silent && silent)
            *silent = true;
        // Left behind by a process that died without cleaning up.
        if (a == Gone && kill(pid, 0) != 0 && errno == ESRCH)
            unlink(path.c_str());
    }
    return false;
}

// Window sockets that no process listens on any more (their programs were
// killed); the start that takes the lock clears them so they do not pile up.
void remove_stale_sockets(const std::string &dir)
{
    DIR *d = opendir(dir.c_str());
    if (!d)
        return;
    std::vector<std::string> stale;
    const size_t suffix_length = sizeof window_suffix - 1;
    while (dirent *entry = readdir(d)) {
        const std::string name = entry->d_name;
        if (name.size() <= suffix_length ||
            name.compare(name.size() - suffix_length, suffix_length, window_suffix) != 0)
            continue;
        sockaddr_un address;
        const std::string path = dir + "/" + name;
        if (!socket_address(path, address))
            continue;
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            break;
        // refused: nobody listens; a live server accepts and sees us hang up at once
        if (connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 &&
            errno == ECONNREFUSED)
            stale.push_back(path);
        close(fd);
    }
    closedir(d);
    for (const std::string &path : stale)
        unlink(path.c_str());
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

namespace {

// Where a fallback folder is written down for the next start: the user's
// cache, else (a cache that cannot be written) beside the settings. Whichever
// holds a usable note is read; the first that can be written is written.
std::vector<std::string> fallback_notes()
{
    std::vector<std::string> notes;
    std::string cache = platform_cache_folder();
    if (!cache.empty())
        notes.push_back(cache + "instance-folder");
    std::string config = platform_config_folder();
    if (!config.empty())
        notes.push_back(config + "instance-folder");
    return notes;
}

// Makes the folders above a note's file; false when one cannot be made.
bool make_note_folders(const std::string &note)
{
    for (size_t end = note.find('/', 1); end != std::string::npos; end = note.find('/', end + 1))
        if (mkdir(note.substr(0, end).c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    return true;
}

// Starts choosing a fallback one at a time: a lock beside the first note that
// can hold one, so two starts at once do not each make and note a folder of
// their own. Waits a little for another start that is choosing; -1 when no
// lock can be had (the choice then goes on without it).
int lock_fallback_choice(const std::vector<std::string> &notes)
{
    for (const std::string &note : notes) {
        if (!make_note_folders(note))
            continue;
        const std::string path = note + ".lock";
        int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0)
            continue;
        const uint64_t give_up = now_ms() + connect_timeout_ms;
        while (flock(fd, LOCK_EX | LOCK_NB) != 0 && now_ms() < give_up)
            usleep(10000);
        return fd;  // held or not, one lock file is enough
    }
    return -1;
}

// The folder an earlier start wrote down, if it is still one of ours.
std::string noted_fallback(const std::string &note, const std::string &prefix)
{
    int fd = open(note.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::string();
    char text[256];
    struct stat st;
    ssize_t n = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? read(fd, text, sizeof text) : -1;
    close(fd);
    if (n <= 0)
        return std::string();
    std::string path(text, static_cast<size_t>(n));
    if (path.compare(0, prefix.size(), prefix) != 0 ||
        path.find('/', prefix.size()) != std::string::npos)
        return std::string();
    return refusal(path).empty() ? path : std::string();
}

// Writes path down for the next start (temporary file, then rename); false when it cannot.
bool note_fallback(const std::string &note, const std::string &path)
{
    if (!make_note_folders(note))
        return false;
    const std::string temp = note + "." + std::to_string(getpid());
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool written = write(fd, path.data(), path.size()) == static_cast<ssize_t>(path.size());
    written = close(fd) == 0 && written;
    if (!written || rename(temp.c_str(), note.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

// When the usual folders are refused: the one an earlier start made and wrote
// down, or a fresh one with a unique name, written down for the next start.
std::string fallback_folder(const std::string &base, std::string *how)
{
    const std::string prefix = base + "-";
    const std::vector<std::string> notes = fallback_notes();
    const int choosing = lock_fallback_choice(notes);
    std::string chosen;
    for (const std::string &note : notes) {
        chosen = noted_fallback(note, prefix);
        if (!chosen.empty()) {
            *how = "using " + chosen + ", made by an earlier start";
            break;
        }
    }
    if (chosen.empty()) {
        std::string made = prefix + "XXXXXX";
        if (!mkdtemp(made.data())) {
            *how =
                "no other folder could be made either: an earlier copy cannot be found or raised";
        } else {
            chosen = made;
            *how = "using " + made + " instead";
            bool noted = false;
            for (const std::string &note : notes)
                if ((noted = note_fallback(note, made)))
                    break;
            if (!noted)
                *how += " (it could not be written down: a later start will not find this copy)";
        }
    }
    if (choosing >= 0)
        close(choosing);  // the choice is written down: the next start may look
    return chosen;
}

// The folder of the lock and the sockets: $XDG_RUNTIME_DIR/calculator, else
// calculator-<uid> in $TMPDIR or /tmp, else a fallback; what was refused and
// why goes to standard error.
std::string choose_instance_folder()
{
    std::vector<std::string> said;
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') {
        const std::string path = std::string(runtime) + "/calculator";
        const std::string why = refusal(path);
        if (why.empty())
            return path;
        said.push_back("refusing " + path + ": " + why);
    }
    const char *tmp = std::getenv("TMPDIR");
    std::string base = (tmp && tmp[0] == '/' ? std::string(tmp) : std::string("/tmp"));
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    base += "/calculator-" + std::to_string(getuid());
    const std::string why = refusal(base);
    std::string chosen = base;
    if (!why.empty()) {
        said.push_back("refusing " + base + ": " + why);
        std::string how;
        chosen = fallback_folder(base, &how);
        said.push_back(how);
    }
    for (const std::string &line : said)
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
    return chosen;
}

}  // namespace

std::string instance_folder()
{
    std::lock_guard<std::mutex> hold(state_mutex);
    if (!folder_made) {
        folder_made = true;
        folder = choose_instance_folder();
    }
    return folder;
}

bool host_instance_lock(const std::string &name)
{
    const std::string dir = instance_folder();
    if (dir.empty()) {
        if (!refusal_said)
            refuse(
                "with no folder for the lock, whether a copy of the program runs cannot be "
                "told; a second copy is not started");
        return false;
    }
    const std::string path = dir + "/" + file_name_of(name) + ".lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        lock_elsewhere = true;  // not ours to take: another's, or none can be told
        return false;
    }
    // A second open file of the same lock conflicts even within this process,
    // as a second CreateMutexW of the name reports that it exists.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        lock_elsewhere = true;
        return false;
    }
    lock_taken = true;
    lock_fds.push_back(fd);
    remove_stale_sockets(dir);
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
    const std::string path =
        dir + "/" + file_name_of(class_name) + "." + std::to_string(getpid()) + window_suffix;
    sockaddr_un address;
    if (!socket_address(path, address))
        return;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    unlink(path.c_str());  // left by an earlier process that had our process id
    // a long queue: a flood of callers must not leave a second start unanswered
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        listen(fd, SOMAXCONN) != 0 || !start_server()) {
        close(fd);
        unlink(path.c_str());
        return;
    }
    published.push_back(Published{class_name, path, fd});
    wake_server();
}

bool host_find_other_window(const std::string &class_name)
{
    // Past the conversation's deadline a copy that listens but does not answer
    // counts as found, so that the start gives up at once with the refusal of
    // host_raise_other_window instead of asking again and again.
    bool silent = false;
    return ask_others(class_name, ping_command, nullptr, &silent) || (silent && time_left(1) == 0);
}

bool host_raise_other_window(const std::string &class_name)
{
    Other other;
    if (!ask_others(class_name, ping_command, &other)) {
        refuse(
            "a copy of the program runs but does not answer: it could not be brought to "
            "the front, and a second copy is not started");
        return false;
    }
    const std::string here = display_name();
    if (!other.display.empty() && !here.empty() && other.display != here) {
        refuse("a copy of the program already runs on display " + other.display + " (process " +
               std::to_string(other.pid) + "), not on " + here +
               ": close it there to start it here");
        return false;
    }
    std::string display;
    if (ask(other.path, raise_command, &display) != Answered) {
        refuse("a copy of the program runs (process " + std::to_string(other.pid) +
               ") but did not answer the request to come to the front, and a second copy is not "
               "started");
        return false;
    }
    raised = true;
    return true;
}

bool instance_start_refused()
{
    if (lock_taken || raised)
        return false;
    if (refusal_said)
        return true;
    if (lock_elsewhere) {
        refuse(
            "another copy of the program holds its lock but its window does not answer; a "
            "second copy is not started");
        return true;
    }
    return false;
}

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
        conversation_deadline = 0;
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
