// The flow page's lists over a stand-in page: their limits and command ids, and
// the editor-wide clipboards, across two pages as across two windows.
#include "editor/behaviour/flowlists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/win/dialogbase.h"
#include "common/win/resid.h"
#include "editor/controls/refusal.h"
#include "model/placeable_item.h"
#include "model/placeable_palette.h"
#include "tests/editor_behaviour_win/flow_fixture.h"
#include "tests/editor_behaviour_win/flowlisthostresid.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

namespace {

// Drives the four record lists through real windows. A host dialog binds the flow list to a source
// vector, a working vector and an edit buffer, and the other three lists to the condition,
// key-condition and command vectors inside that buffer. A new current flow therefore changes what
// the inner lists show, and they have to be refilled after it. The tests select rows, set the
// focus and send command ids to one or two hosts, then compare the displayed rows with the
// vectors. Copy, cut and paste go through clipboards both hosts share, and the list has to hold
// the focus when its command runs.
void FlowHostCondRow(cString* lpRow, int, const cEdCond& cond) { lpRow->Format("c%d", cond.m_cKind); }

// The four lists as the page binds them: the inner three over the edited flow.
class cFlowListHost : public cDlgBase<cFlowListHost> {
 public:
  // The setups keep addresses of this object's own members, so the host must stay where it was
  // built while its lists are in use.
  explicit cFlowListHost(cCheckedVector<cEdFlow>* lpSrc) : cDlgBase(IDD_FLOWLISTHOST, nullptr, 0, nullptr) {
    flows.m_Setup = FlowListSetup(lpSrc, &work, &buf);
    conds.m_Setup = FlowCondListSetup(&buf.m_vConds, FlowHostCondRow);
    keys.m_Setup = KeyCondListSetup(&buf.m_vKeyConds);
    cmds.m_Setup = FlowCommandListSetup(&buf.m_vCommands);
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    // The base call comes first, then each list is added, then given its command ids; filling
    // comes last, when all four are bound.
    DLG_CLASS::OnInitDialog(wParam, lParam);
    AddCtrl(&flows);
    AddCtrl(&conds);
    AddCtrl(&keys);
    AddCtrl(&cmds);
    ApplyCommandSet(&flows.m_Ctrl, FlowListSettings);
    ApplyExplicitIds(&conds.m_Ctrl, FlowCondListIds);
    ApplyExplicitIds(&keys.m_Ctrl, KeyCondListIds);
    ApplyExplicitIds(&cmds.m_Ctrl, FlowCommandListIds);
    DataToControls();
  }
  // As the page does: a selection change reaches its list; a new current flow
  // refills the inner lists.
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The insert ids are matched by LOWORD alone, so accelerator and menu commands both reach the
    // page's dialogs whatever their notification code.
    DLG_CLASS::OnCommand(wParam, lParam);
    if (IsPageInsertId(KeyCondListIds, LOWORD(wParam))) InsertKeyCondInDialog(&keys.m_Ctrl, nullptr);
    if (IsPageInsertId(FlowCommandListIds, LOWORD(wParam))) InsertCommandInChooser(&cmds.m_Ctrl, nullptr);
    // LBN_SELCHANGE is 1, the same code an accelerator sends, so an accelerator command passes
    // this test too; the switch on the list ids below is what leaves it without effect.
    if (HIWORD(wParam) != LBN_SELCHANGE) return;
    switch (LOWORD(wParam)) {
      case IDC_FLOW_LIST:
        // The flow list goes first: the inner lists read the edit buffer, and refilled earlier
        // they would still show the previous flow.
        flows.m_Ctrl.OnSelChange();
        conds.m_Ctrl.DataToCtrl();
        keys.m_Ctrl.DataToCtrl();
        cmds.m_Ctrl.DataToCtrl();
        break;
      case IDC_FLOW_CONDITION_LIST: conds.m_Ctrl.OnSelChange(); break;
      case IDC_KEYCOND_LIST: keys.m_Ctrl.OnSelChange(); break;
      case IDC_COMMAND_LIST: cmds.m_Ctrl.OnSelChange(); break;
    }
  }
  // Declared ahead of the lists that point into them, the two data members are built before the
  // lists and destroyed after them.
  cCheckedVector<cEdFlow> work;
  cEdFlow buf;
  cCtrlGroup<cRecordListCtrl<cEdFlow>> flows;
  cCtrlGroup<cRecordListCtrl<cEdCond>> conds;
  cCtrlGroup<cRecordListCtrl<cEdKeyCond>> keys;
  cCtrlGroup<cRecordListCtrl<cEdCommand>> cmds;
};

