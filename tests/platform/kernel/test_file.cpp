// Files: the module path, reading and writing by wide path, directory search
// patterns, delete and rename, text streams, and the fault switch.
#include "tests/platform/fixture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/utf.h"

namespace {

// Runs the Windows-style file calls against real files in the test's program folder. Tests prepare
// and inspect files with standard streams under UTF-8 names, while the calls being tested get wide
// paths, so both the results and the name conversion are checked. Failures are judged by the
// return value together with GetLastError, which has to be read before another call can change it.
// The last test covers the UTF-8 and UTF-16 conversion itself.
class FileTest : public PlatformTest {
protected:
    // Must end in a separator, because path() appends names directly to it.
    std::u16string folder;
    // The base set-up runs first, before the program folder is asked for.
    void SetUp() override
    {
        PlatformTest::SetUp();
        folder = wide_from_utf8(headless_program_folder());
    }
    // The temporary stream is closed when the statement ends, so the bytes are on disk before the
    // test goes on.
    void write(const std::string &name, const std::string &bytes)
    {
        std::ofstream(headless_program_folder() + name, std::ios::binary) << bytes;
    }
    std::string read(const std::string &name)
    {
        std::ifstream in(headless_program_folder() + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::u16string path(const std::u16string &name) { return folder + name; }
};

TEST_F(FileTest, ModuleFileNameEndsInTheProgramFolder)
{
    WCHAR buffer[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    std::u16string expected = folder + u"calculator";
    // On success the count leaves out the terminator.
    EXPECT_EQ(n, expected.size());
    EXPECT_EQ(std::u16string(buffer), expected);
    // Room for four characters and the terminator. When the name is cut, the result is the buffer
    // size, 5, not the number of characters stored.
    WCHAR small[5];
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);  // cut, terminated
    EXPECT_EQ(small[4], 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST_F(FileTest, ReadsAFileInPiecesAndReportsTheEnd)
{
    // Ten bytes read through an 8-byte buffer give 8, then 2, then 0.
    write("blue.skin", "0123456789");
    HANDLE f = CreateFileW(path(u"blue.skin").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    char buf[8];
    // A value no read here can produce, so the count checked below must have been written by
    // ReadFile.
    DWORD got = 99;
    EXPECT_TRUE(ReadFile(f, buf, 8, &got, nullptr));
    EXPECT_EQ(got, 8u);
    EXPECT_TRUE(ReadFile(f, buf, 8, &got, nullptr));
    EXPECT_EQ(got, 2u);
    EXPECT_TRUE(ReadFile(f, buf, 8, &got, nullptr));
    EXPECT_EQ(got, 0u);  // the end: success with nothing
    EXPECT_TRUE(CloseHandle(f));
    // The first close ended the handle, so a second close and a later read both fail.
    EXPECT_FALSE(CloseHandle(f));
    EXPECT_FALSE(ReadFile(f, buf, 8, &got, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(FileTest, OpeningFailures)
{
    struct Case {
        const char16_t *name;
        DWORD disposition;
        DWORD error;
    };
    write("there.txt", "x");
    const Case cases[] = {
        {u"missing.skin", OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
        {u"no/such/folder.txt", OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
        {u"there.txt", CREATE_NEW, ERROR_FILE_EXISTS},
        {u"", OPEN_EXISTING, ERROR_ACCESS_DENIED},  // the folder itself
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(utf8_from_wide(c.name));
        // The empty name leaves just the folder's path, which exists but cannot be opened as a
        // file; hence access denied and not a missing file.
        HANDLE f = CreateFileW(path(c.name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               c.disposition, 0, nullptr);
        EXPECT_EQ(f, INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(CreateFileW(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
}

TEST_F(FileTest, WritesCyrillicNamesAsUtf8OnDisk)
{
    HANDLE f = CreateFileW(path(u"курс.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                           nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(f, "abc", 3, &written, nullptr));
    EXPECT_EQ(written, 3u);
    // Closed before the file is read back through a separate stream.
    CloseHandle(f);
    // Finding the file under its UTF-8 name shows how the wide name was stored.
    EXPECT_EQ(read("курс.txt"), "abc");
}

TEST_F(FileTest, FindFirstFileMatchesTheLastComponentIgnoringCase)
{
    for (const char *name : {"blue.skin", "Green.SKIN", "red.skin.bak", "notes.txt", "Синий.skin",
                             "a1.txt", "ab1.txt"})
        write(name, "");
    // A directory whose name matches is listed among the files.
    std::filesystem::create_directory(headless_program_folder() + "folder.skin");
    struct Case {
        const char16_t *pattern;
        // Compared as a whole vector, so order matters: names come in code unit order, with 'G'
        // before 'b' and Cyrillic after Latin.
        std::vector<std::u16string> found;
    };
    // A pattern has to match the whole name: "*.skin" leaves out "red.skin.bak". A '?' stands for
    // one character here, so "a?.txt" finds "a1.txt" but not "ab1.txt".
    const Case cases[] = {
        {u"*.skin", {u"Green.SKIN", u"blue.skin", u"folder.skin", u"Синий.skin"}},
        {u"*.SKIN", {u"Green.SKIN", u"blue.skin", u"folder.skin", u"Синий.skin"}},
        {u"СИНИЙ.*", {u"Синий.skin"}},
        {u"a?.txt", {u"a1.txt"}},
        {u"*1.txt", {u"a1.txt", u"ab1.txt"}},
        {u"blue.skin", {u"blue.skin"}},
        {u"*.none", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(utf8_from_wide(c.pattern));
        WIN32_FIND_DATAW data;
        std::vector<std::u16string> found;
        HANDLE h = FindFirstFileW(path(c.pattern).c_str(), &data);
        if (h != INVALID_HANDLE_VALUE) {
            // FindFirstFileW has already filled in the first match, so it is stored before the
            // next one is requested.
            do
                found.push_back(data.cFileName);
            while (FindNextFileW(h, &data));
            // Checked before FindClose, which could change the last error. It tells a finished
            // search from one that broke off.
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
            EXPECT_TRUE(FindClose(h));
        } else {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
        }
        EXPECT_EQ(found, c.found);
    }
    WIN32_FIND_DATAW data;
    HANDLE all = FindFirstFileW(path(u"*").c_str(), &data);
    ASSERT_NE(all, INVALID_HANDLE_VALUE);
    do {
        std::u16string n = data.cFileName;
        // The "." and ".." entries must not be listed, even for a pattern that matches everything.
        EXPECT_TRUE(n != u"." && n != u"..");
    } while (FindNextFileW(all, &data));
    FindClose(all);
    EXPECT_EQ(FindFirstFileW(u"/no/such/folder/*.skin", &data), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

// A name that a search lists in another case ("Синий.SKIN" for "*.skin") opens
// by the name the program builds from it, as on a case-insensitive file system;
// writing it replaces that file rather than making a second one beside it.
TEST_F(FileTest, NamesOpenInAnyLetterCase)
{
    write("Синий.SKIN", "blue");
    HANDLE f = CreateFileW(path(u"синий.skin").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    char buffer[8] = {};
    DWORD n = 0;
    EXPECT_TRUE(ReadFile(f, buffer, sizeof buffer, &n, nullptr));
    EXPECT_EQ(std::string(buffer, n), "blue");
    CloseHandle(f);

    // Opening for writing empties the existing file found under another letter case, so "dark"
    // replaces "blue" there and no new name appears.
    FILE *stream = _wfopen(path(u"СИНИЙ.skin").c_str(), u"w");
    ASSERT_NE(stream, nullptr);
    std::fputs("dark", stream);
    std::fclose(stream);
    EXPECT_EQ(read("Синий.SKIN"), "dark");
    EXPECT_FALSE(std::filesystem::exists(headless_program_folder() + "СИНИЙ.skin"));

    // Two files now differ only in letter case, one holding "dark" and the other "exact", so the
    // line read tells which was opened.
    write("Синий.skin", "exact");  // a file of the exact name wins
    stream = _wfopen(path(u"Синий.skin").c_str(), u"r");
    ASSERT_NE(stream, nullptr);
    char line[8] = {};
    EXPECT_NE(std::fgets(line, sizeof line, stream), nullptr);
    std::fclose(stream);
    EXPECT_STREQ(line, "exact");
}

TEST_F(FileTest, DeleteAndMoveNeverReplaceSilently)
{
    write("~tmpcur~.txt", "new");
    write("currency.txt", "old");
    // The target exists, so the move fails and leaves both files as they were. Replacing takes two
    // steps: delete the old file, then move the new one in.
    EXPECT_FALSE(MoveFileW(path(u"~tmpcur~.txt").c_str(), path(u"currency.txt").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(read("currency.txt"), "old");
    EXPECT_TRUE(DeleteFileW(path(u"currency.txt").c_str()));
    EXPECT_TRUE(MoveFileW(path(u"~tmpcur~.txt").c_str(), path(u"currency.txt").c_str()));
    EXPECT_EQ(read("currency.txt"), "new");
    // The move took the source name away, so there is nothing left to delete.
    EXPECT_FALSE(DeleteFileW(path(u"~tmpcur~.txt").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FileTest, TextStreamsByWidePath)
{
    FILE *out = _wfopen(path(u"constant.txt").c_str(), u"wt");
    ASSERT_NE(out, nullptr);
    fputs("c=299792458\n", out);
    fclose(out);
    // The 't' in the mode is accepted, and the line end comes back as the single "\n" that was
    // written.
    FILE *in = _wfopen(path(u"constant.txt").c_str(), u"rt");
    ASSERT_NE(in, nullptr);
    char line[32] = {};
    EXPECT_NE(fgets(line, sizeof line, in), nullptr);
    fclose(in);
    EXPECT_STREQ(line, "c=299792458\n");
    EXPECT_EQ(_wfopen(path(u"missing.txt").c_str(), u"rt"), nullptr);
    // "q" is not a valid mode, so the open fails even though the file exists.
    EXPECT_EQ(_wfopen(path(u"constant.txt").c_str(), u"q"), nullptr);
}

// A FIFO, or a socket, where a file is expected would block open() or read()
// for good; each is refused at once, as if the file were missing.
TEST_F(FileTest, ANamedPipeOrSocketIsRefusedWithoutWaiting)
{
    const std::string dir = headless_program_folder();
    ASSERT_EQ(mkfifo((dir + "x.skin").c_str(), 0600), 0);
    int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string socket_path = dir + "s.txt";
    // Strictly less, so the terminator copied below fits in sun_path as well.
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    struct Case {
        const char16_t *name;
        DWORD access, disposition, error;
    };
    // The dispositions that normally create a file are refused too, with the same error as a plain
    // open.
    const Case cases[] = {
        {u"x.skin", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
        {u"x.skin", GENERIC_WRITE, CREATE_ALWAYS, ERROR_FILE_NOT_FOUND},
        {u"x.skin", GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, ERROR_FILE_NOT_FOUND},
        {u"s.txt", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(utf8_from_wide(c.name));
        EXPECT_EQ(
            CreateFileW(path(c.name).c_str(), c.access, 0, nullptr, c.disposition, 0, nullptr),
            INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
    }
    // Covers reading, writing, appending and updating, since opening a FIFO can block in either
    // direction.
    for (const char16_t *mode : {u"rt", u"wt", u"a", u"r+b"}) {
        SCOPED_TRACE(utf8_from_wide(mode));
        EXPECT_EQ(_wfopen(path(u"x.skin").c_str(), mode), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
        EXPECT_EQ(_wfopen(path(u"s.txt").c_str(), mode), nullptr);
    }
    // a directory search does not offer what could not be opened
    write("blue.skin", "");
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(path(u"*").c_str(), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    std::vector<std::u16string> found;
    do
        found.push_back(data.cFileName);
    while (FindNextFileW(h, &data));
    FindClose(h);
    // The ordinary file is counted too, so an empty listing could not pass for correct filtering.
    EXPECT_EQ(std::count(found.begin(), found.end(), u"blue.skin"), 1);
    EXPECT_EQ(std::count(found.begin(), found.end(), u"x.skin"), 0);
    EXPECT_EQ(std::count(found.begin(), found.end(), u"s.txt"), 0);
    close(listener);
}

TEST_F(FileTest, TheFaultSwitchFailsALaterCall)
{
    write("blue.skin", "abc");
    // The argument is how many calls succeed before the failing one: with 1, CreateFileW passes
    // and the first ReadFile fails.
    headless_fail_next_file_call(1);  // the open works, the read after it fails
    HANDLE f = CreateFileW(path(u"blue.skin").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    char buf[4];
    // Non-zero at the start, to show that a failed read sets the count to 0.
    DWORD got = 7;
    EXPECT_FALSE(ReadFile(f, buf, 3, &got, nullptr));
    EXPECT_EQ(got, 0u);
    // Getting all three bytes now also shows that the failed read did not move the file position.
    EXPECT_TRUE(ReadFile(f, buf, 3, &got, nullptr));  // only one call fails
    EXPECT_EQ(got, 3u);
    CloseHandle(f);
}

TEST(Utf, BrokenTextBecomesReplacementCharacters)
{
    struct Case {
        std::string utf8;
        std::u16string wide;
        // Whether the bytes are valid UTF-8, so that the strict conversion accepts them and they
        // survive the trip back.
        bool exact;
    };
    // clang-format off
    const Case cases[] = {
        {"abc", u"abc", true},
        {"\xd0\x9a\xd1\x83\xd1\x80\xd1\x81", u"Курс", true},
        {"\xf0\x9f\x98\x80", u"\U0001F600", true},  // outside the 16-bit plane: a surrogate pair
        {"a\xff", u"a\uFFFD", false},
        {"\xd0", u"\uFFFD", false},          // cut in the middle of a character
        {"\xc0\xaf", u"\uFFFD", false},     // an overlong '/', never a separator
        {"\xed\xa0\x80", u"\uFFFD", false},  // an encoded surrogate
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.utf8);
        // The lenient conversion does not fail. A broken sequence here becomes a single U+FFFD,
        // even the three bytes of the encoded surrogate, and valid text around it is kept: "a\xff"
        // gives 'a' and one replacement.
        EXPECT_EQ(wide_from_utf8(c.utf8), c.wide);
        // Filled beforehand to show that the strict conversion leaves its output untouched when it
        // refuses the input.
        std::u16string out = u"kept";
        EXPECT_EQ(wide_from_utf8_exact(c.utf8, &out), c.exact);
        EXPECT_EQ(out, c.exact ? c.wide : u"kept");
        // Broken input is not converted back, since U+FFFD would become its own three bytes and
        // not the original ones.
        if (c.exact) {
            EXPECT_EQ(utf8_from_wide(c.wide), c.utf8);
        }
    }
    // The bytes EF BF BD are U+FFFD in UTF-8, so this direction replaces broken text in the same
    // way.
    EXPECT_EQ(utf8_from_wide(u"x\xD800y"), "x\xef\xbf\xbdy");  // a lone surrogate
    // The cast gives the null a pointer type; a null pointer converts to an empty string.
    EXPECT_EQ(utf8_from_wide(static_cast<const char16_t *>(nullptr)), "");
}

}  // namespace
