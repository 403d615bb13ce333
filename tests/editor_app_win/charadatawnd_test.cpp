// The character data window opened as the editor opens it (palette entries, placed
// characters), on copies of the sample project, driven through its real pages.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "common/win/propsheet.h"
#include "common/win/windowlist.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/entryeditor.h"
#include "editor/app/palettewnd.h"
#include "editor/app/stagesettingresid.h"
#include "editor/app/stagewnd_hosts.h"
#include "editor/app/stagewnd.h"
#include "editor/behaviour/charadataresid.h"
#include "editor/behaviour/charadatawnd.h"
#include "editor/behaviour/flowpage.h"
#include "editor/core/charapageids.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/program/program.h"
#include "model/database_set.h"
#include "model/palette_common.h"
#include "tests/editor_app_win/session.h"
#include "tests/support/win/windriver.h"

using editor_test::cBoxScript;
using editor_test::cProjectFolder;

namespace {

const char kCharaWndStage[] = "data\\stg4\\c01-1.stg4_543";

// The tests drive a real editor: SetUp starts it on a project copy, OpenEntry or the stage
// window's EditPlacedCell opens the character window, the tests work its pages by control id, and
// Press ends it with OK or Cancel. What a page holds is then compared with the record in the
// palette or the stage. The window, the edit state and the remembered page are globals, so each
// test depends on SetUp and TearDown to begin afresh.
class CharaDataWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stage must be remembered and the window creators and the frame class registered before
    // InitEditor, since the editor comes up with its stage window inside that call.
    m_project.RememberStage(kCharaWndStage);
    RegisterEditorWindows();
    RegisterFrameClass(GetModuleHandleA(nullptr));
    ASSERT_TRUE(InitEditor());
    ASSERT_NE(pCurStageWnd, nullptr);
    // The remembered page outlives a window and a test, so it is put back to page "1" here.
    // Otherwise a test would open on whatever page the one before it left.
    cCharaDataWnd::RememberedPage() = 0;
    // Six entries a palette, each named apart, so that steps have somewhere to go.
    for (int palette : {PALETTE_STAGE, PALETTE_COMMON}) {
      // This is a reference into the live palette, so the entries added here are the ones the
      // window will show. At least two are needed because entry 1 is the pattern for the new ones.
      cCheckedVector<cEdChara>& v = Entries(palette);
      ASSERT_GE(v.Size(), 2);
      while (v.Size() < 6) v.push_back(v[1]);
      // Names run from "entry 1" to "entry 5" in a palette of six. Entry 0 is left alone, as the
      // step buttons pass over it.
      for (int i = 1; i < v.Size(); ++i) v[i].m_strName.Set(("entry " + std::to_string(i)).c_str());
    }
  }
  void TearDown() override { editor_test::TakeDownEditor(); }

  // Throws instead of asserting, because gtest's ASSERT macros need a function that returns void
  // and a reference cannot be null.
  static cPaletteWnd& Palette(int nPalette) {
    cPaletteWnd* w = cPaletteWnd::Slot(nPalette, PALETTE_CHARA);
    if (!w) throw std::runtime_error("no character palette window");
    return *w;
  }
  // Stage entries belong to the current stage and common ones to the shared palette. The reference
  // is good only while that stage or palette and its vector stay in place.
  static cCheckedVector<cEdChara>& Entries(int nPalette) {
    return nPalette == PALETTE_STAGE ? GetCurrentStage().m_vPalCharas : GetCommonPalette().m_vCharas;
  }
  // The window the palette window opened on entry nIndex, as "パラメーターの編集" opens it.
  static cCharaDataWnd* OpenEntry(int nPalette, int nIndex) {
    // Opening returns nothing, so the result is fetched from the palette window's slot. It may be
    // null, which each caller checks; the cast relies on the character slot's creator making a
    // cCharaDataWnd.
    Palette(nPalette).OpenEntryEditor(nIndex);
    return static_cast<cCharaDataWnd*>(Palette(nPalette).DataWindow());
  }
  static HWND Page(cCharaDataWnd* w) { return w->BasicPage()->GetHwnd(); }
  // Gives 1 or 0 so that a test can compare it with a number such as the control's item. An id
  // that is not on the page also gives 0.
  static int Enabled(HWND hPage, WORD wId) { return IsWindowEnabled(GetDlgItem(hPage, wId)) ? 1 : 0; }
  // IsWindowVisible looks at the parents too, so a control on a page that is not showing gives 0
  // as well.
  static int Visible(HWND hPage, WORD wId) { return IsWindowVisible(GetDlgItem(hPage, wId)) ? 1 : 0; }
  // The sheet's button, then the message loop's look at the sheets, which ends a closed one.
  static void Press(cPropertySheet* lpSheet, int nButton) {
    // The button only marks a modeless sheet as finished; its window is destroyed later, by the
    // message loop.
    SendMessageA(lpSheet->GetHwnd(), PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
    // An empty message addressed to the stage window stands in for the next one in the loop. After
    // the call the sheet may be gone, so callers ask the palette window again and do not use the
    // old pointer.
    MSG msg = {};
    msg.hwnd = pCurStageWnd->GetHwnd();
    EditorWindows().PreTranslateMessage(&msg);
  }
  static void TypeName(HWND hPage, const char* lpName) {
    SetDlgItemTextA(hPage, IDC_CB_NAME, lpName);
    // The page is told of the edit by hand, so that it takes the new text into its working copy.
    // The entry itself changes at OK.
    windriver::Command(hPage, IDC_CB_NAME, EN_UPDATE);
  }
  // A placed character of the stage: its cell, or -1.
  static int PlacedCharaCell() {
    // A cell counts as occupied when its graphic is not 0. The search goes row by row and stops at
    // the first hit, within the stage's width and not its pitch, so spare cells at a row's end are
    // not looked at.
    cEdStage& stage = GetCurrentStage();
    for (int y = 0; y < stage.m_nHeight; ++y)
      for (int x = 0; x < stage.m_nWidth; ++x)
        if (stage.m_vCharas.At(stage.CellIndex(x, y)).m_sGraphic != 0) return stage.CellIndex(x, y);
    return -1;
  }

  cProjectFolder m_project;
  cBoxScript m_boxes;
};

