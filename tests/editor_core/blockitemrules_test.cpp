// The block and item pages' rules: the action field and the graphic ranges.
#include <gtest/gtest.h>

#include "editor/core/blockitemrules.h"

namespace {

TEST(BlockItemRulesTest, ActionFieldTakesTheNewValueOnlyWhenTheActionChanges) {
  struct Case {
    int last, action, value;
    ACTIONFIELD want;
  };
  const Case cases[] = {
      // Changed from a known action: the row's new value.
      {0, 1, 0, {1, 1, 20, 7}},
      {1, 3, 7, {1, 0, 500, 200}},
      {3, 4, 200, {1, 1, 200, 30}},
      {4, 5, 30, {1, 1, 200, 30}},
      {1, 2, 7, {0, 0, 0, 0}},
      {5, 0, 30, {0, 0, 0, 0}},
      // Loading or stepping: the stored value stays, brought into the range.
      {BLOCK_ACTION_UNKNOWN, 1, 12, {1, 1, 20, 12}},
      {BLOCK_ACTION_UNKNOWN, 1, 999, {1, 1, 20, 20}},
      {BLOCK_ACTION_UNKNOWN, 4, -5, {1, 1, 200, 1}},
      {3, 3, 321, {1, 0, 500, 321}},
      // A damaged action reads as "なし".
      {BLOCK_ACTION_UNKNOWN, 9, 50, {0, 0, 0, 0}},
      {BLOCK_ACTION_UNKNOWN, -3, 50, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const ACTIONFIELD f = BlockActionField(c.last, c.action, c.value);
    SCOPED_TRACE(testing::Message() << "last " << c.last << " action " << c.action << " value " << c.value);
    EXPECT_EQ(c.want.bEnabled, f.bEnabled);
    EXPECT_EQ(c.want.nMin, f.nMin);
    EXPECT_EQ(c.want.nMax, f.nMax);
    EXPECT_EQ(c.want.nValue, f.nValue);
  }
}

TEST(BlockItemRulesTest, GraphicSourceRangesKeepAtLeastOneCharaBitmap) {
  struct Case {
    int source, excCount;
    GRAPHICRULE want;
  };
  const Case cases[] = {
      {GRAPHIC_SRC_BLOCK, 5, {0, 0, 999, 1, 119, 1}},
      {GRAPHIC_SRC_CHARA, 5, {1, 0, 39, 1, 119, 1}},
      {GRAPHIC_SRC_ITEM, 5, {0, 0, 999, 1, 119, 1}},
      {GRAPHIC_SRC_SHOT, 5, {0, 0, 999, 1, 119, 1}},
      {GRAPHIC_SRC_EXC, 3, {1, 0, 239, 1, 2, 0}},
      {GRAPHIC_SRC_EXC, 300, {1, 0, 239, 1, 299, 0}},
      // Only element 0, or no database at all: 1..1, never an empty range.
      {GRAPHIC_SRC_EXC, 1, {1, 0, 239, 1, 1, 0}},
      {GRAPHIC_SRC_EXC, 0, {1, 0, 239, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    const GRAPHICRULE r = GraphicSourceRule(c.source, c.excCount);
    SCOPED_TRACE(testing::Message() << "source " << c.source << " elements " << c.excCount);
    EXPECT_EQ(c.want.bFrameEnabled, r.bFrameEnabled);
    EXPECT_EQ(c.want.nFrameMax, r.nFrameMax);
    EXPECT_EQ(c.want.nIndexMin, r.nIndexMin);
    EXPECT_EQ(c.want.nIndexMax, r.nIndexMax);
    EXPECT_LE(r.nIndexMin, r.nIndexMax);
    EXPECT_EQ(c.want.bPickEnabled, r.bPickEnabled);
  }
}

}  // namespace
