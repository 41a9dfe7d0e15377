// Loading skin files: what comes into force, which one message is shown, and
// the window title, for good, short, damaged and missing files.
#include "skin_fixture.h"

#include <sys/stat.h>

namespace {

// A row of 176 pixels at 8 bits needs no padding, so the bits take 176 * 4 = 704 bytes and the
// whole file 14 + 40 + 1024 + 704 = 1782.
BmpShape small_picture()
{
    BmpShape s;
    s.height = 4;
    return s;
}

Bytes picture() { return bmp_file(small_picture()); }

// A section with a chosen length and file header offset, then the given bytes.
Bytes section_with(uint32_t length, uint32_t off_bits, size_t following)
{
    // Nothing ties the length to the bytes that really follow, so a caller can promise more than
    // the file holds. The file header counts towards the length: with 54, 54 and 40, the 14 header
    // bytes and 40 following ones fill the section exactly.
    Bytes b;
    put_u32(b, length);
    Bytes header{'B', 'M'};
    put_u32(header, length);
    put_u32(header, 0);
    put_u32(header, off_bits);
    b.insert(b.end(), header.begin(), header.end());
    b.resize(b.size() + following, 0x11);
    return b;
}

// True only when nothing of a file skin is left: one surviving picture pointer, key or colour
// makes it false.
bool is_builtin_in_force()
{
    for (const SkinPicture &p : skin.pictures)
        if (p.info || p.bits)
            return false;
    // Both colours are 0 straight after a load; the background is sampled from the built-in
    // picture only when that is drawn.
    return skin.use_builtin_pictures == 1 &&
           std::memcmp(skin.key_map, builtin_key_map, key_map_size) == 0 &&
           skin.display_background == 0 && skin.display_text_colour == 0;
}

}  // namespace

// An empty name is a valid choice of the built-in skin, not a failure, so no message may appear.
TEST_F(SkinTest, EmptyNameGivesBuiltinSkinAndItsTitle)
{
    load(u"");
    EXPECT_TRUE(is_builtin_in_force());
    EXPECT_EQ(title(), "Vaze Dido");
    EXPECT_TRUE(messages().empty());
}

TEST_F(SkinTest, FileSkinComesIntoForce)
{
    Bytes five = picture();
    // Section 1 is empty but keeps its place, so the picture after it must land in slot 2, not
    // move up.
    write("blue.skin", SkinFile(80, RGB(10, 20, 30), RGB(40, 50, 60))
                           .section(five)
                           .empty_sections(1)
                           .section(five)
                           .section(five)
                           .section(five)
                           .bytes);
    load(u"blue");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(title(), "Calc - blue");
    EXPECT_EQ(skin.use_builtin_pictures, 0);
    EXPECT_EQ(skin.display_background, RGB(10, 20, 30));
    EXPECT_EQ(skin.display_text_colour, RGB(40, 50, 60));
    // bytes above 74 are kept as stored; the dispatcher refuses them
    EXPECT_EQ(skin.key_map[0], 80);
    // The key map has 48 entries, so this is its last one: 80 + 47 = 127.
    EXPECT_EQ(skin.key_map[47], 80 + 47);
    // The info block runs from the end of the 14-byte file header to bfOffBits: 1078 - 14 = 1064,
    // the header of 40 and 256 colours of 4 bytes. The bits are the rest of the section, 1782 -
    // 1078 = 704.
    EXPECT_EQ(skin.pictures[0].info_size, 40u + 256 * 4);
    EXPECT_EQ(skin.pictures[0].bits_size, 176u * 4);
    EXPECT_EQ(std::memcmp(skin.pictures[0].info, five.data() + 14, skin.pictures[0].info_size), 0);
    EXPECT_EQ(std::memcmp(skin.pictures[0].bits, five.data() + 14 + 1064, 176 * 4), 0);
    EXPECT_EQ(skin.pictures[1].info, nullptr);
    EXPECT_EQ(skin.pictures[1].bits, nullptr);
    EXPECT_NE(skin.pictures[4].bits, nullptr);
}

