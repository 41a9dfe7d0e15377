// The settings record through the registry store: defaults, a byte-for-byte
// round trip, values of the wrong length, fields out of range, and the write
// failures the user is told of.

#include <cstring>
#include <filesystem>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/platform_setup.h"
#include "platform/shell/msgbox_record.h"
#include "platform/utf.h"
#include "platform/winapi.h"
#include "settings/options.h"
#include "ui/program_file.h"

namespace {

// Runs load_options and save_options against a registry store in a temporary folder, and checks
// is_plain_file_name with a table. Each fixture test starts with an empty store and a zeroed
// global options record, which both functions work on. store puts raw bytes under the key and
// stored reads them back, so loading and saving can be checked separately and byte by byte.
// Failures come from platform_fail_next or from a file that blocks the folder, and show up in
// message_box_records.
const WCHAR key_name[] = u"Software\\Zelcor";
const WCHAR value_name[] = u"Options";

// The message of a failed write: the platform's text and the store's folder.
std::u16string registry_error_text()
{
    // The folder is asked for at the time of the call, so a test must set its config home first.
    return u"Ошибка записи в Registry: " + wide_from_utf8(platform_registry_root());
}

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform_reset();
        // The test's own name is part of the folder name, so no two tests of the fixture share a
        // store. Removing the folder first clears what an interrupted run left behind.
        folder_ =
            std::filesystem::temp_directory_path() /
            ("calc-options-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        platform_set_config_home(folder_.string());
        // Without this a reported write failure would wait for somebody to close the box.
        set_message_box_auto_dismiss(true);
        // Clears the bytes behind string terminators too, which matters because many tests compare
        // whole records with memcmp.
        std::memset(&options, 0, sizeof options);
    }
    void TearDown() override
    {
        platform_reset();
        std::filesystem::remove_all(folder_);
    }

    // Writes a value of any length, so tests can store records that are too short or too long. A
    // failed ASSERT leaves only this function, and the calling test goes on.
    static void store(const void *bytes, DWORD size)
    {
        HKEY key = nullptr;
        DWORD disposition = 0;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key_name, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &key, &disposition),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key, value_name, 0, REG_BINARY, (const BYTE *)bytes, size),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    // The stored value's length, or -1 when there is none; its bytes into out.
    static long stored(BYTE *out, DWORD capacity)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key_name, 0, KEY_QUERY_VALUE, &key) !=
            ERROR_SUCCESS) {
            return -1;
        }
        DWORD type = 0;
        // Goes in as the room in out and comes back as the length of the value. A value larger
        // than the buffer makes the query fail and so gives -1.
        DWORD size = capacity;
        LONG result = RegQueryValueExW(key, value_name, nullptr, &type, out, &size);
        // Closed before the result is looked at, so the failing path releases the key too.
        RegCloseKey(key);
        if (result != ERROR_SUCCESS)
            return -1;
        EXPECT_EQ(type, (DWORD)REG_BINARY);
        return (long)size;
    }
    // Every field is in range and differs from its default, so a field that is lost or reset in
    // loading shows up in a comparison.
    static Options valid_record()
    {
        Options o;
        std::memset(&o, 0, sizeof o);
        o.font_bold = 1;
        o.font_size = 4;
        o.representation = DecimalExp;
        o.precision = 12;
        o.angle_unit = Degree;
        wide_copy(o.skin_name, option_name_cells, u"Синий");
        o.skin_name[10] = u'z';  // bytes behind the terminator are kept as stored
        o.digit_grouping = 1;
        wide_copy(o.constants_file, option_name_cells, u"physics");
        return o;
    }
    // The defaults after loading. They differ from what default_options leaves in one place: the
    // constants file is named here, while default_options keeps it empty.
    static void expect_defaults()
    {
        EXPECT_EQ(options.font_bold, 0);
        EXPECT_EQ(options.font_size, 2);
        EXPECT_EQ(options.representation, Decimal);
        EXPECT_EQ(options.precision, 6);
        EXPECT_EQ(options.angle_unit, Radian);
        EXPECT_EQ(options.skin_name[0], 0);
        EXPECT_EQ(options.digit_grouping, 0);
        EXPECT_EQ(std::u16string(options.constants_file), u"constant");
    }

    std::filesystem::path folder_;
};

