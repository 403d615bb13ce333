// The block and item data windows through their openers and real procedures: the block's
// action and force fields, the "距離条件" paste, the item's inherit boxes and pages, and
// its command list reaching the item chooser and its dialogs.
#include <commctrl.h>
#include <prsht.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/win/windowlist.h"
#include "editor/behaviour/blockdata.h"
#include "editor/behaviour/charadatawnd.h"
#include "editor/behaviour/charadataresid.h"
#include "editor/behaviour/itemdata.h"
#include "editor/behaviour/itemcmdresid.h"
#include "editor/behaviour/flowpage.h"
#include "editor/behaviour/flowpageresid.h"
#include "editor/app/editormain.h"
#include "editor/behaviour/cmdflow.h"
#include "editor/behaviour/cmdflowresid.h"
#include "editor/behaviour/cmdselect.h"
#include "model/gvalinfo.h"
#include "editor/core/cmdkinds.h"
#include "model/behaviour_condvocab.h"
#include "tests/editor_behaviour_win/cmdc_fixture.h"
#include "tests/support/win/windriver.h"

using namespace cmdc_test;
using windriver::Click;

namespace {

// Drives the block, item and character data windows through their real openers and checks what the
// user sees and what OK or Cancel leaves in the record. The fixture passes the record through the
// shared EditState, opens one property sheet at a time into m_lpHolder, and pumps messages after
// each sheet action. Nested dialogs are handled by watchers that must exist before the click that
// opens them. The clipboards, the database and the palettes are shared by the whole process, so
// tests prepare what they use and put much of it back at the end.
enum { kBlockItemApplyButton = 0x3021 };

// Stands in for the palette window the data windows are opened from.
class cBlockItemOwner : public cDlgBase<cBlockItemOwner> {
 public:
  cBlockItemOwner() : cDlgBase(0, nullptr, 1, nullptr) {}
};

// The number of tenths doubles as a tag: lists built with 11, 22 and 33 show by their first
// parameter which command was moved, copied or removed. The character tests take the same command
// and overwrite its numbering and kind.
cEdCommand BlockItemWait(int nTenths) {
  cEdCommand cmd;
  cmd.m_cNumbering = CMD_NUMBERING_ITEM;
  cmd.m_cKind = 3;  // "ゲームウエイト"
  cmd.m_vParams.resize(1);
  cmd.m_vParams[0] = nTenths;
  return cmd;
}

// Only the kind is set and the rest keeps its defaults, so tests that use these conditions can
// tell them apart by kind alone.
cEdCond BlockItemCond(int nKind) {
  cEdCond cond;
  cond.m_cKind = static_cast<int8_t>(nKind);
  return cond;
}

// A project with both palettes of blocks and items, the stage palette registered, and an
// open window of one kind at a time.
class BlockItemWndTest : public CmdDialogTest {
 protected:
  // The palettes and the appearance clipboard are copied in the initialiser list, before the body
  // renames anything, so the destructor can bring back the state from before the test. The scope
  // is created last, on palettes that already have their test entries.
  BlockItemWndTest()
      : m_stageBlocks(GetCurrentStage().m_vPalBlocks), m_stageItems(GetCurrentStage().m_vPalItems),
        m_condClip(SharedAppearanceCondClip()) {
    cEdStage& stage = GetCurrentStage();
    NamePalette(stage.m_vPalBlocks, 4, "sb");
    NamePalette(stage.m_vPalItems, 4, "si");
    m_lpScope = new cStagePaletteScope(stage);
  }
  // The order matters. A test that stopped at a failed assertion may leave its sheet open, so the
  // sheet is closed while the scope and the palette entries it was opened on still exist. Then the
  // scope ends, and after that the old palettes and clipboard are assigned back.
  ~BlockItemWndTest() override {
    CloseNow();
    delete m_lpScope;
    GetCurrentStage().m_vPalBlocks = m_stageBlocks;
    GetCurrentStage().m_vPalItems = m_stageItems;
    SharedAppearanceCondClip() = m_condClip;
  }

