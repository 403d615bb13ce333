// The item command list's insert: the new command goes again when its chooser or dialog
// gives 0, and stays with its kind when the dialog's OK reaches it.
#include <string>
#include <vector>

#include "editor/behaviour/itemcmdlist.h"
#include "editor/behaviour/itemcmdresid.h"
#include "editor/behaviour/cmdsummaryrows.h"
#include "tests/editor_behaviour_win/cmdc_fixture.h"
#include "tests/editor_behaviour_win/itemlisthostresid.h"

using namespace cmdc_test;
using windriver::Click;

namespace {

// A minimal dialog around one record list. The list's setup holds the address of work, so a host
// has to stay where it was built and must not be copied or moved.
class cItemListHost : public cDlgBase<cItemListHost> {
 public:
  explicit cItemListHost(cCheckedVector<cEdCommand> commands)
      : cDlgBase(IDD_ITEMLISTHOST, nullptr, 0, nullptr), work(std::move(commands)) {
    list.m_Setup.Set(IDC_ITEMLISTHOST_LIST, nullptr, &work, nullptr, 1, ItemCommandRowText, 0, 0, 999, 0, 1, 1);
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    AddCtrl(&list);
    m_bInitialised = 1;
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    AcceptCommand(wParam, lParam);
    DLG_CLASS::OnCommand(wParam, lParam);
    // The list box reports a new selection as a notification in the high word; passing it on lets
    // the record list follow the row that the tests select.
    if (LOWORD(wParam) == IDC_ITEMLISTHOST_LIST && HIWORD(wParam) == LBN_SELCHANGE) list.m_Ctrl.OnSelChange();
    if (LOWORD(wParam) == IDC_OK) Close(1);
  }

  // Declared ahead of list, so it is built first and destroyed last, while list's setup points at
  // it.
  cCheckedVector<cEdCommand> work;
  cCtrlGroup<cRecordListCtrl<cEdCommand>> list;
  // InsertItemCommand gets the address of this pointer. The test reads it to find the chooser's
  // window and expects it to be null again once the insert returns.
  cItemCmdSelectDlg* chooser = nullptr;
};

class ItemCmdListTest : public CmdDialogTest {
 protected:
  ItemCmdListTest() : m_saved(GetEditState().lpItemDataWnd) {
    // Stands for the open item data window: the openers only ask whether there is one.
    GetEditState().lpItemDataWnd = reinterpret_cast<cItemDataWnd*>(&m_cStandIn);
  }
  ~ItemCmdListTest() override { GetEditState().lpItemDataWnd = m_saved; }