TEST_F(OptionsTest, FirstRunTakesDefaultsAndExitWritesTheRecord)
{
    load_options();
    expect_defaults();
    EXPECT_TRUE(message_box_records().empty());
    save_options();
    BYTE bytes[128];
    // Five 4-byte fields make 20 bytes, the skin name of 16 two-byte cells brings it to 52, the
    // grouping flag to 56 and the constants file name to 88. A change of this size makes stored
    // records longer or shorter than the program expects.
    ASSERT_EQ(stored(bytes, sizeof bytes), 88);
    EXPECT_EQ(std::memcmp(bytes, &options, 88), 0);
    EXPECT_TRUE(message_box_records().empty());
}

TEST_F(OptionsTest, DefaultOptionsClearsEveryByte)
{
    // A pattern that is neither zero nor a default, so a byte that default_options misses shows
    // up. The expected record is zero except for two fields, so Decimal and Radian must both be 0.
    std::memset(&options, 0xAB, sizeof options);
    default_options();
    Options expected;
    std::memset(&expected, 0, sizeof expected);
    expected.font_size = 2;
    expected.precision = 6;
    EXPECT_EQ(std::memcmp(&options, &expected, sizeof options), 0);
}

TEST_F(OptionsTest, RecordRoundTripsByteForByte)
{
    Options record = valid_record();
    options = record;
    save_options();
    BYTE bytes[128];
    ASSERT_EQ(stored(bytes, sizeof bytes), 88);
    EXPECT_EQ(std::memcmp(bytes, &record, 88), 0);
    // little-endian fields at their offsets
    EXPECT_EQ(bytes[4], 4);
    EXPECT_EQ(bytes[12], 12);
    // The low byte comes first: 0x21 at offset 20 and 0x04 at offset 21 make 0x0421.
    EXPECT_EQ(bytes[20] | bytes[21] << 8, 0x0421);  // 'С'
    // Overwrites the global, so the match below can only come from what load_options read.
    default_options();
    load_options();
    EXPECT_EQ(std::memcmp(&options, &record, sizeof options), 0);
}

TEST_F(OptionsTest, EmptyConstantsFileLoadsAsConstant)
{
    Options record = valid_record();
    // An empty name passes is_plain_file_name, so loading has to fill in the default separately.
    // The precision of 12 shows that the rest of the record was used.
    std::memset(record.constants_file, 0, sizeof record.constants_file);
    store(&record, sizeof record);
    load_options();
    EXPECT_EQ(std::u16string(options.constants_file), u"constant");
    EXPECT_EQ(options.precision, 12);
}

TEST_F(OptionsTest, LongerValueIsIgnoredAndReplacedAtExit)
{
    BYTE hundred[100];
    // 100 bytes are more than the 88 of a record. Had its front part been taken, font_bold would
    // not be 0, so expect_defaults proves that the whole value was ignored.
    std::memset(hundred, 1, sizeof hundred);
    store(hundred, sizeof hundred);
    load_options();
    expect_defaults();
    save_options();
    BYTE bytes[128];
    EXPECT_EQ(stored(bytes, sizeof bytes), 88);
}

TEST_F(OptionsTest, ShorterValueFillsLeadingFields)
{
    // These 8 bytes cover the first two fields, and the rest read as zero. For the representation
    // zero is Decimal and valid, but the precision has to fall back to 6.
    const int32_t leading[2] = {1, 3};  // font_bold, font_size
    store(leading, sizeof leading);
    load_options();
    EXPECT_EQ(options.font_bold, 1);
    EXPECT_EQ(options.font_size, 3);
    EXPECT_EQ(options.representation, Decimal);
    EXPECT_EQ(options.precision, 6);  // a zero precision is out of range
    EXPECT_EQ(std::u16string(options.constants_file), u"constant");
}

