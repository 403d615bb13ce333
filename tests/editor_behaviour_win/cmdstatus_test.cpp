// The status, state and item-acquisition command dialogs through the chooser and their
// real procedures: what a new command starts with, the lists and operand ranges that
// follow the targets, and what OK stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/behaviour/cmdstatusresid.h"
#include "editor/behaviour/flowpage.h"
#include "editor/core/editstate.h"
#include "tests/editor_behaviour_win/cmdrun.h"
#include "tests/editor_behaviour_win/cmdstatus_fixture.h"

using cmdtest::Checked;
using cmdtest::Enabled;
using cmdtest::RunKind;
using cmdtest::RunNew;
using windriver::ChooseItem;
using windriver::Click;
using cmdtest::ComboRows;
using windriver::Text;

namespace {

using cmdtest::Enter;
using cmdtest::Params;

TEST(CmdStatusDlg, ANewCommandAssignsAConstantToCharacterVariableOne) {
  cmdtest::cCmdVarNames names;
  cEdCommand cmd;
  std::vector<std::string> shown;
  // Each flag starts as the opposite of what is expected, so a check cannot pass on a value that
  // was never read.
  bool bar = false, varEnabled = false, renameEnabled = true;
  const cmdtest::ChooserRun run = RunNew(&cmd, CMD_STATUS_OP, [&](HWND h) {
    for (WORD id : {IDC_CST_LEFTKIND, IDC_CST_LEFTTARGET, IDC_CST_LEFTSTATUS, IDC_CST_LEFTVAR, IDC_CST_OPERATION,
                    IDC_CST_SOURCE, IDC_CST_CONSTANT})
      shown.push_back(Text(h, id));
    bar = Checked(h, IDC_CST_BAR);
    varEnabled = Enabled(h, IDC_CST_LEFTVAR);
    renameEnabled = Enabled(h, IDC_CST_LEFTRENAME);
    Click(h, IDC_OK);
  });
  ASSERT_TRUE(run.bKindOpened);
  EXPECT_EQ(run.nResult, 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"ステータス", "自分", "キャラ変数", "1 キャラ変数-1", "＝", "定数", "0"}));
  EXPECT_TRUE(bar);
  EXPECT_TRUE(varEnabled);
  EXPECT_FALSE(renameEnabled) << "character variables have no names to change";
  // The slots the other tests here rely on are 0 for the kind of the left side, 1 and 2 for its
  // variable's scope and number, 3 and 4 for target and status, 6 for the source, 7 for the
  // constant, and 10 and 11 for the right variable's scope and number.
  EXPECT_EQ(Params(cmd), (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(cmd.m_bParallel, 1);
  EXPECT_EQ(cmd.m_sTime, 0);
}

// One status of one target, with a constant typed beyond its range, the value that must be stored
// instead, and which of the four dependent controls are enabled.
struct StatusCase {
  const char* lpName;
  int nTarget, nStatus;
  const char* lpTyped;
  int nStored;
  std::vector<std::string> firstLast;  // the status combo's first and last rows
  bool bInvincible, bCalcMode, bPercent, bVariable;
};

TEST(CmdStatusDlg, TheTargetChoosesTheStatusesAndTheStatusTheOperandRange) {
  cmdtest::cCmdVarNames names;
  // Each typed number overshoots one end of the range, so a case fixes that single bound: "500"
  // for the character id comes back as 99, and "-500" for the mark number as -121. Target 2 is the
  // system, which has a status list of its own and no invincibility setting.
  const std::vector<StatusCase> cases = {
      {"character id", 0, 5, "500", 99, {"キャラ変数", "獲得スコア"}, true, false, false, false},
      {"mark number", 1, 7, "-500", -121, {"キャラ変数", "獲得スコア"}, true, false, false, false},
      {"HP", 0, 1, "-5000000", -999999, {"キャラ変数", "獲得スコア"}, true, true, false, false},
      {"sight", 1, 8, "77", 40, {"キャラ変数", "獲得スコア"}, true, false, true, false},
      {"system time", 2, 0, "5000000", 999999, {"時間", "残り人数"}, false, false, true, false},
      {"system scroll speed", 2, 1, "-2000000", -999999, {"時間", "残り人数"}, false, true, false, false},
      {"character variable", 0, 0, "1234567", 999999, {"キャラ変数", "獲得スコア"}, true, false, true, true},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.lpName);
    cEdCommand cmd;
    std::vector<std::string> rows;
    bool invincible = false, calc = false, percent = false, variable = false;
    const cmdtest::ChooserRun run = RunNew(&cmd, CMD_STATUS_OP, [&](HWND h) {
      // The order is needed: the target fills the status list, the status then sets the range, and
      // the constant is typed last so that it meets the final range.
      ChooseItem(h, IDC_CST_LEFTTARGET, c.nTarget);
      ChooseItem(h, IDC_CST_LEFTSTATUS, c.nStatus);
      Enter(h, IDC_CST_CONSTANT, c.lpTyped);
      rows = ComboRows(h, IDC_CST_LEFTSTATUS);
      invincible = Enabled(h, IDC_CST_INVINCIBLE);
      calc = Enabled(h, IDC_CST_CALCMODE);
      percent = Enabled(h, IDC_CST_PERCENT);
      variable = Enabled(h, IDC_CST_LEFTVAR);
      Click(h, IDC_OK);
    });
    ASSERT_EQ(run.nResult, 1);
    // front() and back() need at least one row.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ((std::vector<std::string>{rows.front(), rows.back()}), c.firstLast);
    EXPECT_EQ(cmd.m_vParams.At(3), c.nTarget);
    EXPECT_EQ(cmd.m_vParams.At(4), c.nStatus);
    EXPECT_EQ(cmd.m_vParams.At(7), c.nStored);
    EXPECT_EQ(invincible, c.bInvincible);
    EXPECT_EQ(calc, c.bCalcMode);
    EXPECT_EQ(percent, c.bPercent);
    EXPECT_EQ(variable, c.bVariable);
  }
}

