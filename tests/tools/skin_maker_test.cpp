// calculator-skin as users run it: pictures of every kind read exactly, the
// key-map text and --dump, and bad input refused with nothing written.
#include "tool_fixture.h"

#include <algorithm>

#include "tools/skin_maker/bmp_writer.h"
#include "tools/skin_maker/key_map_text.h"

namespace {

// 40 colours in runs, 16 colours, and a smooth picture of thousands.
uint32_t forty(int x, int y)
{
    // Runs are 11 pixels wide, and every 7 rows the colours move on by three. At 176 x 30 pixels k
    // goes from 0 to 15 + 12 = 27, which makes 28 colours: too many for 4 bits, few enough for 8.
    // Each k has its own red, so two indices never share a colour.
    int k = (x / 11 + y / 7 * 3) % 40;
    return k * 6 << 16 | (255 - k * 5) << 8 | (k * 37) % 256;
}
uint32_t sixteen(int x, int y)
{
    // One row of 176 pixels has 22 runs of eight, so all sixteen colours occur in every row. The
    // channels stay within a byte: at k = 15 they are 240, 135 and 60.
    int k = (x / 8 + y) % 16;
    return (k * 16) << 16 | (k * 9) << 8 | (255 - k * 13);
}
// Channels of 0 and 255 only, which 5 and 6 bits hold exactly.
uint32_t full_channels(int x, int y)
{
    // The three channels switch at different steps, so that a decoder which swaps two bit fields
    // gives a wrong picture.
    return (x / 8 % 2 ? 0xFF0000 : 0) | (y % 2 ? 0xFF00 : 0) | (x / 3 % 2 ? 0xFF : 0);
}
// Red follows x and green follows y, so no two pixels are alike up to 64 rows; 176 x 20 already
// gives 3520 colours, far beyond a table of 256.
uint32_t smooth(int x, int y) { return (uint32_t)x << 16 | (y * 4 % 256) << 8 | (x + y) % 256; }

// The height is signed because a BMP marks rows stored from the top with a negative one.
struct BmpHeader {
    unsigned bits, compression;
    int height;
};
BmpHeader header_of(const std::vector<uint8_t> &bmp)
{
    // Offsets count from the start of the file, 14 bytes before the info header: 22 is the height,
    // 28 the 16-bit depth, 30 the compression. Nothing checks the length, so the caller must pass
    // a file with its headers complete.
    return {(unsigned)(bmp[28] | bmp[29] << 8), u32_at(bmp, 30), (int)u32_at(bmp, 22)};
}

// Starts with a space because it is appended straight to a command line. The names are relative,
// so the tool has to run in the folder that holds a.png.
const char *const five_pictures = " a.png a.png a.png a.png a.png";

}  // namespace

