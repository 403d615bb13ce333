// The palette and group windows beside the stage window, through their real
// procedures, on copies of the sample project started as the editor starts.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <cstdio>
#include <string>

#include "common/win/windowlist.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/framewnd.h"
#include "editor/app/groupwnd.h"
#include "editor/app/palettewnd.h"
#include "editor/app/stagewnd.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/palettegrid.h"
#include "editor/core/projectload.h"
#include "model/palette_common.h"
#include "editor/app/inputresid.h"
#include "editor/app/rowopresid.h"
#include "tests/editor_app_win/session.h"
#include "tests/support/win/windriver.h"

using editor_test::cBoxScript;
using editor_test::cProjectFolder;

namespace {

// The tests start the editor on a copied project, change palettes or map cells directly in the
// current stage or common palette, then send window messages or call the palette window's methods
// and read the result back. Results come from Win32 state such as captions, scroll bars, button
// states and check boxes, and from the edit state. Palette windows work in pairs, one common and
// one stage window for a kind, which share the pick and the pen mode. Code that resizes an entry
// vector behind a window's back must call Relayout before it reads sizes or scroll ranges.
const char kFirstStage[] = "data\\stg4\\c01-1.stg4_543";

// Start is called by the test and not by SetUp, so nothing of the editor exists until a test asks
// for it. GroupWindow builds on the same helpers.
class PaletteWindows : public ::testing::Test {
 protected:
  // The order matters: the stage is remembered and the frame class registered before InitEditor,
  // which opens that stage and makes the windows. The last two checks prove that both happened.
  void Start() {
    m_project.RememberStage(kFirstStage);
    RegisterFrameClass(GetModuleHandleA(nullptr));
    ASSERT_TRUE(InitEditor());
    ASSERT_NE(pCurStageWnd, nullptr);
    ASSERT_TRUE(GetStageState().bStageLoaded);
  }
  // Runs before the fixture's members are destroyed, so the project folder object still exists
  // while the editor closes.
  void TearDown() override { editor_test::TakeDownEditor(); }