TEST(CmdStatusDlg, ANarrowerStatusReclampsTheOperandShown) {
  cmdtest::cCmdVarNames names;
  cEdCommand cmd;
  std::string before, after;
  RunNew(&cmd, CMD_STATUS_OP, [&](HWND h) {
    // The value 150 is allowed for this status and stays as typed. Changing to a status that ends
    // at 8 must then correct the number already in the edit, without any new typing.
    ChooseItem(h, IDC_CST_LEFTSTATUS, 3);  // "最大HP"
    Enter(h, IDC_CST_CONSTANT, "150");
    before = Text(h, IDC_CST_CONSTANT);
    ChooseItem(h, IDC_CST_LEFTSTATUS, 6);  // "Z座標": -8..8
    after = Text(h, IDC_CST_CONSTANT);
    Click(h, IDC_CANCEL);
  });
  EXPECT_EQ(before, "150");
  EXPECT_EQ(after, "8");
  // Slot 7 still holds the constant a new command starts with, not the 150 or the 8 that were on
  // screen.
  EXPECT_EQ(cmd.m_vParams.At(7), 0) << "Cancel stores nothing";
}

TEST(CmdStatusDlg, VariableSidesListTheirScopesNamesAndOnlyThenRename) {
  cmdtest::cCmdVarNames names;
  cEdCommand cmd;
  // The slots are filled by index below, so the list needs its full length of 18 first.
  cmd.m_vParams.assign(18, 0);
  cmd.m_vParams.At(0) = 1;   // a variable on the left
  cmd.m_vParams.At(1) = 1;   // of the stage
  cmd.m_vParams.At(2) = 7;
  cmd.m_vParams.At(6) = 3;   // a variable on the right
  cmd.m_vParams.At(10) = 0;  // common
  cmd.m_vParams.At(11) = 254;
  std::vector<std::string> left, right;
  std::string leftShown, rightShown;
  // The rename flags start false and the others true, each the opposite of the expected answer.
  bool leftRename = false, rightRename = false, targetEnabled = true, constantEnabled = true, bar = true;
  RunKind(&cmd, CMD_STATUS_OP, [&](HWND h) {
    left = ComboRows(h, IDC_CST_LEFTVAR);
    right = ComboRows(h, IDC_CST_RIGHTVAR);
    leftShown = Text(h, IDC_CST_LEFTVAR);
    rightShown = Text(h, IDC_CST_RIGHTVAR);
    leftRename = Enabled(h, IDC_CST_LEFTRENAME);
    rightRename = Enabled(h, IDC_CST_RIGHTRENAME);
    targetEnabled = Enabled(h, IDC_CST_LEFTTARGET);
    constantEnabled = Enabled(h, IDC_CST_CONSTANT);
    bar = Enabled(h, IDC_CST_BAR);
    Click(h, IDC_OK);
  });
  // Element 0 of a name list is not offered. The stage list has 255 elements and shows 254 rows,
  // and the common list has 256 and shows 255.
  ASSERT_EQ(left.size(), 254u) << "a stage offers variables 1 to 254";
  EXPECT_EQ(left.front(), "001 s1");
  EXPECT_EQ(leftShown, "007 s7");
  ASSERT_EQ(right.size(), 255u);
  EXPECT_EQ(rightShown, "254 c254");
  EXPECT_TRUE(leftRename);
  EXPECT_TRUE(rightRename);
  // A variable on the left turns off the status target and the bar box, and a variable on the
  // right turns off the constant.
  EXPECT_FALSE(targetEnabled);
  EXPECT_FALSE(constantEnabled);
  EXPECT_FALSE(bar);
  // OK without a change must write back the numbers the command came with.
  EXPECT_EQ(cmd.m_vParams.At(2), 7);
  EXPECT_EQ(cmd.m_vParams.At(11), 254);
}

