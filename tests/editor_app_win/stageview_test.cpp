// The stage view after a palette entry's data window wrote the entry: the placed cells
// linked to it show the new data at once, not at the stage window's next message.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <string>
#include <vector>

#include "common/win/propsheet.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/palettewnd.h"
#include "editor/app/stagewnd.h"
#include "editor/behaviour/blockitemresid.h"
#include "editor/core/currentstage.h"
#include "editor/program/program.h"
#include "model/palette_common.h"
#include "model/placeable_inherit.h"
#include "tests/editor_app_win/session.h"
#include "tests/editor_app_win/startonstage.h"
#include "tests/support/win/windriver.h"

namespace {

std::vector<BYTE> ViewPicture() {
  cDibBitmap& dib = pCurStageWnd->View().Canvas();
  return std::vector<BYTE>(dib.GetBits(), dib.GetBits() + dib.GetStride() * dib.GetHeight());
}

class StageViewRefresh : public editor_test::cEditorOnFirstStage {};

}  // namespace

TEST_F(StageViewRefresh, ACellLinkedToAnEntryShowsItsNewGraphicWhenTheDataWindowWrites) {
  cEdCommonPalette& common = GetCommonPalette();
  ASSERT_GT(common.m_vBlocks.Size(), 2);
  const int entry = 1;
  // A placed cell in view that takes every group of the entry from the common palette.
  cEdStage& stage = GetCurrentStage();
  const int cell = stage.CellIndex(pCurStageWnd->ScrollX() + 2, pCurStageWnd->ScrollY() + 2);
  cEdBlock linked = common.m_vBlocks.At(entry);
  cCheckedVector<char> all(static_cast<size_t>(cEdBlock::GROUPS), 1);
  SetInherit(&linked, PALETTE_BLOCK, LINK_COMMON, static_cast<int16_t>(entry), all);
  ASSERT_NE(linked.m_sGraphic, 0);
  stage.m_vBlocks[cell] = linked;
  pCurStageWnd->OnPaint();

  cPaletteWnd* palette = cPaletteWnd::Slot(PALETTE_COMMON, PALETTE_BLOCK);
  palette->OpenEntryEditor(entry);
  ASSERT_NE(palette->DataWindow(), nullptr);
  const HWND hData = palette->DataWindow()->GetHwnd();
  int graphic = linked.m_sGraphic;
  for (int button : {PSBTN_APPLYNOW, PSBTN_OK}) {
    SCOPED_TRACE(button == PSBTN_OK ? "OK" : "Apply");
    const std::vector<BYTE> before = ViewPicture();
    graphic = graphic == 2 ? 3 : 2;
    windriver::Paste(PropSheet_GetCurrentPageHwnd(hData), IDC_BI_GRAPHIC, std::to_string(graphic).c_str());
    SendMessageA(hData, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    if (button == PSBTN_OK) {
      // The loop ends the sheet at its next message.
      PostMessageA(hData, WM_NULL, 0, 0);
      editor_test::PumpEditor();
    }
    ASSERT_EQ(stage.m_vBlocks.At(cell).m_sGraphic, graphic) << "the cell was relinked";
    const std::vector<BYTE> shown = ViewPicture();
    EXPECT_TRUE(shown != before) << "the cell's new graphic does not show";
    pCurStageWnd->OnPaint();
    EXPECT_TRUE(shown == ViewPicture()) << "the view still showed the old picture";
  }
  EXPECT_TRUE(m_boxes.Boxes().empty());
}
