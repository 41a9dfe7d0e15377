// The per-user lock and the window finding between processes. The other
// process is this test program started again in its child mode.
#include <SDL.h>
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/host.h"
#include "platform/host/sdl/host_sdl.h"

extern char **environ;

namespace {

namespace fs = std::filesystem;

std::atomic<int> raises{ 0 };
void count_raise() { ++raises; }

std::string make_folder(const char *tag, mode_t mode)
{
    std::string path = (fs::temp_directory_path() / ("host-sdl-" + std::string(tag) + "-" + std::to_string(getpid()))).string();
    fs::remove_all(path);
    mkdir(path.c_str(), mode);
    chmod(path.c_str(), mode);
    return path;
}

// Runs this program as the other process; its exit code, or -1.
int other_process(const std::string &folder, const char *op, const std::string &name, pid_t *pid_out = nullptr)
{
    std::string self = fs::read_symlink("/proc/self/exe").string();
    const char *argv[] = { self.c_str(), "--child", folder.c_str(), op, name.c_str(), nullptr };
    pid_t pid;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, const_cast<char **>(argv), environ) != 0)
        return -1;
    if (pid_out)
        *pid_out = pid;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Sends bytes straight to a published window's socket; what came back.
std::string talk(const std::string &path, const std::string &bytes)
{
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    std::string reply;
    if (connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0) {
        (void)!write(fd, bytes.data(), bytes.size());
        shutdown(fd, SHUT_WR);
        char buffer[32];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) > 0)
            reply.append(buffer, n);
    }
    close(fd);
    return reply;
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
    EXPECT_FALSE(host_instance_lock("Lock One"));              // a second take in this process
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
    EXPECT_FALSE(host_find_other_window("Main Class"));         // our own window is not another's
    EXPECT_EQ(other_process(folder, "find", "Main Class"), 0);
    EXPECT_EQ(other_process(folder, "find", "Main"), 1);         // a class is named whole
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
    host_publish_window_class("Probe", true);
    std::string path;
    for (const auto &entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".window")
            path = entry.path().string();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(talk(path, "PING\n"), "OK\n");
    const char *junk[] = { "RAISE", "RAISE now\n", "raise\n", "../../etc/passwd\n", "PING\nRAISE\n",
                           "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n", "" };
    for (const char *bytes : junk) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(talk(path, bytes), "");
    }
    EXPECT_EQ(raises.load(), 0);
    EXPECT_EQ(talk(path, "RAISE\n"), "OK\n");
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
