// The desktop frame: the factor and arrangement a window opens at on a screen,
// the largest factor of any window size, and where the frame stands in it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/desktop/desktop_frame.h"

namespace {

const FrameChoice none{-1, 0};

TEST(DesktopFrame, ChoosesTheLargestFactorInsideFourFifthsOfTheWorkArea)
{
    struct Case {
        int area_w, area_h, border_w, border_h;
        FrameChoice remembered;
        int arrangement, factor;
    };
    // clang-format off
    const Case cases[] = {
        // openbox's frame is 2 x 25: the title bar counts
        { 1366,  768, 2, 25, none, FrameBeside, 2 },  // 3x beside (702 + 25) is more than 4/5
        { 1920, 1080, 2, 25, none, FrameBeside, 3 },  // 3x beside beats 2x under
        { 3840, 2160, 2, 25, none, FrameBeside, 7 },
        { 1280, 1024, 0,  0, none, FrameBeside, 3 },
        { 1024, 2400, 0,  0, none, FrameUnder,  4 },  // narrow and tall: under
        {  800,  600, 0,  0, none, FrameBeside, 2 },
        {  600,  600, 0,  0, none, FrameUnder,  1 },  // 1x either way: under at equal factors
        {  300,  200, 0,  0, none, FrameUnder,  1 },  // nothing fits: 1x under, not nothing
        {    0,    0, 0,  0, none, FrameUnder,  1 },  // no work area known
        // the remembered factor, up to the whole work area with the frame
        { 1024, 2400, 0,  0, {FrameUnder, 5},  FrameUnder,  5 },
        { 1024, 2400, 0,  0, {FrameUnder, 6},  FrameUnder,  4 },  // does not fit: chosen anew
        { 1366,  768, 2, 25, {FrameBeside, 3}, FrameBeside, 3 },
        { 1366,  768, 2, 70, {FrameBeside, 3}, FrameBeside, 2 },  // a taller title bar: not 3
        { 1280, 1024, 0,  0, {FrameUnder, 1},  FrameUnder,  1 },
        // a factor kept by an older copy, without its arrangement
        { 1280, 1024, 0,  0, {-1, 2},          FrameBeside, 2 },
        {  600, 1300, 0,  0, {-1, 3},          FrameUnder,  3 },
        { 1366,  768, 2, 25, {-1, 3},          FrameBeside, 3 },
        { 1366,  768, 2, 25, {-1, 4},          FrameBeside, 2 },  // fits neither: chosen anew
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.area_w << " x " << c.area_h << " remembered " << c.remembered.factor);
        FrameChoice got = frame_choose(c.area_w, c.area_h, c.border_w, c.border_h, c.remembered);
        EXPECT_EQ(got.arrangement, c.arrangement);
        EXPECT_EQ(got.factor, c.factor);
    }
}

TEST(DesktopFrame, ALargerScreenNeverGetsASmallerFactorAndTheWindowFitsIt)
{
    int last = 0;
    for (int h = 200; h <= 2400; h += 7) {
        const int w = h * 16 / 9;
        FrameChoice c = frame_choose(w, h, 2, 25, none);
        ASSERT_GE(c.factor, last) << w << " x " << h;
        last = c.factor;
        FrameBox size = frame_size(c.arrangement);
        if (h >= 500) {  // a screen that holds the frame at 1x
            EXPECT_LE(size.w * c.factor + 2, w) << w << " x " << h;
            EXPECT_LE(size.h * c.factor + 25, h * 4 / 5) << w << " x " << h;
        }
    }
}

TEST(DesktopFrame, AnySizeGetsTheLargestFactorOfEitherArrangement)
{
    struct Case {
        int w, h, arrangement, factor;
    };
    // clang-format off
    const Case cases[] = {
        { 1920, 1080, FrameBeside, 4 },  // full screen
        {  960, 1055, FrameUnder,  2 },  // half the width, the whole height: 2 either way
        {  352, 1055, FrameUnder,  2 },  // vertically maximised
        { 1056,  702, FrameBeside, 3 },  // a snapped size stays
        {  352,  836, FrameUnder,  2 },
        {  352,  234, FrameBeside, 1 },
        {  352,  418, FrameUnder,  1 },  // 1x either way
        {  100,  100, FrameUnder,  1 },  // nothing fits
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        FrameChoice got = frame_fit(c.w, c.h);
        EXPECT_EQ(got.arrangement, c.arrangement);
        EXPECT_EQ(got.factor, c.factor);
    }
}

