// The picker sheets the editor's real start-up makes from the sample's object sheets.
#include <gtest/gtest.h>

#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/editorservices.h"
#include "editor/app/graphicselect.h"
#include "tests/support/win/windriver.h"

#include <cstdlib>
#include "tests/editor_app_win/session.h"

namespace {
COLORREF At(const cDibBitmap& b, int x, int y) { return GetPixel(b.GetDC(), x, y); }

// The rectangle of dst at (x, y) shows src's at (sx, sy), pixel for pixel; counts the
// pixels that are not black, so a test can tell an empty copy from a real one.
int ExpectSame(const cDibBitmap& dst, int x, int y, const cDibBitmap& src, int sx, int sy, int w, int h,
               const char* lpWhat) {
  int coloured = 0, wrong = 0;
  for (int j = 0; j < h; j += 3)
    for (int i = 0; i < w; i += 3) {
      // Past the source sheet (an item sheet narrower than eight items) the cell stays colour 0.
      const bool inside = sx + i < src.GetWidth() && sy + j < src.GetHeight();
      const COLORREF want = inside ? At(src, sx + i, sy + j) : 0;
      if (At(dst, x + i, y + j) != want) ++wrong;
      if (want != 0) ++coloured;
    }
  EXPECT_EQ(wrong, 0) << lpWhat << " at " << x << "," << y;
  return coloured;
}
}  // namespace

TEST(PickerSheets, TheStartUpMakesEachSheetFromItsObjectSheet) {
  editor_test::cProjectFolder project;
  editor_test::cBoxScript boxes;
  RegisterFrameClass(GetModuleHandleA(nullptr));
  ASSERT_TRUE(InitEditor());
  cCheckedVector<cDibBitmap>& b = EditorBitmaps();
  for (int k = 0; k < PICKER_SHEETS; ++k) ASSERT_NE(b.At(EBMP_PICKER + k).GetDC(), nullptr) << k;

  const cDibBitmap& block = b.At(EBMP_BLOCK);
  EXPECT_GT(ExpectSame(b.At(EBMP_PICKER), 0, 0, block, 0, 0, block.GetWidth(), block.GetHeight(), "blocks"), 0);
  const cDibBitmap& mark = b.At(EBMP_MARK);
  EXPECT_GT(ExpectSame(b.At(EBMP_PICKER + 4), 0, 0, mark, 0, 0, mark.GetWidth(), mark.GetHeight(), "marks"), 0);

  int charas = 0, items = 0, shots = 0;
  for (int p = 0; p < 8; ++p) {
    EXPECT_EQ(b.At(EBMP_PICKER + 1).GetWidth(), 256);
    EXPECT_EQ(b.At(EBMP_PICKER + 1).GetHeight(), 480);
    charas += ExpectSame(b.At(EBMP_PICKER + 1), 32 * p, 0, b.At(EBMP_CHARA + 2 * p), 0, 0, 32, 480, "charas");
    items += ExpectSame(b.At(EBMP_PICKER + 2), 32 * p, 0, b.At(EBMP_ITEM), 64 * p, 0, 32, 480, "items");
  }
  const cDibBitmap& shotSheet = b.At(EBMP_PICKER + 3);
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 30; ++k) {
      const int x = (k / 15) * 32 + c * 64, y = (k % 15) * 32;
      shots += ExpectSame(shotSheet, x + 8, y + 8, b.At(EBMP_SHOT), c * 32, k * 16, 16, 16, "shots");
      // Around the centred shot the cell stays colour 0.
      EXPECT_EQ(At(shotSheet, x + 2, y + 2), 0u) << c << " " << k;
      EXPECT_EQ(At(shotSheet, x + 28, y + 28), 0u) << c << " " << k;
    }
  EXPECT_GT(charas, 0);
  EXPECT_GT(items, 0);
  EXPECT_GT(shots, 0);
}

// Not part of the suite: run with --gtest_also_run_disabled_tests and KORVANE_SHOT set to
// the BMP to write, for the documentation's picture of the picker on the sample's charas.
TEST(Screenshot, DISABLED_GraphicPicker) {
  const char* path = std::getenv("KORVANE_SHOT");
  ASSERT_NE(path, nullptr);
  editor_test::cProjectFolder project;
  editor_test::cBoxScript boxes;
  RegisterFrameClass(GetModuleHandleA(nullptr));
  ASSERT_TRUE(InitEditor());
  bool saved = false;
  int16_t cell = 0;
  windriver::cWhenOpen when([] { return FindWindowA("#32770", "グラフィック"); }, [&](HWND h) {
    SetWindowPos(h, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    for (int i = 0; i < 10; ++i) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      SendMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(40, 100));
      Sleep(50);
    }
    saved = windriver::SaveWindowBmp(h, path);
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  SelectGraphic(&cell, 1, nullptr, nullptr);
  EXPECT_TRUE(saved);
}
