// Pages "2" and "3" of the chara window opened as the editor opens it (palette entries,
// a placed chara), on copies of the sample project: their changes reach the record by
// OK, page "1"'s control reaches their rules.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "common/win/propsheet.h"
#include "common/win/windowlist.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/palettewnd.h"
#include "editor/app/stagewnd.h"
#include "editor/behaviour/charadataresid.h"
#include "editor/behaviour/charadatawnd.h"
#include "editor/core/charapageids.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "model/palette_common.h"
#include "tests/editor_app_win/session.h"
#include "tests/support/win/windriver.h"

namespace {

// The stage must hold at least one placed chara, or OpenPlacedChara returns null and its cases
// fail.
const char kCharaPagesStage[] = "data\\stg4\\c01-1.stg4_543";

// These tests reach the pages through the sheet's own messages: ShowPage turns to a page by number
// and returns its window, the test changes controls there, and PressSheet ends the sheet. The
// palettes keep the entries the project has, and the tests use entry 1. As the editor's state is
// global, it is started and taken down around each test.
class CharaPagesOpened : public ::testing::Test {
 protected:
  void SetUp() override {
    // Remembering the stage and registering the windows come before InitEditor, which brings up
    // the stage window the helpers use.
    m_project.RememberStage(kCharaPagesStage);
    RegisterEditorWindows();
    RegisterFrameClass(GetModuleHandleA(nullptr));
    ASSERT_TRUE(InitEditor());
    ASSERT_NE(pCurStageWnd, nullptr);
    // The remembered page is kept between windows, so it is reset to open each test on page "1".
    cCharaDataWnd::RememberedPage() = 0;
  }
  void TearDown() override { editor_test::TakeDownEditor(); }

