// The registry file store: its layout on disk, round trips, missing keys and
// values, short buffers, names that could escape the store, and atomic writes.
#include "tests/platform/fixture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Holds the one key most tests work on. A test that closes it early must set it back to nullptr,
// or TearDown closes it a second time.
class RegistryTest : public PlatformTest {
protected:
    HKEY key = nullptr;
    // The key's path becomes nested folders, one for each part. The trailing slash lets tests
    // append a value's name directly to get its file.
    std::string folder()
    {
        return headless_config_home() + "/calculator/registry/HKEY_LOCAL_MACHINE/Software/Zelcor/";
    }
    // The ASSERT inside needs a void function, and its failure returns from this helper only, so
    // the calling test would run on with a null key.
    void create()
    {
        DWORD disposition = 0;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Zelcor", 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, &disposition),
                  ERROR_SUCCESS);
    }
    void TearDown() override
    {
        // A null key means that the test never opened one or has closed it already. The handle
        // goes before the base fixture is torn down.
        if (key)
            RegCloseKey(key);
        PlatformTest::TearDown();
    }
};

TEST_F(RegistryTest, ValueRoundTripsThroughTheDocumentedFileLayout)
{
    create();
    BYTE options[88];
    // The product passes 255 and wraps: 85 gives 255, 86 gives 258 and is stored as 2. The data so
    // covers zero and bytes with the high bit set.
    for (int i = 0; i < 88; i++)
        options[i] = static_cast<BYTE>(i * 3);
    ASSERT_EQ(RegSetValueExW(key, u"Options", 0, REG_BINARY, options, 88), ERROR_SUCCESS);
    // The value is read back through a newly opened key, so nothing depends on the handle that
    // wrote it.
    RegCloseKey(key);
    key = nullptr;

    std::ifstream file(folder() + "Options", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    std::string raw = bytes.str();
    // Four bytes of type come before the 88 bytes of data, which makes 92.
    ASSERT_EQ(raw.size(), 92u);
    // The explicit length keeps the three zero bytes, which would otherwise end the string after
    // its first byte.
    EXPECT_EQ(raw.substr(0, 4), std::string("\x03\x00\x00\x00", 4));  // REG_BINARY, little-endian
    // Data byte i sits at offset 4 + i. The last is 87 * 3 = 261, stored as 5; both sides are cast
    // to BYTE because char may be signed.
    EXPECT_EQ(static_cast<BYTE>(raw[4 + 87]), static_cast<BYTE>(87 * 3));

    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Zelcor", 0, KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    BYTE back[88] = {};
    // The size goes in as the room in the buffer and comes out as the length of the value.
    DWORD type = 0, size = sizeof back;
    ASSERT_EQ(RegQueryValueExW(key, u"Options", nullptr, &type, back, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(size, 88u);
    EXPECT_EQ(std::memcmp(back, options, 88), 0);
}

TEST_F(RegistryTest, CreateTellsWhetherTheKeyWasNew)
{
    DWORD disposition = 0;
    HKEY a, b;
    // Both handles to the same key are open together, and each is closed on its own.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Zelcor", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &a, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Zelcor", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &b, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    RegCloseKey(a);
    RegCloseKey(b);
    // This handle was closed on the line before, so a second close is an error and not a silent
    // success.
    EXPECT_EQ(RegCloseKey(b), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, MissingKeyAndMissingValue)
{
    // Starts as a non-null value, so the null check below proves that a failed open clears the
    // caller's handle.
    HKEY k = reinterpret_cast<HKEY>(0x1);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Zelcor", 0, KEY_READ, &k),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(k, nullptr);
    create();
    BYTE data[4];
    DWORD size = sizeof data;
    // The key exists now and the value does not, yet the error is the same as for a missing key. A
    // handle that was never opened gets a different one.
    EXPECT_EQ(RegQueryValueExW(key, u"Options", nullptr, nullptr, data, &size),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(
        RegQueryValueExW(reinterpret_cast<HKEY>(0x77), u"Options", nullptr, nullptr, data, &size),
        ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, AValueLongerThanTheBufferFailsAndTellsItsLength)
{
    create();
    BYTE stored[100] = {1, 2, 3};
    ASSERT_EQ(RegSetValueExW(key, u"Options", 0, REG_BINARY, stored, 100), ERROR_SUCCESS);
    BYTE small[88];
    // The filler differs from the first stored byte, 1, so even a partial copy would show.
    std::fill(std::begin(small), std::end(small), 0xEE);
    DWORD size = sizeof small;
    EXPECT_EQ(RegQueryValueExW(key, u"Options", nullptr, nullptr, small, &size), ERROR_MORE_DATA);
    // The length is reported on failure too: 88 went in and 100 comes out, enough for a caller to
    // allocate and ask again.
    EXPECT_EQ(size, 100u);
    EXPECT_EQ(small[0], 0xEE);  // nothing half-copied
    DWORD needed = 0;
    // A null data pointer asks for the length alone. That is a success, not ERROR_MORE_DATA,
    // although the size passed in is 0.
    EXPECT_EQ(RegQueryValueExW(key, u"Options", nullptr, nullptr, nullptr, &needed), ERROR_SUCCESS);
    EXPECT_EQ(needed, 100u);
}

TEST_F(RegistryTest, NamesThatWouldLeaveTheStoreAreRefused)
{
    create();
    // Each literal breaks one rule for a key path: steps to the parent, an empty part between two
    // backslashes, a forward slash, a leading backslash, and a part that is a single dot.
    const char16_t *bad_keys[] = {u"Software\\..\\..\\..", u"Software\\\\Zelcor", u"Soft/ware",
                                  u"\\Software", u"Software\\."};
    for (const char16_t *sub : bad_keys) {
        HKEY k;
        EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, sub, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &k, nullptr),
                  ERROR_INVALID_PARAMETER);
    }
    BYTE b = 1;
    // Value names become file names, so separators of both kinds and the parent folder are
    // refused. So is the .tmp- prefix, which belongs to the writers' temporary files, and an empty
    // or null name.
    for (const char16_t *name : {u"..", u"../escape", u"", u"a\\b", u".tmp-x"})
        EXPECT_EQ(RegSetValueExW(key, name, 0, REG_BINARY, &b, 1), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExW(key, nullptr, 0, REG_BINARY, &b, 1), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(std::filesystem::exists(headless_config_home() + "/calculator/escape"));
}

TEST_F(RegistryTest, AWriteInterruptedBeforeItsRenameLeavesTheOldValue)
{
    create();
    BYTE old_value[4] = {1, 1, 1, 1}, new_value[4] = {2, 2, 2, 2};
    ASSERT_EQ(RegSetValueExW(key, u"Options", 0, REG_BINARY, old_value, 4), ERROR_SUCCESS);
    // The switch works once: the next write fails at its rename, and the later write of the same
    // bytes goes through.
    headless_fail_next_registry_rename();
    EXPECT_NE(RegSetValueExW(key, u"Options", 0, REG_BINARY, new_value, 4), ERROR_SUCCESS);
    BYTE back[4];
    DWORD size = 4;
    // The value is four bytes long, so size is still 4 afterwards and can serve as the room for
    // the second query.
    ASSERT_EQ(RegQueryValueExW(key, u"Options", nullptr, nullptr, back, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::memcmp(back, old_value, 4), 0);
    ASSERT_EQ(RegSetValueExW(key, u"Options", 0, REG_BINARY, new_value, 4), ERROR_SUCCESS);
    ASSERT_EQ(RegQueryValueExW(key, u"Options", nullptr, nullptr, back, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::memcmp(back, new_value, 4), 0);
}

// A writer killed before its rename leaves its temporary file; the next write
// of the same value removes it, but never one that a live writer holds, nor
// another value's.
TEST_F(RegistryTest, TheNextWriteRemovesTemporaryFilesNoWriterHolds)
{
    create();
    BYTE value[4] = {1, 2, 3, 4};
    // The failed rename stands in for a killed writer, and its temporary file is the one counted
    // before others are added by hand.
    headless_fail_next_registry_rename();
    ASSERT_NE(RegSetValueExW(key, u"Options", 0, REG_BINARY, value, 4), ERROR_SUCCESS);
    // Reads the folder anew at each call. The rfind at position 0 is a prefix test, and the names
    // are sorted because a directory is listed in no fixed order.
    auto temporaries = [&] {
        std::vector<std::string> names;
        for (const auto &e : std::filesystem::directory_iterator(folder()))
            if (e.path().filename().string().rfind(".tmp-", 0) == 0)
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    ASSERT_EQ(temporaries().size(), 1u);
    // A temporary file's name is .tmp-, the value's name, a dot and a suffix. The third file also
    // begins with .tmp-Options. although it belongs to another value, so matching on that prefix
    // alone would delete too much.
    std::ofstream(folder() + ".tmp-Options.held00") << "x";
    std::ofstream(folder() + ".tmp-Other.dead00") << "x";
    std::ofstream(folder() + ".tmp-Options.b.ccc00") << "x";  // the value "Options.b"
    // flock needs no write access, so a read-only descriptor is enough. The lock lasts until the
    // descriptor is closed.
    int held = open((folder() + ".tmp-Options.held00").c_str(), O_RDONLY);
    // An flock lock belongs to the open file, not to the process. The store's own open of this
    // file therefore meets the lock, and one process can play both writers.
    ASSERT_EQ(flock(held, LOCK_EX), 0);  // as a writer that runs
    ASSERT_EQ(RegSetValueExW(key, u"Options", 0, REG_BINARY, value, 4), ERROR_SUCCESS);
    // Only the file left by the failed rename has gone; the locked one and those of the two other
    // values stay.
    EXPECT_EQ(temporaries(),
              (std::vector<std::string>{".tmp-Options.b.ccc00", ".tmp-Options.held00",
                                        ".tmp-Other.dead00"}));
    // Closing drops the lock, so the next write may remove this file as well.
    close(held);
    ASSERT_EQ(RegSetValueExW(key, u"Options", 0, REG_BINARY, value, 4), ERROR_SUCCESS);
    EXPECT_EQ(temporaries(),
              (std::vector<std::string>{".tmp-Options.b.ccc00", ".tmp-Other.dead00"}));
}

TEST_F(RegistryTest, ATornOrForeignFileIsNotAValue)
{
    create();
    // Two bytes are fewer than the four that hold the type, so not even the type can be read.
    std::ofstream(folder() + "Options", std::ios::binary) << "ab";
    BYTE back[88];
    DWORD size = sizeof back;
    EXPECT_NE(RegQueryValueExW(key, u"Options", nullptr, nullptr, back, &size), ERROR_SUCCESS);
}

// A FIFO in place of a value would block every start in open(); it reads as
// a missing value at once, and the next write replaces it with a real one.
TEST_F(RegistryTest, ANamedPipeInPlaceOfAValueReadsAsMissing)
{
    create();
    // The folder must exist before a pipe can be made in it, hence the create() above.
    ASSERT_EQ(mkfifo((folder() + "Options").c_str(), 0600), 0);
    BYTE back[88];
    DWORD size = sizeof back;
    EXPECT_EQ(RegQueryValueExW(key, u"Options", nullptr, nullptr, back, &size),
              ERROR_FILE_NOT_FOUND);
    BYTE value[4] = {4, 3, 2, 1};
    ASSERT_EQ(RegSetValueExW(key, u"Options", 0, REG_BINARY, value, 4), ERROR_SUCCESS);
    // The failed query was given the same variable, so the room is set again before the buffer is
    // reused.
    size = sizeof back;
    ASSERT_EQ(RegQueryValueExW(key, u"Options", nullptr, nullptr, back, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::memcmp(back, value, 4), 0);
}

TEST_F(RegistryTest, TheFaultSwitchFailsTheNextCall)
{
    create();
    BYTE b = 1;
    // One call uses up the fault: the first write fails, and the identical one after it succeeds.
    headless_fail_next_registry_call();
    EXPECT_NE(RegSetValueExW(key, u"Options", 0, REG_BINARY, &b, 1), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, u"Options", 0, REG_BINARY, &b, 1), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key, u"Options"), ERROR_SUCCESS);
    // The second deletion finds nothing, which shows that the first really removed the value.
    EXPECT_EQ(RegDeleteValueW(key, u"Options"), ERROR_FILE_NOT_FOUND);
}

}  // namespace