TEST_F(CharaDataWindow, TheEditorsStartUpPutsItInTheCreatorTable) {
  // SetUp has already filled the slot, so it is emptied first. Only then does finding
  // RunCharaDataWnd there prove that RegisterEditorWindows put it in.
  DataWindowCreators()[PALETTE_CHARA] = nullptr;
  RegisterEditorWindows();
  EXPECT_EQ(DataWindowCreators()[PALETTE_CHARA], &RunCharaDataWnd);
  cCharaDataWnd* w = OpenEntry(PALETTE_STAGE, 1);
  ASSERT_NE(w, nullptr);
  char caption[64] = "";
  GetWindowTextA(w->GetHwnd(), caption, sizeof caption);
  EXPECT_STREQ(caption, "キャラデータ");
  EXPECT_EQ(GetEditState().lpCharaDataWnd, w) << "the active character editor";
  EXPECT_FALSE(IsWindowEnabled(pCurStageWnd->GetHwnd())) << "the other windows wait for it";
  // Cancel has to undo all three effects of opening: the palette's slot, the active character
  // editor and the disabled stage window.
  Press(w, PSBTN_CANCEL);
  EXPECT_EQ(Palette(PALETTE_STAGE).DataWindow(), nullptr);
  EXPECT_EQ(GetEditState().lpCharaDataWnd, nullptr);
  EXPECT_TRUE(IsWindowEnabled(pCurStageWnd->GetHwnd())) << "closing gives them back";
}