// Keeps a host window open for a scope. The source vector is passed by pointer, so tests declare
// it before this object and it outlives the window.
struct OpenFlowHost {
  explicit OpenFlowHost(cCheckedVector<cEdFlow>* lpSrc) : host(lpSrc) {
    host.Create(0, 0);
    h = host.GetHwnd();
  }
  ~OpenFlowHost() { host.Close(0); }
  std::vector<std::string> Rows(WORD wId) const { return windriver::Rows(h, wId); }
  cFlowListHost host;
  HWND h = nullptr;
};

using flow_test::FlowOfItemCmds;
using flow_test::ItemCmd;
using FlowListTest = flow_test::FlowFixture;

}  // namespace

TEST_F(FlowListTest, RowsLimitsAndCommandIdsOfTheFourLists) {
  cCheckedVector<cEdFlow> src;
  src.push_back(FlowOfItemCmds(2, 1));
  OpenFlowHost p(&src);
  // A flow's row reads position, number of commands, group and ID, with "-" for none: two commands
  // and neither group nor ID give "1 ×2 - -".
  EXPECT_EQ(p.Rows(IDC_FLOW_LIST), (std::vector<std::string>{"1 ×2 - -", flow_test::kEndRow}));
  // Two commands and the dashed end row.
  EXPECT_EQ(p.Rows(IDC_COMMAND_LIST).size(), 3u);
  EXPECT_EQ(p.Rows(IDC_KEYCOND_LIST), (std::vector<std::string>{flow_test::kEndRow}));

  // The last flow stays.
  EXPECT_EQ(p.host.flows.m_Ctrl.Delete(-1, 0), 0);
  EXPECT_EQ(p.host.work.Size(), 1);
  EXPECT_EQ(flow_test::Beeps(), 1);

  // Neither inner list inserts by itself: Ctrl+I and "新規挿入" are the page's.
  struct IdCase {
    const LISTEXPLICITIDS* ids;
    cListCtrlBase* list;
    // The accelerator and menu ids by which the page, not the list, starts an insert.
    WORD pageInsert, menuInsert;
  } cases[] = {{&FlowCondListIds, &p.host.conds.m_Ctrl, 40034, 40106},
               {&KeyCondListIds, &p.host.keys.m_Ctrl, 40036, 40111},
               {&FlowCommandListIds, &p.host.cmds.m_Ctrl, 40101, 40119},
               {&ItemCommandListIds, nullptr, 40033, 40042}};
  for (const IdCase& c : cases) {
    // The list's own insert slots are 0, which is why id 0 is checked below: an empty slot must
    // not count as a page insert.
    EXPECT_EQ(c.ids->wAccel[LIST_INSERT], 0);
    EXPECT_EQ(c.ids->wMenuIds[LIST_INSERT], 0);
    EXPECT_TRUE(IsPageInsertId(*c.ids, c.pageInsert));
    EXPECT_TRUE(IsPageInsertId(*c.ids, c.menuInsert));
    EXPECT_FALSE(IsPageInsertId(*c.ids, 0));
    EXPECT_FALSE(IsPageInsertId(*c.ids, c.ids->wAccel[LIST_PASTE]));
    // The item command table has no list in this host, so only its ids are checked.
    if (!c.list) continue;
    // With the focus set, a 0 from the next two calls can't be put down to a missing focus.
    SetFocus(c.list->GetHwnd());
    EXPECT_EQ(c.list->OnAccelCommand(c.pageInsert), 0);
    EXPECT_EQ(c.list->OnMenuCommand(c.menuInsert), 0);
    EXPECT_EQ(c.list->GetLastOp(), LISTOP_NONE);
  }
  EXPECT_EQ(p.host.buf.m_vConds.Size(), 0);
  EXPECT_EQ(p.host.buf.m_vKeyConds.Size(), 0);
  EXPECT_EQ(p.host.buf.m_vCommands.Size(), 2);
}

TEST_F(FlowListTest, AThousandthFlowIsRefused) {
  cCheckedVector<cEdFlow> src;
  // 999 flows is the most a list takes; the insert returns 0, beeps once and leaves the size
  // alone.
  src.resize(999);
  OpenFlowHost p(&src);
  EXPECT_EQ(p.host.flows.m_Ctrl.InsertNew(), 0);
  EXPECT_EQ(p.host.work.Size(), 999);
  EXPECT_EQ(flow_test::Beeps(), 1);
}

