// The per-user lock and the window finding between processes. The other
// process is this test program started again in its child mode.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/host.h"
#include "platform/host/sdl/host_sdl.h"

extern char **environ;

namespace {

namespace fs = std::filesystem;

std::atomic<int> raises{0};
void count_raise() { ++raises; }

std::string make_folder(const char *tag, mode_t mode)
{
    std::string path = (fs::temp_directory_path() /
                        ("host-sdl-" + std::string(tag) + "-" + std::to_string(getpid())))
                           .string();
    fs::remove_all(path);
    mkdir(path.c_str(), mode);
    chmod(path.c_str(), mode);
    return path;
}

// Runs this program as the other process; its exit code, or -1. Its standard
// error goes to errors_file when one is named.
int other_process(const std::string &folder, const char *op, const std::string &name,
                  pid_t *pid_out = nullptr, const std::string &errors_file = "")
{
    std::string self = fs::read_symlink("/proc/self/exe").string();
    const char *argv[] = {self.c_str(), "--child", folder.c_str(), op, name.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errors_file.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errors_file.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid;
    int spawned =
        posix_spawn(&pid, self.c_str(), &actions, nullptr, const_cast<char **>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    if (pid_out)
        *pid_out = pid;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

sockaddr_un address_of(const std::string &path)
{
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    return a;
}

// A socket (of SOCK_STREAM and type_flags) connected to path, or -1.
int connect_to(const std::string &path, int type_flags = 0)
{
    int fd = socket(AF_UNIX, SOCK_STREAM | type_flags, 0);
    sockaddr_un a = address_of(path);
    if (connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0)
        return fd;
    close(fd);
    return -1;
}

// The socket of the window this process published in folder; "" when none.
std::string published_socket(const std::string &folder)
{
    for (const auto &entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".window")
            return entry.path().string();
    return std::string();
}

// Sends bytes straight to a published window's socket; what came back.
std::string talk(const std::string &path, const std::string &bytes)
{
    int fd = connect_to(path);
    std::string reply;
    if (fd >= 0) {
        (void)!write(fd, bytes.data(), bytes.size());
        shutdown(fd, SHUT_WR);
        char buffer[32];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) > 0)
            reply.append(buffer, n);
    }
    if (fd >= 0)
        close(fd);
    return reply;
}

// A socket file at path that nobody listens on, as a killed program leaves it.
void leave_dead_socket(const std::string &path)
{
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a = address_of(path);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    close(fd);
}

// This program as another start of the program, choosing its folder itself,
// with the environment changed (null removes a name) and standard error kept.
struct Start {
    pid_t pid = -1;
    std::string errors_file;
};
Start start_other(const std::map<std::string, const char *> &env, const char *op,
                  const std::string &name, const std::string &errors_file)
{
    std::vector<std::string> kept;
    for (char **e = environ; *e; ++e) {
        std::string entry = *e;
        if (!env.count(entry.substr(0, entry.find('='))))
            kept.push_back(entry);
    }
    for (const auto &[key, value] : env)
        if (value)
            kept.push_back(key + "=" + value);
    std::vector<char *> envp;
    for (std::string &entry : kept)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    const char *argv[] = {self.c_str(), "--child", "-", op, name.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors_file.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    Start start;
    start.errors_file = errors_file;
    if (posix_spawn(&start.pid, self.c_str(), &actions, nullptr, const_cast<char **>(argv),
                    envp.data()) != 0)
        start.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return start;
}

int exit_code(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string file_text(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SingleInstance : public testing::Test {
protected:
    void SetUp() override
    {
        folder = make_folder("instance", 0700);
        set_instance_folder(folder);
        ASSERT_EQ(instance_folder(), folder);
        set_raise_handler(count_raise);
        raises = 0;
    }
    void TearDown() override
    {
        stop_instance_server();
        fs::remove_all(folder);
    }
    std::string folder;
};

TEST_F(SingleInstance, TheLockIsHeldForTheLifeOfTheProcess)
{
    ASSERT_TRUE(host_instance_lock("Lock One"));
    EXPECT_FALSE(host_instance_lock("Lock One"));             // a second take in this process
    EXPECT_EQ(other_process(folder, "lock", "Lock One"), 1);  // and in another
    EXPECT_EQ(other_process(folder, "lock", "Lock Two"), 0);  // another name is free
    // The other process has ended, and its lock with it.
    EXPECT_TRUE(host_instance_lock("Lock Two"));
}

TEST_F(SingleInstance, NamesThatLookLikePathsStayInTheFolder)
{
    ASSERT_TRUE(host_instance_lock("../../escape"));
    for (const auto &entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().parent_path(), fs::path(folder));
    EXPECT_FALSE(fs::exists(fs::path(folder).parent_path().parent_path() / "escape.lock"));
    EXPECT_EQ(other_process(folder, "lock", "../../escape"), 1);
}

TEST_F(SingleInstance, AFolderOthersCanEnterIsRefused)
{
    std::string open_folder = make_folder("open", 0755);
    EXPECT_EQ(other_process(open_folder, "lock", "Name"), 1);
    std::string link = folder + "-link";
    fs::remove(link);
    fs::create_directory_symlink(folder, link);
    EXPECT_EQ(other_process(link, "lock", "Name"), 1);  // nor through a link
    fs::remove(link);
    fs::remove_all(open_folder);
}

TEST_F(SingleInstance, AnotherProcessFindsAndRaisesThePublishedWindow)
{
    EXPECT_EQ(other_process(folder, "find", "Main Class"), 1);  // nothing published yet
    host_publish_window_class("Main Class", true);
    EXPECT_FALSE(host_find_other_window("Main Class"));  // our own window is not another's
    EXPECT_EQ(other_process(folder, "find", "Main Class"), 0);
    EXPECT_EQ(other_process(folder, "find", "Main"), 1);  // a class is named whole
    EXPECT_EQ(raises.load(), 0);
    EXPECT_EQ(other_process(folder, "raise", "Main Class"), 0);
    EXPECT_EQ(raises.load(), 1);

    host_publish_window_class("Main Class", false);
    EXPECT_EQ(other_process(folder, "find", "Main Class"), 1);
    EXPECT_EQ(other_process(folder, "raise", "Main Class"), 1);
    EXPECT_EQ(raises.load(), 1);
}

TEST_F(SingleInstance, OnlyTheTwoCommandsAreAnswered)
{
    setenv("DISPLAY", ":7.0", 1);  // the answer names the display, without its screen
    host_publish_window_class("Probe", true);
    const std::string path = published_socket(folder);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(talk(path, "PING\n"), "OK :7\n");
    const char *junk[] = {"RAISE",
                          "RAISE now\n",
                          "raise\n",
                          "../../etc/passwd\n",
                          "PING\nRAISE\n",
                          "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n",
                          ""};
    for (const char *bytes : junk) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(talk(path, bytes), "");
    }
    EXPECT_EQ(raises.load(), 0);
    EXPECT_EQ(talk(path, "RAISE\n"), "OK :7\n");
    EXPECT_EQ(raises.load(), 1);
    unsetenv("DISPLAY");
}

// A start on the display of the running copy raises it; a start on another
// (a second X session, a forwarded connection) says where it runs and fails.
TEST_F(SingleInstance, AStartOnAnotherDisplayIsToldWhereTheCopyRuns)
{
    setenv("DISPLAY", ":7", 1);
    host_publish_window_class("Main Class", true);
    const std::string errors = folder + "/../second-" + std::to_string(getpid()) + ".err";
    struct Case {
        const char *display;
        int code;
        const char *said;
    };
    const Case cases[] = {
        {":8", 1, "already runs on display :7 (process "},
        {"localhost:10.0", 1, "already runs on display :7 (process "},
        {":7.0", 0, ""},
        {"unix:7", 0, ""},
    };
    int raised = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.display);
        setenv("DISPLAY", c.display, 1);
        EXPECT_EQ(other_process(folder, "raise", "Main Class", nullptr, errors), c.code);
        raised += c.code == 0;
        EXPECT_EQ(raises.load(), raised);
        const std::string said = file_text(errors);
        EXPECT_EQ(said.find(c.said) != std::string::npos && !said.empty(), c.said[0] != 0) << said;
    }
    unsetenv("DISPLAY");
    fs::remove(errors);
}

// Callers that connect and send nothing, as fast as they can, fill the
// server's queue; a raise still gets through within its deadline.
TEST_F(SingleInstance, ARaiseGetsThroughAFloodOfConnections)
{
    host_publish_window_class("Main Class", true);
    const std::string path = published_socket(folder);
    ASSERT_FALSE(path.empty());
    std::atomic<bool> stop{false};
    std::vector<std::thread> flood;
    for (int i = 0; i < 4; ++i)
        flood.emplace_back([&] {
            std::vector<int> held;
            while (!stop) {
                int fd = connect_to(path, SOCK_NONBLOCK);
                if (fd >= 0)
                    held.push_back(fd);
                if (held.size() > 200) {  // within the limit of open files
                    close(held.front());
                    held.erase(held.begin());
                }
            }
            for (int fd : held)
                close(fd);
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(other_process(folder, "raise", "Main Class"), 0);
    stop = true;
    for (std::thread &t : flood)
        t.join();
    EXPECT_EQ(raises.load(), 1);
}

TEST_F(SingleInstance, AWindowLeftByADeadProcessIsNotFoundAndIsCleared)
{
    pid_t dead = 0;
    ASSERT_EQ(other_process(folder, "exit", "-", &dead), 0);
    // A socket file nobody listens on, under the dead process's id.
    std::string path = folder + "/Gone." + std::to_string(dead) + ".window";
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    close(fd);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_FALSE(host_find_other_window("Gone"));
    EXPECT_FALSE(fs::exists(path));
}

// Callers that send a byte now and then must not keep a real raise waiting:
// the server answers callers side by side, each within a deadline.
TEST_F(SingleInstance, SlowCallersDoNotHoldUpARaise)
{
    host_publish_window_class("Main Class", true);
    const std::string path = published_socket(folder);
    ASSERT_FALSE(path.empty());
    std::atomic<bool> stop{false};
    std::vector<std::thread> slow;
    for (int i = 0; i < 8; ++i)
        slow.emplace_back([&] {
            while (!stop) {
                int fd = connect_to(path);
                if (fd < 0)
                    continue;
                while (!stop && send(fd, "P", 1, MSG_NOSIGNAL) == 1)
                    std::this_thread::sleep_for(std::chrono::milliseconds(190));
                close(fd);
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(other_process(folder, "raise", "Main Class"), 0);
    EXPECT_EQ(other_process(folder, "raise", "Main Class"), 0);
    stop = true;
    for (std::thread &t : slow)
        t.join();
    EXPECT_EQ(raises.load(), 2);
}

// Killed programs leave their sockets; the start that takes the lock removes
// every one that nobody answers, and leaves a live one alone.
TEST_F(SingleInstance, TheStartThatTakesTheLockClearsDeadSockets)
{
    for (int pid : {1, 4000001, 4000002})
        leave_dead_socket(folder + "/MirovelCalc." + std::to_string(pid) + ".window");
    int live = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::string live_path = folder + "/Other.4000003.window";
    std::strncpy(a.sun_path, live_path.c_str(), sizeof a.sun_path - 1);
    ASSERT_EQ(bind(live, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    ASSERT_EQ(listen(live, 4), 0);
    ASSERT_TRUE(host_instance_lock("MirovelCalc"));
    std::vector<std::string> left;
    for (const auto &entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".window")
            left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Other.4000003.window"});
    close(live);
}

// Without a usable runtime folder the program still starts: it refuses the
// folder, says so, and falls back to one of its own that the next start
// finds, so that the next start still raises the first.
TEST_F(SingleInstance, AnUnusableFolderFallsBackToOneTheNextStartFinds)
{
    const std::string tmp = make_folder("tmp", 0700);
    const std::string base = tmp + "/calculator-" + std::to_string(getuid());
    const std::string private_one = make_folder("target", 0700);
    const std::string long_runtime = tmp + "/" + std::string(90, 'r');
    struct Case {
        const char *what;
        std::function<void()> make;
        const char *runtime;
        std::string said;
    };
    const Case cases[] = {
        {"open to all",
         [&] {
             mkdir(base.c_str(), 0777);
             chmod(base.c_str(), 0777);
         },
         nullptr, "refusing " + base + ": others may enter it (mode 0777)"},
        {"a link", [&] { fs::create_directory_symlink(private_one, base); }, nullptr,
         "refusing " + base + ": it is a symbolic link"},
        {"a plain file", [&] { std::ofstream(base) << "x"; }, nullptr,
         "refusing " + base + ": it is not a folder"},
        {"another user's",
         [&] {
             mkdir(base.c_str(), 0700);
             (void)!chown(base.c_str(), 65534, 65534);
         },
         nullptr, "refusing " + base + ": it belongs to another user (65534)"},
        // the next place in line is good: no fallback is needed
        {"runtime path too long", [&] { mkdir(long_runtime.c_str(), 0700); }, long_runtime.c_str(),
         "refusing " + long_runtime + "/calculator: its path is too long for a socket\n"},
    };
    if (getuid() != 0)
        GTEST_SKIP() << "making a folder of another user needs root";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(tmp);
        mkdir(tmp.c_str(), 0700);
        c.make();
        const std::string cache = tmp + "/cache";
        const std::map<std::string, const char *> start_env = {{"XDG_RUNTIME_DIR", c.runtime},
                                                               {"TMPDIR", tmp.c_str()},
                                                               {"XDG_CACHE_HOME", cache.c_str()}};
        Start first = start_other(start_env, "hold", "Fallback Class", tmp + "/first.err");
        ASSERT_GT(first.pid, 0);
        int raised = 1;
        for (int i = 0; i < 100 && raised != 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            raised = exit_code(
                start_other(start_env, "raise", "Fallback Class", tmp + "/second.err").pid);
        }
        kill(first.pid, SIGKILL);
        exit_code(first.pid);
        EXPECT_EQ(raised, 0) << file_text(first.errors_file);
        const std::string said = file_text(first.errors_file);
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // and the folder it uses instead, when it needed a fallback
        EXPECT_EQ(said.find(": using " + base + "-") != std::string::npos, c.runtime == nullptr)
            << said;
    }
    (void)!chmod(base.c_str(), 0700);
    fs::remove_all(tmp);
    fs::remove_all(private_one);
}

TEST_F(SingleInstance, ARaiseWakesTheWaitingProgram)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_TRUE(sdl_host_start());  // its raise handler posts the event the loop waits for
    host_publish_window_class("Waiting", true);
    std::thread other([&] { other_process(folder, "raise", "Waiting"); });
    HostInput in{};
    bool got = host_wait_input(&in, host_now_ms() + 5000);
    other.join();
    sdl_host_stop();
    ASSERT_TRUE(got);
    EXPECT_EQ(in.kind, HostRaise);
}

}  // namespace
