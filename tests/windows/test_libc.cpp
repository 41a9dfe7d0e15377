// The POSIX calls of the Windows build (win32_libc.h) as the layer relies on
// them: the settings' atomic replace renames a temporary file it holds open, a
// writer's lock keeps another's cleanup off its file, folders of any script
// list in UTF-8, and a folder that is there (even a drive's root) answers EEXIST.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/host/win32/win32_text.h"

namespace {

// The tests work in a fresh folder that SetUp makes for each of them, with descriptors and POSIX
// calls instead of streams. make returns its descriptor still open, so a test either closes it at
// once or keeps it open as the condition it checks. read_all opens the file anew by name, so it
// shows what that name leads to at that moment.
class Libc : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X's in place, and the template must end in them, so the slash
        // that path() relies on is added only afterwards.
        folder_ = testing::TempDir() + "libc-XXXXXX";
        ASSERT_NE(mkdtemp(folder_.data()), nullptr);
        folder_ += '/';
    }
    std::string path(const std::string &name) const { return folder_ + name; }
    int make(const std::string &name, const std::string &text)
    {
        int fd = open(path(name).c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        EXPECT_GE(fd, 0) << name;
        EXPECT_EQ(write(fd, text.data(), static_cast<unsigned>(text.size())),
                  static_cast<int>(text.size()));
        return fd;
    }
    std::string read_all(const std::string &name) const
    {
        int fd = open(path(name).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return "<none>";
        char buffer[64];
        int n = read(fd, buffer, sizeof buffer);
        close(fd);
        return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
    }
    std::string folder_;
};

TEST_F(Libc, RenameReplacesTheTargetWhileTheSourceIsOpen)
{
    close(make("value", "old"));
    int fd = make("value.tmp", "new\r\n");  // bytes as they are: no CR LF change
    ASSERT_EQ(rename(path("value.tmp").c_str(), path("value").c_str()), 0);
    close(fd);
    EXPECT_EQ(read_all("value"), "new\r\n");
    EXPECT_EQ(read_all("value.tmp"), "<none>");
}

TEST_F(Libc, MoveWithoutReplaceRefusesAnExistingTarget)
{
    close(make("a", "a"));
    close(make("b", "b"));
    EXPECT_EQ(renameat2(AT_FDCWD, path("a").c_str(), AT_FDCWD, path("b").c_str(), RENAME_NOREPLACE),
              -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(read_all("b"), "b");
}

TEST_F(Libc, AnExclusiveLockKeepsAnotherOffUntilItsFileCloses)
{
    int writer = make("held", "x");
    ASSERT_EQ(flock(writer, LOCK_EX | LOCK_NB), 0);
    // The lock belongs to the open file, not to the process, so a second open of the same name
    // conflicts with the first even here.
    int cleanup = open(path("held").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(cleanup, 0);
    EXPECT_EQ(flock(cleanup, LOCK_EX | LOCK_NB), -1);
    EXPECT_EQ(errno, EWOULDBLOCK);
    close(writer);
    EXPECT_EQ(flock(cleanup, LOCK_EX | LOCK_NB), 0);
    close(cleanup);
}

TEST_F(Libc, FoldersListTheirNamesInUtf8)
{
    const std::set<std::string> names = {"plain.txt",
                                         "\xD0\xA1\xD0\xB8\xD0\xBD\xD0\xB8\xD0\xB9.skin"};
    for (const std::string &name : names)
        close(make(name, "x"));
    ASSERT_EQ(mkdir(path("sub").c_str(), 0755), 0);
    std::set<std::string> seen;
    DIR *dir = opendir(folder_.c_str());
    ASSERT_NE(dir, nullptr);
    while (dirent *e = readdir(dir))
        seen.insert(e->d_name);
    closedir(dir);
    // Looks up each name instead of comparing the sets, since readdir also returns "sub" and may
    // return "." and "..".
    for (const std::string &name : names)
        EXPECT_EQ(seen.count(name), 1u) << name;
    EXPECT_EQ(seen.count("sub"), 1u);
    struct stat st;
    ASSERT_EQ(stat(path("sub").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(Libc, AFolderThatIsThereAnswersExists)
{
    struct Case {
        std::string folder;
    };
    for (const Case &c : {Case{folder_}, Case{"C:/"}}) {
        // Cleared on each round, so that EEXIST left by the first folder cannot pass for the
        // second one's answer.
        errno = 0;
        EXPECT_EQ(mkdir(c.folder.c_str(), 0755), -1) << c.folder;
        EXPECT_EQ(errno, EEXIST) << c.folder;
    }
    // mkdir makes only the last level, and "missing" was never made.
    EXPECT_EQ(mkdir(path("missing/below").c_str(), 0755), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(Libc, AFolderIsNoFileToOpen)
{
    errno = 0;
    EXPECT_EQ(open(folder_.c_str(), O_RDONLY | O_CLOEXEC), -1);
    EXPECT_EQ(errno, EISDIR);
}

// O_NOFOLLOW refuses a symbolic link at the name, as on Linux (the shipped
// record and the list saves rely on it); the file it points to opens.
TEST_F(Libc, NoFollowRefusesASymbolicLink)
{
    close(make("target", "bytes"));
    std::wstring link_name = win32_wide(path("link")), target = win32_wide(path("target"));
    for (wchar_t &c : target)  // a link's target is kept as written: the system's separators
        if (c == L'/')
            c = L'\\';
    // unprivileged where the system allows it (developer mode), else a
    // privilege; Wine 8 says yes and makes none
    if (!CreateSymbolicLinkW(link_name.c_str(), target.c_str(), 2) ||
        GetFileAttributesW(link_name.c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no symbolic link can be made here";
    errno = 0;
    EXPECT_EQ(open(path("link").c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC), -1);
    EXPECT_EQ(errno, ELOOP);
    int fd = open(path("link").c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    close(fd);
    fd = open(path("target").c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    close(fd);
}

}  // namespace