  // Throws because an ASSERT macro cannot be used in a function that returns a value. GoogleTest
  // reports the exception as a failure of the running test.
  static cPaletteWnd& Wnd(int nPalette, int nKind) {
    cPaletteWnd* w = cPaletteWnd::Slot(nPalette, nKind);
    if (!w) throw std::runtime_error("no palette window");
    return *w;
  }
  // SB_GETTEXTA is given no buffer length, so the bar's text must fit in 300 bytes with its
  // terminator. An empty bar gives "".
  static std::string Status(cPaletteWnd& w) {
    char text[300] = "";
    // The bar is simple: its one text is read as part 0.
    SendMessageA(w.GetStatusBar(), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    return text;
  }
  // Gives the raw state bits, or -1 when the toolbar has no button for the command. An exact
  // comparison with the expected bits therefore also proves that the button exists.
  static int ButtonState(cPaletteWnd& w, int nCommand) {
    return static_cast<int>(SendMessageA(w.GetToolbar(), TB_GETSTATE, nCommand, 0));
  }
  // The bar may be a control or part of a window, so the window and the kind of bar are both asked
  // of the scroll object. cbSize must be set before the call or GetScrollInfo fails.
  static SCROLLINFO Scroll(cPaletteWnd& w) {
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(w.VScroll().BarWindow(), w.VScroll().BarKind(), &si);
    return si;
  }
  // The part of the client height that is not palette rows: a view of n rows is n * 32 + Bars()
  // high.
  static int Bars() { return BASE_WINDOW_CLASS::s_nToolbarRowHeight + BASE_WINDOW_CLASS::s_nStatusBarHeight; }

  cProjectFolder m_project;
  cBoxScript m_boxes;
};

TEST_F(PaletteWindows, StartUpMakesSixPalettesAndTheGroupWindowAndShowsTheLayersTwo) {
  Start();
  // Ties a slot in the stage window's list of side windows to the palette and kind that
  // cPaletteWnd::Slot takes. Both lookups must lead to the same object.
  struct {
    int nSlot, nPalette, nKind;
    const char* lpCaption;
  } const windows[] = {
      {SIDEWND_COMMON_BLOCK, PALETTE_COMMON, PALETTE_BLOCK, "[コモン]ブロックパレット"},
      {SIDEWND_STAGE_BLOCK, PALETTE_STAGE, PALETTE_BLOCK, "[ステージ]ブロックパレット"},
      {SIDEWND_COMMON_CHARA, PALETTE_COMMON, PALETTE_CHARA, "[コモン]キャラパレット"},
      {SIDEWND_STAGE_CHARA, PALETTE_STAGE, PALETTE_CHARA, "[ステージ]キャラパレット"},
      {SIDEWND_COMMON_ITEM, PALETTE_COMMON, PALETTE_ITEM, "[コモン]アイテムパレット"},
      {SIDEWND_STAGE_ITEM, PALETTE_STAGE, PALETTE_ITEM, "[ステージ]アイテムパレット"},
  };
  for (const auto& w : windows) {
    cPaletteWnd* wnd = cPaletteWnd::Slot(w.nPalette, w.nKind);
    ASSERT_NE(wnd, nullptr) << w.lpCaption;
    EXPECT_EQ(pCurStageWnd->SideWindow(w.nSlot), wnd) << w.lpCaption;
    char caption[100] = "";
    GetWindowTextA(wnd->GetHwnd(), caption, sizeof caption);
    EXPECT_STREQ(caption, w.lpCaption);
    // The block layer is current: only its two windows are shown.
    EXPECT_EQ(IsWindowVisible(wnd->GetHwnd()) != 0, w.nKind == PALETTE_BLOCK) << w.lpCaption;
    // The toolbar's bitmaps are read from the project's e_bmp folder.
    EXPECT_EQ(SendMessageA(wnd->GetToolbar(), TB_BUTTONCOUNT, 0, 0), 8) << w.lpCaption;
  }
  // The group window exists from the start but stays hidden on the block layer; the character
  // layer shows it.
  DLG_CLASS* group = pCurStageWnd->SideWindow(SIDEWND_GROUP);
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(IsWindowVisible(group->GetHwnd()));
  char caption[100] = "";
  GetWindowTextA(group->GetHwnd(), caption, sizeof caption);
  EXPECT_STREQ(caption, "キャラのグループ情報");
  // The stage palette window stands under the common one of its kind.
  RECT common, stage;
  GetWindowRect(Wnd(PALETTE_COMMON, PALETTE_BLOCK).GetHwnd(), &common);
  GetWindowRect(Wnd(PALETTE_STAGE, PALETTE_BLOCK).GetHwnd(), &stage);
  EXPECT_EQ(common.left, stage.left);
  EXPECT_GT(stage.top, common.top);
}

TEST_F(PaletteWindows, NineEntriesMakeTwoRowsAndABarOfTwoPositions) {
  Start();
  cPaletteWnd& w = Wnd(PALETTE_STAGE, PALETTE_BLOCK);
  // Eight cells of 32 pixels make a row, so nine entries need two rows, 64 pixels. The scroll
  // maximum is the last row's index, here 1.
  GetCurrentStage().m_vPalBlocks.resize(9);
  w.Relayout();
  EXPECT_EQ(w.MaxClientHeight(), 64 + Bars());
  SCROLLINFO si = Scroll(w);
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, 1);
  // The window cannot be made taller than its two rows.
  RECT client;
  GetClientRect(w.GetHwnd(), &client);
  EXPECT_LE(client.bottom, 64 + Bars());

