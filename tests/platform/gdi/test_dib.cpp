// SetDIBitsToDevice against pictures written by ImageMagick at every depth the
// skins use, plus placement, clipping, partial scan lines and refused formats.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/winapi.h"
#include "tests/platform/memory_canvas.h"

namespace {

// BMP rows are padded to a multiple of 4 bytes. Thirteen pixels take 2 bytes at 1 bit, 7 at 4
// bits, 13 at 8 bits and 39 at 24 bits, padded to 4, 8, 16 and 40.
const int picture_width = 13;  // rows of 13 pixels need padding at every depth
const int picture_height = 7;

// Collects the command's standard output, zero bytes included, because each piece is appended by
// length. A pipe that cannot be opened gives an empty string and the exit status is dropped, so
// callers check the size of the result.
std::string run(const std::string &command)
{
    std::string out;
    if (FILE *pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// A file that cannot be opened gives an empty vector, which the tests catch with their size check
// before reading any header.
std::vector<BYTE> read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

// Each test gets its own temporary folder holding source.ppm, from which make_bmp derives a BMP.
// reference then has ImageMagick decode that same BMP, so make_bmp must come first.
class ImageMagickPictures : public testing::Test {
protected:
    std::string folder;

    void SetUp() override
    {
        // Skipping here keeps the test body from running, but TearDown still runs, with the folder
        // name empty.
        if (std::system("command -v convert >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "ImageMagick's convert is not installed (scripts/setup.sh installs it)";
        // mkdtemp replaces the X's in place, so the name has to be a writable array.
        char name[] = "/tmp/dib_test_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        // Every pixel a different colour, so a misplaced pixel shows.
        std::ofstream ppm(folder + "/source.ppm", std::ios::binary);
        // A P6 file is a text header followed by raw bytes, three per pixel, from the top row
        // down. The char casts write one byte each instead of decimal digits, and the blue value
        // wraps: 12 * 6 * 11 + 5 = 797 is stored as 29.
        ppm << "P6\n" << picture_width << " " << picture_height << "\n255\n";
        for (int y = 0; y < picture_height; ++y)
            for (int x = 0; x < picture_width; ++x)
                ppm << char(x * 19) << char(y * 37) << char(x * y * 11 + 5);
    }
    void TearDown() override
    {
        if (!folder.empty())
            std::system(("rm -rf '" + folder + "'").c_str());
    }

    // Writes the picture at a depth and returns the BMP file's bytes.
    std::vector<BYTE> make_bmp(const std::string &name, const std::string &options)
    {
        std::string path = folder + "/" + name;
        // Compression is turned off because SetDIBitsToDevice is expected to refuse run-length
        // data. The command's status is not looked at; a failure shows as an empty result.
        std::system(("convert '" + folder + "/source.ppm' " + options + " -compress none BMP3:'" +
                     path + "'")
                        .c_str());
        return read_file(path);
    }
    // The pixels as ImageMagick itself reads the file: red, green, blue bytes, rows top-down.
    std::string reference(const std::string &name)
    {
        // Decoding the BMP instead of source.ppm means colours lost to a small palette are lost on
        // both sides of the comparison.
        return run("convert '" + folder + "/" + name + "' -depth 8 rgb:-");
    }
};

struct Depth {
    const char *file;
    const char *options;
    WORD bits;
};
const Depth depths[] = {
    {"one.bmp", "-colors 2 -type palette -depth 1", 1},
    {"four.bmp", "-colors 16 -type palette -depth 4", 4},
    {"eight.bmp", "-type palette -depth 8", 8},
    {"true.bmp", "-type truecolor", 24},
};

}  // namespace

TEST_F(ImageMagickPictures, EveryDepthDrawsAsImageMagickReadsIt)
{
    for (const Depth &d : depths) {
        SCOPED_TRACE(d.file);
        std::vector<BYTE> bmp = make_bmp(d.file, d.options);
        // The 14-byte file header and the 40-byte info header make 54 bytes, so the header reads
        // below stay inside the data.
        ASSERT_GT(bmp.size(), 54u);
        const auto *info =
            reinterpret_cast<const BITMAPINFO *>(bmp.data() + sizeof(BITMAPFILEHEADER));
        BITMAPINFOHEADER header;
        std::memcpy(&header, info, sizeof header);  // the file's bytes put it off alignment
        ASSERT_EQ(header.biBitCount, d.bits) << "convert wrote another depth";
        ASSERT_EQ(header.biCompression, (DWORD)BI_RGB);
        DWORD offset;
        // Bytes 10 to 13 of the file header say where the pixels start, which depends on the
        // length of the colour table. They are copied out because the address is not aligned for a
        // DWORD.
        std::memcpy(&offset, bmp.data() + 10, 4);
        std::string want = reference(d.file);
        ASSERT_EQ(want.size(), size_t(picture_width * picture_height * 3));

        const int at_x = 2, at_y = 1;
        MemoryCanvas canvas(20, 10, RGB(1, 2, 3));
        ASSERT_EQ(SetDIBitsToDevice(canvas.dc, at_x, at_y, picture_width, picture_height, 0, 0, 0,
                                    picture_height, bmp.data() + offset, info, DIB_RGB_COLORS),
                  picture_height);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) {
                // Canvas pixel (2, 1) is picture pixel (0, 0). The picture covers x 2..14 and y
                // 1..7, and everything around it must keep the background.
                int px = x - at_x, py = y - at_y;
                COLORREF expected = RGB(1, 2, 3);
                if (px >= 0 && px < picture_width && py >= 0 && py < picture_height) {
                    // Three bytes per pixel without padding: picture pixel (1, 2) starts at (2 *
                    // 13 + 1) * 3 = 81. The BYTE casts keep values above 127 from turning negative
                    // where char is signed.
                    const char *p = want.data() + (py * picture_width + px) * 3;
                    expected = RGB(BYTE(p[0]), BYTE(p[1]), BYTE(p[2]));
                }
                ASSERT_EQ(canvas.at(x, y), expected) << "pixel " << x << "," << y;
            }
    }
}

TEST_F(ImageMagickPictures, ClippedAtTheDcsEdgesAndNeverWiderThanThePicture)
{
    std::vector<BYTE> bmp = make_bmp("eight.bmp", "-type palette -depth 8");
    ASSERT_GT(bmp.size(), 54u);
    const auto *info = reinterpret_cast<const BITMAPINFO *>(bmp.data() + sizeof(BITMAPFILEHEADER));
    DWORD offset;
    std::memcpy(&offset, bmp.data() + 10, 4);
    std::string want = reference("eight.bmp");
    ASSERT_EQ(want.size(), size_t(picture_width * picture_height * 3));

    // Starts above and left of the DC and asks for 176 columns, as the keypad path does.
    MemoryCanvas canvas(16, 4, RGB(1, 2, 3));
    // The result is still 7, because it counts the scan lines processed and not the rows left
    // visible after clipping.
    EXPECT_EQ(SetDIBitsToDevice(canvas.dc, -3, -2, 176, picture_height, 0, 0, 0, picture_height,
                                bmp.data() + offset, info, DIB_RGB_COLORS),
              picture_height);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) {
            int px = x + 3, py = y + 2;
            COLORREF expected = RGB(1, 2, 3);
            // Canvas (0, 0) shows picture (3, 2), so columns 3..12 land on x 0..9 and x 10..15
            // stay background although 176 columns were asked for. Rows need no test, since py
            // only runs from 2 to 5.
            if (px < picture_width) {
                const char *p = want.data() + (py * picture_width + px) * 3;
                expected = RGB(BYTE(p[0]), BYTE(p[1]), BYTE(p[2]));
            }
            ASSERT_EQ(canvas.at(x, y), expected) << "pixel " << x << "," << y;
        }
}

namespace {

// A 4 x 5 DIB of 8 bits whose pixel (x, row from the bottom) is index row * 4 + x,
// with a table of exactly table_entries colours (blue = index).
struct SmallDib {
    std::vector<BYTE> info;
    std::vector<BYTE> bits;
    // A negative height marks a top-down DIB; the bytes stored are the same, only their meaning
    // changes. Rows are 4 bytes wide and need no padding.
    explicit SmallDib(DWORD table_entries, LONG height = 5)
    {
        BITMAPINFOHEADER h{};
        h.biSize = sizeof h;
        h.biWidth = 4;
        h.biHeight = height;
        h.biPlanes = 1;
        h.biBitCount = 8;
        h.biClrUsed = table_entries;
        // The block ends right after the last table entry, so a lookup past a short table would
        // read outside it.
        info.resize(sizeof h + table_entries * 4);
        std::memcpy(info.data(), &h, sizeof h);
        for (DWORD i = 0; i < table_entries; ++i)
            info[sizeof h + i * 4] = BYTE(i + 100);
        int rows = height < 0 ? -height : height;
        for (int i = 0; i < rows * 4; ++i)
            bits.push_back(BYTE(i));
    }
    const BITMAPINFO *header() const { return reinterpret_cast<const BITMAPINFO *>(info.data()); }
    // Changes the header in place, so a later header() call passes the altered values on.
    BITMAPINFOHEADER &edit() { return *reinterpret_cast<BITMAPINFOHEADER *>(info.data()); }
};

// The added 100 keeps index 0 apart from black, the colour expected for an index without a table
// entry.
COLORREF index_colour(int index) { return RGB(0, 0, index + 100); }

}  // namespace

TEST(GdiDib, IndicesPastAShortColourTableAreBlack)
{
    SmallDib dib(6);  // indices 6..19 have no entry, and the block ends with entry 5
    MemoryCanvas canvas(4, 5);
    ASSERT_EQ(SetDIBitsToDevice(canvas.dc, 0, 0, 4, 5, 0, 0, 0, 5, dib.bits.data(), dib.header(),
                                DIB_RGB_COLORS),
              5);
    EXPECT_EQ(canvas.at(0, 4), index_colour(0));  // bottom-left is the first stored pixel
    // Canvas row 3 is row 1 from the bottom, so x = 1 has index 1 * 4 + 1 = 5, the last entry. Its
    // neighbour at x = 2 has index 6, the first one past the table.
    EXPECT_EQ(canvas.at(1, 3), index_colour(5));
    EXPECT_EQ(canvas.at(2, 3), RGB(0, 0, 0));
    EXPECT_EQ(canvas.at(3, 0), RGB(0, 0, 0));
}

TEST(GdiDib, PartialScanLinesAndSourceOrigin)
{
    SmallDib dib(20);
    struct Case {
        const char *name;
        int sx, sy;
        DWORD w, h;
        UINT start, lines;
        int result;
        int first_row;  // DIB row (from the bottom) of the bits passed
    };
    // The expected result is the number of lines that exist in the picture: starting at row 3 with
    // 9 lines asked, only rows 3 and 4 are there, giving 2.
    const Case cases[] = {
        {"rows 1..3 of the picture only", 0, 0, 4, 5, 1, 3, 3, 1},
        {"source starting one row up and one column in", 1, 1, 3, 4, 0, 5, 5, 0},
        {"more lines asked than the picture has", 0, 0, 4, 5, 3, 9, 2, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryCanvas canvas(4, 5, RGB(9, 9, 9));
        // The bits passed begin at the first scan line given, not at the picture's bottom row, so
        // a start of 1 skips 4 bytes.
        const BYTE *bits = dib.bits.data() + c.first_row * 4;
        ASSERT_EQ(SetDIBitsToDevice(canvas.dc, 0, 0, c.w, c.h, c.sx, c.sy, c.start, c.lines, bits,
                                    dib.header(), DIB_RGB_COLORS),
                  c.result);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 4; ++x) {
                // Destination (x, y) shows source column sx + x and row sy + h - 1 - y (from the
                // bottom).
                int column = c.sx + x, row = c.sy + int(c.h) - 1 - y;
                // In the second case, canvas (0, 0) shows column 1 and row 1 + 4 - 1 - 0 = 4, so
                // index 17. Its x = 3 and y = 4 lie outside the 3 x 4 area and keep the
                // background.
                bool drawn = x < int(c.w) && y < int(c.h) && column < 4 && row >= int(c.start) &&
                             row < int(c.start + c.lines) && row < 5;
                ASSERT_EQ(canvas.at(x, y), drawn ? index_colour(row * 4 + column) : RGB(9, 9, 9))
                    << x << "," << y;
            }
    }
}

TEST(GdiDib, TopDownRowsStartAtTheTop)
{
    // The same bytes with a negative height put index 0 at the top left and index 19 at the bottom
    // right.
    SmallDib dib(20, -5);
    MemoryCanvas canvas(4, 5);
    ASSERT_EQ(SetDIBitsToDevice(canvas.dc, 0, 0, 4, 5, 0, 0, 0, 5, dib.bits.data(), dib.header(),
                                DIB_RGB_COLORS),
              5);
    EXPECT_EQ(canvas.at(0, 0), index_colour(0));
    EXPECT_EQ(canvas.at(3, 4), index_colour(19));
}

TEST(GdiDib, RefusedFormatsDrawNothing)
{
    struct Case {
        const char *name;
        // Changes one field of an otherwise valid header, so a refusal can only come from that
        // field.
        void (*spoil)(BITMAPINFOHEADER &h);
    };
    const Case cases[] = {
        {"run-length compressed", [](BITMAPINFOHEADER &h) { h.biCompression = 1; }},
        {"16 bits", [](BITMAPINFOHEADER &h) { h.biBitCount = 16; }},
        {"32 bits", [](BITMAPINFOHEADER &h) { h.biBitCount = 32; }},
        {"short header", [](BITMAPINFOHEADER &h) { h.biSize = 12; }},
        {"no width", [](BITMAPINFOHEADER &h) { h.biWidth = 0; }},
        {"negative width", [](BITMAPINFOHEADER &h) { h.biWidth = -4; }},
        {"no height", [](BITMAPINFOHEADER &h) { h.biHeight = 0; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that one case's change does not carry over to the next.
        SmallDib dib(20);
        c.spoil(dib.edit());
        MemoryCanvas canvas(4, 5, RGB(9, 9, 9));
        EXPECT_EQ(SetDIBitsToDevice(canvas.dc, 0, 0, 4, 5, 0, 0, 0, 5, dib.bits.data(),
                                    dib.header(), DIB_RGB_COLORS),
                  0);
        // A zero result alone would not reveal pixels written before the refusal, so the canvas is
        // checked against its background too.
        EXPECT_LT(canvas.ink(RGB(9, 9, 9)).right, 0);
    }
    // From here the DIB is valid and each call has one wrong argument: the colour usage, the bits,
    // the header or the DC.
    SmallDib dib(20);
    MemoryCanvas canvas(4, 5);
    EXPECT_EQ(
        SetDIBitsToDevice(canvas.dc, 0, 0, 4, 5, 0, 0, 0, 5, dib.bits.data(), dib.header(), 1), 0);
    EXPECT_EQ(
        SetDIBitsToDevice(canvas.dc, 0, 0, 4, 5, 0, 0, 0, 5, nullptr, dib.header(), DIB_RGB_COLORS),
        0);
    EXPECT_EQ(SetDIBitsToDevice(canvas.dc, 0, 0, 4, 5, 0, 0, 0, 5, dib.bits.data(), nullptr,
                                DIB_RGB_COLORS),
              0);
    EXPECT_EQ(SetDIBitsToDevice(nullptr, 0, 0, 4, 5, 0, 0, 0, 5, dib.bits.data(), dib.header(),
                                DIB_RGB_COLORS),
              0);
}