TEST_F(CharaDataWindow, StepButtonsWrapAndOnlyOkWritesTheEntriesSteppedOver) {
  for (int palette : {PALETTE_STAGE, PALETTE_COMMON}) {
    // Cancel comes first, while the names are still the ones SetUp gave; the OK round then changes
    // them for good.
    for (int button : {PSBTN_CANCEL, PSBTN_OK}) {
      cCheckedVector<cEdChara>& entries = Entries(palette);
      ASSERT_GE(entries.Size(), 5) << palette;
      // With six entries last is 5, so the walk is 3, 4, 5, then Next to 1 and Prev back to 5.
      const int last = entries.Size() - 1;
      // Copies, not pointers into the entries, because OK replaces the names they are compared
      // with.
      const std::string before3 = entries[3].m_strName.GetStr(), before4 = entries[4].m_strName.GetStr();
      cCharaDataWnd* w = OpenEntry(palette, 3);
      ASSERT_NE(w, nullptr);
      HWND page = Page(w);
      EXPECT_EQ(windriver::Text(page, IDC_CB_NO), "No.3");
      // Two entries are edited in one sitting. The window has to keep the first edit while it
      // shows another entry, and OK has to write both although it is pressed on entry 5.
      TypeName(page, "three");
      windriver::Click(page, IDC_CB_NEXT);
      EXPECT_EQ(windriver::Text(page, IDC_CB_NO), "No.4");
      EXPECT_EQ(windriver::Text(page, IDC_CB_NAME), before4);
      TypeName(page, "four");
      // Past the last entry comes entry 1; before entry 1 the last one.
      for (int i = 4; i < last; ++i) windriver::Click(page, IDC_CB_NEXT);
      EXPECT_EQ(windriver::Text(page, IDC_CB_NO), "No." + std::to_string(last));
      windriver::Click(page, IDC_CB_NEXT);
      EXPECT_EQ(windriver::Text(page, IDC_CB_NO), "No.1");
      windriver::Click(page, IDC_CB_PREV);
      EXPECT_EQ(windriver::Text(page, IDC_CB_NO), "No." + std::to_string(last));
      EXPECT_STREQ(entries[3].m_strName.GetStr(), before3.c_str()) << "nothing written before OK";
      Press(w, button);
      EXPECT_EQ(Palette(palette).DataWindow(), nullptr);
      if (button == PSBTN_OK) {
        EXPECT_STREQ(entries[3].m_strName.GetStr(), "three") << palette;
        EXPECT_STREQ(entries[4].m_strName.GetStr(), "four") << palette;
        // Each palette has its own modified flag: stage entries mark the stage, common entries the
        // common palette.
        EXPECT_EQ(palette == PALETTE_STAGE ? GetEditState().bStageModified : GetEditState().bCommonPaletteModified, 1);
      } else {
        EXPECT_STREQ(entries[3].m_strName.GetStr(), before3.c_str()) << palette;
        EXPECT_STREQ(entries[4].m_strName.GetStr(), before4.c_str()) << palette;
      }
    }
  }
}