  // Scrolled to the second row of forty, then grown to the whole palette: the top goes back.
  GetCurrentStage().m_vPalBlocks.resize(40);
  w.Relayout();
  // The width is eight cells, 8 * 32 = 256, plus the scroll bar. The height leaves two of the five
  // rows in view, so there is room to scroll down twice.
  w.SetClientSize(256 + GetSystemMetrics(SM_CXVSCROLL), 64 + Bars());
  SendMessageA(w.GetHwnd(), WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(w.VScroll().GetHwnd()));
  SendMessageA(w.GetHwnd(), WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(w.VScroll().GetHwnd()));
  EXPECT_EQ(w.TopRow(), 2);
  // All five rows now fit, so the highest useful top row is 0. A top row left at 2 would show
  // empty space below the last entry.
  w.SetClientSize(256 + GetSystemMetrics(SM_CXVSCROLL), 5 * 32 + Bars());
  EXPECT_EQ(w.TopRow(), 0);
}

namespace {
// Monitors of the test's own (Wine shows one): the primary one and one above it, at
// negative y, whose work area is 600 high.
const RECT kPrimary = {0, 0, 1600, 1250}, kPrimaryWork = {0, 0, 1600, 1200};
// This monitor ends at y = 0, where the primary one begins, so a negative top is a valid place on
// it. Its lowest 168 pixels lie outside the work area.
const RECT kAbove = {0, -768, 1024, 0}, kAboveWork = {0, -768, 1024, -168};

}  // namespace

// The height a palette may grow to and the top it must keep below are those of the
// work area of the monitor the window stands on, not the primary one's.
TEST_F(PaletteWindows, TheMaximumHeightAndTheTopFollowTheWindowsOwnMonitor) {
  Start();
  cPaletteWnd& w = Wnd(PALETTE_STAGE, PALETTE_BLOCK);
  // 240 entries make 30 rows, 960 pixels. That fits the primary work area with the bars added, but
  // not the 600 pixels of the upper one, so the two monitors give different limits.
  GetCurrentStage().m_vPalBlocks.resize(240);
  // Set up after Start, so start-up itself runs on the real monitors. The object must have a name
  // to last until the end of the test.
  const testing_support::cTwoMonitors monitors(kPrimary, kPrimaryWork, kAbove, kAboveWork);
  // A window above its limit is moved to 8 pixels below the top of the work area: -900 becomes
  // -768 + 8 = -760, and -10 becomes 8. A top of -700 is already below -760 and stays.
  struct {
    const char* lpWhere;
    int y;
    int nMaxH, nTop;
  } const cases[] = {
      {"on the primary monitor", 100, 30 * 32 + Bars(), 100},
      {"on the monitor above, inside its work area", -700, 600, -700},
      {"above the top of the upper monitor's work area", -900, 600, -768 + 8},
      {"mostly on the primary one, above its top", -10, 30 * 32 + Bars(), 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhere);
    // Moves the window without resizing it; Relayout then corrects the top. x = 100 lies within
    // both monitors, so the left edge must not change.
    SetWindowPos(w.GetHwnd(), nullptr, 100, c.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    w.Relayout();
    EXPECT_EQ(w.MaxClientHeight(), c.nMaxH);
    RECT rc;
    GetWindowRect(w.GetHwnd(), &rc);
    EXPECT_EQ(rc.top, c.nTop);
    EXPECT_EQ(rc.left, 100);
  }
}

TEST_F(PaletteWindows, APickShowsInItsOwnWindowsBarAndLinksThePen) {
  Start();
  SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_LAYER_CHARA, 0);
  cEdCommonPalette& common = GetCommonPalette();
  // The pick below needs entry 3 to exist.
  ASSERT_GT(common.m_vCharas.Size(), 3);
  common.m_vCharas.At(3).m_strName = "three";
  cPaletteWnd& mine = Wnd(PALETTE_COMMON, PALETTE_CHARA);
  cPaletteWnd& twin = Wnd(PALETTE_STAGE, PALETTE_CHARA);
  EditState& es = GetEditState();
  // Any width but 1 would do: the pick must set it back to 1.
  es.nPenWidth = 3;
  // Column (3 * 32 + 5) / 32 = 3 in row 0, which is entry 3.
  mine.PickAt(3 * 32 + 5, 10);
  // Both windows are painted before the bars are read. The twin must stay blank although it has an
  // entry range of its own, because the pick belongs to the common palette.
  mine.OnPaint();
  twin.OnPaint();
  EXPECT_EQ(Status(mine), "3 : three");
  EXPECT_EQ(Status(twin), "");
  cEdPrjOption& opt = EditorProject().PrjOption;
  const cEdChara& pen = es.vPenCharas.At(0);
  // The pen does not just copy the entry: it is linked to it, with the source and flags that the
  // project options hold for characters placed from the common palette.
  EXPECT_EQ(pen.m_cInheritSrc, opt.Source(INHERIT_COMMON, PLACE_CHARA));
  EXPECT_EQ(pen.m_sInheritIdx, 3);
  EXPECT_EQ(pen.m_bbInherit, opt.Flags(INHERIT_COMMON, PLACE_CHARA));
  EXPECT_EQ(es.nPenWidth, 1);

  // A cell past the last entry picks nothing.
  const int count = twin.GetCount();
  // The first cell after the last entry. With 10 entries this would be column 2 of row 1, cell 10,
  // while the last valid index is 9. The earlier pick must survive.
  twin.PickAt((count % 8) * 32 + 1, (count / 8) * 32 + 1);
  EXPECT_EQ(es.nPickedSource, PALETTE_COMMON);
  EXPECT_EQ(es.nPickedIndex, 3);
}

TEST_F(PaletteWindows, AButtonChosenInOneWindowIsCheckedInItsTwin) {
  Start();
  SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_LAYER_CHARA, 0);
  cPaletteWnd& common = Wnd(PALETTE_COMMON, PALETTE_CHARA);
  cPaletteWnd& stage = Wnd(PALETTE_STAGE, PALETTE_CHARA);
  // nOther is a button of the same set, which must be released. In the second case it is the one
  // the first case checked, so this also proves that a choice is taken back.
  struct {
    int nCommand, nOther;
  } const cases[] = {{ID_PALETTE_PEN_RECT, ID_PALETTE_PEN_NORMAL}, {ID_PALETTE_PEN_FILL, ID_PALETTE_PEN_RECT},
                     {ID_PALETTE_RCLICK_MENU, ID_PALETTE_RCLICK_EDIT}};
  for (const auto& c : cases) {
    SendMessageA(common.GetHwnd(), WM_COMMAND, c.nCommand, 0);
    EXPECT_EQ(ButtonState(stage, c.nCommand), TBSTATE_ENABLED | TBSTATE_CHECKED) << c.nCommand;
    EXPECT_EQ(ButtonState(stage, c.nOther), TBSTATE_ENABLED) << c.nCommand;
  }
  // The right-click command came last and leaves the pen mode alone, so the fill mode of the case
  // before it still stands.
  EXPECT_EQ(GetEditState().nPenMode, PEN_FILL);
  EXPECT_EQ(GetEditState().nRightClickMode, 1);
  // A layer switch shows the pen mode on both windows of the new layer.
  SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_LAYER_ITEM, 0);
  for (int palette : {PALETTE_COMMON, PALETTE_STAGE})
    EXPECT_TRUE(ButtonState(Wnd(palette, PALETTE_ITEM), ID_PALETTE_PEN_FILL) & TBSTATE_CHECKED) << palette;
}