TEST_F(FlowListTest, FlowsCopiedInOneWindowArePastedInAnotherWithEveryReferenceClamped) {
  // Copied where the palette was larger: index 7 is outside the three entries
  // here.
  cCheckedVector<cEdFlow> from;
  from.push_back(FlowOfItemCmds(1, 7));
  from.push_back(FlowOfItemCmds(2, 7));
  from.push_back(FlowOfItemCmds(1, 2));
  OpenFlowHost a(&from);
  // Rows 0 and 1 are selected with 1 current, so the third flow stays out of the clipboard.
  windriver::SelectRows(a.h, IDC_FLOW_LIST, {0, 1}, 1);
  SetFocus(a.host.flows.m_Ctrl.GetHwnd());
  ASSERT_EQ(RunSharedClipCommand(&a.host.flows.m_Ctrl, ID_LIST1_COPY), 1);
  ASSERT_EQ(SharedFlowClip().Size(), 2);

  cCheckedVector<cEdFlow> to;
  to.push_back(FlowOfItemCmds(3, 2));
  OpenFlowHost b(&to);
  // Pasting with row 0 current puts the two flows at 0 and 1 and moves the old one to 2, hence the
  // command counts 1, 2, 3 in the rows below.
  windriver::SelectRows(b.h, IDC_FLOW_LIST, {0}, 0);
  SetFocus(b.host.flows.m_Ctrl.GetHwnd());
  ASSERT_EQ(RunSharedClipCommand(&b.host.flows.m_Ctrl, ID_LIST1_MENU_PASTE), 1);
  ASSERT_EQ(b.host.work.Size(), 3);
  EXPECT_EQ(b.Rows(IDC_FLOW_LIST), (std::vector<std::string>{"1 ×1 - -", "2 ×2 - -", "3 ×3 - -", flow_test::kEndRow}));
  for (int f = 0; f < 2; ++f)
    for (const cEdCommand& c : b.host.work.At(f).m_vCommands) EXPECT_EQ(c.m_vParams[1], 1) << "flow " << f;
  // The edit buffer holds the clamped copy too; the flow that was there is
  // untouched.
  EXPECT_EQ(b.host.buf.m_vCommands.At(0).m_vParams[1], 1);
  EXPECT_EQ(b.host.work.At(2).m_vCommands.At(0).m_vParams[1], 2);
  // The copying window keeps its own references.
  EXPECT_EQ(a.host.work.At(1).m_vCommands.At(1).m_vParams[1], 7);
}

TEST_F(FlowListTest, CommandsCutInOneListArePastedInAnotherClamped) {
  cCheckedVector<cEdFlow> src;
  cEdFlow f = FlowOfItemCmds(2, 9);
  f.m_vCommands.push_back(ItemCmd(2));
  src.push_back(f);
  // Both windows start from the same source, but each edits its own buffer: the cut in the first
  // leaves the second with all three commands.
  OpenFlowHost a(&src);
  OpenFlowHost b(&src);
  cRecordListCtrl<cEdCommand>& from = a.host.cmds.m_Ctrl;
  windriver::SelectRows(a.h, IDC_COMMAND_LIST, {0, 1}, 1);
  SetFocus(from.GetHwnd());
  ASSERT_EQ(RunSharedClipCommand(&from, ID_LIST4_MENU_CUT), 1);
  EXPECT_EQ(a.host.buf.m_vCommands.Size(), 1);
  ASSERT_EQ(SharedCommandClip().Size(), 2);
  // An id of another list is not this one's.
  EXPECT_EQ(RunSharedClipCommand(&from, ID_LIST1_PASTE), 0);

  cRecordListCtrl<cEdCommand>& to = b.host.cmds.m_Ctrl;
  // Row 3 is the dashed row after commands 0 to 2, so the paste appends.
  windriver::SelectRows(b.h, IDC_COMMAND_LIST, {3}, 3);
  SetFocus(to.GetHwnd());
  ASSERT_EQ(RunSharedClipCommand(&to, ID_LIST4_PASTE), 1);
  ASSERT_EQ(b.host.buf.m_vCommands.Size(), 5);
  std::vector<int> indexes;
  for (const cEdCommand& c : b.host.buf.m_vCommands) indexes.push_back(c.m_vParams[1]);
  // Only the pasted copies are clamped, 9 to 1; the two 9s already in this window stay as they
  // were.
  EXPECT_EQ(indexes, (std::vector<int>{9, 9, 2, 1, 1}));
  // Without the focus a list runs nothing.
  SetFocus(b.host.flows.m_Ctrl.GetHwnd());
  EXPECT_EQ(RunSharedClipCommand(&to, ID_LIST4_PASTE), 0);
  EXPECT_EQ(b.host.buf.m_vCommands.Size(), 5);
}