// A placed character without flows is shown one, in the flow page's own copy: Cancel
// leaves the stage as it was; OK writes with one undo step.
TEST_F(CharaDataWindow, APlacedCharacterIsWrittenOnlyByOkWithOneUndoStep) {
  const int cell = PlacedCharaCell();
  ASSERT_GE(cell, 0) << "the sample stage places characters";
  cEdStage& stage = GetCurrentStage();
  // A cell index is y times the pitch plus x, so it is split by the pitch and not by the width.
  // With a pitch of 100, cell 205 is x 5, y 2.
  const int x = cell % stage.m_nPitch, y = cell / stage.m_nPitch;
  // Without flows the flow page has to make one up to show, which is the case where a careless
  // write would reach the stage.
  stage.m_vCharas.At(cell).m_vFlows.clear();
  // The flag and the undo count are noted before opening, so that a change made by opening or by
  // Cancel would show.
  GetEditState().bStageModified = 0;
  const int undoBefore = GetEditState().Undo.UndoCount();
  // EditPlacedCell takes no cell: it works on the cursor's, so the cursor is set first.
  pCurStageWnd->Tools().SetCursorCell(x, y);
  pCurStageWnd->Tools().EditPlacedCell();
  cCharaDataWnd* w = static_cast<cCharaDataWnd*>(Palette(PALETTE_STAGE).DataWindow());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(stage.m_vCharas.At(cell).m_vFlows.Size(), 0) << "opening touches nothing";
  // The flow page is asked for after it has been turned to, because a sheet normally creates a
  // page when it is first shown.
  w->SetCurPage(CHARA_FLOW_PAGE);
  ASSERT_NE(w->FlowPage(), nullptr);
  EXPECT_EQ(w->FlowPage()->Working().m_vFlows.Size(), 1) << "the flow page shows one flow";
  Press(w, PSBTN_CANCEL);
  EXPECT_EQ(stage.m_vCharas.At(cell).m_vFlows.Size(), 0);
  EXPECT_EQ(GetEditState().bStageModified, 0);
  EXPECT_EQ(GetEditState().Undo.UndoCount(), undoBefore);

  // Cancel remembered the flow page. Page "1" must be the one that opens now, because the checks
  // below read its controls and their visibility.
  cCharaDataWnd::RememberedPage() = 0;
  pCurStageWnd->Tools().EditPlacedCell();
  w = static_cast<cCharaDataWnd*>(Palette(PALETTE_STAGE).DataWindow());
  ASSERT_NE(w, nullptr) << "the stage palette window keeps a cell's window";
  HWND page = Page(w);
  EXPECT_EQ(w->Target(), EDIT_TARGET_CELL);
  // No entry to step to; the control of a placed character stays.
  EXPECT_EQ(Visible(page, IDC_CB_NEXT), 0);
  EXPECT_EQ(Visible(page, IDC_CB_NO), 0);
  EXPECT_EQ(Enabled(page, IDC_CB_CONTROL), 0);
  TypeName(page, "placed");
  EXPECT_STRNE(stage.m_vCharas.At(cell).m_strName.GetStr(), "placed");
  Press(w, PSBTN_OK);
  EXPECT_STREQ(stage.m_vCharas.At(cell).m_strName.GetStr(), "placed");
  EXPECT_EQ(GetEditState().bStageModified, 1);
  ASSERT_EQ(GetEditState().Undo.UndoCount(), undoBefore + 1);
  // An exact comparison, not a test for one bit: the undo step covers the character layer and no
  // other.
  EXPECT_EQ(GetEditState().Undo.UndoFlags(0), LAYER_FLAG_CHARA);
}

// Takes the place of the file dialog. A save request gets 0 and no path; an open request gets the
// test's own stage and 1.
int ReadTheStageAgain(HWND, int bSave, std::string& path, const FILEDIALOGSPEC&) {
  if (bSave) return 0;
  path = kCharaWndStage;
  return 1;
}

