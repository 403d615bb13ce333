// The project options sheet opened by the stage window's command on a sample copy, and
// what its OK leaves for the palettes.
#include <gtest/gtest.h>

#include <string>

#include "common/safewrite.h"
#include "common/win/propsheet.h"
#include "common/win/windowlist.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/entryeditor.h"
#include "editor/app/palettewnd.h"
#include "editor/app/stagewnd.h"
#include "editor/behaviour/charadataresid.h"
#include "editor/behaviour/charadatawnd.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/prjoptionrules.h"
#include "editor/core/projectload.h"
#include "editor/databases/prjoptionresid.h"
#include "editor/databases/prjoptionwnd.h"
#include "editor/program/program.h"
#include "model/placeable_palette.h"
#include "tests/editor_app_win/session.h"
#include "tests/editor_app_win/startonstage.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

namespace {

// Each way of closing gets its own project folder and its own editor start, taken down at the end
// of the round, so every round begins with the stage window up and its block palette visible.
TEST(PrjOptionsOpen, TheCommandOpensTheSheetOverAHiddenEditorAndEveryCloseBringsItBack) {
  for (const windriver::SheetClose& c : windriver::SheetCloseWays()) {
    SCOPED_TRACE(c.way);
    editor_test::cProjectFolder project;
    editor_test::cBoxScript boxes;
    ASSERT_NO_FATAL_FAILURE(editor_test::StartEditorOn(project));
    HWND stage = pCurStageWnd->GetHwnd();
    cPaletteWnd* palette = cPaletteWnd::Slot(PALETTE_STAGE, PALETTE_BLOCK);
    ASSERT_NE(palette, nullptr);
    // Checked before the command, so that finding the palette hidden later shows that the command
    // hid it.
    ASSERT_TRUE(IsWindowVisible(palette->GetHwnd()));
    SendMessageA(stage, WM_COMMAND, ID_STAGE_PRJOPTION, 0);
    // SendMessageA returns while the sheet is still open, so the test can look at it and choose
    // how it closes. The holder gives the sheet while it is open and null once it has closed.
    cPropertySheet* sheet = PrjOptionHolder();
    ASSERT_NE(sheet, nullptr);
    HWND hSheet = sheet->GetHwnd();
    ASSERT_NE(hSheet, nullptr);
    char caption[64] = {};
    GetWindowTextA(hSheet, caption, sizeof caption);
    EXPECT_STREQ(caption, "プロジェクトオプション");
    // The two kinds of window are treated differently: the stage window is disabled, while the
    // palette is taken off the screen.
    EXPECT_FALSE(IsWindowEnabled(stage));
    EXPECT_FALSE(IsWindowVisible(palette->GetHwnd()));
    editor_test::CloseSheet(hSheet, c.close);
    EXPECT_EQ(PrjOptionHolder(), nullptr);
    // The handle was read while the sheet was open. After the close the sheet pointer is not used
    // again, and the saved handle is enough to ask whether the window is gone.
    EXPECT_FALSE(IsWindow(hSheet));
    // The stage window's refresh: it and the palettes of its layer are back and usable.
    EXPECT_TRUE(IsWindowEnabled(stage));
    EXPECT_TRUE(IsWindowVisible(stage));
    EXPECT_TRUE(IsWindowVisible(palette->GetHwnd()));
    EXPECT_TRUE(IsWindowEnabled(palette->GetHwnd()));
    EXPECT_TRUE(boxes.Boxes().empty());
    editor_test::TakeDownEditor();
  }
}

// Follows one name through its stops: typed in the character window, held by the sheet after that
// window's OK, stored in the project and its file by the sheet's OK, and finally copied into a new
// palette entry. The checks between the steps show that no stop is skipped.
TEST(PrjOptionsOpen, AfterOkANewStagePaletteEntryTakesTheDefaultCharaAndItsInheritance) {
  editor_test::cProjectFolder project;
  editor_test::cBoxScript boxes;
  ASSERT_NO_FATAL_FAILURE(editor_test::StartEditorOn(project));
  // The cast to cCharaDataWnd further down relies on the character button opening this window, so
  // the registered creator is checked first.
  ASSERT_EQ(DataWindowCreators()[PALETTE_CHARA], &RunCharaDataWnd);

  SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_PRJOPTION, 0);
  cPrjOptionWnd* sheet = static_cast<cPrjOptionWnd*>(PrjOptionHolder());
  ASSERT_NE(sheet, nullptr);
  HWND hSheet = sheet->GetHwnd();
  cCharaDataWnd::RememberedPage() = 0;  // earlier tests leave the window remembering another page
  windriver::Click(sheet->GeneralPage()->GetHwnd(), IDC_PRJOPT_CHARA);
  // "キャラ": the character window on the project's default character; its OK writes it.
  cCharaDataWnd* chara = static_cast<cCharaDataWnd*>(sheet->GeneralPage()->DataWindow(PLACE_CHARA));
  ASSERT_NE(chara, nullptr);
  ASSERT_NE(chara->GetHwnd(), nullptr);
  // The character window can edit more than one kind of target; this shows that it works on the
  // project's default and not on a palette entry.
  EXPECT_EQ(GetEditState().nEditTarget, EDIT_TARGET_PROJECT_DEFAULT);
  HWND charaPage = chara->BasicPage()->GetHwnd();
  SetDlgItemTextA(charaPage, IDC_CB_NAME, "既定の敵");
  // Tells the page that the name changed, without relying on the control to send that notice for
  // text set by code.
  windriver::Command(charaPage, IDC_CB_NAME, EN_UPDATE);
  // Read before the close, because the page no longer holds the window afterwards and chara must
  // not be used then.
  HWND hChara = chara->GetHwnd();
  editor_test::CloseSheet(hChara, [](HWND h) { SendMessageA(h, PSM_PRESSBUTTON, PSBTN_OK, 0); });
  EXPECT_EQ(sheet->GeneralPage()->DataWindow(PLACE_CHARA), nullptr) << "the window list ended it";
  EXPECT_STRNE(EditorProject().PrjOption.m_DefChara.m_strName.GetStr(), "既定の敵") << "the sheet's until its OK";
  // New stage-palette charas: linked to the common palette, "スコア" (entry 34) inherited.
  SendMessageA(hSheet, PSM_SETCURSEL, 1, 0);
  // Page indexes start at 0, so 1 is the second page. It is brought up and the messages are
  // handled before its handle is used.
  editor_test::PumpEditor();
  HWND inherit = sheet->InheritPage()->GetHwnd();
  windriver::ChooseItem(inherit, IDC_PRJINH_SRC_CHARA_NEW, 1);
  // The table holds boxes of several kinds and situations, so the loop filters for new charas. It
  // sets every matching box, ticking entry 34 and clearing the rest, so the result does not depend
  // on what was ticked before.
  for (int n = 0; n < INHERIT_BOXES; ++n) {
    INHERITBOX b = {};
    InheritBoxAt(n, &b);
    if (b.nKind == PLACE_CHARA && b.nSituation == INHERIT_NEW)
      windriver::SetCheck(inherit, static_cast<WORD>(kInheritBoxIds[n]), b.nEntry == 34);
  }
  editor_test::CloseSheet(hSheet, [](HWND h) { SendMessageA(h, PSM_PRESSBUTTON, PSBTN_OK, 0); });
  ASSERT_EQ(PrjOptionHolder(), nullptr);
  EXPECT_STREQ(EditorProject().PrjOption.m_DefChara.m_strName.GetStr(), "既定の敵");

