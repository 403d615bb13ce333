#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/placeable_vocab.h"

namespace {

std::vector<std::string> Rows(const cString* table) {
  std::vector<std::string> rows;
  for (int i = 0; i < ChoiceCount(table); ++i) rows.push_back(table[i].GetStr());
  return rows;
}

}  // namespace

TEST(PlaceableVocab, ValuesWithOffsets) {
  struct Case {
    const cString* table;
    int offset, value;
    const char* want;  // null: no row shows the value
  } cases[] = {
      {ExemptSideText, EXEMPT_SIDE_OFFSET, -1, "なし"},
      {ExemptSideText, EXEMPT_SIDE_OFFSET, 7, "7"},
      {ExemptSideText, EXEMPT_SIDE_OFFSET, 0, "0"},
      {ExemptSideText, EXEMPT_SIDE_OFFSET, 8, nullptr},
      {ExemptSideText, EXEMPT_SIDE_OFFSET, -2, nullptr},
      {GiantText, GIANT_OFFSET, 1, "しない"},
      {GiantText, GIANT_OFFSET, 2, "×4"},
      {GiantText, GIANT_OFFSET, 10, "×100"},
      {GiantText, GIANT_OFFSET, 0, nullptr},
      {GiantFactorText, 0, 0, "×4"},
      {BlockActionText, 0, 3, "移動速度変更 X=％"},
      {PickUpKindText, 0, 2, "取れない"},
      {ItemFlowDeleteText, 0, 26, "Z"},
      {ItemFlowDeleteText, 0, 0, "全て削除"},
  };
  for (const Case& k : cases) {
    const char* got = ChoiceText(k.table, k.value, k.offset);
    if (!k.want)
      EXPECT_EQ(got, nullptr) << k.value;
    else
      EXPECT_STREQ(got, k.want) << k.value;
  }
  EXPECT_EQ(ChoiceValue(0, EXEMPT_SIDE_OFFSET), -1);  // choosing "なし"
  EXPECT_EQ(ChoiceValue(1, EXEMPT_SIDE_OFFSET), 0);   // choosing "0"
  EXPECT_EQ(ChoiceValue(1, GIANT_OFFSET), 2);         // choosing "×4"
}

TEST(PlaceableVocab, SourcesOfferedByEditingContext) {
  using R = std::vector<std::string>;
  EXPECT_EQ(Rows(InheritSourceTable(EDIT_STAGE_CELL)), (R{"継承しない", "コモンパレット", "ステージパレット"}));
  EXPECT_EQ(Rows(InheritSourceTable(EDIT_STAGE_PALETTE)), (R{"継承しない", "コモンパレット"}));
  EXPECT_EQ(Rows(InheritSourceTable(EDIT_COMMON_PALETTE)), (R{"継承しない"}));
  EXPECT_EQ(Rows(InheritSourceTable(EDIT_TEMPLATE)), (R{"継承しない"}));
  EXPECT_EQ(Rows(ItemSourceTable(EDIT_STAGE_CELL)), (R{"なし", "コモンパレット", "ステージパレット"}));
  EXPECT_EQ(Rows(ItemSourceTable(EDIT_STAGE_PALETTE)), (R{"なし", "コモンパレット", "ステージパレット"}));
  EXPECT_EQ(Rows(ItemSourceTable(EDIT_COMMON_PALETTE)), (R{"なし", "コモンパレット"}));
  EXPECT_EQ(Rows(ItemSourceTable(EDIT_TEMPLATE)), (R{"なし", "コモンパレット"}));
}

TEST(PlaceableVocab, ChoiceCounts) {
  struct Case {
    const cString* table;
    int count;
  } cases[] = {
      {BlockGraphicSrcText, 5}, {GraphicSrcText, 5},  {SwitchText, 2},       {CharaBlockSwitchText, 2},
      {StateSwitchText, 2},     {MarkDisplayText, 3}, {BlockTypeText, 3},    {ExemptSideText, 9},
      {BlockActionText, 6},     {CharaControlText, 2}, {PlayerNumberText, 1}, {FlightText, 4},
      {InvincibleText, 3},      {GiantText, 10},      {GiantFactorText, 9},  {ViewText, 5},
      {BodyHitRangeText, 4},    {ActiveRangeText, 4}, {ActiveRuleText, 3},   {PickUpKindText, 3},
      {ItemFlowOpText, 3},      {ItemFlowDeleteText, 27}, {InheritSrcOptionText, 2},
  };
  for (const Case& k : cases) EXPECT_EQ(ChoiceCount(k.table), k.count) << k.table[0].GetStr();
}