TEST_F(PaletteWindows, CtrlZInAPaletteWindowUndoesTheMapEdit) {
  Start();
  cEdStage& stage = GetCurrentStage();
  const int cell = stage.CellIndex(3, 4);
  const int16_t before = stage.m_vBlocks.At(cell).m_sGraphic;
  // The undo state must be stored before the cell changes, or undoing would bring back the changed
  // value.
  pCurStageWnd->PushUndo(LAYER_FLAG_BLOCK);
  stage.m_vBlocks.At(cell).m_sGraphic = static_cast<int16_t>(before + 5);
  // Ctrl+Z as the main loop meets it: through the window list's accelerators.
  HWND hWnd = Wnd(PALETTE_COMMON, PALETTE_BLOCK).GetHwnd();
  // The key message is addressed to the palette window, which must also be the active one for its
  // accelerators to be tested.
  SetActiveWindow(hWnd);
  ASSERT_EQ(GetActiveWindow(), hWnd);
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  BYTE held[256];
  memcpy(held, keys, sizeof held);
  // The message alone carries no Ctrl: accelerator translation reads it from the thread's key
  // state, where the high bit means held down.
  held[VK_CONTROL] = 0x80;
  SetKeyboardState(held);
  MSG msg = {hWnd, WM_KEYDOWN, 'Z', 0x002C0001, 0, {0, 0}};
  const bool taken = EditorWindows().PreTranslateMessage(&msg);
  // Put back before the checks, so that Ctrl does not stay held for later tests in this thread.
  SetKeyboardState(keys);
  EXPECT_TRUE(taken);
  EXPECT_EQ(stage.m_vBlocks.At(cell).m_sGraphic, before);
}

TEST_F(PaletteWindows, GrowingTheStagePaletteLinksTheNewEntries) {
  Start();
  cEdStage& stage = GetCurrentStage();
  stage.m_vPalBlocks.resize(5);
  cEdPrjOption& opt = EditorProject().PrjOption;
  opt.Source(INHERIT_NEW, PLACE_BLOCK) = LINK_COMMON;
  // The new entries link to common entries of the same index, so the common palette must reach
  // index 7.
  ASSERT_GE(GetCommonPalette().m_vBlocks.Size(), 8);
  cPaletteWnd& w = Wnd(PALETTE_STAGE, PALETTE_BLOCK);
  // The count leaves out entry 0, so 7 gives 8 entries. Entries 5, 6 and 7 are new and take the
  // link; eight entries still fill just one row.
  w.ApplyCount(7);
  ASSERT_EQ(w.GetCount(), 8);
  for (int i = 5; i < 8; ++i) {
    EXPECT_EQ(stage.m_vPalBlocks.At(i).m_cInheritSrc, LINK_COMMON) << i;
    EXPECT_EQ(stage.m_vPalBlocks.At(i).m_sInheritIdx, i) << i;
  }
  EXPECT_EQ(GetEditState().bStageModified, 1);
  EXPECT_EQ(Scroll(w).nMax, 0);
}