 private:
  cItemDataWnd* m_saved;
  char m_cStandIn = 0;
};

// The value 40 marks the command that was there first, so it can be told from an inserted one of
// the same kind.
cEdCommand WaitCommand() {
  cEdCommand cmd;
  cmd.m_cNumbering = CMD_NUMBERING_ITEM;
  cmd.m_cKind = 3;  // "ゲームウエイト"
  cmd.m_vParams.resize(1);
  cmd.m_vParams[0] = 40;
  return cmd;
}

TEST_F(ItemCmdListTest, AnInsertedCommandStaysOnlyWhenItsDialogSaysOk) {
  struct Case {
    const char* lpWhat;
    int nRow;            // row "挿入" runs on; 1 is the end row
    bool bPickKind;      // press "ゲームウエイト" (else the chooser's close box)
    WORD wPress;         // in the kind's dialog
    int nResult;
    int nCount;          // commands after
    bool bNoEditor = false;
  };
  // Each case starts with one command, so a count of 1 means that the inserted one was removed
  // again and 2 that it stayed.
  const std::vector<Case> cases = {
      {"chooser closed", 1, false, 0, 0, 1},
      {"dialog cancelled", 0, true, IDC_CANCEL, 0, 1},
      {"dialog OK at the end", 1, true, IDC_OK, 1, 2},
      {"dialog OK before the first", 0, true, IDC_OK, 1, 2},
      {"no item editor open", 0, true, IDC_OK, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    cCheckedVector<cEdCommand> start;
    start.push_back(WaitCommand());
    cItemListHost host(start);
    cItemDataWnd* const editor = GetEditState().lpItemDataWnd;
    if (c.bNoEditor) GetEditState().lpItemDataWnd = nullptr;
    int result = -1;
    std::vector<std::string> rows;
    bool kindShown = false;
    // Both watchers are set up before the insert because InsertItemCommand does not return until
    // its windows are done. This one finds nothing until the chooser exists, has a window and is
    // visible.
    windriver::cWhenOpen chooserOpen(
        [&host]() -> HWND {
          return host.chooser && host.chooser->GetHwnd() && IsWindowVisible(host.chooser->GetHwnd())
                     ? host.chooser->GetHwnd()
                     : nullptr;
        },
        [&](HWND h) {
          if (c.bPickKind)
            Click(h, static_cast<WORD>(CmdButtonId(3)));
          else
            SendMessageA(h, WM_CLOSE, 0, 0);
        });
    // #32770 is the window class of standard dialogs, so the caption is what singles out this
    // kind's dialog.
    windriver::cWhenOpen kindOpen([] { return FindWindowA("#32770", "ゲームウエイト"); },
                                  [&](HWND h) {
                                    kindShown = true;
                                    Click(h, c.wPress);
                                  });
    windriver::RunModal(&host, [&](HWND h) {
      windriver::SelectRows(h, IDC_ITEMLISTHOST_LIST, {c.nRow}, c.nRow);
      // Runs while the host is open, so the rows read next show the list as the insert left it.
      result = InsertItemCommand(&host.list.m_Ctrl, &host, &host.chooser, &EditorWindows());
      rows = windriver::Rows(h, IDC_ITEMLISTHOST_LIST);
      Click(h, IDC_OK);
    });
    // Without this, a null pointer set for one case would carry over into any case after it.
    GetEditState().lpItemDataWnd = editor;
    EXPECT_EQ(result, c.nResult);
    EXPECT_EQ(kindShown, c.bPickKind && !c.bNoEditor);
    ASSERT_EQ(host.work.Size(), c.nCount);
    EXPECT_EQ(rows.size(), static_cast<size_t>(c.nCount + 1)) << "one end row";
    EXPECT_EQ(host.chooser, nullptr);
    if (c.nCount == 2) {
      // The new command takes the selected row. Inserting at 0 pushes the old one to 1, and
      // inserting at 1 leaves it at 0, so the old one is at 1 - nRow.
      const cEdCommand& added = host.work[c.nRow];
      EXPECT_EQ(added.m_cNumbering, CMD_NUMBERING_ITEM);
      EXPECT_EQ(added.m_cKind, 3);
      EXPECT_EQ(host.work[1 - c.nRow].m_vParams[0], 40) << "the old command is untouched";
    }
  }
}

cEdCommand GetItemCommand(int nIndex) {
  cEdCommand cmd;
  cmd.m_cNumbering = CMD_NUMBERING_ITEM;
  // An item command stores its kind relative to ITEM_CMD_OFFSET, so the general command number has
  // to be reduced by it.
  cmd.m_cKind = CMD_GET_ITEM - ITEM_CMD_OFFSET;
  cmd.m_vParams.resize(2);
  cmd.m_vParams[0] = PALETTE_STAGE;
  cmd.m_vParams[1] = nIndex;
  return cmd;
}

// Copies rows 0 and 1, then pastes on the end row, 3, which gives five commands. The source rows
// keep 7 and 8 while both pasted copies end up with 1, so the paste corrects only what it adds.
TEST_F(ItemCmdListTest, EveryPastedCommandLosesReferencesThePaletteLacks) {
  // The stage palette has three items; entries 7 and 8 come from a longer one.
  cCheckedVector<cEdCommand> start;
  start.push_back(GetItemCommand(7));
  start.push_back(GetItemCommand(8));
  start.push_back(GetItemCommand(2));
  cItemListHost host(start);
  int result = -1;
  windriver::RunModal(&host, [&](HWND h) {
    windriver::SelectRows(h, IDC_ITEMLISTHOST_LIST, {0, 1}, 1);
    // A failure here leaves only the lambda; result then stays -1 and the check after the run
    // fails as well.
    ASSERT_TRUE(host.list.m_Ctrl.Copy());
    windriver::SelectRows(h, IDC_ITEMLISTHOST_LIST, {3}, 3);
    result = PasteItemCommands(&host.list.m_Ctrl);
    Click(h, IDC_OK);
  });
  EXPECT_EQ(result, 1);
  std::vector<int> indices;
  for (const cEdCommand& c : host.work) indices.push_back(c.m_vParams[1]);
  // Only the two pasted at the end are clamped, both of them.
  EXPECT_EQ(indices, (std::vector<int>{7, 8, 2, 1, 1}));
}

}  // namespace