// Each kind of file that convert writes decodes to the picture it was made from.
TEST_F(ToolTest, ReadsEveryKindOfPictureExactly)
{
    if (!have_convert())
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    struct Case {
        const char *what;
        Pattern pattern;
        const char *options;
        const char *target;
        unsigned bits, compression;  // what the file must really hold (0: PNG)
    };
    const Case cases[] = {
        {"PNG", smooth, "", "p.png", 0, 0},
        {"PNG with a palette", forty, "-type Palette", "PNG8:p.png", 0, 0},
        {"8 bits, run-length coded", forty, "-type Palette -compress RLE", "BMP3:p.bmp", 8, 1},
        {"8 bits", forty, "-type Palette -compress None", "BMP3:p.bmp", 8, 0},
        {"4 bits", sixteen, "-type Palette -compress None", "BMP3:p.bmp", 4, 0},
        {"1 bit", [](int x, int y) { return (x / 5 + y) % 2 ? 0xFFFFFFu : 0u; }, "-type Bilevel",
         "BMP3:p.bmp", 1, 0},
        {"24 bits", smooth, "", "BMP3:p.bmp", 24, 0},
        {"16 bits with bit fields", full_channels, "-define bmp:subtype=RGB565", "BMP:p.bmp", 16,
         3},
        {"32 bits with alpha", smooth, "-alpha set -define bmp:subtype=ARGB8888", "BMP:p.bmp", 32,
         3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Image want = pattern_image(c.pattern, 30);
        convert(want, c.options, c.target);
        // Takes off convert's format prefix: in "BMP3:p.bmp" the colon is at 4, so the name starts
        // at 5. "p.png" has no colon, and npos + 1 wraps round to 0, which keeps the whole name.
        std::string file = std::string(c.target).substr(std::string(c.target).find(':') + 1);
        std::vector<uint8_t> bytes = read_file(file);
        Image got;
        std::string error;
        if (c.bits) {
            // Must come before header_of, which indexes into the headers without a check of its
            // own.
            ASSERT_GT(bytes.size(), 54u);
            ASSERT_EQ(header_of(bytes).bits, c.bits);  // the case tests what it says
            ASSERT_EQ(header_of(bytes).compression, c.compression);
            ASSERT_TRUE(skin_maker::decode_bmp(bytes, &got, &error)) << error;
        } else {
            ASSERT_TRUE(skin_maker::read_png(bytes, 0, &got, &error)) << error;
        }
        EXPECT_EQ(wrong_pixels(got, want), 0);
    }
}

// convert writes no 4-bit run-length coding: a file made here, each row a
// literal run of eight pixels and then runs of one colour.
std::vector<uint8_t> rle4_file(const Image &image, const std::vector<uint32_t> &table)
{
    // A colour that is not in the table would give table.size(), no valid index, so the table must
    // hold every colour of the image.
    auto index = [&](uint32_t c) {
        return (uint8_t)(std::find(table.begin(), table.end(), c) - table.begin());
    };
    std::vector<uint8_t> bits;
    // Rows go in from the bottom one up, the order BMP run-length coding uses.
    for (int y = image.height - 1; y >= 0; --y) {
        bits.insert(bits.end(), {0, 8});  // eight pixels as they are
        // Two pixels share a byte, the left one in the high half. Eight pixels make four bytes, an
        // even number, so the literal run needs no padding byte after it.
        for (int x = 0; x < 8; x += 2)
            bits.push_back((uint8_t)(index(image.at(x, y)) << 4 | index(image.at(x + 1, y))));
        for (int x = 8; x < image.width;) {
            int n = 1;
            // The count is stored in one byte, hence the stop at 255.
            while (x + n < image.width && n < 255 && image.at(x + n, y) == image.at(x, y))
                ++n;
            uint8_t k = index(image.at(x, y));
            // A coded run alternates between the two halves of its second byte, so both carry the
            // same index to give a single colour. Eight pixels of index 5 become 08 55.
            bits.insert(bits.end(), {(uint8_t)n, (uint8_t)(k << 4 | k)});
            x += n;
        }
        bits.insert(bits.end(), {0, 0});  // end of the row
    }
    bits.insert(bits.end(), {0, 1});  // end of the picture
    std::vector<uint8_t> bmp;
    std::string error;
    skin_maker::encode_bmp(image, 4, &bmp, &error);
    // Keeps 54 bytes of headers and 16 table entries of 4 bytes from an ordinary 4-bit file and
    // drops its pixels. The indices above count along the caller's table, while this one is the
    // writer's, so both must list the colours in the same order.
    std::vector<uint8_t> out(bmp.begin(), bmp.begin() + 54 + 64);
    out[30] = 2;  // BI_RLE4
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

TEST_F(ToolTest, ReadsRunLengthCoded4BitPictures)
{
    Image want = pattern_image(sixteen, 20);
    std::vector<uint32_t> table;
    // Collects the colours in the order they first appear, which is the order rle4_file needs to
    // agree with the table in the file.
    for (uint32_t p : want.pixels)
        if (std::find(table.begin(), table.end(), p) == table.end())
            table.push_back(p);
    Image got;
    std::string error;
    ASSERT_TRUE(skin_maker::decode_bmp(rle4_file(want, table), &got, &error)) << error;
    EXPECT_EQ(wrong_pixels(got, want), 0);
}

TEST_F(ToolTest, TopDownRowsAreStoodUpright)
{
    Image want = pattern_image(forty, 12);
    std::vector<uint8_t> bmp;
    std::string error;
    // 24 bits are asked for because such a file has no colour table: its rows begin right at byte
    // 54.
    ASSERT_TRUE(skin_maker::encode_bmp(want, 24, &bmp, &error));
    // the same rows stored from the top: a negative height and the rows reversed
    std::vector<uint8_t> flipped(bmp.begin(), bmp.begin() + 54);
    // As four little-endian bytes, -12 is F4 FF FF FF.
    int32_t height = -12;
    for (int i = 0; i < 4; ++i)
        flipped[22 + i] = (uint8_t)((uint32_t)height >> (8 * i));
    // 528 bytes, already a multiple of 4, so the rows have no padding to copy.
    const size_t stride = 176 * 3;
    // In the bottom-up file the last stored row, 11, is the top of the picture, so it has to be
    // copied first.
    for (int row = 11; row >= 0; --row)
        flipped.insert(flipped.end(), bmp.begin() + 54 + row * stride,
                       bmp.begin() + 54 + (row + 1) * stride);
    Image got;
    ASSERT_TRUE(skin_maker::decode_bmp(flipped, &got, &error)) << error;
    EXPECT_EQ(wrong_pixels(got, want), 0);
}

// Every depth the writer takes is stored in the form the calculator reads:
// uncompressed, bottom-up, 256 table entries at 8 bits.
TEST_F(ToolTest, WritesPicturesInTheFormBothBuildsDraw)
{
    struct Case {
        const char *what;
        Pattern pattern;
        int depth;
        unsigned bits, table_entries;
    };
    // A depth of 0 leaves the choice to the writer, which takes 8 bits when 256 colours are enough
    // and 24 otherwise.
    const Case cases[] = {
        {"256 colours suffice", forty, 0, 8, 256},
        {"more than 256", smooth, 0, 24, 0},
        {"asked for 4 bits", sixteen, 4, 4, 16},
        {"asked for 24 bits", forty, 24, 24, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Image want = pattern_image(c.pattern, 25);
        std::vector<uint8_t> bmp;
        std::string error;
        ASSERT_TRUE(skin_maker::encode_bmp(want, c.depth, &bmp, &error)) << error;
        BmpHeader h = header_of(bmp);
        EXPECT_EQ(h.bits, c.bits);
        EXPECT_EQ(h.compression, 0u);
        EXPECT_EQ(h.height, 25);
        EXPECT_EQ(u32_at(bmp, 46), c.table_entries);           // biClrUsed
        EXPECT_EQ(u32_at(bmp, 10), 54 + c.table_entries * 4);  // bfOffBits
        // Each row is rounded up to whole 32-bit words. At 8 bits that is (1408 + 31) / 32 = 44
        // words or 176 bytes, so 25 rows take 4400 and the file 54 + 1024 + 4400 = 5478 bytes.
        EXPECT_EQ(bmp.size(), u32_at(bmp, 10) + (176 * c.bits + 31) / 32 * 4 * 25);
        Image back;
        ASSERT_TRUE(skin_maker::decode_bmp(bmp, &back, &error)) << error;
        EXPECT_EQ(wrong_pixels(back, want), 0);
    }
}

TEST_F(ToolTest, DumpGivesBackTheKeyMapText)
{
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(skin_maker::write_png(path("a.png"), pattern_image(forty, 20), &error)) << error;
    // names in any case, indices, a layer over two lines; Up and Down left out
    write_file("keys.txt",
               "# a test skin\n"
               "background 102030\ntext a0B0c0\n"
               "left  OR and 51 not shl shr\n"
               "      mod int 56 57 58 74\n"
               "right 0 1 2 3 4 5 6 7 8 9 10 11   # by number\n");
    const std::string in_dir = "cd " + dir.string() + " && " + CALC_SKIN_TOOL;
    ToolRun made = run(in_dir + " --keys keys.txt one.skin" + five_pictures);
    ASSERT_EQ(made.status, 0) << made.err;
    ToolRun dump = skin_tool("--dump " + path("one.skin"));
    ASSERT_EQ(dump.status, 0) << dump.err;

    // The text leaves out Up and Down, so the expected map is the text parsed over the built-in
    // keys.
    skin_maker::SkinKeys want = skin_maker::default_skin_keys();
    std::vector<uint8_t> text = read_file("keys.txt");
    ASSERT_TRUE(skin_maker::parse_key_map_text(std::string(text.begin(), text.end()), "keys.txt",
                                               &want, &error))
        << error;
    // Not filled from default_skin_keys(), unlike want: the dump has to name all the layers
    // itself, or the maps differ.
    skin_maker::SkinKeys dumped;
    ASSERT_TRUE(skin_maker::parse_key_map_text(dump.out, "dump", &dumped, &error)) << error;
    EXPECT_EQ(dumped.map, want.map);
    EXPECT_EQ(dumped.background, 0x102030u);
    EXPECT_EQ(dumped.text, 0xA0B0C0u);
    // The text had "OR" and the number 51 here; the dump writes both as lower-case names, 51 as
    // xor.
    EXPECT_NE(dump.out.find("left   or           and          xor "), std::string::npos)
        << dump.out;
    EXPECT_NE(dump.out.find("constant-files-choose\n"), std::string::npos);
    // Only 22 colours occur in 20 rows of this pattern; the 256 are the entries of the table,
    // which is written in full.
    EXPECT_NE(dump.out.find("# picture digits 176 x 20, 8 bits, 256 colours"), std::string::npos);

    // the dump made into a skin again gives the same file
    write_file("dumped.txt", dump.out);
    ToolRun again = run(in_dir + " --keys dumped.txt two.skin" + five_pictures);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(read_file("two.skin"), read_file("one.skin"));
    std::vector<uint8_t> skin = read_file("one.skin");
    ASSERT_GE(skin.size(), 56u);
    // The two colours follow the 48 key bytes. A COLORREF has red in its lowest byte, so 102030 in
    // the text is stored as 10 20 30 00.
    EXPECT_EQ(std::vector<uint8_t>(skin.begin() + 48, skin.begin() + 56),
              (std::vector<uint8_t>{0x10, 0x20, 0x30, 0, 0xA0, 0xB0, 0xC0, 0}));  // COLORREFs
}

TEST_F(ToolTest, DumpOfABrokenSkinSaysWhatIsThere)
{
    std::string keys(48, '\x4B');  // 75: above the table, shown as a number
    // One byte less than the 48 keys and two 4-byte colours that a skin must at least hold.
    write_file("short.skin", std::string(55, '\0'));
    // Each picture starts with its length in 4 bytes. The first is 0, an empty slot; the second
    // promises 16 bytes and has 3, and after it the file ends. The explicit 11 (4 + 4 + 3) keeps
    // the zero bytes, at which a plain string literal would stop.
    write_file("cut.skin", keys + std::string(8, '\0') + std::string("\0\0\0\0\x10\0\0\0abc", 11));
    ToolRun short_run = skin_tool("--dump " + path("short.skin"));
    EXPECT_EQ(short_run.status, 1);
    EXPECT_NE(short_run.err.find("not a skin file"), std::string::npos) << short_run.err;
    ToolRun cut = skin_tool("--dump " + path("cut.skin"));
    // Unlike the file that is too short, a skin with damaged pictures is still dumped and counts
    // as success.
    EXPECT_EQ(cut.status, 0) << cut.err;
    EXPECT_NE(cut.out.find("left   75           75 "), std::string::npos) << cut.out;
    EXPECT_NE(cut.out.find("# picture digits none"), std::string::npos) << cut.out;
    EXPECT_NE(cut.out.find("# picture left   cut short: 3 of 16 bytes"), std::string::npos)
        << cut.out;
    EXPECT_NE(cut.out.find("# picture down   missing"), std::string::npos) << cut.out;
}

// Each bad input: exit code 1, one line that names the problem, and the folder
// as it was (an old skin of the same name kept, no temporary file left).
TEST_F(ToolTest, RefusesBadInputAndWritesNothing)
{
    std::string error;
    ASSERT_TRUE(skin_maker::write_png(path("a.png"), pattern_image(forty, 20), &error));
    ASSERT_TRUE(skin_maker::write_png(path("narrow.png"), pattern_image(forty, 20, 175), &error));
    ASSERT_TRUE(skin_maker::write_png(path("many.png"), pattern_image(smooth, 20), &error));
    std::vector<uint8_t> bmp;
    ASSERT_TRUE(skin_maker::encode_bmp(pattern_image(forty, 20), 0, &bmp, &error));
    // One byte short with every header field intact, so only a check of the pixel data's length
    // can notice it.
    write_file("cut.bmp", std::string(bmp.begin(), bmp.end() - 1));
    std::vector<uint8_t> png = read_file("a.png");
    // Half the file still begins with the PNG signature, so it is taken for a PNG and fails only
    // in decoding.
    write_file("cut.png", std::string(png.begin(), png.begin() + png.size() / 2));
    // Replaces the width at bytes 18 to 21 with 0xB1 = 177. Rows of 177 pixels would take 180
    // bytes instead of 176, so the pixels fall short too; the expected message is nevertheless the
    // one about the width.
    write_file("wide.bmp", std::string(bmp.begin(), bmp.begin() + 18) +
                               std::string("\xB1\0\0\0", 4) +
                               std::string(bmp.begin() + 22, bmp.end()));
    write_file("text.png", "not a picture\n");
    // The bad word is the ninth after the layer's name, and the message counts keys from 1.
    write_file("unknown.txt", "left or and xor not shl shr mod int frobnicate 57 58 74\n");
    write_file("above.txt", "up 0 1 75 3 4 5 6 7 8 9 10 11\n");
    write_file("short.txt", "down 0 1 2 3 4 5 6 7 8 9 10\nup 0 1 2 3 4 5 6 7 8 9 10 11\n");
    write_file("colour.txt", "background 12345\n");
    write_file("old.skin", "the skin that was there");
    const std::string good = five_pictures;
    struct Case {
        const char *what;
        std::string options, pictures;
        const char *says;
    };
    const Case cases[] = {
        {"a PNG 175 pixels wide", "", " a.png a.png narrow.png a.png a.png",
         "narrow.png: the picture is 175 pixels wide, not 176"},
        {"a BMP 177 pixels wide", "", " a.png a.png a.png a.png wide.bmp",
         "wide.bmp: the picture is 177 pixels wide"},
        {"a missing picture", "", " a.png gone.png a.png a.png a.png",
         "gone.png: cannot read: No such file"},
        {"a folder as a picture", "", " a.png a.png . a.png a.png", "cannot read: Is a directory"},
        {"not a picture", "", " a.png a.png a.png text.png a.png",
         "text.png: not a PNG or BMP file"},
        {"a PNG cut short", "", " cut.png a.png a.png a.png a.png", "cut.png: unreadable PNG"},
        {"a BMP cut short", "", " a.png cut.bmp a.png a.png a.png",
         "cut.bmp: BMP pixel rows cut short"},
        {"an unknown operation", " --keys unknown.txt", good,
         "unknown.txt:1: unknown operation \"frobnicate\" on key 9"},
        {"an operation above 74", " --keys above.txt", good,
         "above.txt:1: operation 75 on key 3 is above 74"},
        {"a layer of 11 keys", " --keys short.txt", good,
         "short.txt:1: down needs 12 keys, found 11"},
        {"a bad colour in the text", " --keys colour.txt", good,
         "colour.txt:1: background needs one colour"},
        {"a missing key-map text", " --keys nothing.txt", good, "nothing.txt: cannot read"},
        {"a bad colour option", " --text 12345G", good, "--text 12345G: not a colour"},
        {"too many colours for 4 bits", " --depth 4", " a.png a.png a.png a.png many.png",
         "more than 16 colours"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, after all the input files have been written, so that any
        // difference later comes from this run of the tool.
        std::set<std::string> before = listing();
        // relative names: the tool runs in the test's folder
        ToolRun r = run("cd " + dir.string() + " && " + CALC_SKIN_TOOL + c.options + " old.skin" +
                        c.pictures);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(listing(), before);
        // Reads the old skin back as well, so that a tool which overwrote it in place would be
        // caught too.
        std::vector<uint8_t> old = read_file("old.skin");
        EXPECT_EQ(std::string(old.begin(), old.end()), "the skin that was there");
    }
}

TEST_F(ToolTest, AnOutputFolderThatCannotTakeTheSkinLeavesNothing)
{
    std::string error;
    ASSERT_TRUE(skin_maker::write_png(path("a.png"), pattern_image(forty, 20), &error));
    ToolRun r =
        run("cd " + dir.string() + " && " + CALC_SKIN_TOOL + " missing/x.skin" + five_pictures);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write missing/x.skin"), std::string::npos) << r.err;
    // The tool must not create the folder that its output path names.
    EXPECT_FALSE(fs::exists(dir / "missing"));
    // One picture instead of five is a wrong command line, which exits with 2; input or output
    // that fails exits with 1.
    ToolRun usage = skin_tool("only.skin a.png");
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("usage: calculator-skin"), std::string::npos);
}

// A BMP cut anywhere, or with a count that points past its end, is refused or
// read within its bytes (the sanitizer build catches a read past them).
TEST_F(ToolTest, BrokenBmpFilesNeverReadPastTheirBytes)
{
    if (!have_convert())
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    convert(pattern_image(forty, 16), "-type Palette -compress RLE", "BMP3:rle8.bmp");
    convert(pattern_image(sixteen, 16), "-type Palette -compress RLE", "BMP3:rle4.bmp");
    convert(pattern_image(smooth, 16), "-define bmp:subtype=RGB565", "BMP:fields.bmp");
    for (const char *name : {"rle8.bmp", "rle4.bmp", "fields.bmp"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> whole = read_file(name);
        // Tries each length from 0 to one byte short of the whole. The result is ignored, since a
        // cut may or may not be refused; what counts is that decoding stays within the bytes.
        for (size_t n = 0; n < whole.size(); ++n) {
            // A copy of exactly n bytes, so that reading beyond the cut leaves the vector's data
            // instead of finding the rest of the file there.
            std::vector<uint8_t> cut(whole.begin(), whole.begin() + n);
            Image image;
            std::string error;
            skin_maker::decode_bmp(cut, &image, &error);
        }
        // the bits' offset, the header size, the width, the height, the colour count
        for (size_t at : {10, 14, 18, 22, 46}) {
            std::vector<uint8_t> bad = whole;
            // Sets the top byte of a little-endian field, which makes it at least 0x7F000000, over
            // two thousand million, and still positive when read as signed.
            bad[at + 3] = 0x7F;
            Image image;
            std::string error;
            bool read = skin_maker::decode_bmp(bad, &image, &error);
            if (at != 46) {  // a colour count past the depth's is capped, not refused
                EXPECT_FALSE(read) << at;
            }
        }
    }
}
