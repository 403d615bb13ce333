// The chooser's kind table against the command-kind table, its button ids, and the
// sizing of a command's parameters to its kind.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/core/cmdkinds.h"
#include "model/behaviour_command.h"

namespace {

TEST(CmdChooserTable, EveryKindMatchesTheCommandKindTableAndHasItsOwnButtonAndTemplate) {
  // The sets collect what earlier kinds used; insert().second turns false on a repeat, which
  // catches two kinds sharing a button or a template.
  std::set<int> buttons, templates;
  for (int k = 1; k <= CMD_CHOOSER_KINDS; ++k) {
    const CMDCHOOSERROW& r = CmdChooserRows[k];
    EXPECT_EQ(r.nParams, CharaCommandKind[k].nParams) << k;
    EXPECT_NE(r.wTemplate, 0) << k;
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(std::string(r.lpClass).rfind("cCmd", 0), 0u) << k;
    EXPECT_TRUE(buttons.insert(CmdButtonId(k)).second) << k;
    EXPECT_TRUE(templates.insert(r.wTemplate).second) << k;
  }
  EXPECT_EQ(CmdChooserRows[0].wTemplate, 0);
  // Entry 0 and the entries after the last kind have no dialog template, marked by 0.
  for (int k = CMD_CHOOSER_KINDS + 1; k < CMD_CHOOSER_ENTRIES; ++k) EXPECT_EQ(CmdChooserRows[k].wTemplate, 0) << k;
}

TEST(CmdChooserTable, ButtonIdsSkip1299AndMapBack) {
  struct Case {
    int entry, button;
  };
  // Up to entry 32 the id is 1266 + entry; from 33 on it is 1267 + entry, because 1299 is left
  // out. Entries outside 1 to 45 give 0.
  const std::vector<Case> cases = {{1, 1267}, {8, 1274}, {32, 1298}, {33, 1300}, {36, 1303},
                                   {37, 1304}, {45, 1312}, {0, 0},     {46, 0},     {-1, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(CmdButtonId(c.entry), c.button) << c.entry;
    // The way back is checked for real buttons only, since 0 is shared by several entries and
    // cannot name one.
    if (c.button) {
      EXPECT_EQ(CmdEntryOfButton(c.button), c.entry) << c.entry;
    }
  }
  // The gap and the ids just outside both ends belong to no entry and give -1, not 0.
  EXPECT_EQ(CmdEntryOfButton(1299), -1);
  EXPECT_EQ(CmdEntryOfButton(1266), -1);
  EXPECT_EQ(CmdEntryOfButton(1313), -1);
}

TEST(CmdParamSizing, PadsWithZerosCutsOrLeavesAnUnknownKind) {
  // result is the parameter count of the kind, or -1 when the kind is unknown and the list must
  // stay untouched.
  struct Case {
    int numbering, kind;
    std::vector<int32_t> before, after;
    int result;
  };
  const std::vector<Case> cases = {
      {CMD_NUMBERING_CHARA, CMD_JUMP, {3, 4}, {3, 4, 0, 0, 0}, 5},        // an older file: padded
      {CMD_NUMBERING_CHARA, CMD_TURN, {2, 9, 9, 9}, {2}, 1},              // longer: cut
      {CMD_NUMBERING_CHARA, CMD_MOVE_STRAIGHT, {1}, {}, 0},
      {CMD_NUMBERING_CHARA, CMD_STATUS_OP, {}, std::vector<int32_t>(18, 0), 18},
      {CMD_NUMBERING_ITEM, 1, {}, {0, 0}, 2},                             // the item flow change
      {CMD_NUMBERING_ITEM, 3, {5, 6}, {5}, 1},                            // item kind 3 is "ゲームウエイト"
      {CMD_NUMBERING_CHARA, 37, {1, 2}, {1, 2}, -1},                      // outside the table
      {2, 1, {1}, {1, 0}, 2},                                             // any other numbering is the item one
  };
  // The same kind number has another meaning under each numbering, so both fields are set before
  // sizing.
  for (const Case& c : cases) {
    cEdCommand cmd;
    cmd.m_cNumbering = static_cast<int8_t>(c.numbering);
    cmd.m_cKind = static_cast<int8_t>(c.kind);
    cmd.m_vParams.assign(c.before.begin(), c.before.end());
    EXPECT_EQ(SizeCommandParams(&cmd), c.result) << c.numbering << "/" << c.kind;
    EXPECT_EQ(std::vector<int32_t>(cmd.m_vParams.begin(), cmd.m_vParams.end()), c.after) << c.numbering << "/" << c.kind;
  }
}

}  // namespace