// The window of a placed character goes, unwritten, as soon as its stage is resized, read
// anew or closed; a settings change that keeps the size keeps it.
TEST_F(CharaDataWindow, APlacedCharactersWindowGoesWithTheCellsOfItsStage) {
  // The hook lasts for the whole test, so ID_STAGE_OPEN gets its path without a dialog waiting for
  // a user.
  testing_support::cScopedHook<STAGEFILEDIALOG> dialog(SetStageFileDialog, ReadTheStageAgain);
  // Goes through the real settings sheet: opens it, writes the present width plus the step, and
  // presses OK. Step 0 enters the same size, step 3 makes the stage three cells wider. An ASSERT
  // that fails in here leaves the lambda, not the test.
  auto settings = [](int nWidthStep) {
    SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_SETTINGS, 0);
    cPropertySheet* sheet = pCurStageWnd->SettingSheet();
    ASSERT_NE(sheet, nullptr);
    HWND basic = PropSheet_GetCurrentPageHwnd(sheet->GetHwnd());
    windriver::Paste(basic, IDC_SS_WIDTH, std::to_string(GetCurrentStage().m_nWidth + nWidthStep).c_str());
    Press(sheet, PSBTN_OK);
    ASSERT_EQ(pCurStageWnd->SettingSheet(), nullptr);
  };
  // The order matters: closing stands last because no stage, and so no character to open, is left
  // after it.
  const struct {
    const char* lpWhat;
    std::function<void()> change;
    bool bGone;
  } cases[] = {
      {"settings of the same size", [&] { settings(0); }, false},
      {"resized", [&] { settings(3); }, true},
      {"read anew", [] { SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_OPEN, 0); }, true},
      {"closed", [] { SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_CLOSE, 0); }, true},
  };
  // The stage window and its palettes stay until the rebuild the last two post; the
  // window must be gone before it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    // Looked up again for each case, since a resize can move the cell to another index and reading
    // anew replaces the stage's contents.
    const int cell = PlacedCharaCell();
    ASSERT_GE(cell, 0);
    cEdStage& stage = GetCurrentStage();
    // Taken before the window opens, because editing a placed cell switches the layer.
    const int layer = GetEditState().nLayer;
    pCurStageWnd->Tools().SetCursorCell(cell % stage.m_nPitch, cell / stage.m_nPitch);
    pCurStageWnd->Tools().EditPlacedCell();
    cCharaDataWnd* w = static_cast<cCharaDataWnd*>(Palette(PALETTE_STAGE).DataWindow());
    ASSERT_NE(w, nullptr);
    TypeName(Page(w), "lost");
    // With the stage marked unmodified there are no changes to ask about when it is read anew or
    // closed; the test ends by requiring that no box came up.
    GetEditState().bStageModified = 0;
    c.change();
    EXPECT_EQ(Palette(PALETTE_STAGE).DataWindow() == nullptr, c.bGone);
    if (!c.bGone) {
      // The same window must still be the active editor, not a new one in its place. It is then
      // cancelled so that the next case starts without a window.
      EXPECT_EQ(GetEditState().lpCharaDataWnd, w);
      Press(w, PSBTN_CANCEL);
      continue;
    }
    EXPECT_EQ(GetEditState().lpCharaDataWnd, nullptr);
    EXPECT_EQ(GetEditState().nLayer, layer) << "the layer the cell's window switched to returns";
    EXPECT_TRUE(IsWindowEnabled(pCurStageWnd->GetHwnd()));
    // After the close there is no stage to look into; after a resize or a fresh read the name
    // typed must not have reached the character.
    if (GetStageState().bStageLoaded) {
      const int now = PlacedCharaCell();
      ASSERT_GE(now, 0);
      EXPECT_STRNE(GetCurrentStage().m_vCharas.At(now).m_strName.GetStr(), "lost");
    }
  }
  // gtest evaluates the streamed text only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Boxes().front();
}

TEST_F(CharaDataWindow, APageTwoChangeIsWrittenFromPageTwoWhichOpensNextTime) {
  cCharaDataWnd* w = OpenEntry(PALETTE_STAGE, 1);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->PageCount(), 4);
  EXPECT_EQ(w->GetCurPage(), 0);
  w->SetCurPage(CHARA_DISPLAY_PAGE);
  HWND page2 = PropSheet_GetCurrentPageHwnd(w->GetHwnd());
  ASSERT_NE(page2, nullptr);
  // OK follows with no change of page and no other field visited, so the button itself has to
  // bring the number in.
  windriver::Paste(page2, IDC_CD_Z, "6");
  Press(w, PSBTN_OK);
  EXPECT_EQ(Entries(PALETTE_STAGE)[1].m_cZ, 6) << "left by OK on its own page";
  EXPECT_EQ(cCharaDataWnd::RememberedPage(), CHARA_DISPLAY_PAGE);
  // The first round opens on the display page and leaves from the flow page; the second opens
  // there and leaves from page "1".
  for (int page : {CHARA_FLOW_PAGE, CHARA_BASIC_PAGE}) {
    w = OpenEntry(PALETTE_STAGE, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetCurPage(), cCharaDataWnd::RememberedPage());
    w->SetCurPage(page);
    Press(w, PSBTN_CANCEL);
    EXPECT_EQ(cCharaDataWnd::RememberedPage(), page) << "Cancel remembers too";
  }
}