// Joins the names in palette order with a space after each one, the last included, so expected
// strings end in a space.
std::string Names(const cCheckedVector<cEdChara>& v) {
  std::string s;
  for (const cEdChara& c : v) s += std::string(c.m_strName.GetStr()) + " ";
  return s;
}

// The popup's and the menu bar's commands reach the palette and bring the window up to date.
TEST_F(PaletteWindows, EntryCommandsAndTheMoveDialogChangeThePaletteShown) {
  Start();
  cEdStage& stage = GetCurrentStage();
  stage.m_vPalCharas.resize(8);
  // Naming each entry after its index lets the order after the move be read from the names.
  for (int i = 0; i < 8; ++i) stage.m_vPalCharas.At(i).m_strName = std::to_string(i).c_str();
  cPaletteWnd& w = Wnd(PALETTE_STAGE, PALETTE_CHARA);
  w.Relayout();
  ASSERT_EQ(Scroll(w).nMax, 0);
  SendMessageA(w.GetHwnd(), WM_COMMAND, ID_PALETTE_APPEND_NEW, 0);
  EXPECT_EQ(w.GetCount(), 9);
  EXPECT_EQ(Scroll(w).nMax, 1) << "a second row";
  stage.m_vPalCharas.At(8).m_strName = "8";

  // Must be in place before the command is sent: the dialog is modal, and SendMessageA returns
  // when it has closed.
  windriver::cWhenOpen move([] { return FindWindowA(nullptr, "データの移動"); },
                            [](HWND h) {
                              // Entries 2 and 3 go in front of the entry that was 6 before the
                              // move: 0 1 [2 3] 4 5 6 becomes 0 1 4 5 [2 3] 6.
                              windriver::Paste(h, IDC_ROWOP_FIRST, "2");
                              windriver::Paste(h, IDC_ROWOP_LAST, "3");
                              windriver::Paste(h, IDC_ROWOP_DEST, "6");
                              windriver::Click(h, IDC_OK);
                              // If the dialog refuses the input it stays open; closing it lets the
                              // test fail instead of waiting forever.
                              if (IsWindowVisible(h)) SendMessageA(h, WM_CLOSE, 0, 0);
                            });
  SendMessageA(w.GetHwnd(), WM_COMMAND, ID_PALETTE_MOVE, 0);
  EXPECT_TRUE(move.Ran());
  EXPECT_EQ(Names(stage.m_vPalCharas), "0 1 4 5 2 3 6 7 8 ");
  EXPECT_EQ(GetEditState().bStageModified, 1);
}

// The count dialog shows the count without entry 0 and gives it back the same way.
TEST_F(PaletteWindows, TheCountDialogCountsWithoutEntryZero) {
  Start();
  cEdCommonPalette& common = GetCommonPalette();
  common.m_vItems.resize(10);
  cPaletteWnd& w = Wnd(PALETTE_COMMON, PALETTE_ITEM);
  // Cancel keeps the 10 entries. OK with 20 gives 21, and the third round shows that 20 again.
  // Entering the same count still marks the palette as modified.
  struct {
    bool bOk;
    const char* lpShown;
    int nCount;
  } const steps[] = {{false, "9", 10}, {true, "9", 21}, {true, "20", 21}};
  for (const auto& s : steps) {
    std::string shown;
    // Starts as true so that the check below fails unless the dialog was really seen with the
    // stage window disabled.
    bool stageEnabled = true;
    windriver::cWhenOpen when([] { return FindWindowA(nullptr, "データ数"); },
                              [&](HWND h) {
                                shown = windriver::Text(h, IDC_INPUT_EDIT);
                                stageEnabled = IsWindowEnabled(pCurStageWnd->GetHwnd()) != 0;
                                if (s.bOk) windriver::Paste(h, IDC_INPUT_EDIT, "20");
                                windriver::Click(h, s.bOk ? IDC_OK : IDC_CANCEL);
                                if (IsWindowVisible(h)) SendMessageA(h, WM_CLOSE, 0, 0);
                              });
    GetEditState().bCommonPaletteModified = 0;
    SendMessageA(w.GetHwnd(), WM_COMMAND, ID_PALETTE_COUNT, 0);
    ASSERT_TRUE(when.Ran());
    EXPECT_EQ(shown, s.lpShown);
    EXPECT_FALSE(stageEnabled) << "the other windows wait for the dialog";
    EXPECT_TRUE(IsWindowEnabled(pCurStageWnd->GetHwnd()));
    EXPECT_EQ(common.m_vItems.Size(), s.nCount);
    EXPECT_EQ(GetEditState().bCommonPaletteModified, s.bOk ? 1 : 0);
  }
  EXPECT_EQ(Scroll(w).nMax, 2) << "21 entries: three rows";
}