TEST_F(OptionsTest, EveryFieldOutOfRangeTakesItsDefault)
{
    Options record = valid_record();
    // One above the 4 that valid_record uses, as 13 below is one above its 12.
    record.font_size = 5;
    record.representation = (Representation)4;
    record.precision = 13;
    record.angle_unit = (AngleUnit)-1;
    // All 16 cells are filled, so the name has no end inside its field and is replaced by an empty
    // one.
    for (WCHAR &c : record.skin_name)
        c = u'a';  // no terminator
    // It has separators and so is not a plain file name. A stored value must not lead the program
    // out of its own folder.
    wide_copy(record.constants_file, option_name_cells, u"../../etc/x");
    store(&record, sizeof record);
    load_options();
    EXPECT_EQ(options.font_size, 2);
    EXPECT_EQ(options.representation, Decimal);
    EXPECT_EQ(options.precision, 6);
    EXPECT_EQ(options.angle_unit, Radian);
    EXPECT_EQ(options.skin_name[0], 0);
    EXPECT_EQ(std::u16string(options.constants_file), u"constant");
    EXPECT_EQ(options.font_bold, 1);  // fields in range are kept
    EXPECT_EQ(options.digit_grouping, 1);
}

// One bad field costs only itself.
TEST_F(OptionsTest, OneBadFieldLeavesTheOthers)
{
    // Offsets into the record: 4 is font_size, 8 representation, 12 precision and 16 angle_unit.
    // Most values lie just outside what is accepted, so an off-by-one in a range check would show.
    const struct {
        size_t offset;
        int32_t value;
    } cases[] = {
        {4, -1}, {4, 5}, {8, -1}, {8, 4}, {12, 0}, {12, 13}, {16, 3}, {16, INT32_MIN},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " value " << c.value);
        Options record = valid_record();
        std::memcpy((BYTE *)&record + c.offset, &c.value, sizeof c.value);
        store(&record, sizeof record);
        load_options();
        // Starts from a fresh valid record and resets only the damaged field. The comparison of
        // all bytes then also covers the character behind the skin name's terminator.
        Options expected = valid_record();
        if (c.offset == 4)
            expected.font_size = 2;
        if (c.offset == 8)
            expected.representation = Decimal;
        if (c.offset == 12)
            expected.precision = 6;
        if (c.offset == 16)
            expected.angle_unit = Radian;
        EXPECT_EQ(std::memcmp(&options, &expected, sizeof options), 0);
    }
}

// The two flags are read as 0 or 1, and so written back at exit.
TEST_F(OptionsTest, FlagsReadAsZeroOrOne)
{
    // Negative values are in the table because the rule is nonzero, not greater than zero: -1 and
    // INT32_MIN read as 1.
    const struct {
        int32_t stored;
        int32_t read;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {-1, 1}, {INT32_MIN, 1}, {INT32_MAX, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored);
        Options record = valid_record();
        record.font_bold = c.stored;
        record.digit_grouping = c.stored;
        store(&record, sizeof record);
        load_options();
        EXPECT_EQ(options.font_bold, c.read);
        EXPECT_EQ(options.digit_grouping, c.read);
        // A stored 2 was read as 1, so the record now differs from the store and the cleaned flag
        // is written back.
        save_options();
        Options written;
        ASSERT_EQ(stored((BYTE *)&written, sizeof written), (long)sizeof written);
        EXPECT_EQ(written.font_bold, c.read);
        EXPECT_EQ(written.digit_grouping, c.read);
    }
}

TEST_F(OptionsTest, ReadFailureTakesDefaults)
{
    // The stored record is valid and differs from the defaults, so defaults after loading can only
    // come from the failed read.
    Options record = valid_record();
    store(&record, sizeof record);
    platform_fail_next(PlatformFault::RegistryCall, 1);  // the open works, the read fails
    load_options();
    expect_defaults();
}

