// An installed copy's program folder: told from where the program lies, the
// user's data folder by the XDG rules, and the fill that never replaces, nor
// waits on or follows what lies in the user's folder. The Windows program
// fills its folder by the same code: these tests run there too.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host/desktop/host_desktop.h"

namespace {

namespace fs = std::filesystem;

class InstallFolder : public testing::Test {
protected:
    fs::path root;
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("install_test_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "prefix/bin");
        fs::create_directories(root / "prefix/share/calculator/help");
        fs::create_directories(root / "user");
    }
    void TearDown() override { fs::remove_all(root); }
    static void write(const fs::path &p, const std::string &text)
    {
        std::ofstream(p, std::ios::binary) << text;  // as it is, on Windows too
    }
    static std::string read(const fs::path &p)
    {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // One install's fill, then the user's edit of constant.txt and a newer
    // shipped one: a fill that read a record saying the edit was delivered
    // would replace it.
    void install_then_edit()
    {
        write(root / "prefix/share/calculator/constant.txt", "constants 1");
        ASSERT_EQ(fill(), 1);
        write(root / "user/constant.txt", "the user's edit");
        write(root / "prefix/share/calculator/constant.txt", "constants 2");
    }
    int fill()
    {
        return fill_program_folder((root / "prefix/share/calculator").string() + "/",
                                   (root / "user").string() + "/");
    }
    // The record as this program writes it: a regular file of lines.
    bool record_is_regular() const
    {
        return fs::is_regular_file(fs::symlink_status(root / "user/.shipped"));
    }
    // FNV-1a of the user's edit, as the record keeps it
    static std::string hash_of_edit() { return "f69e0427"; }
};

TEST_F(InstallFolder, OnlyAProgramInBinBesideShareCalculatorIsInstalled)
{
    const std::string prefix = (root / "prefix").string();
    EXPECT_EQ(installed_data_folder(prefix + "/bin/calculator"), prefix + "/share/calculator/");
    EXPECT_EQ(installed_data_folder((root / "build/calculator").string()), "");  // a build folder
    EXPECT_EQ(installed_data_folder((root / "bin/calculator").string()),
              "");  // bin/ without share/
    EXPECT_EQ(installed_data_folder("calculator"), "");
}

TEST_F(InstallFolder, UserFolderFollowsXdgDataHomeElseHome)
{
    struct Case {
        const char *data_home, *home, *folder;
    };
    const Case cases[] = {
        {"/d", "/h", "/d/calculator/"},
        {"/d/", "/h", "/d/calculator/"},
        {"relative", "/h", "/h/.local/share/calculator/"},  // a relative value is ignored
        {nullptr, "/h", "/h/.local/share/calculator/"},
        {nullptr, nullptr, ""},
    };
    std::string saved_data = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        c.data_home ? setenv("XDG_DATA_HOME", c.data_home, 1) : unsetenv("XDG_DATA_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(user_program_folder(), c.folder);
    }
    saved_data.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", saved_data.c_str(), 1);
    saved_home.empty() ? unsetenv("HOME") : setenv("HOME", saved_home.c_str(), 1);
}

TEST_F(InstallFolder, FillCopiesSkinsAndListsTheUserLacksAndNeverReplaces)
{
    const fs::path shipped = root / "prefix/share/calculator", user = root / "user";
    write(shipped / "blue.skin", "shipped skin");
    write(shipped / "constant.txt", "shipped constants");
    write(shipped / "currency.txt", "shipped currencies");
    write(shipped / "help/picture.png", "help");
    write(shipped / "notes.md", "not a program file");
    write(user / "currency.txt", "the user's currencies");
    EXPECT_EQ(fill_program_folder(shipped.string() + "/", user.string() + "/"), 2);
    EXPECT_EQ(read(user / "blue.skin"), "shipped skin");
    EXPECT_EQ(read(user / "constant.txt"), "shipped constants");
    EXPECT_EQ(read(user / "currency.txt"), "the user's currencies");
    EXPECT_FALSE(fs::exists(user / "help"));
    EXPECT_FALSE(fs::exists(user / "notes.md"));
    // filled again, a file the user changed stays changed
    write(user / "constant.txt", "changed");
    EXPECT_EQ(fill_program_folder(shipped.string() + "/", user.string() + "/"), 0);
    EXPECT_EQ(read(user / "constant.txt"), "changed");
    for (const auto &e : fs::directory_iterator(user))  // no temporary file is left behind
        EXPECT_NE(e.path().filename().string().rfind(".fill-", 0), 0u) << e.path();
}

// Later installs ship more and newer files: each reaches a folder filled by an
// earlier one, unless the user changed, made or deleted a file of that name.
TEST_F(InstallFolder, ALaterShippedSetReachesTheFolderAndSparesTheUsersFiles)
{
    const fs::path shipped = root / "prefix/share/calculator", user = root / "user";
    const std::string from = shipped.string() + "/", to = user.string() + "/";
    write(shipped / "blue.skin", "blue 1");
    write(shipped / "red.skin", "red 1");
    write(shipped / "constant.txt", "constants 1");
    write(shipped / "currency.txt", "currencies 1");
    write(user / "currency.txt", "the user's, before any record");
    ASSERT_EQ(fill_program_folder(from, to), 3);

    fs::remove(user / "red.skin");                    // deleted by the user
    write(user / "constant.txt", "the user's edit");  // changed by the user
    write(shipped / "green.skin", "green 1");         // new in the next install
    write(shipped / "blue.skin", "blue 2");           // a newer version
    write(shipped / "red.skin", "red 2");
    write(shipped / "constant.txt", "constants 2");
    write(shipped / "currency.txt", "currencies 2");
    EXPECT_EQ(fill_program_folder(from, to), 2);

    struct Case {
        const char *name, *expected;  // nullptr: absent
    };
    const Case cases[] = {
        {"green.skin", "green 1"},                          // never received: copied in
        {"blue.skin", "blue 2"},                            // still as delivered: the new version
        {"red.skin", nullptr},                              // deleted: stays deleted
        {"constant.txt", "the user's edit"},                // changed: untouched
        {"currency.txt", "the user's, before any record"},  // the user's own: untouched
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.expected)
            EXPECT_EQ(read(user / c.name), c.expected);
        else
            EXPECT_FALSE(fs::exists(user / c.name));
    }
    // nothing more to do: the record holds, and a third start copies nothing
    EXPECT_EQ(fill_program_folder(from, to), 0);
    fs::remove(user / "currency.txt");
    EXPECT_EQ(fill_program_folder(from, to), 0);  // the user's own, deleted: not brought in
    EXPECT_FALSE(fs::exists(user / "currency.txt"));
}

// A FIFO at either name of the record is neither waited on nor read: the fill
// ends, the record becomes a regular file, and a FIFO at the old temporary
// name stays as it was (the record's temporary files have unique names).
TEST_F(InstallFolder, AFifoAtTheRecordsNamesIsNotWaitedOn)
{
    for (const char *name : {".shipped", ".shipped.tmp"}) {
        SCOPED_TRACE(name);
        fs::remove_all(root / "user");
        fs::create_directories(root / "user");
        ASSERT_EQ(mkfifo((root / "user" / name).c_str(), 0600), 0);
        write(root / "prefix/share/calculator/blue.skin", "shipped skin");
        EXPECT_EQ(fill(), 1);
        EXPECT_EQ(read(root / "user/blue.skin"), "shipped skin");
        EXPECT_TRUE(record_is_regular());
        if (std::string(name) == ".shipped.tmp") {
            EXPECT_TRUE(fs::is_fifo(root / "user/.shipped.tmp"));
        }
    }
}

// A link at either name is not followed: the file it points to keeps its
// bytes, the record is written in place of the link, and a record reached
// only through a link does not count (here it would hand the user's edit over
// to the next install).
TEST_F(InstallFolder, ALinkAtTheRecordsNamesIsNotFollowed)
{
    install_then_edit();
    const fs::path victim = root / "victim";
    const std::string planted = hash_of_edit() + " constant.txt\n";
    int round = 0;
    for (const char *name : {".shipped.tmp", ".shipped"}) {
        SCOPED_TRACE(name);
        // a new shipped skin, so that the record is written again
        write(root / "prefix/share/calculator" / ("new" + std::to_string(++round) + ".skin"),
              "new");
        write(victim, planted);
        fs::remove(root / "user" / name);
        ASSERT_EQ(symlink(victim.c_str(), (root / "user" / name).c_str()), 0);
        EXPECT_EQ(fill(), 1);
        EXPECT_EQ(read(victim), planted);
        EXPECT_EQ(read(root / "user/constant.txt"), "the user's edit");
        EXPECT_TRUE(record_is_regular());
    }
}

// A record larger than any this program writes is read as none (and said on
// stderr): every file then counts as the user's unless it is as shipped, so
// the user's edit stays, though the record's first line would give it up.
TEST_F(InstallFolder, AnOversizedRecordIsReadAsNone)
{
    install_then_edit();
    write(root / "user/.shipped", hash_of_edit() + " constant.txt\n");
    fs::resize_file(root / "user/.shipped", (1 << 20) + 1);
    EXPECT_EQ(fill(), 0);
    EXPECT_EQ(read(root / "user/constant.txt"), "the user's edit");
    EXPECT_LT(fs::file_size(root / "user/.shipped"), 1000u);  // written anew
    // a record of exactly the largest size is still read: the edit, recorded
    // as delivered, takes the newer version
    write(root / "user/.shipped", hash_of_edit() + " constant.txt\n");
    fs::resize_file(root / "user/.shipped", 1 << 20);
    EXPECT_EQ(fill(), 1);
    EXPECT_EQ(read(root / "user/constant.txt"), "constants 2");
}

// An English user's folder is first filled with the lists under English names
// (share/calculator/en/); a folder filled in one language stays so in another.
TEST_F(InstallFolder, AUsersLanguageChoosesTheListsOnceAndNeverRewrites)
{
    const fs::path shipped = root / "prefix/share/calculator", user = root / "user";
    const std::string from = shipped.string() + "/", to = user.string() + "/";
    fs::create_directories(shipped / "en");
    write(shipped / "constant.txt", "Скорость света");
    write(shipped / "en/constant.txt", "Speed of light");
    write(shipped / "currency.txt", "Рубль");  // no English version: the folder's own
    std::string saved = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
    setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(fill_program_folder(from, to), 2);
    EXPECT_EQ(read(user / "constant.txt"), "Speed of light");
    EXPECT_EQ(read(user / "currency.txt"), "Рубль");
    EXPECT_FALSE(fs::exists(user / "en"));

    setenv("LC_ALL", "ru_RU.UTF-8", 1);  // the same user later in Russian: nothing rewritten
    EXPECT_EQ(fill_program_folder(from, to), 0);
    EXPECT_EQ(read(user / "constant.txt"), "Speed of light");

    fs::remove_all(user);  // a Russian user's new folder, later in English
    fs::create_directories(user);
    EXPECT_EQ(fill_program_folder(from, to), 2);
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    EXPECT_EQ(fill_program_folder(from, to), 0);
    EXPECT_EQ(read(user / "constant.txt"), "Скорость света");

    write(shipped / "en/constant.txt", "Speed of light 2");  // a newer English version
    fs::remove_all(user);
    fs::create_directories(user);
    EXPECT_EQ(fill_program_folder(from, to), 2);
    write(shipped / "en/constant.txt", "Speed of light 3");
    EXPECT_EQ(fill_program_folder(from, to), 1);  // still as delivered: the new version
    EXPECT_EQ(read(user / "constant.txt"), "Speed of light 3");
    saved.empty() ? unsetenv("LC_ALL") : setenv("LC_ALL", saved.c_str(), 1);
}

}  // namespace