  static cPaletteWnd& CharaPalette(int nPalette) {
    cPaletteWnd* w = cPaletteWnd::Slot(nPalette, PALETTE_CHARA);
    // An exception, since a function returning a reference can use neither a null result nor
    // gtest's ASSERT.
    if (!w) throw std::runtime_error("no chara palette window");
    return *w;
  }
  static cCheckedVector<cEdChara>& CharaEntries(int nPalette) {
    return nPalette == PALETTE_STAGE ? GetCurrentStage().m_vPalCharas : GetCommonPalette().m_vCharas;
  }
  static cCharaDataWnd* OpenCharaEntry(int nPalette, int nIndex) {
    CharaPalette(nPalette).OpenEntryEditor(nIndex);
    // Null if the palette window holds no data window after the call; the tests check this before
    // using the pointer.
    return static_cast<cCharaDataWnd*>(CharaPalette(nPalette).DataWindow());
  }
  // Finds the first cell with a graphic, row by row, puts the cursor on it and edits it. Both
  // loops also test *lpCell, so the cursor is set once. With no chara placed it returns null and
  // leaves *lpCell at -1.
  static cCharaDataWnd* OpenPlacedChara(int* lpCell) {
    cEdStage& stage = GetCurrentStage();
    *lpCell = -1;
    for (int y = 0; y < stage.m_nHeight && *lpCell < 0; ++y)
      for (int x = 0; x < stage.m_nWidth && *lpCell < 0; ++x)
        if (stage.m_vCharas.At(stage.CellIndex(x, y)).m_sGraphic != 0) {
          *lpCell = stage.CellIndex(x, y);
          pCurStageWnd->Tools().SetCursorCell(x, y);
        }
    if (*lpCell < 0) return nullptr;
    pCurStageWnd->Tools().EditPlacedCell();
    // A cell's window is kept by the stage's chara palette window, although no palette entry is
    // being edited.
    return static_cast<cCharaDataWnd*>(CharaPalette(PALETTE_STAGE).DataWindow());
  }
  // Pages count from 0, so 1 is page "2". The handle is asked for after the turn, so it belongs to
  // the page now showing.
  static HWND ShowPage(cCharaDataWnd* w, int n) {
    SendMessageA(w->GetHwnd(), PSM_SETCURSEL, static_cast<WPARAM>(n), 0);
    return reinterpret_cast<HWND>(SendMessageA(w->GetHwnd(), PSM_GETCURRENTPAGEHWND, 0, 0));
  }
  static int IsOn(HWND hPage, int nId) { return IsWindowEnabled(GetDlgItem(hPage, nId)) ? 1 : 0; }
  // The sheet's button, then the message loop's look at the sheets, which ends a closed one.
  static void PressSheet(cPropertySheet* lpSheet, int nButton) {
    SendMessageA(lpSheet->GetHwnd(), PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
    MSG msg = {};
    // The message carries no event. Passing it through the window list gives the list its chance
    // to end the sheet, after which the old pointer must not be used.
    msg.hwnd = pCurStageWnd->GetHwnd();
    EditorWindows().PreTranslateMessage(&msg);
  }

  editor_test::cProjectFolder m_project;
  editor_test::cBoxScript m_boxes;
};

TEST_F(CharaPagesOpened, APageTwoOrThreeChangeIsWrittenByTheButtonPressedThere) {
  struct {
    int nPalette;  // -1: a placed chara
    int nPage;
    int nButton;
  } cases[] = {
      {PALETTE_STAGE, 1, PSBTN_OK},     {PALETTE_STAGE, 1, PSBTN_CANCEL}, {PALETTE_COMMON, 1, PSBTN_OK},
      {PALETTE_COMMON, 2, PSBTN_CANCEL}, {PALETTE_STAGE, 2, PSBTN_OK},   {-1, 1, PSBTN_OK},
      {-1, 2, PSBTN_OK},
  };
  for (const auto& c : cases) {
    int cell = -1;
    cCharaDataWnd* w = c.nPalette < 0 ? OpenPlacedChara(&cell) : OpenCharaEntry(c.nPalette, 1);
    ASSERT_NE(w, nullptr) << c.nPalette;
    // A reference to the live record, so it shows what OK wrote; the copy below keeps the state
    // from before the edit.
    cEdChara& rec = c.nPalette < 0 ? GetCurrentStage().m_vCharas.At(cell) : CharaEntries(c.nPalette)[1];
    const cEdChara before = rec;
    HWND page = ShowPage(w, c.nPage);
    // One step on, wrapping from 3 to 0, so the choice differs from the stored value whatever that
    // was.
    const int flight = (before.m_cFlight + 1) % 4;
    if (c.nPage == 1) {
      windriver::ChooseItem(page, IDC_CD_FLIGHT, flight);
      windriver::ChooseItem(page, IDC_CD_GIANT, 9);  // "×100"
    } else {
      SetDlgItemTextA(page, IDC_CA_SCORE, "-4321");
      // The text was set by the program, so the page is told that the field lost the focus, the
      // moment at which it takes the score over.
      windriver::KillFocus(page, IDC_CA_SCORE);
    }
    PressSheet(w, c.nButton);
    const char* what = c.nButton == PSBTN_OK ? "OK" : "Cancel";
    if (c.nButton != PSBTN_OK) {
      // The whole record is compared, so Cancel may not change a field the test did not touch
      // either.
      EXPECT_TRUE(rec == before) << what << " on page " << c.nPage << ", palette " << c.nPalette;
    } else if (c.nPage == 1) {
      EXPECT_EQ(rec.m_cFlight, flight) << c.nPalette;
      // The list's item 9 is stored as 10, one more than its position.
      EXPECT_EQ(rec.m_cGiant, 10) << c.nPalette;
    } else {
      EXPECT_EQ(rec.m_nScore, -4321) << c.nPalette;
    }
    // Both palettes are checked, as a leftover window would get in the way of the next case.
    EXPECT_EQ(CharaPalette(PALETTE_STAGE).DataWindow(), nullptr);
    EXPECT_EQ(CharaPalette(PALETTE_COMMON).DataWindow(), nullptr);
  }
}

TEST_F(CharaPagesOpened, PageOnesControlRulesPagesTwoAndThree) {
  cCharaDataWnd* w = OpenCharaEntry(PALETTE_STAGE, 1);
  ASSERT_NE(w, nullptr);
  // The control goes from player to computer and back, so the fields must be both unlocked and
  // locked again. The item number is also the enabled state expected.
  for (int control : {0, 1, 0}) {
    windriver::ChooseItem(ShowPage(w, 0), IDC_CB_CONTROL, control);
    HWND display = ShowPage(w, 1);
    for (int id : {IDC_CD_BLOCK, IDC_CD_VIEW})
      EXPECT_EQ(IsOn(display, id), control) << "control " << control << " id " << id;
    // Flight here and HP on page "3" apply under either control, which shows that the rule does
    // not lock the whole page.
    EXPECT_EQ(IsOn(display, IDC_CD_FLIGHT), 1) << control;
    HWND ability = ShowPage(w, 2);
    for (int id : {IDC_CA_ACTIVE_RANGE, IDC_CA_ACTIVE_RULE, IDC_CA_GROUPED, IDC_CA_SCORE, IDC_CA_HOLD_ITEM})
      EXPECT_EQ(IsOn(ability, id), control) << "control " << control << " id " << id;
    EXPECT_EQ(IsOn(ability, IDC_CA_HP), 1) << control;
  }
  PressSheet(w, PSBTN_OK);
  EXPECT_EQ(CharaEntries(PALETTE_STAGE)[1].m_cControl, 0);
}

TEST_F(CharaPagesOpened, TheLaterPagesShowPageOnesNoInherit) {
  cEdChara& entry = CharaEntries(PALETTE_STAGE)[1];
  // The entry inherits everything from common entry 1, so page "2" first shows its boxes checked
  // and its fields locked.
  entry.m_cInheritSrc = LINK_COMMON;
  entry.m_sInheritIdx = 1;
  entry.m_bbInherit.SetAll(1);
  cCharaDataWnd* w = OpenCharaEntry(PALETTE_STAGE, 1);
  ASSERT_NE(w, nullptr);
  HWND display = ShowPage(w, 1);
  EXPECT_EQ(IsDlgButtonChecked(display, IDC_CD_INH_VIEW), BST_CHECKED);
  EXPECT_EQ(IsOn(display, IDC_CD_INH_VIEW), 1);
  EXPECT_EQ(IsOn(display, IDC_CD_VIEW), 0);
  windriver::ChooseItem(ShowPage(w, 0), IDC_CB_INHERIT_SRC, 0);  // "継承しない"
  // Page "2" was already built when the source changed on page "1", so it has to refresh itself
  // when it is shown again.
  display = ShowPage(w, 1);
  EXPECT_EQ(IsDlgButtonChecked(display, IDC_CD_INH_VIEW), BST_UNCHECKED);
  EXPECT_EQ(IsOn(display, IDC_CD_INH_VIEW), 0);
  EXPECT_EQ(IsOn(display, IDC_CD_FLIGHT), 1);
  // Page "3" is shown for the first time here, after the change, and must start from the window's
  // copy and not from the stored entry, whose flags are still set.
  HWND ability = ShowPage(w, 2);
  EXPECT_EQ(IsDlgButtonChecked(ability, IDC_CA_INH_HP), BST_UNCHECKED);
  EXPECT_EQ(IsOn(ability, IDC_CA_INH_HP), 0);
  EXPECT_EQ(IsOn(ability, IDC_CA_HP), 1);
  PressSheet(w, PSBTN_CANCEL);
}

// Not part of the suite: run with --gtest_also_run_disabled_tests and KORVANE_SHOT_DIR set
// to a folder, for the documentation's pictures of pages "1" to "3".
TEST_F(CharaPagesOpened, DISABLED_Screenshots) {
  const char* dir = std::getenv("KORVANE_SHOT_DIR");
  ASSERT_NE(dir, nullptr);
  cCharaDataWnd* w = OpenCharaEntry(PALETTE_STAGE, 1);
  ASSERT_NE(w, nullptr);
  const struct {
    int nPage;
    const char* lpName;
  } shots[] = {{0, "chara_page1"}, {1, "chara_page2"}, {2, "chara_page3"}};
  for (const auto& s : shots) {
    ShowPage(w, s.nPage);
    HWND h = w->GetHwnd();
    SetWindowPos(h, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    // Ten passes of handling messages, redrawing and waiting 50 ms let the page just turned to
    // finish painting before its picture is taken.
    for (int i = 0; i < 10; ++i) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
      Sleep(50);
    }
    // The folder is given without a closing backslash: "out" makes "out\chara_page1.bmp".
    EXPECT_TRUE(windriver::SaveWindowBmp(h, (std::string(dir) + "\\" + s.lpName + ".bmp").c_str()));
  }
  PressSheet(w, PSBTN_CANCEL);
}

}  // namespace