// Every pixel of the window is either in exactly one piece or in exactly one
// uncovered box; the frame stands in the middle.
TEST(DesktopFrame, EveryPixelIsAPieceOrTheFrameColourOnce)
{
    struct Case {
        int arrangement, factor, w, h;
    };
    const Case cases[] = {{FrameUnder, 2, 1920, 1080},
                          {FrameBeside, 4, 1920, 1080},
                          {FrameBeside, 1, 352, 234},
                          {FrameUnder, 1, 150, 300},
                          {FrameBeside, 3, 1057, 703}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.arrangement << " " << c.factor << " " << c.w << " x " << c.h);
        FramePlace place = frame_place(FrameChoice{c.arrangement, c.factor}, c.w, c.h);
        FrameBox size = frame_size(c.arrangement);
        EXPECT_EQ(place.x, std::max(0, (c.w - size.w * c.factor) / 2));
        EXPECT_EQ(place.y, std::max(0, (c.h - size.h * c.factor) / 2));
        std::vector<int> count(static_cast<size_t>(c.w) * c.h, 0);
        auto mark = [&](const FrameBox &b) {
            for (int y = std::max(0, b.y); y < std::min(c.h, b.y + b.h); ++y)
                for (int x = std::max(0, b.x); x < std::min(c.w, b.x + b.w); ++x)
                    ++count[static_cast<size_t>(y) * c.w + x];
        };
        for (FramePiece p : {FrameScreen, FrameStatus, FrameKeypad})
            mark(frame_piece_at(place, p));
        FrameBox boxes[32];
        int n = frame_uncovered(place, boxes, 32);
        ASSERT_LT(n, 32);
        for (int i = 0; i < n; ++i)
            mark(boxes[i]);
        for (size_t i = 0; i < count.size(); ++i)
            ASSERT_EQ(count[i], 1) << "at " << i % c.w << "," << i / c.w;
    }
}

TEST(DesktopFrame, APointIsFoundInItsPieceInPhonePixels)
{
    FramePlace place = frame_place(FrameChoice{FrameBeside, 3}, 1200, 800);
    const int x0 = (1200 - 352 * 3) / 2, y0 = (800 - 234 * 3) / 2;
    FrameHit hit = frame_hit(place, x0 + 50 * 3 + 2, y0 + 60 * 3);
    EXPECT_EQ(hit.piece, FrameScreen);
    EXPECT_EQ(hit.x, 50);
    EXPECT_EQ(hit.y, 60);
    hit = frame_hit(place, x0 + (176 + 10) * 3, y0 + 5 * 3 + 1);
    EXPECT_EQ(hit.piece, FrameKeypad);
    EXPECT_EQ(hit.x, 10);
    EXPECT_EQ(hit.y, 5);
    hit = frame_hit(place, x0 + 10 * 3, y0 + 225 * 3);
    EXPECT_EQ(hit.piece, FrameStatus);
    EXPECT_EQ(frame_hit(place, x0 - 1, y0).piece, FrameNoPiece);  // the margin
    EXPECT_EQ(frame_hit(place, x0 + 200 * 3, y0 + 200 * 3).piece,
              FrameNoPiece);  // under the keypad
    // left of the screen: negative, for a drag that goes past its edge
    hit = frame_point_in(place, FrameScreen, x0 - 1, y0 - 4);
    EXPECT_EQ(hit.x, -1);
    EXPECT_EQ(hit.y, -2);
}

}  // namespace

namespace {

// The tape wanted: the arrangements with its column while one fits, the
// others when the window is too small for any; the frame's size counts it.
TEST(DesktopFrame, TheTapeTakesItsArrangementsWhileOneFitsAndNarrowWindowsHideIt)
{
    struct Case {
        int w, h;
        int arrangement, factor;
    };
    // clang-format off
    const Case fits[] = {
        { 1056,  900, FrameBesideTape, 3 },  // 3 x (176 + 176) wide, 3 x (234 + 64) high
        { 1055,  900, FrameUnderTape,  2 },  // a pixel narrower
        {  704,  836, FrameUnderTape,  2 },  // 2 x (176 + 176) wide, 2 x 418 high
        {  704,  600, FrameBesideTape, 2 },
        {  352,  418, FrameUnderTape,  1 },
        {  352,  297, FrameBeside,     1 },  // too small for the tape at 1x: hidden
    };
    // clang-format on
    frame_show_tape(true);
    for (const Case &c : fits) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        FrameChoice got = frame_fit(c.w, c.h);
        EXPECT_EQ(got.arrangement, c.arrangement);
        EXPECT_EQ(got.factor, c.factor);
    }
    // opening: the largest factor of the frame with the tape, not of the one without
    FrameChoice opened = frame_choose(1920, 1080, 2, 25, FrameChoice{-1, 0});
    EXPECT_EQ(opened.arrangement, FrameUnderTape);  // 2 x 418 + 25 inside 4/5 of 1080
    EXPECT_EQ(opened.factor, 2);
    opened = frame_choose(1366, 768, 2, 25, FrameChoice{-1, 0});
    EXPECT_EQ(opened.arrangement, FrameUnderTape);  // 2x beside would fit without it
    EXPECT_EQ(opened.factor, 1);
    // a remembered arrangement without the tape gives its factor alone, where it fits
    opened = frame_choose(1920, 1080, 2, 25, FrameChoice{FrameBeside, 3});
    EXPECT_EQ(opened.arrangement, FrameBesideTape);
    EXPECT_EQ(opened.factor, 3);
    frame_show_tape(false);
    EXPECT_EQ(frame_fit(1056, 900).arrangement, FrameBeside);
    EXPECT_FALSE(frame_has_tape(
        frame_choose(1920, 1080, 2, 25, FrameChoice{FrameBesideTape, 2}).arrangement));
}

