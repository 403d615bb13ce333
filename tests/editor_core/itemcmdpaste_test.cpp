// Pasted item commands: each one, not only the first, loses references to palette
// entries the stage does not have; commands outside the pasted range stay as they were.
#include <gtest/gtest.h>

#include <vector>

#include "editor/core/itemcmdpaste.h"

namespace {

// "アイテムの取得" in item numbering taking entry nIndex of the palette.
cEdCommand GetItemCommand(int nPalette, int nIndex) {
  cEdCommand cmd;
  cmd.m_cNumbering = CMD_NUMBERING_ITEM;
  cmd.m_cKind = CMD_GET_ITEM - ITEM_CMD_OFFSET;
  cmd.m_vParams.resize(2);
  cmd.m_vParams[0] = nPalette;
  cmd.m_vParams[1] = nIndex;
  return cmd;
}

std::vector<int> Indices(const cCheckedVector<cEdCommand>& v) {
  std::vector<int> out;
  for (const cEdCommand& c : v) out.push_back(c.m_vParams[1]);
  return out;
}

TEST(ItemCmdPaste, EveryPastedCommandIsClampedAndNoOther) {
  PALETTECOUNTS counts = {};
  counts.nItem[PALETTE_COMMON] = 5;
  counts.nItem[PALETTE_STAGE] = 3;
  struct Case {
    int nAt, nCount;
    std::vector<int> expected;
  };
  // Rows: stage 7, common 9, stage 2, stage 8, common 4.
  const std::vector<Case> cases = {
      {1, 3, {7, 1, 2, 1, 4}},  // the three pasted rows; 7 before them stays
      {0, 5, {1, 1, 2, 1, 4}},
      {3, 9, {7, 9, 2, 1, 4}},  // a count past the end is cut
      {0, 0, {7, 9, 2, 8, 4}},
      {-1, 2, {7, 9, 2, 8, 4}},
  };
  for (const Case& c : cases) {
    cCheckedVector<cEdCommand> v;
    v.push_back(GetItemCommand(PALETTE_STAGE, 7));
    v.push_back(GetItemCommand(PALETTE_COMMON, 9));
    v.push_back(GetItemCommand(PALETTE_STAGE, 2));
    v.push_back(GetItemCommand(PALETTE_STAGE, 8));
    v.push_back(GetItemCommand(PALETTE_COMMON, 4));
    AdjustPastedCommands(&v, c.nAt, c.nCount, counts);
    EXPECT_EQ(Indices(v), c.expected) << c.nAt << "+" << c.nCount;
  }
}

}  // namespace