TEST_F(FlowListTest, ConditionsAndKeyConditionsCrossWindowsUnchanged) {
  cEdFlow f;
  cEdCond cond;
  cond.m_cKind = 3;
  f.m_vConds.push_back(cond);
  cEdKeyCond key;
  key.m_sPressMin = 4;
  key.m_sPressMax = 6;
  f.m_vKeyConds.push_back(key);
  cCheckedVector<cEdFlow> src;
  src.push_back(f);
  OpenFlowHost a(&src);
  cCheckedVector<cEdFlow> empty;
  // One default flow, whose inner lists hold nothing but the end row; row 0 selected below is that
  // row, and the paste goes in ahead of it.
  empty.resize(1);
  OpenFlowHost b(&empty);

  SetFocus(a.host.conds.m_Ctrl.GetHwnd());
  windriver::SelectRows(a.h, IDC_FLOW_CONDITION_LIST, {0}, 0);
  ASSERT_EQ(RunSharedClipCommand(&a.host.conds.m_Ctrl, ID_LIST2_COPY), 1);
  SetFocus(a.host.keys.m_Ctrl.GetHwnd());
  windriver::SelectRows(a.h, IDC_KEYCOND_LIST, {0}, 0);
  ASSERT_EQ(RunSharedClipCommand(&a.host.keys.m_Ctrl, ID_LIST3_MENU_COPY), 1);

  SetFocus(b.host.conds.m_Ctrl.GetHwnd());
  windriver::SelectRows(b.h, IDC_FLOW_CONDITION_LIST, {0}, 0);
  // The fixture empties only the flow and command clipboards, so what is pasted here rests on the
  // copies made just above.
  ASSERT_EQ(RunSharedClipCommand(&b.host.conds.m_Ctrl, ID_LIST2_MENU_PASTE), 1);
  SetFocus(b.host.keys.m_Ctrl.GetHwnd());
  windriver::SelectRows(b.h, IDC_KEYCOND_LIST, {0}, 0);
  ASSERT_EQ(RunSharedClipCommand(&b.host.keys.m_Ctrl, ID_LIST3_PASTE), 1);
  EXPECT_EQ(b.Rows(IDC_FLOW_CONDITION_LIST), (std::vector<std::string>{"c3", flow_test::kEndRow}));
  EXPECT_EQ(b.Rows(IDC_KEYCOND_LIST), (std::vector<std::string>{"4～6 ", flow_test::kEndRow}));
  ASSERT_EQ(b.host.buf.m_vKeyConds.Size(), 1);
  EXPECT_EQ(b.host.buf.m_vKeyConds.At(0).m_sPressMax, 6);
}

// Ctrl+I and "新規挿入" in the key-condition and command lists open the element's dialog on
// a new row; closed without OK, no row stays.
TEST_F(FlowListTest, InsertOpensTheDialogAndACancelLeavesNoRow) {
  struct Case {
    WORD wList, wInsertId;
    const char* lpCaption;
    bool bOk;
    // Counts the end row: one element gives 2, and a second one kept by OK gives 3 with row 1
    // current.
    size_t nRowsAfter;
    int nCurAfter;
  } cases[] = {
      {IDC_KEYCOND_LIST, ID_LIST3_INSERT, "キー条件", false, 2, 0},
      {IDC_KEYCOND_LIST, ID_LIST3_MENU_INSERT, "キー条件", true, 3, 1},
      {IDC_COMMAND_LIST, ID_LIST4_INSERT, "コマンド", false, 2, 0},
      {IDC_COMMAND_LIST, ID_LIST4_MENU_INSERT, "コマンド", false, 2, 0},
  };
  for (const Case& c : cases) {
    cEdFlow f = FlowOfItemCmds(1, 1);
    // One key condition beside the one command, so either list starts with two rows.
    f.m_vKeyConds.resize(1);
    cCheckedVector<cEdFlow> src;
    src.push_back(f);
    OpenFlowHost p(&src);
    windriver::SelectRows(p.h, c.wList, {0}, 0);
    std::string caption;
    // Set up before the command is sent, because the dialog has come and gone by the time the
    // checks after the command run. The window is found by its exact title.
    windriver::cWhenOpen when([&]() -> HWND { return FindWindowA(nullptr, c.lpCaption); },
                              [&](HWND h) {
                                // Stays empty if no dialog opens, which the caption check then
                                // reports.
                                caption = c.lpCaption;
                                if (c.bOk)
                                  windriver::Click(h, IDC_OK);
                                else
                                  PostMessageA(h, WM_CLOSE, 0, 0);
                              });
    // The code 1 marks an accelerator; the menu ids are sent with it too, as the host looks only
    // at the id.
    windriver::Command(p.h, c.wInsertId, 1);
    EXPECT_EQ(caption, c.lpCaption) << c.wInsertId;
    EXPECT_EQ(p.Rows(c.wList).size(), c.nRowsAfter) << c.wInsertId;
    const int cur = c.wList == IDC_KEYCOND_LIST ? p.host.keys.m_Ctrl.GetCur() : p.host.cmds.m_Ctrl.GetCur();
    EXPECT_EQ(cur, c.nCurAfter) << c.wInsertId;
  }
}
