// The item command chooser, its openers and the flow-change dialog through their real
// procedures: what an item command is offered, how an existing one skips the chooser,
// what reaches the command, and what happens with no item editor open.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/behaviour/cmdsummaryrows.h"
#include "editor/behaviour/cmdwarpresid.h"
#include "editor/behaviour/itemcmd.h"
#include "editor/behaviour/itemcmdresid.h"
#include "tests/editor_behaviour_win/chooserrun.h"
#include "tests/editor_behaviour_win/cmdc_fixture.h"

using namespace cmdc_test;
using windriver::ChooseItem;
using windriver::Click;

namespace {

// Stands for an open item data window: the openers only ask whether there is one.
class cScopedItemEditor {
 public:
  // The previous pointer is saved before the new one is written, so scopes can nest: each one puts
  // back what it found, provided they end in reverse order of creation.
  explicit cScopedItemEditor(bool bOpen) : m_lpSaved(GetEditState().lpItemDataWnd) {
    GetEditState().lpItemDataWnd = bOpen ? reinterpret_cast<cItemDataWnd*>(&m_cStandIn) : nullptr;
  }
  ~cScopedItemEditor() { GetEditState().lpItemDataWnd = m_lpSaved; }

 private:
  cItemDataWnd* m_lpSaved;
  // Only the address of this byte matters, as a non-null value. The pointer cast from it must not
  // be dereferenced, since no cItemDataWnd lies behind it.
  char m_cStandIn = 0;
};

using ItemRun = choosertest::ChooserRun;

// Runs the item chooser as the effect page's list does; onChooser works the visible
// chooser, onKind the dialog of nKind once it runs. Left-open windows get their close box.
ItemRun RunItemChooser(cEdCommand* lpCmd, int bNew, int nKind, const std::function<void(HWND)>& onChooser,
                       const std::function<void(HWND)>& onKind) {
  // The edit data only points at lpCmd, so whatever the chooser or a kind's dialog writes is
  // visible in the caller's command once the modal run returns. bNew chooses between offering the
  // chooser and going straight to the dialog of an existing command's kind.
  CMDEDITDATA edit;
  edit.lpCommand = lpCmd;
  edit.bNew = bNew;
  cItemCmdSelectDlg dlg(IDD_ITEMCMDSELECT, nullptr, 1, edit, &EditorWindows(), nullptr, 0);
  return choosertest::RunChooserModal(dlg, nKind, onChooser, onKind);
}

std::string Caption(HWND h) {
  // GetWindowTextA cuts the text to the buffer and terminates it; the empty initialiser makes a
  // failed call give an empty string.
  char caption[64] = "";
  GetWindowTextA(h, caption, sizeof caption);
  return caption;
}

class ItemCmdTest : public CmdDialogTest {
 protected:
  // Gives each test an open editor by default. A test that needs none declares its own scope on
  // top, which ends before this one restores the original pointer.
  cScopedItemEditor m_editor{true};
};

// The callback gathers its findings while the chooser is on screen, then closes it without
// pressing a button; most checks run afterwards on the collected lists.
TEST_F(ItemCmdTest, ANewCommandIsOfferedTheTwentyOneItemKindsInTwoColumns) {
  cEdCommand cmd;
  std::vector<std::string> captions;
  std::vector<int> hiddenWrong, shownWrong;
  std::vector<LONG> lefts;
  const ItemRun run = RunItemChooser(&cmd, 1, 1,
                                     [&](HWND h) {
                                       EXPECT_EQ(Caption(h), "コマンド");
                                       // All 45 buttons must exist, but only 1 to 21 may show. 22
                                       // to 45 are the rest of the second column and the whole
                                       // third one.
                                       for (int k = 1; k <= 45; ++k) {
                                         HWND b = GetDlgItem(h, CmdButtonId(k));
                                         // ASSERT in a lambda leaves only the lambda, so a missing
                                         // button skips the WM_CLOSE below and leaves closing the
                                         // window to the runner.
                                         ASSERT_NE(b, nullptr) << k;
                                         // IsWindowVisible also needs visible parents, so this
                                         // test means something only while the chooser itself is
                                         // shown.
                                         const bool shown = IsWindowVisible(b) != 0;
                                         if (k <= 21) {
                                           if (!shown) hiddenWrong.push_back(k);
                                           captions.push_back(windriver::Text(h, static_cast<WORD>(CmdButtonId(k))));
                                           RECT r;
                                           GetWindowRect(b, &r);
                                           lefts.push_back(r.left);
                                         } else if (shown) {
                                           shownWrong.push_back(k);
                                         }
                                       }
                                       SendMessageA(h, WM_CLOSE, 0, 0);
                                     },
                                     nullptr);
  EXPECT_TRUE(run.bChooserShown);
  EXPECT_FALSE(run.bKindOpened);
  EXPECT_EQ(run.nResult, 0) << "the close box leaves the new command to be removed";
  EXPECT_TRUE(hiddenWrong.empty());
  EXPECT_TRUE(shownWrong.empty()) << "the third column stays empty";
  // Guards the indexing below: captions and lefts are filled together, so both then hold 21
  // entries.
  ASSERT_EQ(captions.size(), 21u);
  // Kinds count from 1 and the collected list from 0, so captions[0] belongs to kind 1 and
  // captions[20] to kind 21.
  for (int k = 1; k <= 21; ++k) EXPECT_EQ(captions[k - 1], ItemCommandKind[k].lpName) << k;
  EXPECT_EQ(captions[0], "フローの変更");
  EXPECT_EQ(captions[20], "コードの実行");
  // With 15 buttons to a column, kinds 1 to 15 sit at indices 0 to 14 and share one left edge.
  // Kinds 16 to 21, at indices 15 to 20, share another further right.
  for (int k = 1; k < 15; ++k) EXPECT_EQ(lefts[k], lefts[0]) << k;
  for (int k = 16; k < 21; ++k) EXPECT_EQ(lefts[k], lefts[15]) << k;
  EXPECT_GT(lefts[15], lefts[0]);
  EXPECT_EQ(cmd.m_cKind, 0);
}

TEST_F(ItemCmdTest, AButtonWritesItemNumberingAndTheKindAndTheChooserReturnsTheDialogsResult) {
  struct Case {
    int nKind;
    const char* lpCaption;
    WORD wPress;
    int nResult;
  };
  // Kind 1 runs with both OK and cancel, so the result is shown to follow the button pressed and
  // not the kind.
  const std::vector<Case> cases = {{1, "フローの変更", IDC_OK, 1},    {1, "フローの変更", IDC_CANCEL, 0},
                                   {2, "ステージクリア", IDC_OK, 1},  {4, "メッセージ", IDC_CANCEL, 0},
                                   {7, "ステータスの操作", IDC_OK, 1}, {21, "コードの実行", IDC_OK, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nKind);
    // A fresh command per case keeps the numbering, kind and parameters of one case from
    // satisfying the checks of the next.
    cEdCommand cmd;
    std::string shown;
    const ItemRun run = RunItemChooser(
        &cmd, 1, c.nKind, [&](HWND h) { Click(h, static_cast<WORD>(CmdButtonId(c.nKind))); },
        [&](HWND h) {
          shown = Caption(h);
          Click(h, c.wPress);
        });
    EXPECT_TRUE(run.bKindOpened);
    EXPECT_EQ(shown, c.lpCaption);
    EXPECT_EQ(run.nResult, c.nResult);
    // Written before the dialog opened, so a cancel keeps them as well.
    EXPECT_EQ(cmd.m_cNumbering, CMD_NUMBERING_ITEM);
    EXPECT_EQ(cmd.m_cKind, c.nKind);
    // The parameter list is sized from the kind's table entry, and this holds after a cancel too.
    EXPECT_EQ(cmd.m_vParams.Size(), ItemCommandKind[c.nKind].nParams);
  }
}

// With bNew 0 and a kind that has a dialog, no chooser callback is needed. The dialog's result
// still comes back through the chooser's own result: 1 for OK, 0 for cancel.
TEST_F(ItemCmdTest, AnExistingWarpOpensTheWarpDialogDirectly) {
  for (WORD press : {IDC_OK, IDC_CANCEL}) {
    cEdCommand cmd;
    cmd.m_cNumbering = CMD_NUMBERING_ITEM;
    cmd.m_cKind = 5;
    std::string shown;
    const ItemRun run = RunItemChooser(&cmd, 0, 5, nullptr, [&](HWND h) {
      shown = Caption(h);
      Click(h, press);
    });
    EXPECT_FALSE(run.bChooserShown);
    EXPECT_TRUE(run.bKindOpened);
    EXPECT_EQ(shown, "ワープ");
    EXPECT_EQ(run.nResult, press == IDC_OK ? 1 : 0);
    EXPECT_EQ(cmd.m_cNumbering, CMD_NUMBERING_ITEM);
    EXPECT_EQ(cmd.m_cKind, 5);
    cString row;
    ItemCommandRowText(&row, 0, cmd);
    // Searches for the kind's name instead of comparing the whole row, so other text in the row
    // does not matter.
    EXPECT_NE(std::string(row.GetStr()).find("ワープ"), std::string::npos) << row.GetStr();
  }
}

TEST_F(ItemCmdTest, AnExistingCommandWithoutDialogShowsTheChooser) {
  // The table's kinds run from 1 to 21, so 0 lies just below it, 22 just above and 30 well past
  // the end. With no callbacks, the runner closes the chooser and the result is 0.
  for (int kind : {0, 22, 30}) {
    cEdCommand cmd;
    cmd.m_cNumbering = CMD_NUMBERING_ITEM;
    cmd.m_cKind = static_cast<int8_t>(kind);
    const ItemRun run = RunItemChooser(&cmd, 0, kind, nullptr, nullptr);
    EXPECT_TRUE(run.bChooserShown) << kind;
    EXPECT_FALSE(run.bKindOpened) << kind;
    EXPECT_EQ(run.nResult, 0) << kind;
  }
}

TEST_F(ItemCmdTest, WithNoItemEditorOpenNothingOpensAndTheResultIsZero) {
  // Overrides the fixture's open editor. The button is still pressed below, so the 0 comes from
  // the opener and not from a closed chooser.
  cScopedItemEditor none(false);
  for (int kind : {1, 5, 21}) {
    cEdCommand cmd;
    bool opened = false;
    const ItemRun run = RunItemChooser(
        &cmd, 1, kind, [&](HWND h) { Click(h, static_cast<WORD>(CmdButtonId(kind))); },
        [&](HWND) { opened = true; });
    EXPECT_FALSE(opened) << kind;
    EXPECT_EQ(run.nResult, 0) << kind << ": a half-made command would stay in the list";
  }
  // Kinds outside the table have no opener either way.
  cScopedItemEditor open(true);
  CMDEDITDATA edit;
  cEdCommand cmd;
  edit.lpCommand = &cmd;
  DLG_CLASS* slot = nullptr;
  // These kinds have no visible button to press, so the opener is called directly. The editor
  // counts as open here, which leaves the kind as the only reason for the 0.
  for (int kind : {0, 22, -1})
    EXPECT_EQ(OpenItemCmdKind(kind, &slot, 225, &EditorWindows(), nullptr, edit, nullptr), 0) << kind;
}

TEST_F(ItemCmdTest, TheFlowChangeOperationDecidesWhatCanBeSet) {
  cEdCommand cmd;
  struct Step {
    int nOperation;
    bool bId;
    bool bFlows;
  };
  std::vector<std::string> ids, operations;
  const ItemRun run = RunItemChooser(
      &cmd, 1, 1, [&](HWND h) { Click(h, static_cast<WORD>(CmdButtonId(1))); },
      [&](HWND h) {
        EXPECT_EQ(Caption(h), "フローの変更");
        operations = cmdtest::ComboRows(h, IDC_ITEMFLOW_OPERATION);
        ids = cmdtest::ComboRows(h, IDC_ITEMFLOW_ID);
        // A new command starts at "追加".
        EXPECT_EQ(ComboText(h, IDC_ITEMFLOW_OPERATION), "追加");
        EXPECT_FALSE(Enabled(h, IDC_ITEMFLOW_ID));
        EXPECT_TRUE(Enabled(h, IDC_ITEMFLOW_FLOWS));
        // Operation 0 allows only the flows, 1 both fields and 2 only the id. The last step
        // returns to 2 from 0, so the id must be enabled again after having been disabled, and the
        // dialog is left ready for the id choice below.
        for (const Step& s : std::vector<Step>{{2, true, false}, {1, true, true}, {0, false, true}, {2, true, false}}) {
          ChooseItem(h, IDC_ITEMFLOW_OPERATION, s.nOperation);
          EXPECT_EQ(s.bId, Enabled(h, IDC_ITEMFLOW_ID)) << s.nOperation;
          EXPECT_EQ(s.bFlows, Enabled(h, IDC_ITEMFLOW_FLOWS)) << s.nOperation;
        }
        // Row 0 is the delete-all entry and "A" is row 1, so row 3 is "C". The row number itself
        // is stored: the command ends with parameters 2 and 3.
        ChooseItem(h, IDC_ITEMFLOW_ID, 3);
        Click(h, IDC_OK);
      });
  EXPECT_EQ(run.nResult, 1);
  EXPECT_EQ(operations, (std::vector<std::string>{"追加", "変更", "削除"}));
  ASSERT_EQ(ids.size(), 27u);
  EXPECT_EQ(ids[0], "全て削除");
  EXPECT_EQ(ids[1], "A");
  EXPECT_EQ(ids[26], "Z");
  ASSERT_EQ(cmd.m_vParams.Size(), 2);
  EXPECT_EQ(cmd.m_vParams[0], 2);
  EXPECT_EQ(cmd.m_vParams[1], 3);
}

TEST_F(ItemCmdTest, TheFlowChangeDialogsCancelLeavesTheCommand) {
  struct Case {
    WORD wPress;
    int32_t nOperation, nId;
  };
  // Both runs start from operation 1 and id 5 and make the same changes. OK must store 0 and 7,
  // while cancel must leave 1 and 5.
  for (const Case& c : std::vector<Case>{{IDC_OK, 0, 7}, {IDC_CANCEL, 1, 5}}) {
    cEdCommand cmd;
    cmd.m_cNumbering = CMD_NUMBERING_ITEM;
    cmd.m_cKind = 1;
    cmd.m_vParams.resize(2);
    cmd.m_vParams[0] = 1;
    cmd.m_vParams[1] = 5;
    const ItemRun run = RunItemChooser(&cmd, 0, 1, nullptr, [&](HWND h) {
      EXPECT_EQ(ComboText(h, IDC_ITEMFLOW_OPERATION), "変更");
      EXPECT_EQ(ComboText(h, IDC_ITEMFLOW_ID), "E");
      ChooseItem(h, IDC_ITEMFLOW_OPERATION, 0);
      // Operation 0 has just disabled the id field, yet OK still stores the row chosen here: the
      // id is written whichever operation is set.
      ChooseItem(h, IDC_ITEMFLOW_ID, 7);
      Click(h, c.wPress);
    });
    EXPECT_FALSE(run.bChooserShown);
    EXPECT_EQ(run.nResult, c.wPress == IDC_OK ? 1 : 0);
    EXPECT_EQ(cmd.m_vParams[0], c.nOperation);
    EXPECT_EQ(cmd.m_vParams[1], c.nId);
  }
}

// Not part of the suite: run with --gtest_also_run_disabled_tests and KORVANE_SHOT_DIR set
// to a folder, for the documentation's pictures of the item chooser and "フローの変更".
TEST_F(ItemCmdTest, DISABLED_Screenshots) {
  // Stops before a window opens when the folder is not set.
  ASSERT_NE(std::getenv("KORVANE_SHOT_DIR"), nullptr);
  cEdCommand cmd;
  bool chooserSaved = false, flowSaved = false;
  RunItemChooser(
      &cmd, 1, 1,
      [&](HWND h) {
        chooserSaved = windriver::Shoot(h, "item_cmd_select.bmp");
        Click(h, static_cast<WORD>(CmdButtonId(1)));
      },
      [&](HWND h) {
        // Operation 1 enables both the id and the flows, so the picture shows the dialog with both
        // fields active.
        ChooseItem(h, IDC_ITEMFLOW_OPERATION, 1);
        ChooseItem(h, IDC_ITEMFLOW_ID, 2);
        flowSaved = windriver::Shoot(h, "item_flow_change.bmp");
        Click(h, IDC_CANCEL);
      });
  EXPECT_TRUE(chooserSaved);
  EXPECT_TRUE(flowSaved);
}

}  // namespace
