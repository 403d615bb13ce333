// One repaint of the map view on the largest stage with the longest line preview, timed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/stagewnd.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "tests/editor_app_win/session.h"

using editor_test::cBoxScript;
using editor_test::cProjectFolder;

namespace {

// Stands in for the real mouse: the left button reads as held and any other key as up, so the drag
// does not depend on the machine's input.
int LeftHeld(int nKey) { return nKey == VK_LBUTTON; }
int ShiftHeld() { return 1; }

// Every block, 1,000 charas and 500 items on 512 x 512 cells.
void Populate(cEdStage& st) {
  st.SetSize(512, 512, 0, 0);
  // Graphics run from 1 to 50 along each row and shift by one per row: (0, 0) gets 1, (49, 0) gets
  // 50, (50, 0) gets 1 again. No cell is left at 0.
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) st.m_vBlocks[st.CellIndex(x, y)].m_sGraphic = static_cast<int16_t>(1 + (x + y) % 50);
  for (int k = 0; k < 1000; ++k) {
    cEdChara& c = st.m_vCharas[st.CellIndex((k * 7) % 512, (k * 13) % 512)];
    c.m_sGraphic = static_cast<int16_t>(1 + k % 30);
    c.m_cGraphicSrc = 1;
    c.m_cControl = 1;
  }
  // 11 is odd and 512 a power of two, so the 500 items fall in 500 different columns; k = 50 lands
  // on (38, 250).
  for (int k = 0; k < 500; ++k) {
    cEdItem& i = st.m_vItems[st.CellIndex((k * 11) % 512, (k * 5) % 512)];
    i.m_sGraphic = static_cast<int16_t>(1 + k % 20);
    i.m_cGraphicSrc = 2;
  }
}

TEST(MapRepaint, A640By480ViewWithAFullShiftLinePreview) {
  cProjectFolder project;
  project.RememberStage("data\\stg4\\c01-1.stg4_543");
  cBoxScript boxes;
  RegisterFrameClass(GetModuleHandleA(nullptr));
  ASSERT_TRUE(InitEditor());
  cStageWnd& wnd = *pCurStageWnd;
  ASSERT_EQ(wnd.ViewWidth(), 640);
  ASSERT_EQ(wnd.ViewHeight(), 480);
  Populate(GetCurrentStage());
  EditState& es = GetEditState();
  // The pen is one cell copied from (0, 0), which Populate has given a block, a chara and an item,
  // so the preview has something to draw on each layer.
  es.vPenBlocks.assign(1, GetCurrentStage().m_vBlocks[0]);
  es.vPenCharas.assign(1, GetCurrentStage().m_vCharas[GetCurrentStage().CellIndex(0, 0)]);
  es.vPenItems.assign(1, GetCurrentStage().m_vItems[GetCurrentStage().CellIndex(0, 0)]);
  es.nPenWidth = es.nPenHeight = 1;
  es.nCursorMode = CURSOR_LINE;
  es.bDrag = 1;
  // A row far longer than the walk: it stops after 200 positions.
  es.nLineX = 0;
  es.nLineY = 5;
  wnd.Tools().SetCursorCell(300, 5);
  // Populate resized the stage without going through the window, so size and scroll messages are
  // sent before the offsets are checked.
  SendMessageA(wnd.GetHwnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480));
  wnd.HScroll().SetPos(0);
  wnd.VScroll().SetPos(0);
  SendMessageA(wnd.GetHwnd(), WM_HSCROLL, SB_ENDSCROLL, 0);
  SendMessageA(wnd.GetHwnd(), WM_VSCROLL, SB_ENDSCROLL, 0);
  // With no scroll, cell (x, 5) starts at pixel (32 * x, 160), which the pixel check at the end
  // relies on.
  ASSERT_EQ(wnd.ScrollX(), 0);
  ASSERT_EQ(wnd.ScrollY(), 0);
  // The old sources are kept and put back after the timing, so later tests in the same process do
  // not see a held button. No fatal check may stand between the two, as it would skip the restore.
  MouseButtonSource oldMouse = SetMouseButtonSource(LeftHeld);
  SHIFTSOURCE oldShift = SetShiftSource(ShiftHeld);

  std::vector<double> ms;
  LARGE_INTEGER f, a, b;
  QueryPerformanceFrequency(&f);
  for (int k = 0; k < 30; ++k) {
    QueryPerformanceCounter(&a);
    wnd.OnPaint();
    QueryPerformanceCounter(&b);
    ms.push_back(1000.0 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart));
  }
  SetMouseButtonSource(oldMouse);
  SetShiftSource(oldShift);
  std::sort(ms.begin(), ms.end());
  // The middle of the 30 sorted times, index 15, so a few repaints slowed by other work on the
  // machine hardly move it.
  const double median = ms[ms.size() / 2];
  std::printf("repaint of a 640 x 480 view with a 200-cell Shift line preview: %.3f ms median, %.1f%% of a 16.7 ms frame\n",
              median, 100.0 * median / 16.7);
  RecordProperty("repaint_ms", std::to_string(median));
  // The preview was drawn: each cell of the row has its frame in the cursor colour.
  cDibBitmap& dib = wnd.View().Canvas();
  // The middles of columns 0, 5 and 19, the last being the final column of a 640-pixel view. The
  // row read is y = 160, the top edge of cell row 5, where the frame runs. Pixels are four bytes,
  // blue first.
  for (int x : {16, 5 * 32 + 16, 19 * 32 + 16}) {
    const BYTE* p = dib.GetBits() + static_cast<size_t>(5 * 32) * dib.GetStride() + x * 4;
    EXPECT_EQ((p[2] << 16) | (p[1] << 8) | p[0], 0x8000ffu) << x;
  }
  // A very loose bound that fails on a gross slowdown; the printed median is the figure to
  // compare.
  EXPECT_LT(median, 1000.0);
}

}  // namespace
