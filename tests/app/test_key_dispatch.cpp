// The keypad dispatcher, played into the running program: layers, typing in
// each representation, Enter, Talk, Back, the hexadecimal letter cycle, and the
// region each key invalidates.
#include <cstring>

#include "app/key_dispatch.h"
#include "app_fixture.h"
#include "engine/engine.h"
#include "skin/skin.h"

namespace {

struct KeysCase {
    const char *keys;
    const char *line;
    int layer;
};

// clang-format off
const KeysCase dispatch_cases[] = {
    {"1 2 3",                       "123",      0},
    {"8 left 1",                    "2.079442", 0},  // Left 1 is ln, reformatted
    {"8 left 1 1",                  "1",        0},  // the layer served one key; the result is Fresh
    {"8 left up 1",                 "0",        0},  // Up replaced Left: Up 1 is C
    {"2 right 1",                   "2+",       0},  // add returns 0: not reformatted, layer cleared
    {"5 up 0",                      "5",        0},  // key 0 is index 10: grad, returns 0
    {"1 right * 3 enter",           "3",        0},  // * is index 9: multiply
    {"5 left talk 1",               "51",       0},  // Talk clears the layer, runs nothing
    {"left",                        "0",        1},
    {"down",                        "0",        4},
    {"left enter",                  "0",        1},  // Enter with nothing pending keeps the layer
    {"2 right 1 3 left enter",      "5",        0},  // Enter that evaluates clears it
    {"cmd=40020 1 0 2 9 * # 1",     "101",      0},  // Binary: only 0 and 1 type
    {"cmd=40019 * 1",               "1",        0},  // Hex: no point
    {"1 2 #",                       "12e",      0},
    {"#",                           "0",        0},  // no exponent marker on a fresh line
    {"*",                           "0.",       0},
    {"1 * 5 *",                     "1.5",      0},  // one point only
    {"1 2 back",                    "1",        0},
};
// clang-format on

TEST_F(AppTest, KeysDoWhatTheLayerAndRepresentationSay)
{
    for (const KeysCase &c : dispatch_cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_TRUE(play_afresh(c.keys).completed);
        EXPECT_EQ(seen.line, c.line);
        EXPECT_EQ(seen.keypad_layer, c.layer);
    }
}

// clang-format off
const KeysCase letter_cycle_cases[] = {
    {"cmd=40019 # # #",                     "C",    0},  // one letter, cycled
    {"cmd=40019 # # # # # # #",             "A",    0},  // A B C D E F A
    {"cmd=40019 # wait=600 #",              "B",    0},  // six ticks: still open
    {"cmd=40019 # wait=700 #",              "AA",   0},  // the seventh tick closes it
    {"cmd=40019 # wait=500 # wait=500 #",   "C",    0},  // each tap starts the time-out again
    {"cmd=40019 # 5 #",                     "A5A",  0},  // a digit closes the cycle at once
    {"cmd=40019 # talk #",                  "AA",   0},  // so does any other handled key
    {"cmd=40019 1 # #",                     "1B",   0},
};
// clang-format on

TEST_F(AppTest, HexLettersCycleOnRepeatedPoundTaps)
{
    for (const KeysCase &c : letter_cycle_cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_TRUE(play_afresh(c.keys).completed);
        EXPECT_EQ(seen.line, c.line);
    }
}

TEST_F(AppTest, LetterCycleTimerStopsAfterSevenTicks)
{
    ASSERT_TRUE(play("cmd=40019 show # wait=2000").completed);
    const std::vector<TimerRecord> &timers = headless_records().timers;
    ASSERT_EQ(timers.size(), 2u);
    EXPECT_TRUE(timers[0].set);
    EXPECT_EQ(timers[0].id, tap_timer_id);
    EXPECT_EQ(timers[0].period_ms, tap_tick_ms);
    EXPECT_FALSE(timers[1].set);  // killed by MSG_TAP_END
    EXPECT_EQ(multi_tap_timer, 0u);
    EXPECT_EQ(multi_tap_idle, 1);
}

TEST_F(AppTest, TapsWithinACycleKeepOneTimer)
{
    ASSERT_TRUE(play("cmd=40019 show # # # #").completed);
    int sets = 0;
    for (const TimerRecord &t : headless_records().timers)
        sets += t.set;
    EXPECT_EQ(sets, 1);
}

struct RegionCase {
    const char *keys;  // the records hold what the keys after "show" did
    Region region;
};

// clang-format off
const RegionCase region_cases[] = {
    {"show 1",              Region::Display},
    {"cmd=40020 show 5",    Region::Display},  // a refused key still redraws the line
    {"show *",              Region::Display},
    {"show #",              Region::Display},
    {"show back",           Region::Display},
    {"show left",           Region::Keypad},
    {"left show up",        Region::Keypad},
    {"left show talk",      Region::Keypad},
    {"show enter",          Region::Whole},
    {"left show 1",         Region::Whole},
    {"right show #",        Region::Whole},
};
// clang-format on

TEST_F(AppTest, EachKeyInvalidatesOnlyWhatItChanged)
{
    for (const RegionCase &c : region_cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_TRUE(play_afresh(c.keys).completed);
        ASSERT_GT(seen.keypad_top, 0);  // a paint has placed the keypad picture
        RECT want = region_rect(c.region);
        ASSERT_EQ(seen.invalidated.size(), 1u);
        const InvalidateRecord &r = seen.invalidated[0];
        EXPECT_TRUE(r.erase);
        EXPECT_EQ(r.rect.left, want.left);
        EXPECT_EQ(r.rect.top, want.top);
        EXPECT_EQ(r.rect.right, want.right);
        EXPECT_EQ(r.rect.bottom, want.bottom);
    }
}

TEST_F(AppTest, FirstPoundInHexOpensTheCycleByPostedMessage)
{
    ASSERT_TRUE(play("cmd=40019 show #").completed);
    ASSERT_EQ(seen.posted.size(), 1u);
    EXPECT_EQ(seen.posted[0].message, MSG_TAP_BEGIN);
    EXPECT_EQ(multi_tap_idle, 0);
}

TEST_F(AppTest, BackActsOnItsReleaseOnly)
{
    ASSERT_TRUE(play("1 2 show", [] { headless_key_down(VK_TBACK); }).completed);
    EXPECT_EQ(seen.line, "12");
    EXPECT_TRUE(seen.invalidated.empty());
}

TEST_F(AppTest, KeysOutsideTheKeypadChangeNothing)
{
    ASSERT_TRUE(play("1 2 show", [] { headless_key_press(VK_END); }).completed);
    EXPECT_EQ(seen.line, "12");
    EXPECT_TRUE(seen.invalidated.empty());
    EXPECT_EQ(on_key_down(VK_END), 0);
}

TEST_F(AppTest, AutoRepeatRepeatsTheKey)
{
    ASSERT_TRUE(play("show", [] {
                    headless_key_down('7');
                    headless_key_down('7');
                    headless_key_down('7');
                    headless_key_up('7');
                }).completed);
    EXPECT_EQ(seen.line, "777");
}

void put_le(std::string &out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += (char)(value >> (8 * i));
}

// A picture section: its length, then a 24-bit BMP file 176 wide and 8 high, grey.
std::string picture_section()
{
    const uint32_t width = 176, height = 8, row = width * 3;  // 528: already a multiple of 4
    std::string bmp = "BM";
    put_le(bmp, 54 + row * height, 4);
    put_le(bmp, 0, 4);
    put_le(bmp, 54, 4);  // bfOffBits
    put_le(bmp, 40, 4);
    put_le(bmp, width, 4);
    put_le(bmp, height, 4);
    put_le(bmp, 1, 2);
    put_le(bmp, 24, 2);
    bmp += std::string(24, '\0');  // no compression, sizes and colour counts 0
    bmp += std::string(row * height, '\x80');
    std::string section;
    put_le(section, (uint32_t)bmp.size(), 4);
    return section + bmp;
}

// A skin file: the built-in key map with one byte changed, two colours and
// five pictures.
std::string skin_file_with(int position, BYTE operation)
{
    std::string bytes(reinterpret_cast<const char *>(builtin_key_map), key_map_size);
    bytes[position] = (char)operation;
    bytes += std::string("\xD2\xDD\xF2\x00", 4);  // background RGB(210, 221, 242)
    bytes += std::string(4, '\0');                // black text
    for (int i = 0; i < skin_picture_count; ++i)
        bytes += picture_section();
    return bytes;
}

TEST_F(AppTest, KeyMapByteBeyondTheTableRunsNothingAndClearsTheLayer)
{
    write_program_file("odd.skin", skin_file_with(0, 200));  // Left, key 1
    store_options([] { wide_copy(options.skin_name, option_name_cells, u"odd"); });
    ASSERT_TRUE(play("7 left show 1").completed);
    ASSERT_EQ(skin.use_builtin_pictures, 0);  // the file skin is in force
    EXPECT_EQ(seen.line, "7");
    EXPECT_EQ(seen.keypad_layer, 0);
    ASSERT_EQ(seen.invalidated.size(), 1u);
    EXPECT_EQ(seen.invalidated[0].rect.bottom, seen.client.bottom);  // the whole window
}

TEST_F(AppTest, LayerOperationComesFromTheSkinFile)
{
    write_program_file("sq.skin", skin_file_with(0, 8));  // Left 1 becomes x²
    store_options([] { wide_copy(options.skin_name, option_name_cells, u"sq"); });
    ASSERT_TRUE(play("7 left 1").completed);
    EXPECT_EQ(seen.line, "49");
}

}  // namespace