// Opens commands whose numbers lie outside the lists, such as variable 999, target 7 or palette 5,
// and presses OK so that the storing code runs on them too. What the values become is not checked,
// but the dialog must close normally and keep the number of parameters.
TEST(CmdStatusDlgs, DamagedCommandsOpenAndCloseWithoutABox) {
  cmdtest::cCmdVarNames names;
  cmdtest::cCmdItemPalettes palettes;
  const struct {
    int nKind;
    std::vector<int> params;
  } cases[] = {
      {CMD_STATUS_OP, {0, 0, 999, 7, 200, 50, 9, 0, 0, 0, 5, 0, 2, 99, 0, 9, 1, 0}},
      {CMD_STATUS_OP, {1, 3, 0, 0, 0, 0, 3, 0, 0, 0, 1, 999, 0, 0, 0, 0, 1, 0}},
      {CMD_STATUS_OP2, {2, 99, -5}},
      {CMD_STATUS_OP2, {0, 5, 200}},
      {CMD_GET_ITEM, {5, 999}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nKind);
    cmdtest::cBoxes boxes;
    cEdCommand cmd;
    cmd.m_vParams.assign(c.params.begin(), c.params.end());
    const cmdtest::ChooserRun run = RunKind(&cmd, c.nKind, [&](HWND h) { Click(h, IDC_OK); });
    EXPECT_TRUE(run.bKindOpened);
    EXPECT_EQ(run.nResult, 1);
    // The streamed text is evaluated on failure only, so front() is not called on an empty list.
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front();
    EXPECT_EQ(cmd.m_vParams.Size(), static_cast<int>(c.params.size()));
  }
}

// nValuePos is the row picked in the value list and nStored the number that must end up in the
// third parameter.
struct StateCase {
  int nTarget, nState, nValuePos;
  int nStored;
  size_t nValueRows;
};

TEST(CmdStatus2Dlg, TheValueListStartsAtTheStatesLowestValue) {
  // The enlargement has 1 as its lowest value, so row 0 stores 1 and row 9 stores 10. The other
  // states here start at 0 and store the row itself. State 0 has a single value.
  const std::vector<StateCase> cases = {
      {0, 5, 0, 1, 10},   // "巨大化" "しない"
      {0, 5, 9, 10, 10},  // "×100"
      {1, 3, 3, 3, 4},    // "飛行"
      {0, 0, 0, 0, 1},    // "消滅"
      {2, 1, 1, 1, 2},    // "縦スクロール" "オートスクロール"
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nTarget << "/" << c.nState << "/" << c.nValuePos);
    cEdCommand cmd;
    size_t valueRows = 0, stateRows = 0;
    const cmdtest::ChooserRun run = RunNew(&cmd, CMD_STATUS_OP2, [&](HWND h) {
      // Target, state and value are chosen in this order because the lists depend on each other:
      // the target decides the states and the state decides the values.
      ChooseItem(h, IDC_CST2_TARGET, c.nTarget);
      ChooseItem(h, IDC_CST2_STATE, c.nState);
      ChooseItem(h, IDC_CST2_VALUE, c.nValuePos);
      valueRows = ComboRows(h, IDC_CST2_VALUE).size();
      stateRows = ComboRows(h, IDC_CST2_STATE).size();
      Click(h, IDC_OK);
    });
    ASSERT_EQ(run.nResult, 1);
    EXPECT_EQ(Params(cmd), (std::vector<int>{c.nTarget, c.nState, c.nStored}));
    EXPECT_EQ(valueRows, c.nValueRows);
    // The third target offers two states and the other two targets offer seven.
    EXPECT_EQ(stateRows, c.nTarget == 2 ? 2u : 7u);
  }
}

TEST(CmdStatus2Dlg, AnEnlargementOpensOnItsStoredSize) {
  cEdCommand cmd;
  // The stored number is the size and not the factor shown: 4 appears as "×16", just as 10 appears
  // as "×100". It is the fourth row, since the list starts at 1.
  cmd.m_vParams.assign({0, 5, 4});
  std::string shown;
  RunKind(&cmd, CMD_STATUS_OP2, [&](HWND h) {
    shown = Text(h, IDC_CST2_VALUE);
    Click(h, IDC_OK);
  });
  EXPECT_EQ(shown, "×16");
  EXPECT_EQ(Params(cmd), (std::vector<int>{0, 5, 4}));
}