class GroupWindow : public PaletteWindows {
 protected:
  HWND Group() { return pCurStageWnd->SideWindow(SIDEWND_GROUP)->GetHwnd(); }
  // Lists the checked groups in ascending order, read from the boxes themselves and not from the
  // stage.
  std::string Checked() {
    std::string s;
    for (int g = 0; g < GROUP_NUMBERS; ++g)
      if (IsDlgButtonChecked(Group(), GroupBoxId(g)) == BST_CHECKED) s += std::to_string(g) + " ";
    return s;
  }
  // Writes to a cell of the map, not to a palette entry. Setting m_cGrouped is what makes the cell
  // count for the group window.
  void Place(int nCell, int nGraphic, int nGroup) {
    cEdChara& c = GetCurrentStage().m_vCharas.At(nCell);
    c.m_sGraphic = static_cast<int16_t>(nGraphic);
    c.m_cGrouped = 1;
    c.m_sGroupNo = static_cast<int16_t>(nGroup);
  }
};

TEST_F(GroupWindow, FlaggedCellsMarkTheirGroupsAndAClickLastsUntilTheNextRefresh) {
  Start();
  // Clears the flags the sample stage brings, so that the four cells below alone decide the boxes.
  for (cEdChara& c : GetCurrentStage().m_vCharas) c.m_cGrouped = 0;
  Place(0, 0, 12);   // emptied, still flagged
  Place(1, 3, 41);
  Place(2, 3, 60);   // no box for it
  Place(3, 3, -7);
  cCharaGroupWnd* w = static_cast<cCharaGroupWnd*>(pCurStageWnd->SideWindow(SIDEWND_GROUP));
  // Group 12 is marked although its cell has graphic 0. Groups 60 and -7 have no box and must be
  // passed over without touching another control.
  w->Refresh();
  EXPECT_EQ(Checked(), "12 41 ");
  char text[8] = "";
  GetDlgItemTextA(Group(), GroupBoxId(41), text, sizeof text);
  EXPECT_STREQ(text, "41");
  // Boxes 0, 1 and 59 by their ids.
  EXPECT_EQ(GroupBoxId(0), 1453);
  EXPECT_EQ(GroupBoxId(1), 1413);
  EXPECT_EQ(GroupBoxId(40), 1452);
  // The ids do not run in step with the groups: from 40 to 59 is 19 groups but 1472 - 1452 = 20
  // ids, because box 0 has id 1453 in between.
  EXPECT_EQ(GroupBoxId(59), 1472);

  // Checks the box and sends the notification a click would send. No flagged cell is in group 5,
  // so the refresh, which works from the cells, clears it again.
  CheckDlgButton(Group(), GroupBoxId(5), BST_CHECKED);
  SendMessageA(Group(), WM_COMMAND, MAKEWPARAM(GroupBoxId(5), BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(Group(), GroupBoxId(5))));
  w->Refresh();
  EXPECT_EQ(Checked(), "12 41 ");
}

TEST_F(GroupWindow, SpaceSwitchesTheLayerAndHidesTheWindowWithIt) {
  Start();
  SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_LAYER_CHARA, 0);
  ASSERT_EQ(GetEditState().nLayer, LAYER_CHARA);
  EXPECT_TRUE(IsWindowVisible(Group()));
  // The key goes to the group window, not the stage window, and must still move on from the
  // character layer to the item layer.
  SendMessageA(Group(), WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(GetEditState().nLayer, LAYER_ITEM);
  EXPECT_FALSE(IsWindowVisible(Group()));
}

