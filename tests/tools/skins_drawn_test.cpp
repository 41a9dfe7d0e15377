// Skins made by calculator-skin, and the shipped skins, as the real program of
// each build draws them on the headless host.
#include "tool_fixture.h"

namespace {

uint32_t runs(int x, int y)
{
    int k = (x / 11 + y / 7 * 3) % 40;
    return k * 6 << 16 | (255 - k * 5) << 8 | (k * 37) % 256;
}
uint32_t sixteen(int x, int y)
{
    int k = (x / 8 + y) % 16;
    return (k * 16) << 16 | (k * 9) << 8 | (255 - k * 13);
}
uint32_t smooth(int x, int y) { return (uint32_t)x << 16 | (y * 4 % 256) << 8 | (x + y) % 256; }

const char *const layer_keys[5] = {"", "left", "up", "right", "down"};
const char *const shipped[] = {"Dark", "Retro", "Programmer"};

// The pictures stored in a skin file, decoded, in section order.
std::vector<Image> pictures_of(const std::vector<uint8_t> &skin)
{
    std::vector<Image> out;
    size_t at = 56;
    for (int i = 0; i < 5 && at + 4 <= skin.size(); ++i) {
        uint32_t n = u32_at(skin, at);
        at += 4;
        std::vector<uint8_t> bmp(skin.begin() + at, skin.begin() + std::min(skin.size(), at + n));
        Image image;
        std::string error;
        EXPECT_TRUE(skin_maker::decode_bmp(bmp, &image, &error)) << error;
        out.push_back(image);
        at += n;
    }
    return out;
}

}  // namespace

// A PNG, a run-length coded 8-bit BMP and a 4-bit BMP, made into one skin:
// both builds show each picture on its layer, pixel for pixel.
TEST_F(ToolTest, MadeSkinIsDrawnPixelForPixelByBothBuilds)
{
    if (!have_convert())
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    // one height for all: a layer key repaints only the rows of the last picture
    const Image png = pattern_image(smooth, 60), rle8 = pattern_image(runs, 60),
                four = pattern_image(sixteen, 60);
    convert(png, "", "smooth.png");
    convert(rle8, "-type Palette -compress RLE", "BMP3:runs.bmp");
    convert(four, "-type Palette -compress None", "BMP3:four.bmp");
    ASSERT_EQ(read_file("runs.bmp")[30], 1);  // BI_RLE8
    ASSERT_EQ(read_file("four.bmp")[28], 4);  // 4 bits per pixel
    fs::create_directories(dir / "program");
    ToolRun made = run("cd " + dir.string() + " && " + CALC_SKIN_TOOL +
                       " program/Made.skin smooth.png runs.bmp four.bmp smooth.png runs.bmp");
    ASSERT_EQ(made.status, 0) << made.err;
    const Image *want[5] = {&png, &rle8, &four, &png, &rle8};
    for (bool sp2002 : {false, true})
        for (int layer = 0; layer < 5; ++layer) {
            SCOPED_TRACE(std::string(sp2002 ? "sp2002 " : "calculator ") + "layer " +
                         std::to_string(layer));
            Screen s = run_calculator(sp2002, path("program"), "Made", layer_keys[layer]);
            EXPECT_EQ(s.run.out, "0\n");  // no error text took the entry line
            ASSERT_EQ(s.image.height, screen_height);
            // A layer key repaints the keypad region from the row below keypad_top:
            // the top row of a picture keeps the digits picture's pixels.
            int skipped = layer == 0 ? 0 : 1;
            Image seen_rows = keypad_rows(s.image, want[layer]->height - skipped);
            Image want_rows = rows_of(*want[layer], skipped, want[layer]->height - skipped);
            EXPECT_EQ(wrong_pixels(seen_rows, want_rows), 0);
            // the display stands above the picture, in the skin's colour
            int top = client_top + client_height - want[layer]->height;
            EXPECT_EQ(s.image.at(80, top - 1), skin_maker::default_background);
        }
}

// Each shipped skin: its pictures in the depth it is made for, and each build
// showing it as documented (Retro's 16-colour pictures only by calculator).
TEST_F(ToolTest, ShippedSkinsLoadInBothBuilds)
{
    for (const char *name : shipped) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> skin;
        ASSERT_TRUE(skin_maker::read_whole_file(
            std::string(CALC_SKINS_FOLDER) + "/" + name + ".skin", &skin));
        std::vector<Image> pictures = pictures_of(skin);
        ASSERT_EQ(pictures.size(), 5u);
        unsigned bits = skin[56 + 4 + 28];
        EXPECT_EQ(bits, std::string(name) == "Dark"    ? 24u
                        : std::string(name) == "Retro" ? 4u
                                                       : bits);
        uint32_t background = (uint32_t)skin[48] << 16 | skin[49] << 8 | skin[50];
        for (bool sp2002 : {false, true})
            for (int layer = 0; layer < 5; ++layer) {
                SCOPED_TRACE(std::string(sp2002 ? "sp2002 " : "calculator ") + "layer " +
                             std::to_string(layer));
                Screen s = run_calculator(sp2002, CALC_SKINS_FOLDER, name, layer_keys[layer]);
                EXPECT_EQ(s.run.out, "0\n");
                ASSERT_EQ(s.image.height, screen_height);
                const Image &want = pictures[layer];
                if (sp2002 && bits == 4) {  // not drawn: the display fills the client area
                    Image bottom = keypad_rows(s.image, 40);
                    EXPECT_EQ(wrong_pixels(bottom, skin_maker::blank_image(176, 40, background)),
                              0);
                } else {
                    EXPECT_EQ(wrong_pixels(keypad_rows(s.image, want.height), want), 0);
                }
            }
    }
}

// When a build draws no picture (Retro's 16 colours in sp2002) the display
// takes the whole client area, and typing must still reach the screen.
TEST_F(ToolTest, TypedDigitsShowWhenNoPictureIsDrawn)
{
    Screen before = run_calculator(true, CALC_SKINS_FOLDER, "Retro");
    Screen typed = run_calculator(true, CALC_SKINS_FOLDER, "Retro", "1 2 3 4");
    EXPECT_EQ(typed.run.out, "1234\n");
    ASSERT_EQ(typed.image.height, before.image.height);
    Image shown = rows_of(typed.image, client_top, client_height);
    Image blank = rows_of(before.image, client_top, client_height);
    EXPECT_GT(wrong_pixels(shown, blank), 0) << "the typed number never reached the screen";
}

// The programmer skin's layers run what their pictures say.
TEST_F(ToolTest, ProgrammerSkinRunsTheBitOperations)
{
    struct Case {
        const char *keys;
        const char *line;
    };
    // clang-format off
    const Case cases[] = {
        {"1 2 left 2 1 0 enter", "8"},     // 12 & 10
        {"1 2 left 1 3 enter", "15"},      // 12 | 3
        {"1 2 left 3 1 0 enter", "6"},     // 12 xor 10
        {"1 left 5 4 enter", "16"},        // 1 << 4
        {"1 7 up 9 5 enter", "2"},         // 17 mod 5
        {"2 5 5 up 5", "FF"},              // hexadecimal
        {"5 up 6", "101"},                 // binary
        {"5 up 6 up 4", "5"},              // and decimal again
        {"7 * 9 left 8", "7"},             // the integer part
        {"0 left 4 up 6", "11111111111111111111111111111111"},  // not 0 is -1
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        Screen s = run_calculator(false, CALC_SKINS_FOLDER, "Programmer", c.keys);
        EXPECT_EQ(s.run.out, std::string(c.line) + "\n");
    }
}