TEST_F(CharaDataWindow, TheFlowPageStepsWithTheOthers) {
  cCharaDataWnd* w = OpenEntry(PALETTE_STAGE, 2);
  ASSERT_NE(w, nullptr);
  // The name is typed on page "1" and not written. Turning the page must carry it into the copy
  // the flow page works on.
  TypeName(Page(w), "renamed two");
  w->SetCurPage(CHARA_FLOW_PAGE);
  HWND flowPage = PropSheet_GetCurrentPageHwnd(w->GetHwnd());
  ASSERT_NE(flowPage, nullptr);
  ASSERT_NE(w->FlowPage(), nullptr);
  EXPECT_STREQ(w->FlowPage()->Working().m_strName.GetStr(), "renamed two") << "page 1's copy reached page 4";
  // The step is made on the flow page, so the index and the copy there move to entry 3 first, and
  // page "1" takes them over when it is shown again.
  windriver::Click(flowPage, IDC_CB_NEXT);
  EXPECT_EQ(w->Index(), 3);
  EXPECT_STREQ(w->FlowPage()->Working().m_strName.GetStr(), "entry 3");
  w->SetCurPage(CHARA_BASIC_PAGE);
  EXPECT_EQ(windriver::Text(Page(w), IDC_CB_NAME), "entry 3") << "page 1 follows the flow page's step";
  EXPECT_EQ(windriver::Text(Page(w), IDC_CB_NO), "No.3");
  Press(w, PSBTN_OK);
  // The window stood on entry 3 at OK, so this proves that the edit to entry 2 was kept through
  // the step.
  EXPECT_STREQ(Entries(PALETTE_STAGE)[2].m_strName.GetStr(), "renamed two");
}

TEST_F(CharaDataWindow, PagesTwoAndThreeWorkThroughTheOpener) {
  // The database is shared by the whole program, so the bitmap list is saved here and put back at
  // the end.
  const cCheckedVector<cEdBmpCharaExc> savedBmps = Database.m_vBmpCharaExc;
  Database.m_vBmpCharaExc.Reset(5);
  cEdChara& entry = Entries(PALETTE_STAGE)[1];
  // Computer control is needed here: under player control the range and group fields of page "3"
  // are disabled.
  entry.m_cControl = 1;
  entry.m_cGrouped = 1;
  entry.m_sGroupNo = 4;
  cCharaDataWnd* w = OpenEntry(PALETTE_STAGE, 1);
  ASSERT_NE(w, nullptr);
  w->SetCurPage(CHARA_DISPLAY_PAGE);
  HWND page2 = PropSheet_GetCurrentPageHwnd(w->GetHwnd());
  windriver::ChooseItem(page2, IDC_CD_GRAPHIC_KIND, 4);  // "専用bmp"
  // Five slots with number 0 left out give 1 to 4, so the 9 is cut to 4 in the field at once,
  // before OK.
  windriver::Paste(page2, IDC_CD_GRAPHIC_NO, "9");
  EXPECT_EQ(windriver::Text(page2, IDC_CD_GRAPHIC_NO), "4") << "five bitmaps: 1 to 4";
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page2, IDC_CD_GRAPHIC_LIST)));
  // The stored size is the item's position plus one: item 9 is saved as 10, and item 0, chosen
  // further down, as 1.
  windriver::ChooseItem(page2, IDC_CD_GIANT, 9);  // "×100"
  w->SetCurPage(CHARA_ABILITY_PAGE);
  HWND page3 = PropSheet_GetCurrentPageHwnd(w->GetHwnd());
  EXPECT_EQ(IsDlgButtonChecked(page3, IDC_CA_GROUPED), BST_CHECKED);
  // This range rules out a group, so choosing it must clear the box set up above and lock both
  // group fields.
  windriver::ChooseItem(page3, IDC_CA_ACTIVE_RANGE, 3);  // "全範囲"
  EXPECT_EQ(IsDlgButtonChecked(page3, IDC_CA_GROUPED), BST_UNCHECKED);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page3, IDC_CA_GROUPED)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page3, IDC_CA_GROUP_NO)));
  // Pressed on page "3", yet the graphic and size chosen on page "2" must be written too.
  Press(w, PSBTN_OK);
  EXPECT_EQ(entry.m_cGraphicSrc, 4);
  EXPECT_EQ(entry.m_sGraphic, 4);
  EXPECT_EQ(entry.m_cGiant, 10);
  EXPECT_EQ(entry.m_cActiveRange, 3);
  EXPECT_EQ(entry.m_cGrouped, 0);

  w = OpenEntry(PALETTE_STAGE, 1);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetCurPage(), CHARA_ABILITY_PAGE);
  w->SetCurPage(CHARA_DISPLAY_PAGE);
  page2 = PropSheet_GetCurrentPageHwnd(w->GetHwnd());
  // The reverse of the saving rule: the stored 10 must select item 9 again.
  EXPECT_EQ(SendDlgItemMessageA(page2, IDC_CD_GIANT, CB_GETCURSEL, 0, 0), 9);
  windriver::ChooseItem(page2, IDC_CD_GIANT, 0);  // "しない"
  Press(w, PSBTN_OK);
  EXPECT_EQ(entry.m_cGiant, 1);
  Database.m_vBmpCharaExc = savedBmps;
}

