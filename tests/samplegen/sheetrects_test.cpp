#include "tools/samplegen/lib/sheetrects.h"

#include <gtest/gtest.h>

#include <set>

#include "tools/samplegen/lib/sheets.h"

namespace {

TEST(SheetRects, EveryRectangleLiesInsideItsSheet) {
  std::vector<SHEETRECT> rects = SheetRects();
  ASSERT_FALSE(rects.empty());
  for (const SHEETRECT& r : rects) {
    SCOPED_TRACE(r.sheet + " " + r.use);
    const SHEETDEF& d = FindSheet(r.sheet);
    EXPECT_GT(r.w, 0);
    EXPECT_GT(r.h, 0);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.w, d.nWidth);
    EXPECT_LE(r.y + r.h, d.nHeight);
  }
}

TEST(SheetRects, EverySheetIsAddressedAndDrawnToItsSize) {
  std::set<std::string> used;
  for (const SHEETRECT& r : SheetRects()) used.insert(r.sheet);
  cSheetSet sheets = DrawSheets();
  EXPECT_EQ(sheets.size(), SheetDefs().size() + EditorSheetDefs().size());
  for (const SHEETDEF& d : SheetDefs()) {
    SCOPED_TRACE(d.lpPath);
    EXPECT_TRUE(used.count(d.lpPath)) << "no rectangle names this sheet";
    auto it = sheets.find(d.lpPath);
    ASSERT_NE(it, sheets.end());
    EXPECT_EQ(it->second.Width(), d.nWidth);
    EXPECT_EQ(it->second.Height(), d.nHeight);
    // The loaders read rows without padding: widths stay multiples of 4.
    EXPECT_EQ(d.nWidth % 4, 0);
  }
}

TEST(SheetRects, DrawnCellsAreNotEmpty) {
  // A cell the data names but the art forgot would show nothing in the game.
  cSheetSet sheets = DrawSheets();
  for (const SHEETRECT& r : SheetRects()) {
    SCOPED_TRACE(r.sheet + " " + r.use);
    const cCanvas& c = sheets.at(r.sheet);
    bool any = false;
    for (int y = r.y; y < r.y + r.h && !any; ++y)
      for (int x = r.x; x < r.x + r.w && !any; ++x) any = c.Get(x, y) != 0;
    // The palette image's top-left pixel is the transparent colour on purpose.
    if (r.w == 1 && r.h == 1) EXPECT_FALSE(any);
    else EXPECT_TRUE(any);
  }
}

}  // namespace

TEST(SheetRects, EditorToolbarStripsHoldOnePictureEveryButton) {
  // The toolbar cuts a strip into 16 x 15 buttons; a button without a picture shows blank.
  cSheetSet sheets = DrawSheets();
  for (const SHEETDEF& d : EditorSheetDefs()) {
    SCOPED_TRACE(d.lpPath);
    const cCanvas& c = sheets.at(d.lpPath);
    ASSERT_EQ(c.Height(), 15);
    ASSERT_EQ(c.Width() % 16, 0);
    for (int b = 0; b < c.Width() / 16; ++b) {
      std::set<int> colours;
      for (int y = 0; y < 15; ++y)
        for (int x = b * 16; x < b * 16 + 16; ++x) colours.insert(c.Get(x, y));
      EXPECT_GE(colours.size(), 2u) << "button " << b;
      EXPECT_FALSE(colours.count(0)) << "button " << b << " has transparent dots";
    }
  }
}
