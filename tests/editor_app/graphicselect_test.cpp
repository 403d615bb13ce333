// The graphic cell picker through its real dialog procedure.
#include <gtest/gtest.h>

#include <cstdint>

#include "editor/app/graphicselect.h"
#include "tests/support/win/windriver.h"

namespace {
HWND FindPicker() { return FindWindowA("#32770", "グラフィック"); }

// Reads the canvas as 4-byte pixels stored blue, green, red and returns 0xRRGGBB. There is no
// bounds check, so x and y must lie inside the bitmap.
unsigned CanvasPixel(cGraphicSelectDlg* lpDlg, int x, int y) {
  cDibBitmap& dib = lpDlg->Canvas();
  const BYTE* p = dib.GetBits() + static_cast<size_t>(y) * dib.GetStride() + x * 4;
  return (p[2] << 16) | (p[1] << 8) | p[0];
}
}  // namespace

// Cells are 32 pixels square: (40, 100) is column 1, row 3, so 1 * 15 + 3 = 18.
TEST(GraphicSelect, TheClickedCellIsColumnTimesFifteenPlusRow) {
  struct {
    int x, y;
    int16_t want;
  } cases[] = {{40, 100, 18}, {0, 0, 0}, {5, 470, 14}, {250, 470, 119}, {200, 20, 90}};
  for (const auto& c : cases) {
    int16_t value = -1;
    // Each starts at a value the checks below reject, so a callback that never ran cannot pass.
    unsigned frame = 0, inside = 1, client = 0;
    windriver::cWhenOpen when(FindPicker, [&](HWND h) {
      RECT rc;
      GetClientRect(h, &rc);
      // Width goes in the high word, height in the low: 8 columns by 15 rows give 256 x 480.
      client = static_cast<unsigned>(rc.right) << 16 | static_cast<unsigned>(rc.bottom);
      // SendMessage returns only once the move is handled, so the canvas can be read straight
      // after.
      SendMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
      cGraphicSelectDlg* dlg = static_cast<cGraphicSelectDlg*>(cGraphicSelectDlg::Instance());
      // The white box frames the cell under the mouse; its inside shows the sheet (none here).
      frame = CanvasPixel(dlg, (c.want / 15) * 32, (c.want % 15) * 32 + 10);
      inside = CanvasPixel(dlg, (c.want / 15) * 32 + 16, (c.want % 15) * 32 + 16);
      SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    });
    EXPECT_EQ(SelectGraphic(&value, 2, nullptr, nullptr), 1) << c.x << "," << c.y;
    ASSERT_TRUE(when.Ran());
    EXPECT_EQ(value, c.want);
    EXPECT_EQ(frame, 0xFFFFFFu);
    EXPECT_EQ(inside, 0u);
    EXPECT_EQ(client, (256u << 16) | 480u);
  }
}

TEST(GraphicSelect, ClosingLeavesTheValueAndKindFourOpensNothing) {
  int16_t value = 7;
  windriver::cWhenOpen when(FindPicker, [](HWND h) {
    // Hovers over cell 3 * 15 + 3 = 48 first, so closing must discard a cell already pointed at.
    SendMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(SelectGraphicByKind(&value, 1, nullptr, nullptr), 0);
  EXPECT_TRUE(when.Ran());
  EXPECT_EQ(value, 7);

  for (int kind : {4, 5, -1}) {
    // Closes a picker that opens by mistake, so the modal call returns and the test fails instead
    // of hanging.
    windriver::cWhenOpen never(FindPicker, [](HWND h) { SendMessageA(h, WM_CLOSE, 0, 0); });
    EXPECT_EQ(SelectGraphicByKind(&value, kind, nullptr, nullptr), 0) << kind;
    EXPECT_FALSE(never.Ran()) << kind;
    EXPECT_EQ(value, 7);
  }
}