// An address that stands for an open character editor: only its presence is looked at.
int g_nEditorStandIn = 0;

// Which data editor is open, as the note of "アイテムの取得" asks.
enum { NO_EDITOR, CHARA_EDITOR, ITEM_EDITOR, ITEM_EDITOR_NESTED_FLOWS };

class cEditTargetScope {
 public:
  // The old target is saved in the initializer, before the body overwrites it.
  cEditTargetScope(int nTarget, int nEditor) : m_nTarget(GetEditState().nEditTarget) {
    EditState& st = GetEditState();
    st.nEditTarget = nTarget;
    st.lpCharaDataWnd = nEditor == CHARA_EDITOR ? reinterpret_cast<cCharaDataWnd*>(&g_nEditorStandIn) : nullptr;
    // The comparison covers both item editor values, so it relies on their standing last in the
    // enum.
    st.lpItemDataWnd = nEditor >= ITEM_EDITOR ? reinterpret_cast<cItemDataWnd*>(&g_nEditorStandIn) : nullptr;
    // The flows of an item's "フローの変更" command, open in the flow data page.
    if (nEditor == ITEM_EDITOR_NESTED_FLOWS) FlowEditRequest().lpFlows = &m_nested;
  }
  // The old target is put back, while the window pointers become null whatever they were before.
  // The flow request is reset because it may point at m_nested, which is destroyed with this
  // object.
  ~cEditTargetScope() {
    GetEditState().nEditTarget = m_nTarget;
    GetEditState().lpCharaDataWnd = nullptr;
    GetEditState().lpItemDataWnd = nullptr;
    FlowEditRequest() = FLOWEDITDATA();
  }

 private:
  int m_nTarget;
  // Left empty, because its address alone marks nested flows as open.
  cCheckedVector<cEdFlow> m_nested;
};

TEST(CmdGetItemDlg, PaletteSourcesItemsAndTheNoteFollowTheEditor) {
  cmdtest::cCmdItemPalettes palettes;
  const std::vector<std::string> common = {"001 item1", "002 item2", "003 item3"};
  // The note is expected with the character editor and with an item's nested flows, but not with
  // the item's own commands or with no editor open. Editing the common palette removes the stage
  // palette from the sources. As in the other lists element 0 is left out, so the stage palette of
  // two items gives one row.
  const struct {
    int nEditTarget;
    int nEditor;
    bool bNote;
    int nPalette;
    std::vector<std::string> sources, items;
  } cases[] = {
      {EDIT_TARGET_CELL, CHARA_EDITOR, true, 0, {"コモンパレット", "ステージパレット"}, common},
      {EDIT_TARGET_STAGE_PALETTE, NO_EDITOR, false, 1, {"コモンパレット", "ステージパレット"}, {"001 stageitem1"}},
      {EDIT_TARGET_COMMON_PALETTE, CHARA_EDITOR, true, 0, {"コモンパレット"}, common},
      // An item's own command list hands the item at once; its nested flows do not.
      {EDIT_TARGET_CELL, ITEM_EDITOR, false, 0, {"コモンパレット", "ステージパレット"}, common},
      {EDIT_TARGET_CELL, ITEM_EDITOR_NESTED_FLOWS, true, 0, {"コモンパレット", "ステージパレット"}, common},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nEditTarget << "/" << c.nEditor);
    cEditTargetScope scope(c.nEditTarget, c.nEditor);
    cEdCommand cmd;
    std::vector<std::string> sources, items;
    // Starts as the opposite of the expected state, so a run that never read the note fails.
    bool note = !c.bNote;
    const cmdtest::ChooserRun run = RunNew(&cmd, CMD_GET_ITEM, [&](HWND h) {
      // The palette is chosen before the rows are read, since it decides which items are listed.
      ChooseItem(h, IDC_CGI_PALETTE, c.nPalette);
      sources = ComboRows(h, IDC_CGI_PALETTE);
      items = ComboRows(h, IDC_CGI_ITEM);
      note = IsWindowVisible(GetDlgItem(h, IDC_CGI_NOTE)) != 0;
      Click(h, IDC_OK);
    });
    ASSERT_EQ(run.nResult, 1);
    EXPECT_EQ(sources, c.sources);
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(note, c.bNote);
    // No item is picked, so the 1 is the first item, which a new command starts with in either
    // palette.
    EXPECT_EQ(Params(cmd), (std::vector<int>{c.nPalette, 1}));
  }
}

}  // namespace