TEST_F(CharaDataWindow, NoInheritClearsAllThirtySevenFlags) {
  cEdChara& entry = Entries(PALETTE_STAGE)[2];
  // The entry starts by inheriting everything from common entry 1, so that each flag has something
  // to lose.
  entry.m_cInheritSrc = LINK_COMMON;
  entry.m_sInheritIdx = 1;
  entry.m_bbInherit.SetAll(1);
  cCharaDataWnd* w = OpenEntry(PALETTE_STAGE, 2);
  ASSERT_NE(w, nullptr);
  HWND page = Page(w);
  EXPECT_EQ(Enabled(page, IDC_CB_INHERIT_NAME), 1);
  EXPECT_EQ(Enabled(page, IDC_CB_NAME), 0) << "an inherited name is locked";
  // Item 0 means no inheritance. It locks the entry list and the inherit boxes and frees the
  // fields they had locked.
  windriver::ChooseItem(page, IDC_CB_INHERIT_SRC, 0);
  EXPECT_EQ(Enabled(page, IDC_CB_INHERIT_ENTRY), 0);
  EXPECT_EQ(Enabled(page, IDC_CB_INHERIT_NAME), 0);
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_CB_INHERIT_NAME), BST_UNCHECKED);
  EXPECT_EQ(Enabled(page, IDC_CB_NAME), 1);
  Press(w, PSBTN_OK);
  EXPECT_EQ(entry.m_cInheritSrc, LINK_NONE);
  // The size is asserted first, because the loop below indexes all 37 flags.
  ASSERT_EQ(entry.m_bbInherit.Size(), 37);
  for (int i = 0; i < 37; ++i) EXPECT_EQ(entry.m_bbInherit[static_cast<size_t>(i)], 0) << i;
}

TEST_F(CharaDataWindow, PlayerControlDisablesConditionsAndClones) {
  cCharaDataWnd* w = OpenEntry(PALETTE_STAGE, 1);
  ASSERT_NE(w, nullptr);
  HWND page = Page(w);
  const WORD kComputerOnly[] = {IDC_CB_CONDS, IDC_CB_COND_INSERT, IDC_CB_COND_EDIT, IDC_CB_COND_DELETE,
                                IDC_CB_JUDGE, IDC_CB_ONCE, IDC_CB_COPIES};
  // The item number is also the state expected of the fields: 0, the player, disables them and 1
  // enables them. Going from 0 to 1 shows that the lock is lifted again.
  for (int control : {0, 1}) {
    windriver::ChooseItem(page, IDC_CB_CONTROL, control);
    for (WORD id : kComputerOnly) EXPECT_EQ(Enabled(page, id), control) << id << " with control " << control;
    EXPECT_EQ(Enabled(page, IDC_CB_NAME), 1);
  }
  windriver::ChooseItem(page, IDC_CB_CONTROL, 0);
  Press(w, PSBTN_OK);
  EXPECT_EQ(Entries(PALETTE_STAGE)[1].m_cControl, 0);
}