  // Loaded into a separate object, so the name can only come from the file and not from the
  // project in memory.
  cEdPrjOption saved;
  ASSERT_TRUE(saved.Load("data\\PrjOption.dat"));
  EXPECT_STREQ(saved.m_DefChara.m_strName.GetStr(), "既定の敵");

  cPaletteWnd* palette = cPaletteWnd::Slot(PALETTE_STAGE, PALETTE_CHARA);
  ASSERT_NE(palette, nullptr);
  cEdStage& stage = GetCurrentStage();
  // The old size is also the index of the appended entry: with 5 entries before, the size becomes
  // 6 and the new one is At(5).
  const int before = stage.m_vPalCharas.Size();
  SendMessageA(palette->GetHwnd(), WM_COMMAND, ID_PALETTE_APPEND_NEW, 0);
  ASSERT_EQ(stage.m_vPalCharas.Size(), before + 1);
  const cEdChara& fresh = stage.m_vPalCharas.At(before);
  EXPECT_STREQ(fresh.m_strName.GetStr(), "既定の敵");
  EXPECT_EQ(fresh.m_cInheritSrc, LINK_COMMON);
  // A fatal check, so the loop below does not index past the end of a shorter list.
  ASSERT_EQ(fresh.m_bbInherit.Size(), 37);
  for (int i = 0; i < 37; ++i) EXPECT_EQ(fresh.m_bbInherit[static_cast<size_t>(i)], i == 34 ? 1 : 0) << i;
  EXPECT_TRUE(boxes.Boxes().empty());
  editor_test::TakeDownEditor();
}

// The options are written when the sheet stores them, never behind the user's back when
// the stage window goes (after a Cancel, say).
TEST(PrjOptionsOpen, TheStageWindowWritesNoOptionsWhenItGoes) {
  editor_test::cProjectFolder project;
  project.RememberStage("data\\stg4\\c01-1.stg4_543");
  testing_support::ReportCapture report;
  RegisterEditorWindows();
  RegisterFrameClass(GetModuleHandleA(nullptr));
  ASSERT_TRUE(InitEditor());
  const std::string before = testing_support::ReadFile("data\\PrjOption.dat");
  // If the file could not be read either time, two empty strings would compare equal and the test
  // would pass without proving anything.
  ASSERT_FALSE(before.empty());
  // Makes the options in memory differ from the file. Without this, a write on the way out could
  // produce the same bytes and go unnoticed.
  EditorProject().PrjOption.m_nOldStageFiles = 2;
  DestroyWindow(pCurStageWnd->GetHwnd());
  editor_test::TakeDownEditor();
  EXPECT_EQ(testing_support::ReadFile("data\\PrjOption.dat"), before);
}

}  // namespace
