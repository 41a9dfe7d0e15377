// The undo stacks: a hundred steps kept, the oldest dropped, redo emptied by a new step.

#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/undo.h"
#include "platform/platform_setup.h"

namespace {

class UndoTest : public ::testing::Test {
protected:
    void SetUp() override { platform_reset(); }
    // One step: the value becomes v.
    void step(double v, const WCHAR *name)
    {
        undo_begin();
        calc_state.current_value = v;
        undo_end(name);
    }
};

TEST_F(UndoTest, KeepsTheLastHundredSteps)
{
    for (int i = 1; i <= 150; ++i)
        step(i, u"k");
    WCHAR what[undo_name_cells];
    int undone = 0;
    while (undo_step(what, undo_name_cells))
        ++undone;
    EXPECT_EQ(undone, undo_depth);
    EXPECT_EQ(calc_state.current_value, 50);  // the state before step 51
}

TEST_F(UndoTest, AKeyThatChangesNothingIsNoStepAndANewStepEndsTheRedo)
{
    step(1, u"1");
    undo_begin();
    undo_end(u"nothing");  // no change
    WCHAR what[undo_name_cells];
    ASSERT_TRUE(undo_step(what, undo_name_cells));
    EXPECT_EQ(std::u16string(what), u"1");
    EXPECT_EQ(calc_state.current_value, 0);
    ASSERT_TRUE(redo_step(what, undo_name_cells));
    EXPECT_EQ(calc_state.current_value, 1);
    ASSERT_TRUE(undo_step(what, undo_name_cells));
    step(2, u"2");
    EXPECT_FALSE(redo_step(what, undo_name_cells));
    EXPECT_EQ(calc_state.current_value, 2);
}

}  // namespace