  // The openers take no target and no index as arguments, so both reach the window through the
  // shared EditState and have to be set before the opener runs.
  void Target(int nTarget, int nIndex) {
    EditState& st = GetEditState();
    st.nEditTarget = nTarget;
    st.nPickedIndex = nIndex;
  }
  // The record also travels through EditState. The opener gets the address of m_lpHolder as well
  // as returning the sheet, and Ended() relies on that pointer becoming null when the sheet ends.
  // The cast is right because this opener creates just this type of window. The record must
  // outlive the sheet, since OK writes to it.
  cBlockDataWnd* OpenBlock(int nTarget, cEdBlock* lpRec, int nIndex = 0) {
    Target(nTarget, nIndex);
    GetEditState().lpEditBlock = lpRec;
    m_lpHolder = RunBlockDataWnd(m_owner, &m_list, &m_lpHolder);
    Opened();
    return static_cast<cBlockDataWnd*>(m_lpHolder);
  }
  cItemDataWnd* OpenItem(int nTarget, cEdItem* lpRec, int nIndex = 0) {
    Target(nTarget, nIndex);
    GetEditState().lpEditItem = lpRec;
    m_lpHolder = RunItemDataWnd(m_owner, &m_list, &m_lpHolder);
    Opened();
    return static_cast<cItemDataWnd*>(m_lpHolder);
  }
  // Stores the frame's handle for the later messages. A failed opening is recorded as a test
  // failure but does not stop here, so callers still check the returned pointer before they use
  // it.
  void Opened() {
    EXPECT_NE(m_lpHolder, nullptr);
    m_hSheet = m_lpHolder ? m_lpHolder->GetHwnd() : nullptr;
    Pump();
  }
  // The posted WM_NULL makes sure that the loop has a message for the sheet to handle, even when
  // nothing else is queued. m_hSheet keeps its value after the sheet has ended, hence the IsWindow
  // test before posting.
  void Pump() {
    if (m_hSheet && IsWindow(m_hSheet)) PostMessageA(m_hSheet, WM_NULL, 0, 0);
    windriver::PumpThrough(m_list);
  }
  // Presses a sheet button by its PSBTN_ number. The second round of pumping handles what the
  // first one may have queued, so that the sheet has ended and the record is written before the
  // caller looks at either.
  void Press(int nButton) {
    SendMessageA(m_hSheet, PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
    Pump();
    Pump();
  }
  // Asks the sheet for its current page after the switch, because a property sheet creates a page
  // when it is first shown and a handle taken earlier could be null. Tests compare the result with
  // the page object's own handle to prove that the switch took place.
  HWND Tab(int nPage) {
    SendMessageA(m_hSheet, PSM_SETCURSEL, static_cast<WPARAM>(nPage), 0);
    Pump();
    return reinterpret_cast<HWND>(SendMessageA(m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  }
  // The way out for a sheet that got neither OK nor Cancel. A null holder means that the sheet has
  // already ended and there is nothing left to delete; otherwise the window is destroyed before
  // its object is.
  void CloseNow() {
    if (m_lpHolder) {
      m_lpHolder->DestroyWindow();
      delete m_lpHolder;
      m_lpHolder = nullptr;
    }
  }
  bool Ended() const { return m_lpHolder == nullptr; }
  // A property sheet enables its Apply button when a page reports a change, so this tells whether
  // the sheet has heard of one. Opening a window must leave it at 0.
  int ApplyEnabled() { return IsWindowEnabled(GetDlgItem(m_hSheet, kBlockItemApplyButton)) != 0; }

  testing_support::ReportCapture m_report;
  cBlockItemOwner m_owner;
  cWindowList m_list;
  // Non-null while a sheet is open. The openers receive its address, and it is null again once the
  // sheet has ended, which is what Ended() reads.
  cPropertySheet* m_lpHolder = nullptr;
  HWND m_hSheet = nullptr;
  cCheckedVector<cEdBlock> m_stageBlocks;
  cCheckedVector<cEdItem> m_stageItems;
  cCheckedVector<cEdCond> m_condClip;
  // Held by pointer because the destructor has to end the scope at a set moment: after the sheet
  // is closed and before the palettes are put back.
  cStagePaletteScope* m_lpScope = nullptr;
};

// UDM_GETRANGE32 writes both limits through the pointers in wParam (low) and lParam (high), so
// both variables are needed even though one is returned. If the control does not exist, the result
// stays 0. SpinMax works the same way.
int SpinMin(HWND h, WORD wSpin) {
  int lo = 0, hi = 0;
  SendDlgItemMessageA(h, wSpin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
  return lo;
}
int SpinMax(HWND h, WORD wSpin) {
  int lo = 0, hi = 0;
  SendDlgItemMessageA(h, wSpin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
  return hi;
}

// Opens a block with a stored action and X, optionally picks another action, and checks the X
// field's state, limits and text. OK must then write exactly the action and the X that were on
// show.
TEST_F(BlockItemWndTest, TheActionGivesXItsRangeAndOnlyAChangedActionItsNewValue) {
  struct Case {
    int nStored, nStoredX;  // the block as opened
    int nChoose;            // -1: nothing chosen
    bool bEnabled;
    int nMin, nMax;
    std::string x;
  };
  // With {1, 12, 3}, a block stored with action 1 and X 12 is switched to action 3: the range
  // becomes 0 to 500 and X becomes 200. With {4, 99, 5} both actions share the range 1 to 200 and
  // 99 would fit, yet X becomes 30, so the change itself sets the value. With {1, 12, -1} nothing
  // is chosen and 12 stays. Actions without an X show a disabled 0 with the range 0 to 0.
  const std::vector<Case> cases = {
      {0, 0, 1, true, 1, 20, "7"},         {1, 12, -1, true, 1, 20, "12"},   {1, 12, 3, true, 0, 500, "200"},
      {3, 321, 4, true, 1, 200, "30"},     {4, 99, 5, true, 1, 200, "30"},   {5, 30, 2, false, 0, 0, "0"},
      {1, 7, 0, false, 0, 0, "0"},         {4, 150, -1, true, 1, 200, "150"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nStored << " -> " << c.nChoose);
    cEdBlock block;
    block.m_cAction = static_cast<int8_t>(c.nStored);
    block.m_nActionValue = c.nStoredX;
    cBlockDataWnd* w = OpenBlock(EDIT_TARGET_PROJECT_DEFAULT, &block);
    ASSERT_NE(w, nullptr);
    HWND p = w->Page()->GetHwnd();
    if (c.nChoose >= 0) Choose(p, IDC_BD_ACTION, c.nChoose);
    EXPECT_EQ(Enabled(p, IDC_BD_ACTION_VALUE), c.bEnabled);
    EXPECT_EQ(SpinMin(p, IDC_BD_ACTION_SPIN), c.nMin);
    EXPECT_EQ(SpinMax(p, IDC_BD_ACTION_SPIN), c.nMax);
    EXPECT_EQ(windriver::Text(p, IDC_BD_ACTION_VALUE), c.x);
    Press(PSBTN_OK);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(block.m_cAction, c.nChoose >= 0 ? c.nChoose : c.nStored);
    EXPECT_EQ(std::to_string(block.m_nActionValue), c.x);
  }
}

// The combo box position is the stored force plus one, because \"なし\" takes position 0 and stands
// for -1. A stored 3 shows at position 4 with the text \"3\"; choosing position 8 stores 7, and
// choosing position 0 stores -1.
TEST_F(BlockItemWndTest, ForceNoneIsMinusOneAndTheForcesFollowIt) {
  struct Case {
    int nStored, nShown, nChoose, nAfter;
  };
  const Case cases[] = {{-1, 0, -1, -1}, {-1, 0, 8, 7}, {3, 4, 0, -1}, {0, 1, 1, 0}, {7, 8, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nStored << " -> " << c.nChoose);
    cEdBlock block;
    block.m_cExemptSide = static_cast<int8_t>(c.nStored);
    cBlockDataWnd* w = OpenBlock(EDIT_TARGET_PROJECT_DEFAULT, &block);
    ASSERT_NE(w, nullptr);
    HWND p = w->Page()->GetHwnd();
    EXPECT_EQ(ComboPos(p, IDC_BD_FORCE), c.nShown);
    EXPECT_EQ(ComboText(p, IDC_BD_FORCE), c.nShown == 0 ? "なし" : std::to_string(c.nShown - 1));
    if (c.nChoose >= 0) Choose(p, IDC_BD_FORCE, c.nChoose);
    Press(PSBTN_OK);
    EXPECT_EQ(block.m_cExemptSide, c.nAfter);
  }
}

// The clipboard holds two conditions, and a distance condition among them refuses the whole paste:
// the stage-variable condition beside it is not inserted either. Both windows are tried with both
// paste commands.
TEST_F(BlockItemWndTest, ADistanceConditionIsNotPastedAndTheSheetHearsOfNoChange) {
  const char kRefusal[] = "「距離条件」の貼り付けはできません！";
  struct Case {
    const char* lpWhere;
    bool bItem;
    WORD wPaste;
    int nKind;  // in the clipboard besides a stage-variable condition
    bool bPasted;
  };
  const Case cases[] = {{"block Ctrl+V", false, ID_LIST1_PASTE, COND_DISTANCE, false},
                        {"block menu", false, ID_LIST1_MENU_PASTE, COND_DISTANCE, false},
                        {"item Ctrl+V", true, ID_LIST1_PASTE, COND_DISTANCE, false},
                        {"item menu", true, ID_LIST1_MENU_PASTE, COND_DISTANCE, false},
                        {"block, no distance", false, ID_LIST1_PASTE, COND_STATUS, true},
                        {"item, no distance", true, ID_LIST1_MENU_PASTE, COND_COMMON_VAR, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpWhere);
    const size_t boxesBefore = m_report.Boxes().size();
    SharedAppearanceCondClip().clear();
    SharedAppearanceCondClip().push_back(BlockItemCond(COND_STAGE_VAR));
    SharedAppearanceCondClip().push_back(BlockItemCond(c.nKind));
    cEdBlock block;
    block.m_vCond.push_back(BlockItemCond(COND_COMMON_VAR));
    cEdItem item;
    item.m_vCond.push_back(BlockItemCond(COND_COMMON_VAR));
    HWND p = nullptr;
    if (c.bItem)
      p = OpenItem(EDIT_TARGET_PROJECT_DEFAULT, &item)->BasicPage()->GetHwnd();
    else
      p = OpenBlock(EDIT_TARGET_PROJECT_DEFAULT, &block)->Page()->GetHwnd();
    ASSERT_NE(p, nullptr);
    // This has to hold before the paste, or an enabled Apply button afterwards would prove nothing
    // about the paste.
    ASSERT_FALSE(ApplyEnabled()) << "opening is no change";
    const std::vector<std::string> before = windriver::Rows(p, IDC_BI_CONDS);
    ASSERT_EQ(before.size(), 2u) << "the condition and the end row";
    SetFocus(GetDlgItem(p, IDC_BI_CONDS));
    // The high word 1 is what Windows sends for a command that comes from an accelerator. The
    // focus is put on the list first, as it would be when the keys are typed there.
    SendMessageA(p, WM_COMMAND, MAKEWPARAM(c.wPaste, 1), 0);
    const std::vector<std::string> after = windriver::Rows(p, IDC_BI_CONDS);
    // The recorder keeps the boxes of earlier cases, so the text alone is not enough: a box must
    // have been added since this case began, and the last one must carry the refusal.
    const bool refused = m_report.Boxes().size() > boxesBefore &&
                         m_report.Boxes().back().find(kRefusal) != std::string::npos;
    EXPECT_EQ(refused, !c.bPasted);
    // The list starts with one condition and the end row, which is 2 rows. An accepted paste adds
    // both clipboard conditions and makes 4; a refused one leaves 2. The record has no end row, so
    // OK writes 3 conditions or 1.
    EXPECT_EQ(after.size(), before.size() + (c.bPasted ? 2 : 0));
    EXPECT_EQ(ApplyEnabled() != 0, c.bPasted);
    Press(PSBTN_OK);
    EXPECT_EQ(c.bItem ? item.m_vCond.Size() : block.m_vCond.Size(), c.bPasted ? 3 : 1);
  }
}

// Stage item 1 links to common item 2, which gets three commands, while the stage item has one of
// its own. Checking the inherit box must replace the list at once, from 1 + 1 rows to 3 + 1, and
// disable the list with its buttons. OK then stores the copied commands together with the inherit
// flag.
TEST_F(BlockItemWndTest, InheritingTheCommandsCopiesTheLinkedListAndGreysItOut) {
  cEdCommonPalette& common = GetCommonPalette();
  common.m_vItems[2].m_vCommands.clear();
  for (int t : {11, 22, 33}) common.m_vItems[2].m_vCommands.push_back(BlockItemWait(t));
  cEdItem& entry = GetCurrentStage().m_vPalItems[1];
  entry.m_cInheritSrc = LINK_COMMON;
  entry.m_sInheritIdx = 2;
  entry.m_vCommands.push_back(BlockItemWait(5));
  cItemDataWnd* w = OpenItem(EDIT_TARGET_STAGE_PALETTE, &entry, 1);
  ASSERT_NE(w, nullptr);
  HWND p2 = Tab(1);
  ASSERT_EQ(p2, w->EffectPage()->GetHwnd());
  EXPECT_EQ(windriver::Text(p2, IDC_BI_INHERIT0 + 4), "継承↓");
  ASSERT_TRUE(Enabled(p2, IDC_BI_INHERIT0 + 4)) << "the item has a link";
  EXPECT_EQ(windriver::Rows(p2, IDC_IT_COMMANDS).size(), 2u);  // one command and the end row
  Toggle(p2, IDC_BI_INHERIT0 + 4);
  EXPECT_EQ(windriver::Rows(p2, IDC_IT_COMMANDS).size(), 4u);
  for (WORD id : {IDC_IT_COMMANDS, IDC_IT_CMD_INSERT, IDC_IT_CMD_EDIT, IDC_IT_CMD_DELETE})
    EXPECT_FALSE(Enabled(p2, id)) << id;
  Press(PSBTN_OK);
  const cEdItem& written = GetCurrentStage().m_vPalItems[1];
  ASSERT_EQ(written.m_vCommands.Size(), 3);
  EXPECT_EQ(written.m_vCommands[2].m_vParams[0], 33);
  EXPECT_EQ(written.m_bbInherit[IG_COMMANDS], 1);
}

TEST_F(BlockItemWndTest, ANameTypedOnPageOneIsWrittenByOkOnPageTwoAndDroppedByCancel) {
  // Cancel comes first on purpose. After an OK the entry would already hold the new name, and a
  // Cancel that wrongly wrote it could not be told from one that dropped it.
  for (int button : {PSBTN_CANCEL, PSBTN_OK}) {
    SCOPED_TRACE(button);
    const std::string old = GetCurrentStage().m_vPalItems[2].m_strName.GetStr();
    cItemDataWnd* w = OpenItem(EDIT_TARGET_STAGE_PALETTE, &GetCurrentStage().m_vPalItems[2], 2);
    ASSERT_NE(w, nullptr);
    // The window opens where the last one was closed: the name is typed on page "1".
    HWND p1 = Tab(0);
    ASSERT_EQ(p1, w->BasicPage()->GetHwnd());
    EXPECT_EQ(Label(p1, IDC_BI_NO), "No.2");
    windriver::Paste(p1, IDC_BI_NAME, "新しい名前");
    Tab(1);
    Press(button);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(std::string(GetCurrentStage().m_vPalItems[2].m_strName.GetStr()),
              button == PSBTN_OK ? std::string("新しい名前") : old);
  }
}

// "a" and ten two-byte characters are 21 bytes: the name takes the nine that fit whole,
// so no row that names the item runs on into the byte after it.
TEST_F(BlockItemWndTest, ANameOverTwentyBytesIsWrittenInWholeCharacters) {
  cItemDataWnd* w = OpenItem(EDIT_TARGET_STAGE_PALETTE, &GetCurrentStage().m_vPalItems[2], 2);
  ASSERT_NE(w, nullptr);
  HWND p1 = Tab(0);
  windriver::Paste(p1, IDC_BI_NAME, "aアアアアアアアアアア");
  Press(PSBTN_OK);
  EXPECT_TRUE(Ended());
  // One byte and nine two-byte characters make 19 bytes. A plain cut at 20 would keep the first
  // half of the tenth character.
  EXPECT_EQ(std::string(GetCurrentStage().m_vPalItems[2].m_strName.GetStr()), "aアアアアアアアアア");
}

// Opens the item command chooser with the insert button and counts the buttons that are visible.
// Closing the chooser without a choice must also remove the row that the insertion had added,
// leaving just the end row.
TEST_F(BlockItemWndTest, TheCommandListInsertsThroughTheTwentyOneItemButtons) {
  cEdItem item;
  cItemDataWnd* w = OpenItem(EDIT_TARGET_PROJECT_DEFAULT, &item);
  ASSERT_NE(w, nullptr);
  HWND p2 = Tab(1);
  int shown = -1;
  std::vector<std::string> captions;
  // The first function is asked for the window and answers null until the chooser exists and is
  // visible; the second then acts on it. The watcher must be in place before the click, since
  // Ran() is checked directly after it.
  windriver::cWhenOpen chooser(
      [w]() -> HWND {
        cItemCmdSelectDlg* d = w->EffectPage()->Chooser();
        return d && d->GetHwnd() && IsWindowVisible(d->GetHwnd()) ? d->GetHwnd() : nullptr;
      },
      [&](HWND h) {
        // Setting 0 here separates a handler that ran and found no button from one that did not
        // run, which leaves -1.
        shown = 0;
        for (int k = 1; k < CMD_CHOOSER_ENTRIES; ++k) {
          HWND b = GetDlgItem(h, CmdButtonId(k));
          if (b && IsWindowVisible(b)) {
            ++shown;
            captions.push_back(windriver::Text(h, static_cast<WORD>(CmdButtonId(k))));
          }
        }
        // Posted rather than sent, so the handler returns before the chooser starts to close.
        PostMessageA(h, WM_CLOSE, 0, 0);
      });
  Click(p2, IDC_IT_CMD_INSERT);
  EXPECT_TRUE(chooser.Ran());
  EXPECT_EQ(shown, 21);
  ASSERT_EQ(captions.size(), 21u);
  EXPECT_EQ(captions.front(), "フローの変更");
  EXPECT_EQ(captions[4], "ワープ");
  EXPECT_EQ(captions.back(), "コードの実行");
  EXPECT_EQ(windriver::Rows(p2, IDC_IT_COMMANDS).size(), 1u) << "the closed chooser takes the new row away";
  EXPECT_EQ(w->EffectPage()->Chooser(), nullptr);
}

// Editing an existing command goes straight to that command's own dialog. The chooser object
// exists meanwhile but must stay hidden. Both Cancel and OK keep the command, unlike a cancelled
// insertion, which takes its new row away.
TEST_F(BlockItemWndTest, AnExistingWarpOpensItsDialogDirectlyFromTheList) {
  for (WORD press : {IDC_CANCEL, IDC_OK}) {
    SCOPED_TRACE(press);
    cEdItem item;
    cEdCommand warp;
    warp.m_cNumbering = CMD_NUMBERING_ITEM;
    warp.m_cKind = 5;
    item.m_vCommands.push_back(warp);
    cItemDataWnd* w = OpenItem(EDIT_TARGET_PROJECT_DEFAULT, &item);
    ASSERT_NE(w, nullptr);
    HWND p2 = Tab(1);
    std::string caption;
    bool chooserSeen = false;
    windriver::cWhenOpen warpOpen(
        [w, &chooserSeen]() -> HWND {
          cItemCmdSelectDlg* d = w->EffectPage()->Chooser();
          if (!d) return nullptr;
          // The search for the dialog also serves as a probe: each time it is asked, it notes
          // whether the chooser is visible, before it looks for the warp dialog. One sighting is
          // enough to fail the test.
          if (d->GetHwnd() && IsWindowVisible(d->GetHwnd())) chooserSeen = true;
          // The chooser's slots are numbered by command kind, so slot 5 is the dialog for the warp
          // command created above with kind 5.
          DLG_CLASS* k = d->Slot(5);
          return k && k->GetHwnd() && IsWindowVisible(k->GetHwnd()) ? k->GetHwnd() : nullptr;
        },
        [&](HWND h) {
          char text[64] = "";
          GetWindowTextA(h, text, sizeof text);
          caption = text;
          Click(h, press);
        });
    windriver::SelectRows(p2, IDC_IT_COMMANDS, {0}, 0);
    Click(p2, IDC_IT_CMD_EDIT);
    EXPECT_TRUE(warpOpen.Ran());
    EXPECT_FALSE(chooserSeen);
    EXPECT_EQ(caption, "ワープ");
    const std::vector<std::string> rows = windriver::Rows(p2, IDC_IT_COMMANDS);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find("ワープ"), std::string::npos) << rows[0];
    Press(PSBTN_OK);
    ASSERT_EQ(item.m_vCommands.Size(), 1);
    EXPECT_EQ(item.m_vCommands[0].m_cNumbering, CMD_NUMBERING_ITEM);
    EXPECT_EQ(item.m_vCommands[0].m_cKind, 5);
  }
}

// EditState has one pointer for each kind of data window, and the conditions find their window
// through these. Opening one must set its own pointer and leave the others null, and both OK and
// Cancel must clear it, or a later dialog would reach a destroyed window.
TEST_F(BlockItemWndTest, EachWindowIsTheActiveEditorWhileItLives) {
  cEdBlock block;
  cEdItem item;
  cBlockDataWnd* b = OpenBlock(EDIT_TARGET_PROJECT_DEFAULT, &block);
  EXPECT_EQ(GetEditState().lpBlockDataWnd, b);
  EXPECT_EQ(GetEditState().lpItemDataWnd, nullptr);
  EXPECT_EQ(GetEditState().lpCharaDataWnd, nullptr);
  Press(PSBTN_CANCEL);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(GetEditState().lpBlockDataWnd, nullptr) << "the conditions may not reach a window that went";
  cItemDataWnd* i = OpenItem(EDIT_TARGET_PROJECT_DEFAULT, &item);
  EXPECT_EQ(GetEditState().lpItemDataWnd, i);
  EXPECT_EQ(GetEditState().lpBlockDataWnd, nullptr);
  char caption[64] = "";
  GetWindowTextA(m_hSheet, caption, sizeof caption);
  EXPECT_STREQ(caption, "アイテムデータ");
  Press(PSBTN_OK);
  EXPECT_EQ(GetEditState().lpItemDataWnd, nullptr);
}

// The next and previous buttons go round entries 1 to 3 of the four and pass over entry 0: from 3
// on to 1, and from 1 back to 3. Text typed before a step is held by the window, shown again on
// return, and written for both entries by OK or dropped for both by Cancel.
TEST_F(BlockItemWndTest, StepsWrapAndTheConditionListFollowsTheEntry) {
  for (int button : {PSBTN_CANCEL, PSBTN_OK}) {
    SCOPED_TRACE(button);
    cCheckedVector<cEdBlock>& pal = GetCurrentStage().m_vPalBlocks;
    // Names and conditions are set afresh for each round, so what one button leaves in the palette
    // does not affect the other's result.
    NamePalette(pal, 4, "sb");
    pal[1].m_vCond.clear();
    pal[1].m_vCond.push_back(BlockItemCond(COND_COMMON_VAR));
    pal[1].m_vCond.push_back(BlockItemCond(COND_STATUS));
    pal[3].m_cAction = 4;
    pal[3].m_nActionValue = 150;
    cBlockDataWnd* w = OpenBlock(EDIT_TARGET_STAGE_PALETTE, &pal[3], 3);
    ASSERT_NE(w, nullptr);
    HWND p = w->Page()->GetHwnd();
    EXPECT_EQ(windriver::Rows(p, IDC_BI_CONDS).size(), 1u);
    EXPECT_EQ(windriver::Text(p, IDC_BD_ACTION_VALUE), "150") << "a loaded block keeps its X";
    windriver::Paste(p, IDC_BI_NAME, "三番");
    Click(p, IDC_BI_NEXT);
    EXPECT_EQ(Label(p, IDC_BI_NO), "No.1") << "past the last entry comes entry 1";
    EXPECT_EQ(windriver::Text(p, IDC_BI_NAME), "sb1");
    // Entry 1 has two conditions and the end row. Entry 3 has none, so its list shows the end row
    // alone.
    EXPECT_EQ(windriver::Rows(p, IDC_BI_CONDS).size(), 3u);
    EXPECT_FALSE(Enabled(p, IDC_BD_ACTION_VALUE));
    windriver::Paste(p, IDC_BI_NAME, "一番");
    Click(p, IDC_BI_PREV);
    EXPECT_EQ(Label(p, IDC_BI_NO), "No.3") << "before entry 1 comes the last";
    EXPECT_EQ(windriver::Text(p, IDC_BI_NAME), "三番");
    EXPECT_EQ(windriver::Text(p, IDC_BD_ACTION_VALUE), "150");
    EXPECT_EQ(windriver::Rows(p, IDC_BI_CONDS).size(), 1u);
    Press(button);
    EXPECT_TRUE(Ended());
    const bool ok = button == PSBTN_OK;
    EXPECT_EQ(std::string(pal[3].m_strName.GetStr()), ok ? "三番" : "sb3");
    EXPECT_EQ(std::string(pal[1].m_strName.GetStr()), ok ? "一番" : "sb1");
    // Entry 3's empty list was on show last, so this proves that stepping and OK do not write one
    // entry's conditions over another's.
    EXPECT_EQ(pal[1].m_vCond.Size(), 2);
  }
}

// The graphic number runs from 1 to the number of elements less one, with the upper limit held at
// 1 or more. 300 elements give 1 to 299 and keep a stored 200; 3 elements give 1 to 2 and turn 200
// into 2; with 1 or 0 elements the range is 1 to 1 and a stored 5 becomes 1. OK writes the
// corrected number back.
TEST_F(BlockItemWndTest, CharaBitmapsGiveTheGraphicItsRangeNeverAnEmptyOne) {
  // The database belongs to the whole process, so the table is copied here and assigned back at
  // the end for the tests that follow.
  const cCheckedVector<cEdBmpCharaExc> saved = Database.m_vBmpCharaExc;
  struct Case {
    int nElements, nStored;
    int nMax;
    std::string shown;
  };
  const Case cases[] = {{300, 200, 299, "200"}, {3, 200, 2, "2"}, {1, 5, 1, "1"}, {0, 5, 1, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nElements);
    Database.m_vBmpCharaExc.clear();
    Database.m_vBmpCharaExc.resize(static_cast<size_t>(c.nElements));
    for (bool item : {false, true}) {
      cEdBlock block;
      block.m_cGraphicSrc = GRAPHIC_SRC_EXC;
      block.m_sGraphic = static_cast<int16_t>(c.nStored);
      cEdItem thing;
      thing.m_cGraphicSrc = GRAPHIC_SRC_EXC;
      thing.m_sGraphic = static_cast<int16_t>(c.nStored);
      HWND p = item ? OpenItem(EDIT_TARGET_PROJECT_DEFAULT, &thing)->BasicPage()->GetHwnd()
                    : OpenBlock(EDIT_TARGET_PROJECT_DEFAULT, &block)->Page()->GetHwnd();
      EXPECT_EQ(SpinMin(p, IDC_BI_GRAPHIC_SPIN), 1) << item;
      EXPECT_EQ(SpinMax(p, IDC_BI_GRAPHIC_SPIN), c.nMax) << item;
      EXPECT_EQ(windriver::Text(p, IDC_BI_GRAPHIC), c.shown) << item;
      EXPECT_FALSE(Enabled(p, IDC_BI_GRAPHIC_PICK)) << item;
      EXPECT_EQ(SpinMax(p, IDC_BI_FRAME_SPIN), 239) << item;
      Press(PSBTN_OK);
      EXPECT_EQ(std::to_string(item ? thing.m_sGraphic : block.m_sGraphic), c.shown) << item;
    }
  }
  Database.m_vBmpCharaExc = saved;
}

// The item chooser, the "フローの変更" dialog and its flow page while they run from the
// item window's command list.
cItemCmdSelectDlg* BlockItemChooser(cItemDataWnd* w) { return w->EffectPage()->Chooser(); }
// Watchers ask this repeatedly while the dialogs are still coming up, so a chooser or slot that
// does not exist yet gives null instead of being followed. The cast holds because this slot
// belongs to the flow change dialog.
cItemFlowChangeDlg* BlockItemFlowChange(cItemDataWnd* w) {
  cItemCmdSelectDlg* c = BlockItemChooser(w);
  return c ? static_cast<cItemFlowChangeDlg*>(c->Slot(ITEM_CMD_FLOW_CHANGE)) : nullptr;
}
// A dialog object can exist before its window does, and its window can exist hidden, so all three
// conditions are needed before a watcher may act on it.
HWND BlockItemShown(DLG_CLASS* d) { return d && d->GetHwnd() && IsWindowVisible(d->GetHwnd()) ? d->GetHwnd() : nullptr; }

// A newly inserted flow change command starts with one default flow. The flow page edits that
// flow: its OK brings trigger 3 into the command, while its Cancel leaves trigger 0 and still
// keeps the command, since the dialog above it is closed with OK.
TEST_F(BlockItemWndTest, FlowSettingsGiveTheNewCommandOneFlowAndTheFlowPagesOkReachesIt) {
  for (WORD flowPress : {IDC_CANCEL, IDC_OK}) {
    SCOPED_TRACE(flowPress);
    cEdItem item;
    cItemDataWnd* w = OpenItem(EDIT_TARGET_PROJECT_DEFAULT, &item);
    ASSERT_NE(w, nullptr);
    HWND p2 = Tab(1);
    std::string pageCaption;
    // The three watchers are declared from the innermost dialog outwards, and all of them must
    // exist before the insert button is clicked: the chooser's handler opens the flow change
    // dialog, whose handler in turn opens the flow page.
    windriver::cWhenOpen page(
        [w]() -> HWND {
          cItemFlowChangeDlg* d = BlockItemFlowChange(w);
          return d ? BlockItemShown(d->FlowPage()) : nullptr;
        },
        [&](HWND h) {
          char text[64] = "";
          GetWindowTextA(h, text, sizeof text);
          pageCaption = text;
          Choose(h, IDC_FLOWP_TRIGGER, 3);
          Click(h, flowPress);
        });
    bool changeDisabledMeanwhile = false;
    windriver::cWhenOpen change([w]() -> HWND { return BlockItemShown(BlockItemFlowChange(w)); },
                                [&](HWND h) {
                                  EXPECT_TRUE(Enabled(h, IDC_ITEMFLOW_FLOWS)) << "\"追加\" sets flows";
                                  Click(h, IDC_ITEMFLOW_FLOWS);
                                  // Read after the click has returned. By then the flow page has
                                  // opened and closed, so a dialog that is still disabled here
                                  // would stay unusable.
                                  changeDisabledMeanwhile = !IsWindowEnabled(h);
                                  Click(h, IDC_OK);
                                });
    windriver::cWhenOpen chooser([w]() -> HWND { return BlockItemShown(BlockItemChooser(w)); },
                                 [&](HWND h) { Click(h, static_cast<WORD>(CmdButtonId(ITEM_CMD_FLOW_CHANGE))); });
    Click(p2, IDC_IT_CMD_INSERT);
    EXPECT_TRUE(chooser.Ran());
    EXPECT_TRUE(change.Ran());
    EXPECT_TRUE(page.Ran());
    EXPECT_EQ(pageCaption, "フローデータ");
    EXPECT_FALSE(changeDisabledMeanwhile) << "enabled again once the flow page has gone";
    Press(PSBTN_OK);
    ASSERT_EQ(item.m_vCommands.Size(), 1);
    const cEdCommand& cmd = item.m_vCommands[0];
    EXPECT_EQ(cmd.m_cNumbering, CMD_NUMBERING_ITEM);
    EXPECT_EQ(cmd.m_cKind, ITEM_CMD_FLOW_CHANGE);
    ASSERT_EQ(cmd.m_vFlows.Size(), 1) << "one default flow to start from";
    EXPECT_EQ(cmd.m_vFlows[0].m_cTrigger, flowPress == IDC_OK ? 3 : 0);
    // The request shared by the flow editors must let go of the command's flows once the editing
    // has ended, since the vector it pointed to may no longer exist.
    EXPECT_EQ(FlowEditRequest().lpFlows, nullptr);
  }
}

// From the item window down to a variable's new name: each level's OK keeps what was done
// in it and below, its Cancel drops its own record's changes; a rename stays whatever the
// levels above it do.
TEST_F(BlockItemWndTest, OneChainFromTheItemWindowToARenameInAFlowsMessage) {
  // The names of the common variables belong to the open project and not to the item, which is why
  // a rename outlives a Cancel higher up. They are copied here and put back at the end of the
  // test.
  cVarNameList& common = EditorProject().vCommonVarNames;
  const cVarNameList commonBefore = common;
  common.resize(COMMON_VARIABLES);
  struct Case {
    const char* lpWhere;
    bool bWindow, bChange, bPage, bMessage, bRename;
    int nItemCommands, nFlowCommands;  // -1: no flows to look at
    bool bText, bRenamed;
  };
  // With \"message cancelled\" the item still gets its command with one flow, the flow has no
  // commands, and the new name stays. With \"flow change cancelled\" the item gets no command, so
  // there are no flows to look at (-1), and the name stays as well. Only a Cancel in the rename
  // dialog itself leaves the name empty.
  const Case cases[] = {
      {"all OK", true, true, true, true, true, 1, 1, true, true},
      {"rename cancelled", true, true, true, true, false, 1, 1, true, false},
      {"message cancelled", true, true, true, false, true, 1, 0, false, true},
      {"flow page cancelled", true, true, false, true, true, 1, 0, false, true},
      {"flow change cancelled", true, false, true, true, true, 0, -1, false, true},
      {"item window cancelled", false, true, true, true, true, 0, -1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpWhere);
    // Clears the names a previous case may have set, so an old \"score\" cannot pass for a rename
    // made in this case.
    for (int i = 0; i < common.Size(); ++i) common[i].m_strName = "";
    cEdItem item;
    cItemDataWnd* w = OpenItem(EDIT_TARGET_PROJECT_DEFAULT, &item);
    ASSERT_NE(w, nullptr);
    HWND p2 = Tab(1);
    int reached = 0;
    windriver::cWhenOpen rename([] { return FindWindowA("#32770", "変数名の入力"); }, [&](HWND h) {
      reached |= 32;
      SetDlgItemTextA(h, 1003, "score");
      Click(h, c.bRename ? IDC_OK : IDC_CANCEL);
    });
    windriver::cWhenOpen message([]() -> HWND { return BlockItemShown(cCmdMessageDlg::Instance()); }, [&](HWND h) {
      reached |= 16;
      windriver::Paste(h, IDC_MSG_TEXT, "こんにちは");
      // Position 2 of the list belongs to variable 3, whose name is checked at the end of the
      // case.
      Choose(h, IDC_MSG_COMMONVAR, 2);
      // This click runs the rename dialog to its end before the message dialog's own OK or Cancel
      // is pressed, so the rename is already decided by then.
      Click(h, IDC_MSG_COMMONRENAME);
      Click(h, c.bMessage ? IDC_OK : IDC_CANCEL);
    });
    windriver::cWhenOpen cmdChooser([]() -> HWND { return BlockItemShown(cCmdSelectDlg::Instance()); },
                                    [&](HWND h) {
                                      reached |= 8;
                                      Click(h, static_cast<WORD>(CmdButtonId(CMD_MESSAGE)));
                                    });
    windriver::cWhenOpen page(
        [w]() -> HWND {
          cItemFlowChangeDlg* d = BlockItemFlowChange(w);
          return d ? BlockItemShown(d->FlowPage()) : nullptr;
        },
        [&](HWND h) {
          reached |= 4;
          Click(h, IDC_FLOWP_CMD_INSERT);
          Click(h, c.bPage ? IDC_OK : IDC_CANCEL);
        });
    windriver::cWhenOpen change([w]() -> HWND { return BlockItemShown(BlockItemFlowChange(w)); }, [&](HWND h) {
      reached |= 2;
      Click(h, IDC_ITEMFLOW_FLOWS);
      Click(h, c.bChange ? IDC_OK : IDC_CANCEL);
    });
    windriver::cWhenOpen chooser([w]() -> HWND { return BlockItemShown(BlockItemChooser(w)); }, [&](HWND h) {
      reached |= 1;
      Click(h, static_cast<WORD>(CmdButtonId(ITEM_CMD_FLOW_CHANGE)));
    });
    Click(p2, IDC_IT_CMD_INSERT);
    // Each handler sets its own bit, and 1 + 2 + 4 + 8 + 16 + 32 = 63. Without this check, a level
    // that did not open could look like a level that was cancelled.
    EXPECT_EQ(reached, 63) << "every level opened";
    Press(c.bWindow ? PSBTN_OK : PSBTN_CANCEL);
    EXPECT_TRUE(Ended());
    ASSERT_EQ(item.m_vCommands.Size(), c.nItemCommands);
    if (c.nFlowCommands >= 0) {
      const cEdCommand& change = item.m_vCommands[0];
      EXPECT_EQ(change.m_cKind, ITEM_CMD_FLOW_CHANGE);
      ASSERT_EQ(change.m_vFlows.Size(), 1);
      const cCheckedVector<cEdCommand>& cmds = change.m_vFlows[0].m_vCommands;
      ASSERT_EQ(cmds.Size(), c.nFlowCommands);
      if (c.nFlowCommands) {
        EXPECT_EQ(cmds[0].m_cKind, CMD_MESSAGE);
        EXPECT_EQ(std::string(cmds[0].m_strText.GetStr()), c.bText ? "こんにちは" : "");
      }
    }
    EXPECT_EQ(std::string(common[3].m_strName.GetStr()), c.bRenamed ? "score" : "");
  }
  common = commonBefore;
}

// The entry starts with every group inherited. Taking the link away on page one must uncheck and
// disable the boxes of both pages, make the fields editable again, and store LINK_NONE with each
// flag at 0. Page two is looked at after the choice, so the change has to reach it from page one.
TEST_F(BlockItemWndTest, NoInheritanceOnPageOneClearsEveryFlagOfBothPages) {
  cEdItem& entry = GetCurrentStage().m_vPalItems[1];
  entry.m_cInheritSrc = LINK_COMMON;
  entry.m_sInheritIdx = 2;
  entry.m_bbInherit.SetAll(1);
  cItemDataWnd* w = OpenItem(EDIT_TARGET_STAGE_PALETTE, &entry, 1);
  ASSERT_NE(w, nullptr);
  HWND p1 = Tab(0);
  EXPECT_TRUE(Checked(p1, IDC_BI_INHERIT0));
  EXPECT_FALSE(Enabled(p1, IDC_BI_NAME));
  Choose(p1, IDC_BI_INHERIT_SRC, 0);
  for (int i = 0; i < ITEM_BASIC_INHERIT_BOXES; ++i) {
    EXPECT_FALSE(Checked(p1, static_cast<WORD>(IDC_BI_INHERIT0 + i))) << i;
    EXPECT_FALSE(Enabled(p1, static_cast<WORD>(IDC_BI_INHERIT0 + i))) << i;
  }
  EXPECT_TRUE(Enabled(p1, IDC_BI_NAME));
  EXPECT_FALSE(Enabled(p1, IDC_BI_INHERIT_IDX));
  HWND p2 = Tab(1);
  for (int i = 0; i < ITEM_EFFECT_INHERIT_BOXES; ++i) {
    EXPECT_FALSE(Checked(p2, static_cast<WORD>(IDC_BI_INHERIT0 + i))) << i;
    EXPECT_FALSE(Enabled(p2, static_cast<WORD>(IDC_BI_INHERIT0 + i))) << i;
  }
  EXPECT_TRUE(Enabled(p2, IDC_IT_COMMANDS));
  Press(PSBTN_OK);
  const cEdItem& written = GetCurrentStage().m_vPalItems[1];
  EXPECT_EQ(written.m_cInheritSrc, LINK_NONE);
  // The size is checked first because the loop below indexes the flags by group.
  ASSERT_EQ(written.m_bbInherit.Size(), ITEM_GROUPS);
  for (int i = 0; i < ITEM_GROUPS; ++i) EXPECT_EQ(written.m_bbInherit[i], 0) << i;
}

TEST_F(BlockItemWndTest, CtrlIAndInsertOpenTheConditionChooserAndACancelledOneLeavesNoRow) {
  for (WORD insert : {static_cast<WORD>(ID_LIST1_INSERT), static_cast<WORD>(IDC_BI_COND_INSERT)}) {
    SCOPED_TRACE(insert);
    cEdBlock block;
    block.m_vCond.push_back(BlockItemCond(COND_COMMON_VAR));
    HWND p = OpenBlock(EDIT_TARGET_PROJECT_DEFAULT, &block)->Page()->GetHwnd();
    windriver::cWhenOpen chooser([]() -> HWND { return BlockItemShown(cCondPage::Instance()); },
                                 [](HWND h) { PostMessageA(h, WM_CLOSE, 0, 0); });
    // The two commands are sent the way Windows sends them: the accelerator with 1 in the high
    // word and no window, the button with BN_CLICKED and its own handle.
    SendMessageA(p, WM_COMMAND, MAKEWPARAM(insert, insert == IDC_BI_COND_INSERT ? BN_CLICKED : 1),
                 insert == IDC_BI_COND_INSERT ? reinterpret_cast<LPARAM>(GetDlgItem(p, insert)) : 0);
    EXPECT_TRUE(chooser.Ran());
    // One condition and the end row, the same as before the insertion, so the row made for the
    // cancelled condition has been taken out again.
    EXPECT_EQ(windriver::Rows(p, IDC_BI_CONDS).size(), 2u);
    Press(PSBTN_OK);
    EXPECT_EQ(block.m_vCond.Size(), 1);
  }
}

// What a right click over a list row showed, and whether the item asked for was picked.
struct BlockItemMenuSeen {
  // Stays false, with no items listed, when no popup opens. The tests that expect no popup depend
  // on this.
  bool bShown = false;
  std::vector<std::string> items;
};

// Reduces a list to its kinds in order, so that one comparison checks the contents, the count and
// the positions.
std::vector<int> BlockItemCondKinds(const cCheckedVector<cEdCond>& v) {
  std::vector<int> out;
  for (const cEdCond& c : v) out.push_back(c.m_cKind);
  return out;
}
// Gives the first parameter of each command in order. A command without parameters yields -1
// instead of an index into an empty vector.
std::vector<int> BlockItemWaits(const cCheckedVector<cEdCommand>& v) {
  std::vector<int> out;
  for (const cEdCommand& c : v) out.push_back(c.m_vParams.Size() > 0 ? c.m_vParams[0] : -1);
  return out;
}

// The list box's WM_CONTEXTMENU over row nRow reaches the page; the popup that opens is
// read, and lpChoose (null: none) is picked with the arrow keys and Enter as a user would.
template <class TPump>
BlockItemMenuSeen BlockItemRightClick(HWND hPage, WORD wList, int nRow, const char* lpChoose, TPump pump) {
  HWND hList = GetDlgItem(hPage, wList);
  RECT rc;
  GetWindowRect(hList, &rc);
  const int top = static_cast<int>(SendMessageA(hList, LB_GETTOPINDEX, 0, 0));
  // The point is in screen coordinates, as WM_CONTEXTMENU carries them, and counts from the first
  // visible row. With the list unscrolled, row 2 gives 2 + 2 * 12 + 6 = 32 pixels below the list's
  // top edge, the middle of a row 12 pixels high.
  const POINT pt = {rc.left + 20, rc.top + 2 + (nRow - top) * 12 + 6};
  BlockItemMenuSeen seen;
  // \"#32768\" is the window class Windows uses for popup menus. The watcher is needed because the
  // menu runs its own message loop and the code that opened it waits until the menu ends.
  windriver::cWhenOpen menu([] { return FindWindowA("#32768", nullptr); },
                            [&](HWND hMenuWnd) {
                              seen.bShown = true;
                              HMENU h = reinterpret_cast<HMENU>(SendMessageA(hMenuWnd, MN_GETHMENU, 0, 0));
                              int downs = 0, at = 0;
                              for (int i = 0; i < GetMenuItemCount(h); ++i) {
                                char text[64] = "";
                                GetMenuStringA(h, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
                                // Separators are left out of the count because the arrow keys pass
                                // over them. The first Down selects the first item, so the
                                // position found is also the number of key presses: \"貼り付け\",
                                // third in the list, takes three.
                                if (!text[0]) continue;  // a separator
                                seen.items.push_back(text);
                                ++downs;
                                if (lpChoose && !at && std::string(text) == lpChoose) at = downs;
                              }
                              // 0 means that nothing was to be chosen or that the text was not
                              // found. The menu is ended here, or its loop would go on waiting for
                              // input.
                              if (!at) {
                                EndMenu();
                                return;
                              }
                              // Posted, so that the menu's own loop takes the keys from the queue
                              // once this handler has returned.
                              for (int k = 0; k < at; ++k) PostMessageA(hMenuWnd, WM_KEYDOWN, VK_DOWN, 0);
                              PostMessageA(hMenuWnd, WM_KEYDOWN, VK_RETURN, 0);
                            });
  // Sent to the page with the list as the source, which is how a list box's unhandled
  // WM_CONTEXTMENU reaches its parent. The pump afterwards handles whatever the chosen command has
  // left in the queue.
  SendMessageA(hPage, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hList), MAKELPARAM(pt.x, pt.y));
  pump();
  return seen;
}

// The expected popup, in order and without separators. The condition lists, the item command list
// and the four flow lists are all compared with it.
const std::vector<std::string> kBlockItemMenuItems = {"切り取り", "コピー", "貼り付け", "新規挿入", "削除"};

// The condition lists of the block page and the item's page "1": every item of the popup
// acts on the row clicked, through the appearance conditions' clipboard.
TEST_F(BlockItemWndTest, TheConditionListsPopupActsOnTheRowUnderThePointer) {
  const char kRefusal[] = "「距離条件」の貼り付けはできません！";
  struct Case {
    const char* lpWhere;
    bool bItem;
    int nRow;
    const char* lpChoose;
    int nClipKind;  // what the clipboard holds before
    std::vector<int> kinds;  // the conditions written by OK
    std::vector<int> clip;   // the clipboard after
    bool bRefused, bChooser;
  };
  // A, B and C fill the list in this order, X is what the clipboard usually holds, and D is the
  // kind that must be refused. They have to differ from one another, because the results are
  // compared by kind.
  const int A = COND_COMMON_VAR, B = COND_STATUS, C = COND_STAGE_VAR, X = COND_SITUATION, D = COND_DISTANCE;
  // A paste goes in before the clicked row: on row 1 of A, B, C it gives A, X, B, C, and on the
  // end row, row 3, it gives A, B, C, X. Cutting row 0 leaves B, C and puts A in the clipboard in
  // place of X. Deleting leaves the clipboard as it was.
  const std::vector<Case> cases = {
      {"block copy", false, 1, "コピー", X, {A, B, C}, {B}, false, false},
      {"block cut", false, 0, "切り取り", X, {B, C}, {A}, false, false},
      {"block delete", false, 2, "削除", X, {A, B}, {X}, false, false},
      {"block paste", false, 1, "貼り付け", X, {A, X, B, C}, {X}, false, false},
      {"block paste on the end row", false, 3, "貼り付け", X, {A, B, C, X}, {X}, false, false},
      {"block paste of a distance", false, 1, "貼り付け", D, {A, B, C}, {D}, true, false},
      {"block insert, cancelled", false, 1, "新規挿入", X, {A, B, C}, {X}, false, true},
      {"item cut", true, 1, "切り取り", X, {A, C}, {B}, false, false},
      {"item paste", true, 0, "貼り付け", X, {X, A, B, C}, {X}, false, false},
      {"item paste of a distance", true, 2, "貼り付け", D, {A, B, C}, {D}, true, false},
      {"item insert, cancelled", true, 0, "新規挿入", X, {A, B, C}, {X}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpWhere);
    SharedAppearanceCondClip().clear();
    SharedAppearanceCondClip().push_back(BlockItemCond(c.nClipKind));
    const size_t boxesBefore = m_report.Boxes().size();
    cEdBlock block;
    cEdItem item;
    for (int k : {A, B, C}) {
      block.m_vCond.push_back(BlockItemCond(k));
      item.m_vCond.push_back(BlockItemCond(k));
    }
    HWND p = c.bItem ? OpenItem(EDIT_TARGET_PROJECT_DEFAULT, &item)->BasicPage()->GetHwnd()
                     : OpenBlock(EDIT_TARGET_PROJECT_DEFAULT, &block)->Page()->GetHwnd();
    ASSERT_NE(p, nullptr);
    if (c.bItem) Tab(0);
    bool chooser = false;
    // Set up for every case and not just for the insertions, so that a chooser opened by mistake
    // is closed and reported through the flag instead of staying open.
    windriver::cWhenOpen closeChooser([]() -> HWND { return BlockItemShown(cCondPage::Instance()); },
                                      [&chooser](HWND h) {
                                        chooser = true;
                                        PostMessageA(h, WM_CLOSE, 0, 0);
                                      });
    const BlockItemMenuSeen seen = BlockItemRightClick(p, IDC_BI_CONDS, c.nRow, c.lpChoose, [this] { Pump(); });
    EXPECT_TRUE(seen.bShown);
    EXPECT_EQ(seen.items, kBlockItemMenuItems);
    EXPECT_EQ(chooser, c.bChooser);
    const bool refused = m_report.Boxes().size() > boxesBefore &&
                         m_report.Boxes().back().find(kRefusal) != std::string::npos;
    EXPECT_EQ(refused, c.bRefused);
    if (c.bRefused) {
      EXPECT_FALSE(ApplyEnabled()) << "a refused paste is no change";
    }
    EXPECT_EQ(BlockItemCondKinds(SharedAppearanceCondClip()), c.clip);
    Press(PSBTN_OK);
    EXPECT_EQ(BlockItemCondKinds(c.bItem ? item.m_vCond : block.m_vCond), c.kinds);
  }
}

// The popup opens over a row of a usable list only: not below the rows, not while the
// conditions are inherited.
TEST_F(BlockItemWndTest, TheConditionListsPopupNeedsARowOfAUsableList) {
  // The entry has one condition, so the list has rows 0 and 1, and a click at row 6 falls in the
  // empty space below them. In the inherited case the click is on a real row, but the list is
  // disabled.
  struct Case {
    const char* lpWhere;
    bool bInherited;
    int nRow;
    bool bShown;
  } cases[] = {{"a row", false, 0, true}, {"below the rows", false, 6, false}, {"inherited", true, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpWhere);
    cEdBlock& entry = GetCurrentStage().m_vPalBlocks[1];
    entry.m_vCond.clear();
    entry.m_vCond.push_back(BlockItemCond(COND_STATUS));
    entry.m_cInheritSrc = c.bInherited ? LINK_COMMON : LINK_NONE;
    entry.m_sInheritIdx = 2;
    // The same palette entry is used for every case, so its flags are set to 0 before the
    // conditions' flag is chosen.
    entry.m_bbInherit = cInheritFlags(cEdBlock::GROUPS, 0);
    entry.m_bbInherit[BG_CONDS] = c.bInherited ? 1 : 0;
    cBlockDataWnd* w = OpenBlock(EDIT_TARGET_STAGE_PALETTE, &entry, 1);
    ASSERT_NE(w, nullptr);
    HWND p = w->Page()->GetHwnd();
    EXPECT_EQ(Enabled(p, IDC_BI_CONDS), !c.bInherited);
    const BlockItemMenuSeen seen = BlockItemRightClick(p, IDC_BI_CONDS, c.nRow, nullptr, [this] { Pump(); });
    EXPECT_EQ(seen.bShown, c.bShown);
    Press(PSBTN_CANCEL);
  }
}

// The item's command list: the popup's items act on the row clicked through the item
// commands' own clipboard, which the flows' command clipboard never sees.
TEST_F(BlockItemWndTest, TheItemCommandListsPopupActsOnTheRowUnderThePointer) {
  // The item command clipboard starts with 44 and the flows' clipboard starts empty. Copying row 1
  // replaces 44 with 22, deleting leaves 44 alone, and pasting on row 1 puts 44 between 11 and 22.
  // The flows' clipboard must still be empty after each of them.
  struct Case {
    const char* lpWhere;
    int nRow;
    const char* lpChoose;
    std::vector<int> waits;  // written by OK
    std::vector<int> clip;
    bool bChooser;
  };
  const std::vector<Case> cases = {
      {"copy", 1, "コピー", {11, 22, 33}, {22}, false},
      {"cut", 0, "切り取り", {22, 33}, {11}, false},
      {"delete", 2, "削除", {11, 22}, {44}, false},
      {"paste", 1, "貼り付け", {11, 44, 22, 33}, {44}, false},
      {"insert, cancelled", 1, "新規挿入", {11, 22, 33}, {44}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpWhere);
    SharedItemCommandClip().clear();
    SharedItemCommandClip().push_back(BlockItemWait(44));
    SharedCommandClip().clear();
    cEdItem item;
    for (int t : {11, 22, 33}) item.m_vCommands.push_back(BlockItemWait(t));
    cItemDataWnd* w = OpenItem(EDIT_TARGET_PROJECT_DEFAULT, &item);
    ASSERT_NE(w, nullptr);
    HWND p2 = Tab(1);
    ASSERT_EQ(p2, w->EffectPage()->GetHwnd());
    bool chooser = false;
    windriver::cWhenOpen closeChooser([w]() -> HWND { return BlockItemShown(BlockItemChooser(w)); },
                                      [&chooser](HWND h) {
                                        chooser = true;
                                        PostMessageA(h, WM_CLOSE, 0, 0);
                                      });
    const BlockItemMenuSeen seen = BlockItemRightClick(p2, IDC_IT_COMMANDS, c.nRow, c.lpChoose, [this] { Pump(); });
    EXPECT_TRUE(seen.bShown);
    EXPECT_EQ(seen.items, kBlockItemMenuItems);
    EXPECT_EQ(chooser, c.bChooser);
    EXPECT_EQ(BlockItemWaits(SharedItemCommandClip()), c.clip);
    EXPECT_TRUE(SharedCommandClip().empty());
    Press(PSBTN_OK);
    EXPECT_EQ(BlockItemWaits(item.m_vCommands), c.waits);
  }
}

// Conditions copied on a character's page "1" are pasted on a block page; the flows'
// condition clipboard is another one: a distance condition there refuses nothing here.
TEST_F(BlockItemWndTest, AppearanceConditionsTravelBetweenWindowsApartFromTheFlows) {
  SharedAppearanceCondClip().clear();
  // The fixture looks after the appearance clipboard but not this one, so the test keeps its own
  // copy and assigns it back at the end.
  const cCheckedVector<cEdCond> flowClip = SharedCondClip();
  SharedCondClip().clear();
  SharedCondClip().push_back(BlockItemCond(COND_DISTANCE));
  cEdChara chara;
  chara.m_vCond.push_back(BlockItemCond(COND_CHARA_VAR));
  chara.m_vCond.push_back(BlockItemCond(COND_STATE));
  Target(EDIT_TARGET_PROJECT_DEFAULT, 0);
  GetEditState().lpEditChara = &chara;
  // The character window has no helper of its own in the fixture. Its holder goes into m_lpHolder
  // all the same, so that Press, Tab and the closing in the destructor work for it too.
  m_lpHolder = RunCharaDataWnd(m_owner, &m_list, &m_lpHolder);
  Opened();
  ASSERT_NE(m_lpHolder, nullptr);
  HWND p = Tab(CHARA_BASIC_PAGE);
  ASSERT_EQ(p, static_cast<cCharaDataWnd*>(m_lpHolder)->BasicPage()->GetHwnd());
  BlockItemMenuSeen seen = BlockItemRightClick(p, IDC_CB_CONDS, 1, "コピー", [this] { Pump(); });
  EXPECT_EQ(seen.items, kBlockItemMenuItems);
  EXPECT_EQ(BlockItemCondKinds(SharedAppearanceCondClip()), (std::vector<int>{COND_STATE}));
  // Cancel drops the character's changes but does not empty the clipboard, so the copied condition
  // can still be pasted in the next window.
  Press(PSBTN_CANCEL);
  EXPECT_EQ(BlockItemCondKinds(SharedCondClip()), (std::vector<int>{COND_DISTANCE})) << "the flows' own";
  const size_t boxesBefore = m_report.Boxes().size();
  cEdBlock block;
  block.m_vCond.push_back(BlockItemCond(COND_COMMON_VAR));
  HWND b = OpenBlock(EDIT_TARGET_PROJECT_DEFAULT, &block)->Page()->GetHwnd();
  seen = BlockItemRightClick(b, IDC_BI_CONDS, 0, "貼り付け", [this] { Pump(); });
  EXPECT_TRUE(seen.bShown);
  EXPECT_EQ(m_report.Boxes().size(), boxesBefore) << "nothing refused";
  Press(PSBTN_OK);
  // The paste was made on row 0, so the copied condition comes before the block's own.
  EXPECT_EQ(BlockItemCondKinds(block.m_vCond), (std::vector<int>{COND_STATE, COND_COMMON_VAR}));
  SharedCondClip() = flowClip;
}

// Ctrl+I typed into every insert-by-dialog list of the data windows, as the keyboard
// delivers it: WM_KEYDOWN posted to the focused list box with the Control key down, through
// the message loop and its accelerators. The element's dialog opens on a new row; closed
// without OK it leaves no row. The flow list inserts a default flow without a dialog.
TEST_F(BlockItemWndTest, CtrlITypedIntoEachListInsertsAndOpensItsDialog) {
  enum { kBlock, kItem, kChara };
  struct Case {
    const char* lpWhere;
    int nWindow, nPage;
    WORD wList;
    // The caption has three meanings: null waits for the page's own chooser, an empty text says
    // that no dialog is expected, and any other text is the title of the window to look for.
    const char* lpCaption;  // the dialog's caption; null: the page's own chooser
    int nRowsAfter;         // rows of the list after (with the end row)
  };
  // Each list starts with one element and the end row, so 2 rows. A dialog closed without OK
  // brings the list back to 2, while the flow list keeps its new default flow and ends with 3.
  const std::vector<Case> cases = {
      {"block conditions", kBlock, 0, IDC_BI_CONDS, nullptr, 2},
      {"item conditions", kItem, 0, IDC_BI_CONDS, nullptr, 2},
      {"item commands", kItem, 1, IDC_IT_COMMANDS, nullptr, 2},
      {"character conditions", kChara, CHARA_BASIC_PAGE, IDC_CB_CONDS, nullptr, 2},
      {"flows", kChara, CHARA_FLOW_PAGE, IDC_FLOWP_FLOWS, "", 3},
      {"flow conditions", kChara, CHARA_FLOW_PAGE, IDC_FLOWP_CONDS, "条件", 2},
      {"key conditions", kChara, CHARA_FLOW_PAGE, IDC_FLOWP_KEYS, "キー条件", 2},
      {"flow commands", kChara, CHARA_FLOW_PAGE, IDC_FLOWP_COMMANDS, "コマンド", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpWhere);
    cEdBlock block;
    block.m_vCond.push_back(BlockItemCond(COND_COMMON_VAR));
    cEdItem item;
    item.m_vCond.push_back(BlockItemCond(COND_COMMON_VAR));
    item.m_vCommands.push_back(BlockItemWait(5));
    cEdChara chara;
    chara.m_vCond.push_back(BlockItemCond(COND_COMMON_VAR));
    cEdFlow flow;
    flow.m_vConds.push_back(BlockItemCond(COND_COMMON_VAR));
    flow.m_vKeyConds.resize(1);
    cEdCommand wait = BlockItemWait(5);
    wait.m_cNumbering = CMD_NUMBERING_CHARA;
    wait.m_cKind = 18;  // "ゲームウエイト"
    flow.m_vCommands.push_back(wait);
    chara.m_vFlows.push_back(flow);
    HWND p = nullptr;
    cItemDataWnd* itemWnd = nullptr;
    if (c.nWindow == kBlock) {
      p = OpenBlock(EDIT_TARGET_PROJECT_DEFAULT, &block)->Page()->GetHwnd();
    } else if (c.nWindow == kItem) {
      itemWnd = OpenItem(EDIT_TARGET_PROJECT_DEFAULT, &item);
      p = Tab(c.nPage);
    } else {
      Target(EDIT_TARGET_PROJECT_DEFAULT, 0);
      GetEditState().lpEditChara = &chara;
      m_lpHolder = RunCharaDataWnd(m_owner, &m_list, &m_lpHolder);
      Opened();
      p = Tab(c.nPage);
    }
    ASSERT_NE(p, nullptr);
    HWND hList = GetDlgItem(p, c.wList);
    ASSERT_NE(hList, nullptr);
    const size_t rowsBefore = windriver::Rows(p, c.wList).size();
    bool opened = false;
    windriver::cWhenOpen dialog(
        [&]() -> HWND {
          if (c.lpCaption) return *c.lpCaption ? FindWindowA(nullptr, c.lpCaption) : nullptr;
          if (c.wList == IDC_IT_COMMANDS) return BlockItemShown(BlockItemChooser(itemWnd));
          return BlockItemShown(cCondPage::Instance());
        },
        [&opened](HWND h) {
          opened = true;
          PostMessageA(h, WM_CLOSE, 0, 0);
        });
    // Accelerators act on the window that has the keyboard focus, so the sheet is activated and
    // the list focused first. The assertion stops the case if the focus went elsewhere, where the
    // key would test nothing.
    SetForegroundWindow(m_hSheet);
    SetActiveWindow(m_hSheet);
    SetFocus(hList);
    ASSERT_EQ(GetFocus(), hList);
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    BYTE held[256];
    memcpy(held, keys, sizeof held);
    // The high bit of a key's byte means that the key is down. The state is set before the loop
    // takes the posted key and put back after the pump; left in place, it would make later keys
    // look like Control combinations.
    held[VK_CONTROL] = 0x80;
    SetKeyboardState(held);
    PostMessageA(hList, WM_KEYDOWN, 'I', 0x00170001);
    Pump();
    SetKeyboardState(keys);
    EXPECT_EQ(opened, !c.lpCaption || *c.lpCaption);
    EXPECT_EQ(windriver::Rows(p, c.wList).size(), static_cast<size_t>(c.nRowsAfter));
    EXPECT_EQ(rowsBefore, 2u);
    Press(PSBTN_CANCEL);
  }
}

// Page "4" of a character window: a right click over row 0 of each of its four lists opens
// that list's popup, and its "コピー" puts the row's element in that list's own clipboard,
// never in the appearance conditions'.
TEST_F(BlockItemWndTest, EachFlowListsPopupCopiesIntoItsOwnClipboard) {
  // The fixture saves the appearance clipboard only, so the four that belong to the flow page are
  // copied here and assigned back at the end.
  const cCheckedVector<cEdFlow> flows = SharedFlowClip();
  const cCheckedVector<cEdCond> conds = SharedCondClip();
  const cCheckedVector<cEdKeyCond> keys = SharedKeyCondClip();
  const cCheckedVector<cEdCommand> cmds = SharedCommandClip();
  struct Case {
    WORD wList;
    int nFlows, nConds, nKeys, nCmds;  // the clipboards' sizes after
  } cases[] = {{IDC_FLOWP_FLOWS, 1, 0, 0, 0},
               {IDC_FLOWP_CONDS, 0, 1, 0, 0},
               {IDC_FLOWP_KEYS, 0, 0, 1, 0},
               {IDC_FLOWP_COMMANDS, 0, 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wList);
    // All five are emptied for each case, so a size of 1 can come only from this case's copy, and
    // a copy that went to the wrong clipboard shows up in another count.
    SharedFlowClip().clear();
    SharedCondClip().clear();
    SharedKeyCondClip().clear();
    SharedCommandClip().clear();
    SharedAppearanceCondClip().clear();
    cEdChara chara;
    cEdFlow flow;
    flow.m_vConds.push_back(BlockItemCond(COND_STATUS));
    flow.m_vKeyConds.resize(1);
    cEdCommand wait = BlockItemWait(5);
    wait.m_cNumbering = CMD_NUMBERING_CHARA;
    wait.m_cKind = 18;  // "ゲームウエイト"
    flow.m_vCommands.push_back(wait);
    chara.m_vFlows.push_back(flow);
    Target(EDIT_TARGET_PROJECT_DEFAULT, 0);
    GetEditState().lpEditChara = &chara;
    m_lpHolder = RunCharaDataWnd(m_owner, &m_list, &m_lpHolder);
    Opened();
    ASSERT_NE(m_lpHolder, nullptr);
    HWND p = Tab(CHARA_FLOW_PAGE);
    ASSERT_NE(p, nullptr);
    const BlockItemMenuSeen seen = BlockItemRightClick(p, c.wList, 0, "コピー", [this] { Pump(); });
    EXPECT_TRUE(seen.bShown);
    EXPECT_EQ(seen.items, kBlockItemMenuItems);
    EXPECT_EQ(SharedFlowClip().Size(), c.nFlows);
    EXPECT_EQ(SharedCondClip().Size(), c.nConds);
    EXPECT_EQ(SharedKeyCondClip().Size(), c.nKeys);
    EXPECT_EQ(SharedCommandClip().Size(), c.nCmds);
    EXPECT_TRUE(SharedAppearanceCondClip().empty());
    Press(PSBTN_CANCEL);
  }
  SharedFlowClip() = flows;
  SharedCondClip() = conds;
  SharedKeyCondClip() = keys;
  SharedCommandClip() = cmds;
}

// Not part of the suite: run with --gtest_also_run_disabled_tests and KORVANE_SHOT_DIR set
// to a folder, for the documentation's pictures of the block page and the item pages.
TEST_F(BlockItemWndTest, DISABLED_Screenshots) {
  ASSERT_NE(std::getenv("KORVANE_SHOT_DIR"), nullptr);
  cEdBlock& block = GetCurrentStage().m_vPalBlocks[2];
  block.m_cInheritSrc = LINK_COMMON;
  block.m_sInheritIdx = 3;
  block.m_bbInherit[BG_TYPE] = 1;
  block.m_sGraphic = 5;
  block.m_cAction = 1;
  block.m_nActionValue = 7;
  block.m_vCond.push_back(BlockItemCond(COND_COMMON_VAR));
  block.m_vCond.push_back(BlockItemCond(COND_STATUS));
  cBlockDataWnd* w = OpenBlock(EDIT_TARGET_STAGE_PALETTE, &block, 2);
  // Checks that these controls are visible before the picture is taken, so that a picture with
  // parts of the page hidden does not pass unnoticed.
  for (WORD id : {IDC_BD_NO_SUMMON, IDC_BI_MARK_PICK, IDC_BI_CONDS})
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(w->Page()->GetHwnd(), id))) << id;
  EXPECT_EQ(windriver::Rows(w->Page()->GetHwnd(), IDC_BI_CONDS).size(), 3u);
  EXPECT_TRUE(windriver::Shoot(m_hSheet, "block_data.bmp"));
  Press(PSBTN_CANCEL);
  cEdItem& item = GetCurrentStage().m_vPalItems[1];
  item.m_sGraphic = 3;
  item.m_vCond.push_back(BlockItemCond(COND_STAGE_VAR));
  item.m_vCommands.push_back(BlockItemWait(20));
  cEdCommand warp;
  warp.m_cNumbering = CMD_NUMBERING_ITEM;
  warp.m_cKind = 5;
  item.m_vCommands.push_back(warp);
  OpenItem(EDIT_TARGET_STAGE_PALETTE, &item, 1);
  HWND p1 = Tab(0);
  for (WORD id : {IDC_BI_MARK_PICK, IDC_BI_GRAPHIC_PICK, IDC_BI_CONDS})
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(p1, id))) << id;
  EXPECT_TRUE(windriver::Shoot(m_hSheet, "item_data_1.bmp"));
  Tab(1);
  EXPECT_TRUE(windriver::Shoot(m_hSheet, "item_data_2.bmp"));
  Press(PSBTN_CANCEL);
}

}  // namespace
