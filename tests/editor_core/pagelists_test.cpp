/*
 * Checks that the combo box lists offered by the editor's pages are the model's own tables, and
 * that values survive the trip through a combo. The first test asks for the page lists of each
 * edit target and compares addresses, then does the same for the stage settings and item flow
 * lists, which do not depend on a target. The second takes lists whose rows do not start at value
 * 0 and maps stored values to rows and back.
 */
#include "editor/core/pagelists.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/controls/pure/combomap.h"
#include "editor/core/cmdshotrules.h"
#include "editor/core/editstate.h"
#include "model/behaviour_condvocab.h"
#include "model/placeable_vocab.h"
#include "model/settings_tables.h"
#include "model/stage_options.h"

namespace {

// Inherit sources and item sources are looked up by target, so the comparisons are repeated for
// each of these.
const int kTargets[] = {EDIT_TARGET_CELL, EDIT_TARGET_STAGE_PALETTE, EDIT_TARGET_COMMON_PALETTE,
                        EDIT_TARGET_PROJECT_DEFAULT};

// A page's list and the model's table it stands for.
struct Shown {
  const char* what;
  // An untyped pointer lets tables of different element types share one row; only the address is
  // compared, never the content.
  const void* page;
  const void* model;
};

// Equal texts at another address still fail, because a copy could drift away from the model's
// table unnoticed.
void ExpectModelTables(const std::vector<Shown>& lists) {
  for (const Shown& s : lists) EXPECT_EQ(s.page, s.model) << s.what << ": the page lists a copy, not the model's table";
}

TEST(PageLists, EveryPageListsTheModelsOwnTable) {
  for (int t : kTargets) {
    SCOPED_TRACE(testing::Message() << "edit target " << t);
    const BLOCKPAGELISTS b = BlockPageLists(t);
    const ITEMPAGELISTS i = ItemPageLists(t);
    const CHARABASICLISTS c = CharaBasicLists(t);
    // A target-dependent list is compared with the table function called for the same t, a fixed
    // one with the table itself.
    ExpectModelTables({
        {"block inherit sources", b.lpInheritSources, InheritSourceTable(t)},
        {"block condition rules", b.lpCondRules, CondRuleText},
        {"block graphic sources", b.lpGraphicSources, BlockGraphicSrcText},
        {"block transparent", b.lpTransparent, SwitchText},
        {"block marks", b.lpMarks, MarkDisplayText},
        {"block types", b.lpTypes, BlockTypeText},
        {"block exempt sides", b.lpExemptSides, ExemptSideText},
        {"block actions", b.lpActions, BlockActionText},
        {"block item sources", b.lpItemSources, ItemSourceTable(t)},
        {"item inherit sources", i.lpInheritSources, InheritSourceTable(t)},
        {"item condition rules", i.lpCondRules, CondRuleText},
        {"item graphic sources", i.lpGraphicSources, GraphicSrcText},
        {"item transparent", i.lpTransparent, SwitchText},
        {"item marks", i.lpMarks, MarkDisplayText},
        {"item pick-up kinds", i.lpPickUps, PickUpKindText},
        {"item giant sizes", i.lpGiants, GiantText},
        {"chara inherit sources", c.lpInheritSources, InheritSourceTable(t)},
        {"chara controls", c.lpControls, CharaControlText},
        {"chara players", c.lpPlayers, PlayerNumberText},
        {"chara condition rules", c.lpCondRules, CondRuleText},
        // The shot and sword dialogs drop the stage palette for a common entry only.
        {"shot item sources", ItemSourceTexts(t),
         t == EDIT_TARGET_COMMON_PALETTE ? ItemSourceTable(EDIT_COMMON_PALETTE) : ItemSourceTable(EDIT_STAGE_CELL)},
    });
  }
  const STAGESETTINGLISTS& s = StageSettingLists;
  ExpectModelTables({
      {"stage anchors x", s.lpAnchorsX, StageResizeXTable},
      {"stage anchors y", s.lpAnchorsY, StageResizeYTable},
      {"stage scroll modes", s.lpScrollModes, StageScrollModeTable},
      {"stage levels", s.lpLevels, StageLevelTable},
      {"stage shot precisions", s.lpShotPrecisions, StageShotPrecisionTable},
      {"stage range positions", s.lpRangePositions, StageRangePosTable},
      {"stage range positions in labels", s.lpRangePositionsShort, StageRangePosShortTable},
      {"stage range displays", s.lpRangeDisplays, StageRangeDisplayTable},
      {"stage range colours", s.lpRangeColours, StageRangeColorTable},
      {"stage option directions", s.lpDirections, StageDirectionTable},
      {"item flow operations", ItemFlowLists.lpOperations, ItemFlowOpText},
      {"item flow flows", ItemFlowLists.lpFlows, ItemFlowDeleteText},
  });
}

// The lists whose first row is not value 0, through the combos' own mapping.
TEST(PageLists, OffsetListsShowAndStoreTheirValues) {
  // The lists here map by offset alone, so a null pointer is passed where a combo could have an
  // explicit value list.
  const cCheckedVector<int>* none = nullptr;
  struct Case {
    const cString* list;
    int offset, value;
    const char* shown;
  };
  // The stored value need not be the number in the label: giant value 2 shows ×4 and 10 shows
  // ×100, while stage level value 15 shows レベル5. A wrong offset would therefore show a believable
  // but wrong row.
  const Case cases[] = {
      {BlockPageLists(EDIT_TARGET_CELL).lpExemptSides, EXEMPT_SIDE_OFFSET, -1, "なし"},
      {BlockPageLists(EDIT_TARGET_CELL).lpExemptSides, EXEMPT_SIDE_OFFSET, 0, "0"},
      {BlockPageLists(EDIT_TARGET_CELL).lpExemptSides, EXEMPT_SIDE_OFFSET, 7, "7"},
      {ItemPageLists(EDIT_TARGET_CELL).lpGiants, GIANT_OFFSET, 1, "しない"},
      {ItemPageLists(EDIT_TARGET_CELL).lpGiants, GIANT_OFFSET, 2, "×4"},
      {ItemPageLists(EDIT_TARGET_CELL).lpGiants, GIANT_OFFSET, 10, "×100"},
      {StageSettingLists.lpLevels, STAGE_LEVEL_OFFSET, 10, "レベル10 (速度制限=600)"},
      {StageSettingLists.lpLevels, STAGE_LEVEL_OFFSET, 15, "レベル5 (速度制限=600)"},
  };
  for (const Case& k : cases) {
    const int pos = ComboDataToPos(k.value, k.offset, none);
    // Both bounds are ASSERTs because pos indexes a plain array below; going on with a bad one
    // would read outside the table.
    ASSERT_GE(pos, 0) << k.shown;
    ASSERT_LT(pos, CountChoices(k.list)) << k.shown;
    EXPECT_STREQ(k.list[pos].GetStr(), k.shown);
    int failed = 0;
    // The way back must yield the starting value and also leave failed at 0, so a right number
    // returned together with an error does not pass.
    EXPECT_EQ(ComboPosToData<int>(pos, k.offset, none, &failed), k.value) << k.shown;
    EXPECT_EQ(failed, 0);
  }
}

}  // namespace
