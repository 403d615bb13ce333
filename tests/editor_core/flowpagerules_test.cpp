// The flow page's mode, trigger notes, group rule and enable states.
#include <gtest/gtest.h>

#include <string>

#include "editor/core/editstate.h"
#include "editor/core/flowpagerules.h"

namespace {

// Lets each case row build its origin in one expression. The last two arguments are both plain
// ints, character flag first, so swapping them would still compile.
FLOWPAGEORIGIN FlowOrigin(int nTarget, int nLayer, int bDefaultChara, int bDefaultItem) {
  FLOWPAGEORIGIN o;
  o.nEditTarget = nTarget;
  o.nLayer = nLayer;
  o.bDefaultChara = bDefaultChara;
  o.bDefaultItem = bDefaultItem;
  return o;
}

}  // namespace

// The target picks which inputs matter. For the project default, only the two open-window flags
// count, so layer item with flags 1, 0 gives the character mode. For the cell and palette targets
// used here, the layer alone decides, and the block layer has no flow page mode.
TEST(FlowPageRules, ModeByTargetLayerAndOpenDefaultRecord) {
  struct Case {
    FLOWPAGEORIGIN origin;
    int nMode;
  } cases[] = {
      {FlowOrigin(EDIT_TARGET_CELL, LAYER_CHARA, 0, 0), FLOWPAGE_CHARA},
      {FlowOrigin(EDIT_TARGET_COMMON_PALETTE, LAYER_CHARA, 0, 0), FLOWPAGE_CHARA},
      {FlowOrigin(EDIT_TARGET_STAGE_PALETTE, LAYER_ITEM, 0, 0), FLOWPAGE_ITEM_COMMAND},
      {FlowOrigin(EDIT_TARGET_CELL, LAYER_BLOCK, 0, 0), FLOWPAGE_NOTHING},
      // The default record ignores the stage's layer.
      {FlowOrigin(EDIT_TARGET_PROJECT_DEFAULT, LAYER_ITEM, 1, 0), FLOWPAGE_CHARA},
      {FlowOrigin(EDIT_TARGET_PROJECT_DEFAULT, LAYER_CHARA, 0, 1), FLOWPAGE_ITEM_COMMAND},
      {FlowOrigin(EDIT_TARGET_PROJECT_DEFAULT, LAYER_CHARA, 0, 0), FLOWPAGE_NOTHING},
      // A default record's window counts only while the default record is the target.
      {FlowOrigin(EDIT_TARGET_CELL, LAYER_ITEM, 1, 0), FLOWPAGE_ITEM_COMMAND},
      {FlowOrigin(EDIT_TARGET_CELL, LAYER_BLOCK, 0, 1), FLOWPAGE_NOTHING},
      // Both default windows: the character wins.
      {FlowOrigin(EDIT_TARGET_PROJECT_DEFAULT, LAYER_BLOCK, 1, 1), FLOWPAGE_CHARA},
  };
  // The two flags print without a space, so a message ending in "10" means character flag 1, item
  // flag 0.
  for (const Case& c : cases)
    EXPECT_EQ(ChooseFlowPageMode(c.origin), c.nMode)
        << c.origin.nEditTarget << " " << c.origin.nLayer << " " << c.origin.bDefaultChara << c.origin.bDefaultItem;
}

// Of triggers 0 to 19, just 3 and 18 carry a note. The others give a single space, not an empty
// string, so a comparison with "" would fail.
TEST(FlowPageRules, TriggerNotesAndGroups) {
  const std::string kDeath = "※実行時間0の並列実行コマンド（P-0）のみ実行可";
  const std::string kBeforeStart = "※移動・アクション系以外の並列実行コマンド（P-）のみ実行可";
  for (int t = 0; t < 20; ++t) {
    const std::string note = TriggerNote(t);
    EXPECT_EQ(note, t == 3 ? kDeath : t == 18 ? kBeforeStart : std::string(" ")) << t;
    EXPECT_EQ(GroupAllowed(t), t == 0) << t;
    // Group 5 survives only under trigger 0; under trigger 3, for example, it becomes 0.
    EXPECT_EQ(GroupAfterTrigger(t, 5), t == 0 ? 5 : 0) << t;
  }
  // A damaged trigger beyond the table gets the blank note and no group.
  EXPECT_EQ(std::string(TriggerNote(-1)), " ");
  EXPECT_EQ(GroupAfterTrigger(120, 4), 0);
}

// In these rows the inherit box follows the link alone. The flow controls go off when a linked
// record inherits, and the group needs both usable controls and trigger 0: {0, 0, 3} keeps the
// controls but loses the group.
TEST(FlowPageRules, EnableStates) {
  struct Case {
    int bLinked, bInherit, nTrigger;
    int bBox, bControls, bGroup;
  } cases[] = {
      {0, 0, 0, 0, 1, 1}, {0, 0, 3, 0, 1, 0}, {1, 0, 0, 1, 1, 1},
      // Inherited flows: nothing of the flows is usable, not even "常時"'s group.
      {1, 1, 0, 1, 0, 0}, {1, 1, 7, 1, 0, 0},
  };
  // The three inputs print run together, so "117" is linked, inheriting, trigger 7.
  for (const Case& c : cases) {
    const FLOWPAGEENABLES e = FlowPageEnables(c.bLinked, c.bInherit, c.nTrigger);
    EXPECT_EQ(e.bInheritBox, c.bBox) << c.bLinked << c.bInherit << c.nTrigger;
    EXPECT_EQ(e.bFlowControls, c.bControls) << c.bLinked << c.bInherit << c.nTrigger;
    EXPECT_EQ(e.bGroup, c.bGroup) << c.bLinked << c.bInherit << c.nTrigger;
  }
}

// Both conditions must hold: the item command mode hides the number even for a common palette
// entry.
TEST(FlowPageRules, NumberShownOnlyForPaletteEntriesOfCharacters) {
  EXPECT_FALSE(FlowPageShowsNumber(FLOWPAGE_CHARA, EDIT_TARGET_CELL));
  EXPECT_TRUE(FlowPageShowsNumber(FLOWPAGE_CHARA, EDIT_TARGET_STAGE_PALETTE));
  EXPECT_TRUE(FlowPageShowsNumber(FLOWPAGE_CHARA, EDIT_TARGET_COMMON_PALETTE));
  EXPECT_FALSE(FlowPageShowsNumber(FLOWPAGE_CHARA, EDIT_TARGET_PROJECT_DEFAULT));
  EXPECT_FALSE(FlowPageShowsNumber(FLOWPAGE_ITEM_COMMAND, EDIT_TARGET_COMMON_PALETTE));
}