TEST_F(GroupWindow, ClosingKeepsThePlacementAtTheTrueClientSize) {
  Start();
  // Measured before the stage window is deleted, since the handles are gone afterwards.
  RECT outer, client;
  GetWindowRect(Group(), &outer);
  GetClientRect(Group(), &client);
  // A palette keeps the size its construction lays out again: the view between its bars.
  const int nPaletteWidth = Wnd(PALETTE_COMMON, PALETTE_BLOCK).GetUsableWidth();
  // Closing stores the placements. The position is that of the outer rectangle in screen
  // coordinates, while the size is that of the client area.
  FrameWindow().DeleteStageWnd();
  const cWindowPos& pos = EditConfig().m_WndPos[WND_TOOL];
  EXPECT_EQ(pos.m_bSaved, 1);
  EXPECT_EQ(pos.m_nX, outer.left);
  EXPECT_EQ(pos.m_nY, outer.top);
  // The client size itself: one more would grow the window each time it reopens.
  EXPECT_EQ(pos.m_nWidth, client.right);
  EXPECT_EQ(pos.m_nHeight, client.bottom);
  EXPECT_EQ(EditConfig().m_WndPos[WND_COMMON_BLOCKS].m_nWidth, nPaletteWidth);
  // Written at once.
  cEdEditConfig stored;
  // A separate object reads the file back, so the check does not depend on the settings in memory.
  ASSERT_TRUE(stored.Load(kEditConfigPath));
  EXPECT_EQ(stored.m_WndPos[WND_TOOL].m_nWidth, client.right);
}

// The idle tick repaints all six windows: its share of a 60 Hz frame with full palettes.
TEST_F(PaletteWindows, IdleRepaintOfSixFullPalettes) {
  Start();
  cEdCommonPalette& common = GetCommonPalette();
  cEdStage& stage = GetCurrentStage();
  common.m_vBlocks.resize(240);
  common.m_vCharas.resize(240);
  common.m_vItems.resize(240);
  stage.m_vPalBlocks.resize(240);
  stage.m_vPalCharas.resize(240);
  stage.m_vPalItems.resize(240);
  // The graphics run from 1 to 14 for blocks and from 1 to 8 for items, so from entry 1 on none is
  // 0: i = 13 gives 14, i = 14 gives 1.
  for (int i = 1; i < 240; ++i) {
    common.m_vBlocks.At(i).m_sGraphic = stage.m_vPalBlocks.At(i).m_sGraphic = static_cast<int16_t>(1 + i % 14);
    common.m_vItems.At(i).m_sGraphic = stage.m_vPalItems.At(i).m_sGraphic = static_cast<int16_t>(1 + i % 8);
  }
  for (int p = 0; p < 2; ++p)
    for (int k = 0; k < 3; ++k) {
      // Relayout comes first because the number of rows limits the height; 960 pixels are 30 rows,
      // the whole palette.
      Wnd(p, k).Relayout();
      Wnd(p, k).SetClientSize(256 + GetSystemMetrics(SM_CXVSCROLL), 960 + Bars());
    }
  const int rounds = 60;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) pCurStageWnd->PaintPalettes();
  // The mean over 60 rounds. It is printed and recorded but not checked, so a slow machine does
  // not fail the test.
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / rounds;
  std::printf("six palette windows of 240 entries: %.2f ms a tick, %.0f%% of 16.7 ms\n", ms, ms * 100 / 16.7);
  RecordProperty("palette_repaint_ms", std::to_string(ms));
  // The last row is drawn: entries 232 .. 239 of the common block palette.
  cPaletteWnd& w = Wnd(PALETTE_COMMON, PALETTE_BLOCK);
  // The pixel rows below match entries just when nothing is scrolled away: entry 232 is in row 232
  // / 8 = 29, at y = 928 to 959.
  ASSERT_EQ(w.TopRow(), 0);
  // Collects the first byte of each four-byte pixel with OR; one that is not 0 is enough to show
  // that something was drawn.
  int drawn = 0;
  cDibBitmap& dib = w.Canvas().Canvas();
  ASSERT_EQ(dib.GetHeight(), 960);
  for (int y = 29 * 32; y < 30 * 32; ++y)
    for (int x = 0; x < 8 * 32; ++x) drawn |= dib.GetBits()[static_cast<size_t>(y) * dib.GetStride() + x * 4];
  EXPECT_NE(drawn, 0);
}

}  // namespace