// A start: the tape as F12 left it, or by default where the work area takes it
// at the factor the frame gets without it; F12 then keeps the factor where the
// work area takes the frame with the tape.
TEST(DesktopFrame, AStartShowsTheTapeWhereItCostsNoFactor)
{
    struct Case {
        int area_w, area_h, border_w, border_h;
        FrameChoice remembered;
        FrameTapeKept tape;
        int arrangement, factor;
        bool shown;
    };
    // clang-format off
    const Case cases[] = {
        // no choice made: the factor of the frame without the tape, the tape beside if it fits
        { 1920, 1080, 2, 25, none, FrameTapeUnchosen, FrameBesideTape, 3, true },  // 894 + 25 of 1080
        { 1366,  768, 2, 25, none, FrameTapeUnchosen, FrameBesideTape, 2, true },
        { 3840, 2160, 2, 25, none, FrameTapeUnchosen, FrameBesideTape, 7, true },
        {  800,  600, 0,  0, none, FrameTapeUnchosen, FrameBesideTape, 2, true },  // 596 of 600
        {  900, 1600, 2, 25, none, FrameTapeUnchosen, FrameUnder,      3, false }, // 3x with it: 1056 wide
        { 1024, 2400, 0,  0, none, FrameTapeUnchosen, FrameUnder,      4, false }, // 4x with it: 1408 wide
        {  400,  290, 0,  0, none, FrameTapeUnchosen, FrameBeside,     1, false }, // 1x with it: 298 high
        {    0,    0, 0,  0, none, FrameTapeUnchosen, FrameUnder,      1, false }, // no work area known
        { 1920, 1080, 2, 25, {FrameUnder, 1}, FrameTapeUnchosen, FrameUnderTape, 1, true },
        { 1920, 1080, 2, 25, {FrameUnderTape, 2}, FrameTapeUnchosen, FrameUnderTape, 2, true },
        // hidden by F12: the frame as without the tape, even from a remembered arrangement with it
        { 1920, 1080, 2, 25, none, FrameTapeHidden, FrameBeside, 3, false },
        { 1920, 1080, 2, 25, {FrameBesideTape, 3}, FrameTapeHidden, FrameBeside, 3, false },
        // shown by F12: where the factor leaves no room, at the largest factor that does
        { 1920, 1080, 2, 25, {FrameBeside, 3}, FrameTapeShown, FrameBesideTape, 3, true },
        { 1024, 2400, 0,  0, none, FrameTapeShown, FrameUnderTape, 2, true },
        { 1366,  768, 2, 25, {FrameBesideTape, 3}, FrameTapeShown, FrameBesideTape, 2, true },
        {  400,  290, 0,  0, none, FrameTapeShown, FrameBeside, 1, true },  // wanted, but no room
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.area_w << " x " << c.area_h << " remembered "
                                        << c.remembered.factor << " tape " << c.tape);
        FrameChoice got =
            frame_start(c.area_w, c.area_h, c.border_w, c.border_h, c.remembered, c.tape);
        EXPECT_EQ(got.arrangement, c.arrangement);
        EXPECT_EQ(got.factor, c.factor);
        EXPECT_EQ(frame_tape_shown(), c.shown);
        EXPECT_EQ(frame_tape_kept(), c.tape == FrameTapeUnchosen ? FrameTapeUnchosen
                                     : c.shown                   ? FrameTapeShown
                                                                 : FrameTapeHidden);
    }
}

TEST(DesktopFrame, TheTapeStandsBesideAllOrUnderTheStatusLine)
{
    const FrameBox beside_all = frame_piece_box(FrameUnderTape, FrameTape);
    EXPECT_EQ(beside_all.x, 176);
    EXPECT_EQ(beside_all.y, 0);
    EXPECT_EQ(beside_all.h, frame_size(FrameUnderTape).h);
    const FrameBox under_status = frame_piece_box(FrameBesideTape, FrameTape);
    EXPECT_EQ(under_status.x, 0);
    EXPECT_EQ(under_status.y, 220 + 14);
    EXPECT_EQ(frame_piece_box(FrameUnder, FrameTape).w, 0);
    const FramePlace place = frame_place(FrameChoice{FrameBesideTape, 2}, 704, 596);
    EXPECT_EQ(frame_hit(place, 10, 2 * (234 + 20)).piece, FrameTape);
}

}  // namespace
