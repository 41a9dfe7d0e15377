// The configuration folder's files of lines: UTF-8 round trips, line ends
// inside a line, the size limit both ways, a folder at the name, and the
// temporary files of writers killed before their rename.
#include "tests/platform/fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Writes small files of lines through the configuration calls, then checks both the lines read
// back and the raw bytes on disk. The helpers work on one name, "kept", and hand a vector to the
// callbacks as their context. Tests that need a folder or leftover temporary files create them
// directly in the same place before calling.
class ConfigLinesTest : public PlatformTest {
protected:
    static std::string folder() { return headless_config_home() + "/calculator/"; }
    // Gives an empty string for a missing file as well as an empty one.
    static std::string bytes_of(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static BOOL write(const std::vector<std::u16string> &lines, DWORD most = 1024)
    {
        return write_config_lines(
            u"kept", most, static_cast<int>(lines.size()),
            [](int i, void *context) -> LPCWSTR {
                // Lines are fetched by index, and each pointer leads into the caller's vector,
                // which outlives the call.
                return (*static_cast<const std::vector<std::u16string> *>(context))[i].c_str();
            },
            const_cast<std::vector<std::u16string> *>(&lines));
    }
    static std::vector<std::u16string> read(BOOL *found, DWORD most = 1024)
    {
        std::vector<std::u16string> lines;
        *found = read_config_lines(
            u"kept", most,
            [](LPCWSTR line, void *context) {
                // Copies the line into the vector, so nothing depends on the pointer after the
                // callback returns.
                static_cast<std::vector<std::u16string> *>(context)->push_back(line);
            },
            &lines);
        return lines;
    }
};

TEST_F(ConfigLinesTest, LinesRoundTripAsUtf8WithALineEndInsideOneWrittenAsASpace)
{
    ASSERT_TRUE(write({u"sin 30\u00B0 = 0.5", u"two\nparts", u""}));
    EXPECT_EQ(bytes_of(folder() + "kept"), "sin 30\xC2\xB0 = 0.5\ntwo parts\n\n");
    BOOL found = FALSE;
    EXPECT_EQ(read(&found),
              (std::vector<std::u16string>{u"sin 30\u00B0 = 0.5", u"two parts", u""}));
    EXPECT_TRUE(found);
}

TEST_F(ConfigLinesTest, NoFileAndNamesThatAreNotPlainReadAsNone)
{
    // Starts as TRUE so that the FALSE checked below must have been stored by the call.
    BOOL found = TRUE;
    EXPECT_TRUE(read(&found).empty());
    EXPECT_FALSE(found);
    for (LPCWSTR name : {u"", u"..", u"a/b", u"a\\b"})
        EXPECT_FALSE(read_config_lines(
            name, 10, [](LPCWSTR, void *) {}, nullptr));
}

// Neither a file a read would refuse nor a half-written one is ever left in place.
TEST_F(ConfigLinesTest, TheSizeLimitHoldsForReadsAndWrites)
{
    // The limit counts the line end too: "12345" takes 6 bytes and fits, "123456" takes 7 and is
    // refused. The refused write leaves the earlier content intact.
    ASSERT_TRUE(write({u"12345"}, 6));
    EXPECT_FALSE(write({u"123456"}, 6));
    EXPECT_EQ(bytes_of(folder() + "kept"), "12345\n");
    BOOL found = TRUE;
    EXPECT_TRUE(read(&found, 5).empty());
    EXPECT_FALSE(found);
}

TEST_F(ConfigLinesTest, AFolderAtTheNameIsNeitherReadNorReplaced)
{
    std::filesystem::create_directories(folder() + "kept");
    BOOL found = TRUE;
    read(&found);
    EXPECT_FALSE(found);
    EXPECT_FALSE(write({u"x"}));
    EXPECT_TRUE(std::filesystem::is_directory(folder() + "kept"));
}

TEST_F(ConfigLinesTest, ADeadWritersTemporaryFileGoesALiveOnesStays)
{
    std::filesystem::create_directories(folder());
    // The stream is a temporary, closed at the end of the statement, so the file stays behind with
    // no lock on it.
    std::ofstream(folder() + "kept.dead00.tmp") << "x";
    std::ofstream(folder() + "kept.live00.tmp") << "y";
    int live = open((folder() + "kept.live00.tmp").c_str(), O_RDONLY);
    // The lock marks the writer as alive. flock belongs to the open file description, so it also
    // holds against another open in this same process.
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    ASSERT_TRUE(write({u"a"}));
    // Closing drops the lock, so it must wait until the write has done its clean-up.
    close(live);
    EXPECT_FALSE(std::filesystem::exists(folder() + "kept.dead00.tmp"));
    EXPECT_TRUE(std::filesystem::exists(folder() + "kept.live00.tmp"));
}

}  // namespace