TEST_F(CharaDataWindow, CommonEntriesInheritFromNothing) {
  cCharaDataWnd* w = OpenEntry(PALETTE_COMMON, 1);
  ASSERT_NE(w, nullptr);
  HWND page = Page(w);
  // A common entry has a single item, no inheritance, so the list is locked; a stage entry also
  // offers the common palette, which makes two.
  EXPECT_EQ(SendDlgItemMessageA(page, IDC_CB_INHERIT_SRC, CB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(Enabled(page, IDC_CB_INHERIT_SRC), 0);
  EXPECT_EQ(Enabled(page, IDC_CB_INHERIT_ENTRY), 0);
  Press(w, PSBTN_CANCEL);
  w = OpenEntry(PALETTE_STAGE, 1);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(SendDlgItemMessageA(Page(w), IDC_CB_INHERIT_SRC, CB_GETCOUNT, 0, 0), 2) << "a stage entry: the common palette";
  Press(w, PSBTN_CANCEL);
}

TEST_F(CharaDataWindow, ValuesAreClampedToTheirRanges) {
  cCharaDataWnd* w = OpenEntry(PALETTE_STAGE, 1);
  ASSERT_NE(w, nullptr);
  HWND page = Page(w);
  // The number of copies can be entered under computer control only, so the control is chosen
  // before it.
  windriver::ChooseItem(page, IDC_CB_CONTROL, 1);
  // The limits are 32 copies and 640 either way for offsets and steps: 40 becomes 32, -700 becomes
  // -640 and 700 becomes 640.
  windriver::Paste(page, IDC_CB_COPIES, "40");
  windriver::Paste(page, IDC_CB_OFFSET_X, "-700");
  windriver::Paste(page, IDC_CB_STEP_Y, "700");
  // The field is emptied first so that the 26 letters are the whole name. They are typed, not set,
  // because an edit control's length limit does not hold for text set by a program; "t" is the
  // twentieth letter.
  TypeName(page, "");
  windriver::Type(page, IDC_CB_NAME, "abcdefghijklmnopqrstuvwxyz");
  Press(w, PSBTN_OK);
  const cEdChara& c = Entries(PALETTE_STAGE)[1];
  EXPECT_EQ(c.m_cCopies, 32);
  EXPECT_EQ(c.m_sOffsetX, -640);
  EXPECT_EQ(c.m_sCopyStepY, 640);
  EXPECT_STREQ(c.m_strName.GetStr(), "abcdefghijklmnopqrst") << "twenty bytes";
}

// Not part of the suite: with --gtest_also_run_disabled_tests and KORVANE_SHOT set to the
// BMP to write, the picture of page "1" on a stage palette entry that inherits.
TEST_F(CharaDataWindow, DISABLED_Screenshot) {
  const char* path = std::getenv("KORVANE_SHOT");
  ASSERT_NE(path, nullptr);
  cEdChara& entry = Entries(PALETTE_STAGE)[2];
  entry.m_cInheritSrc = LINK_COMMON;
  entry.m_sInheritIdx = 1;
  entry.m_bbInherit[CG_SIDE] = 1;
  cCharaDataWnd* w = OpenEntry(PALETTE_STAGE, 2);
  ASSERT_NE(w, nullptr);
  HWND h = w->GetHwnd();
  SetWindowPos(h, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  // Ten rounds of emptying the queue, redrawing and waiting 50 ms give the window about half a
  // second to finish painting before it is saved.
  for (int i = 0; i < 10; ++i) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    w->BasicPage()->OnPaint();
    Sleep(50);
  }
  EXPECT_TRUE(windriver::SaveWindowBmp(h, path));
}

}  // namespace
