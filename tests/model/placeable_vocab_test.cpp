/*
 * Checks the text tables behind the choice lists of placeable records. One test compares the
 * source tables row by row for the four editing contexts, the other counts the rows of the fixed
 * tables. Both rest on CountChoices, which also sets how far Rows reads, so a wrong count shows up
 * in either.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/placeable_vocab.h"
#include "model/settings_tables.h"

namespace {

// Copies the rows into strings so that two tables can be compared by text and a failure prints the
// rows.
std::vector<std::string> Rows(const cString* table) {
  std::vector<std::string> rows;
  for (int i = 0; i < CountChoices(table); ++i) rows.push_back(table[i].GetStr());
  return rows;
}

}  // namespace

TEST(PlaceableVocab, SourcesOfferedByEditingContext) {
  using R = std::vector<std::string>;
  EXPECT_EQ(Rows(InheritSourceTable(EDIT_STAGE_CELL)), (R{"継承しない", "コモンパレット", "ステージパレット"}));
  EXPECT_EQ(Rows(InheritSourceTable(EDIT_STAGE_PALETTE)), (R{"継承しない", "コモンパレット"}));
  EXPECT_EQ(Rows(InheritSourceTable(EDIT_COMMON_PALETTE)), (R{"継承しない"}));
  EXPECT_EQ(Rows(InheritSourceTable(EDIT_TEMPLATE)), (R{"継承しない"}));
  EXPECT_EQ(Rows(ItemSourceTable(EDIT_STAGE_CELL)), (R{"なし", "コモンパレット", "ステージパレット"}));
  // A stage palette entry may take items from the stage palette, though it may not inherit from
  // it.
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
  // The first row names the table in a failure message, as the pointer alone would not.
  for (const Case& k : cases) EXPECT_EQ(CountChoices(k.table), k.count) << k.table[0].GetStr();
}