TEST_F(OptionsTest, RefusedWriteIsReportedAndKeepsTheOldValue)
{
    Options old_record = valid_record();
    store(&old_record, sizeof old_record);
    // The record has to differ from the stored one. An equal record is not written at all, and the
    // injected failure would not be reached.
    default_options();
    platform_fail_next(PlatformFault::RegistryCall, 2);  // the open and read work, the write fails
    save_options();
    ASSERT_EQ(message_box_records().size(), 1u);
    EXPECT_EQ(message_box_records()[0].text, registry_error_text());
    EXPECT_EQ(message_box_records()[0].caption, u"Ошибка");
    EXPECT_EQ(message_box_records()[0].owner, nullptr);
    BYTE bytes[128];
    ASSERT_EQ(stored(bytes, sizeof bytes), 88);
    EXPECT_EQ(std::memcmp(bytes, &old_record, 88), 0);
}

// The file behind the stored record; empty when there is none.
std::filesystem::path record_file(const std::filesystem::path &folder)
{
    // Searches by the start of the file name, so the test does not depend on the folders the store
    // puts between. The first match is returned.
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename().string().find("Options") == 0)
            return entry.path();
    return {};
}

TEST_F(OptionsTest, AnUnchangedRecordIsNotWrittenAgain)
{
    default_options();
    save_options();
    std::filesystem::path file = record_file(folder_);
    ASSERT_FALSE(file.empty());
    struct stat first {};
    ASSERT_EQ(::stat(file.c_str(), &first), 0);

    save_options();  // a run that changed nothing
    struct stat again {};
    ASSERT_EQ(::stat(file.c_str(), &again), 0);
    // A write leaves a new file with another inode number, as the changed precision below shows.
    // The same number therefore means that the file was not touched.
    EXPECT_EQ(again.st_ino, first.st_ino) << "the same record was written again";

    options.precision = 9;  // a real change is written as before
    save_options();
    struct stat changed {};
    ASSERT_EQ(::stat(file.c_str(), &changed), 0);
    EXPECT_NE(changed.st_ino, first.st_ino);
    BYTE bytes[128];
    ASSERT_EQ(stored(bytes, sizeof bytes), 88);
    EXPECT_EQ(std::memcmp(bytes, &options, 88), 0);
    EXPECT_TRUE(message_box_records().empty());
}

TEST_F(OptionsTest, KeyThatCannotBeCreatedIsReported)
{
    platform_set_config_home((folder_ / "not-a-folder").string());
    // The path given as config home becomes a regular file, so no folder can be made below it and
    // the key cannot be created.
    std::FILE *f =
        std::fopen((folder_ / "not-a-folder").c_str(), "w");  // a file where the store would go
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    default_options();
    save_options();
    ASSERT_EQ(message_box_records().size(), 1u);
    // the store's folder named: under the file that stands in its way
    EXPECT_EQ(message_box_records()[0].text, registry_error_text());
    // Checks the folder in the text directly, without relying on registry_error_text to build it.
    EXPECT_NE(
        message_box_records()[0].text.find(wide_from_utf8((folder_ / "not-a-folder").string())),
        std::u16string::npos);
}

TEST(PlainFileName, Table)
{
    // Separators of both kinds, control characters and the two names for folders are refused,
    // while three dots are an ordinary name. An empty name counts as plain, so callers that need a
    // name must test for that themselves.
    const struct {
        const WCHAR *name;
        int plain;
        // clang-format off
    } cases[] = {
        {u"",               1},
        {u"constant",       1},
        {u"Мой скин",       1},
        {u"a.b",            1},
        {u"...",            1},
        {u".",              0},
        {u"..",             0},
        {u"../x",           0},
        {u"a/b",            0},
        {u"a\\b",           0},
        {u"tab\there",      0},
        {u"fifteen_chars15", 1},  // 15 characters and the terminator fill the field
    };
    // clang-format on
    for (const auto &c : cases) {
        WCHAR field[option_name_cells] = {};
        wide_copy(field, option_name_cells, c.name);
        EXPECT_EQ(is_plain_file_name(field, option_name_cells), c.plain);
    }
    // One character more than the longest accepted name, so no cell is left for the terminator.
    // The check has to stop at the given size instead of reading on.
    WCHAR full[option_name_cells];
    for (WCHAR &c : full)
        c = u'x';
    EXPECT_EQ(is_plain_file_name(full, option_name_cells), 0);  // no terminator within 16
}

}  // namespace
