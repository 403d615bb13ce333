// The block and item data windows as the editor opens them: the start-up path fills
// their creator slots, and a palette entry opens its kind's window over a copy of the
// sample project.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <string>

#include "common/win/propsheet.h"
#include "common/win/windowlist.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/entryeditor.h"
#include "editor/app/palettewnd.h"
#include "editor/app/stagewnd.h"
#include "editor/behaviour/blockdata.h"
#include "editor/behaviour/itemdata.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/program/program.h"
#include "model/palette_common.h"
#include "tests/editor_app_win/session.h"
#include "tests/editor_app_win/startonstage.h"

namespace {

// Drives one editor session through four pairs of palette and record kind. Each round opens entry
// 1 from the palette window, compares the sheet's caption and the shared edit state, then cancels
// and checks that the state is cleared. The rounds share that session, so a sheet has to be gone
// before the next one opens.
class BlockItemOpen : public editor_test::cEditorOnFirstStage {};

std::string SheetCaption(cPropertySheet* lpSheet) {
  char caption[64] = "";
  // If the call fails, the buffer stays empty and the caption comparison fails; a caption over 63
  // bytes would be cut.
  GetWindowTextA(lpSheet->GetHwnd(), caption, sizeof caption);
  return caption;
}

// The sheet's button, then the message loop's look at the sheets, which ends a closed one.
void PressSheetButton(cPropertySheet* lpSheet, int nButton) {
  SendMessageA(lpSheet->GetHwnd(), PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
  // The message is blank except for its window, since it carries no input and only gives the
  // window list its turn.
  MSG msg = {};
  msg.hwnd = pCurStageWnd->GetHwnd();
  EditorWindows().PreTranslateMessage(&msg);
}

TEST_F(BlockItemOpen, StartUpFillsTheSlotsAndEachPaletteOpensItsKindsWindowOnTheEntry) {
  EXPECT_EQ(DataWindowCreators()[PALETTE_BLOCK], &RunBlockDataWnd);
  EXPECT_EQ(DataWindowCreators()[PALETTE_ITEM], &RunItemDataWnd);
  struct Case {
    int nPalette, nKind;
    const char* lpCaption;
  };
  // The caption follows the kind alone, so both palettes expect the same one.
  const Case cases[] = {{PALETTE_STAGE, PALETTE_BLOCK, "ブロックデータ"},
                        {PALETTE_COMMON, PALETTE_BLOCK, "ブロックデータ"},
                        {PALETTE_STAGE, PALETTE_ITEM, "アイテムデータ"},
                        {PALETTE_COMMON, PALETTE_ITEM, "アイテムデータ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nPalette << " " << c.nKind);
    cPaletteWnd* palette = cPaletteWnd::Slot(c.nPalette, c.nKind);
    ASSERT_NE(palette, nullptr);
    palette->OpenEntryEditor(1);
    cPropertySheet* sheet = palette->DataWindow();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(SheetCaption(sheet), c.lpCaption);
    EditState& st = GetEditState();
    // The target follows the palette, not the kind: stage palette with item still expects
    // EDIT_TARGET_STAGE_PALETTE.
    EXPECT_EQ(st.nEditTarget, c.nPalette == PALETTE_STAGE ? EDIT_TARGET_STAGE_PALETTE : EDIT_TARGET_COMMON_PALETTE);
    // The casts let one conditional pick either field, and the comparison is then by raw address.
    const void* active = c.nKind == PALETTE_BLOCK ? static_cast<const void*>(st.lpBlockDataWnd)
                                                  : static_cast<const void*>(st.lpItemDataWnd);
    EXPECT_EQ(active, static_cast<const void*>(sheet));
    EXPECT_EQ(st.lpCharaDataWnd, nullptr);
    EXPECT_FALSE(IsWindowEnabled(palette->GetHwnd())) << "the other windows wait for the data window";
    PressSheetButton(sheet, PSBTN_CANCEL);
    // From here the checks go through the palette and the edit state, because sheet may no longer
    // be used.
    EXPECT_EQ(palette->DataWindow(), nullptr);
    EXPECT_EQ(st.lpBlockDataWnd, nullptr);
    EXPECT_EQ(st.lpItemDataWnd, nullptr);
    EXPECT_TRUE(IsWindowEnabled(palette->GetHwnd()));
  }
  EXPECT_TRUE(m_boxes.Boxes().empty());
}

}  // namespace