TEST_F(SkinTest, FileSkinsThatLoadWithoutMessage)
{
    Bytes bmp = picture();
    Bytes no_signature = bmp;
    no_signature[0] = 'X';
    no_signature[1] = 'Y';
    struct Case {
        const char *what;
        Bytes file;
        int pictures;
    };
    const Case cases[] = {
        {"five empty sections", SkinFile().empty_sections(5).bytes, 0},
        {"extra bytes after the fifth section",
         SkinFile().section(bmp).empty_sections(4).raw(Bytes(100, 0xEE)).bytes, 1},
        {"a file header without the BMP signature",
         SkinFile().section(no_signature).empty_sections(4).bytes, 1},
        {"a section whose picture has no bits (bfOffBits = L)",
         SkinFile().raw(section_with(54, 54, 40)).empty_sections(4).bytes, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clear_message_box_records();
        // Frees the pictures of the case before, so that the count below sees only those of this
        // file.
        release_skin_pictures();
        write("case.skin", c.file);
        load(u"case");
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(skin.use_builtin_pictures, 0);
        EXPECT_EQ(skin.key_map[0], 7);  // the file's own map
        EXPECT_EQ(skin.display_text_colour, RGB(200, 100, 50));
        int filled = 0;
        // Counted by info, not by bits: the picture with bfOffBits = L has a 40-byte info block
        // and 0 bytes of bits, yet counts as loaded.
        for (const SkinPicture &p : skin.pictures)
            filled += p.info != nullptr;
        EXPECT_EQ(filled, c.pictures);
    }
}

// Two kinds of damage give two messages: a file that ends before the promised bytes is a loading
// error, while offsets or sizes that cannot be right are reported as lack of memory. Either way
// the whole skin is dropped, even when earlier sections were read well.
TEST_F(SkinTest, DamagedFilesFallBackToBuiltinWithOneMessage)
{
    Bytes bmp = picture();
    Bytes cut_bits(bmp.begin(), bmp.end() - 1);
    struct Case {
        const char *what;
        Bytes file;
        const char *message;
    };
    // The cut points follow the layout of 48 key bytes, 8 colour bytes, then sections. So 30 bytes
    // end inside the key map and 53 inside the second colour. With length 100 and offset 54 a
    // section needs 40 info bytes and 46 of bits: 20 following bytes cut the info block, 60 leave
    // only 20 for the bits.
    const Case cases[] = {
        {"empty file", Bytes{}, "Ошибка: Загрузка скина"},
        {"key map cut short", Bytes(30, 1), "Ошибка: Загрузка скина"},
        {"colours cut short", Bytes(53, 1), "Ошибка: Загрузка скина"},
        {"exactly 56 bytes: no first section length", SkinFile().bytes, "Ошибка: Загрузка скина"},
        {"section length cut short", SkinFile().raw(Bytes{1, 0}).bytes, "Ошибка: Загрузка скина"},
        {"file header cut short", SkinFile().raw(Bytes{100, 0, 0, 0}).raw(Bytes(10, 'B')).bytes,
         "Ошибка: Загрузка скина"},
        {"info block cut short", SkinFile().raw(section_with(100, 54, 20)).bytes,
         "Ошибка: Загрузка скина"},
        {"bits cut short", SkinFile().raw(section_with(100, 54, 60)).bytes,
         "Ошибка: Загрузка скина"},
        {"last bits byte missing in section 0",
         [&] {
             // The length is put in by hand because section() would store the size of the
             // shortened bytes, and the file would then agree with itself.
             SkinFile f;
             put_u32(f.bytes, (uint32_t)bmp.size());
             f.raw(cut_bits);
             return f.bytes;
         }(),
         "Ошибка: Загрузка скина"},
        {"a failure in section 3",
         SkinFile().section(bmp).section(bmp).section(bmp).raw(section_with(500, 54, 100)).bytes,
         "Ошибка: Загрузка скина"},
        {"bfOffBits below the file header", SkinFile().raw(section_with(100, 10, 86)).bytes,
         "Ошибка: Недостаточно памяти"},
        {"bfOffBits past the section", SkinFile().raw(section_with(100, 101, 86)).bytes,
         "Ошибка: Недостаточно памяти"},
        // a damaged length must not make the program take gigabytes
        {"a length of nearly 4 GiB", SkinFile().raw(section_with(0xFFFFFFF0u, 54, 40)).bytes,
         "Ошибка: Недостаточно памяти"},
        {"an info block of nearly 4 GiB",
         SkinFile().raw(section_with(0xFFFFFFF0u, 0xFFFFFF00u, 40)).bytes,
         "Ошибка: Недостаточно памяти"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clear_message_box_records();
        write("bad.skin", c.file);
        load(u"bad");
        // Comparing the whole list also fails on a second message, not just on a wrong text.
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(is_builtin_in_force());
        EXPECT_EQ(title(), "Calc - bad");  // the title tells the skin that was asked for
        // With no record the made-up handle 1 makes the comparison fail, instead of indexing an
        // empty list.
        EXPECT_EQ(message_box_records().empty() ? (HWND)1 : message_box_records()[0].owner,
                  nullptr);
    }
}

TEST_F(SkinTest, MissingFileGivesMessageTitleAndBuiltinSkin)
{
    // a file skin in force before: the fallback is the built-in skin, never the old one
    write("old.skin", SkinFile(9).section(picture()).empty_sections(4).bytes);
    // This leaves colours other than 0 in force, which is_builtin_in_force would notice if the
    // failed load kept them.
    load(u"old");
    release_skin_pictures();
    load(u"absent");
    EXPECT_EQ(messages(), std::vector<std::string>{"Ошибка: Скин не найден"});
    EXPECT_EQ(title(), "Calc - absent");
    EXPECT_TRUE(is_builtin_in_force());
    // The low four bits of the type hold the button set; icon and other flags lie above them.
    EXPECT_EQ(message_box_records()[0].type & 0xF, (UINT)MB_OK);
}

TEST_F(SkinTest, NamedPipeInPlaceOfTheFileIsAMissingSkin)
{
    // opening a FIFO for reading would wait for a writer for good
    ASSERT_EQ(mkfifo((folder / "x.skin").c_str(), 0600), 0);
    // An open that waited would show as a test that hangs here, not as a failed expectation.
    load(u"x");
    EXPECT_EQ(messages(), std::vector<std::string>{"Ошибка: Скин не найден"});
    EXPECT_EQ(title(), "Calc - x");
    EXPECT_TRUE(is_builtin_in_force());
}

TEST_F(SkinTest, NameThatIsNotAPlainFileNameIsNotOpened)
{
    // the path is built from the name as stored: a name that is not a plain
    // file name never reaches the file system
    std::filesystem::create_directories(folder / "sub");
    // A complete skin, 56 bytes and five zero lengths of 4, so the message below can come only
    // from the refused name. The temporary stream closes at the end of this statement, which puts
    // the bytes on disk before the load.
    std::ofstream(folder / "sub" / "x.skin", std::ios::binary)
        .write((const char *)SkinFile().empty_sections(5).bytes.data(), 56 + 20);
    load(u"sub/x");
    EXPECT_EQ(messages(), std::vector<std::string>{"Ошибка: Скин не найден"});
    EXPECT_TRUE(is_builtin_in_force());
}

TEST_F(SkinTest, LoadingTwiceEqualsLoadingOnce)
{
    write(
        "twice.skin",
        SkinFile().section(picture()).empty_sections(2).section(picture()).empty_sections(1).bytes);
    load(u"twice");
    // This copies the picture pointers, not what they point to, and they dangle after the release
    // below. Only the key map and the sizes are read from it later; the bits are compared through
    // the copies in blocks.
    Skin first = skin;
    std::vector<Bytes> blocks;
    for (const SkinPicture &p : skin.pictures)
        blocks.push_back(p.bits ? Bytes(p.bits, p.bits + p.bits_size) : Bytes{});
    release_skin_pictures();
    load(u"twice");
    EXPECT_EQ(std::memcmp(first.key_map, skin.key_map, key_map_size), 0);
    for (int i = 0; i < skin_picture_count; ++i) {
        const SkinPicture &p = skin.pictures[i];
        EXPECT_EQ(p.bits_size, first.pictures[i].bits_size);
        EXPECT_EQ(p.bits ? Bytes(p.bits, p.bits + p.bits_size) : Bytes{}, blocks[i]);
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(SkinTest, ReadFailureFromTheFileSystemFallsBack)
{
    // The file itself is whole, so the fallback can come only from the injected fault, which is
    // armed after the writing and just before the load.
    write("fine.skin", SkinFile().empty_sections(5).bytes);
    platform_fail_next(PlatformFault::FileCall, 1);  // the open works, the first read fails
    load(u"fine");
    // A read that fails gives the same message as a file that is too short.
    EXPECT_EQ(messages(), std::vector<std::string>{"Ошибка: Загрузка скина"});
    EXPECT_TRUE(is_builtin_in_force());
}
