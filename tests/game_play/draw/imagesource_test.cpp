// Image sources of blocks, characters, items, shots and character bitmaps, palette icons,
// and the choice between a stage image and its twin.
#include <gtest/gtest.h>

#include <string>

#include "game/play/draw/imagesource.h"
#include "game/seam/null/surfaces.h"
#include "game/seam/surfaces.h"
#include "model/database_set.h"
#include "tests/game_play/play_fixture.h"

namespace play_test {
namespace {

using nullplatform::CallsStartingWith;

// Asks for the image source of numbered blocks, characters, items, shots and character bitmaps and
// compares the chosen surfaces, cell position and frame size as one line of text. The same
// surfaces then serve to check the palette icons, through the recorded draw calls, and the choice
// between a stage image and its twin. Surfaces, recorder and bitmap table are shared state, so the
// set-up gives them known sizes and names that the expected strings rely on. Changing a size or a
// name there changes the expectations of several tests.
class ImageSourceTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    nullplatform::ResetRecorder();
    nullplatform::ResetSurfaces();
    // With cells of 32 dots, 640 x 480 makes 20 columns and 15 rows. The character cases depend on
    // it: number 20 is row 5 of group 1, as 20 = 15 + 5, and so lies at y = 160.
    for (int i = SURF_CHARA; i < SURF_SHOT; ++i) Size(i, 640, 480);
    // Bitmaps 1 (plain cells) and 2 (frames of 2 x 2 cells), four surfaces each.
    Database.m_vBmpCharaExc.Reset(3);
    Database.m_vBmpCharaExc[2].m_bGiant = 1;
    Database.m_vBmpCharaExc[2].m_nGiantSize = 2;
    DDResizeSurfaceVector(&CharaExcSurfaces, 8);
    // Bitmap n owns the surfaces from (n - 1) * 4 on: bmp0 to bmp3 for bitmap 1, bmp4 to bmp7 for
    // bitmap 2. Within the four, a surface and its partner are two apart, as in "bmp1/bmp3".
    for (int i = 0; i < 8; ++i) DDSurfaceVectorAt(&CharaExcSurfaces, i)->strName = "bmp" + std::to_string(i);
  }
  // The shared recorder and surfaces are cleared first, then the base fixture is taken down, the
  // reverse of the set-up.
  void TearDown() override {
    nullplatform::ResetRecorder();
    nullplatform::ResetSurfaces();
    PlayTest::TearDown();
  }
  static void Size(int n, int w, int h) {
    DDTableSurface(n)->nWidth = w;
    DDTableSurface(n)->nHeight = h;
  }
  // A kind without an image leaves null surfaces, which have to be printable for the comparison.
  static std::string Name(const DDSURFACEDATA* lpSD) { return lpSD ? lpSD->strName : "null"; }
  // "surface0/partner0 surface1/partner1 x,y size step"
  static std::string Describe(const IMAGESOURCE& r) {
    return Name(r.lpSurface[0]) + "/" + Name(r.lpPartner[0]) + " " + Name(r.lpSurface[1]) + "/" +
           Name(r.lpPartner[1]) + " " + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
           std::to_string(r.nFrameSize) + " " + std::to_string(r.nFrameStep);
  }
};

// The first pair of surfaces is for the way the object faces, the second for the other way, so
// left and right swap them. The extra number is added to the pose for characters, 2 + 1 = 3 and x
// = 96, but a palette ignores it. Without an object a palette character takes its state from the
// pose: 25 is 20 + 5, the second sheet at x = 160.
TEST_F(ImageSourceTest, SheetAndCellByImageKind) {
  cGameObject left, right;
  right.m_nFacing = 1;
  const struct {
    int nOwner, nKind, n, nPose, nExtra;
    const cGameObject* lpObject;
    const char* lpWant;
  } cases[] = {
      {IMG_FOR_CHARA, IMG_BLOCK, 17, 0, 0, nullptr, "table2/table3 table2/table3 32,64 0 1"},
      // Characters: group 1 (sheets 6 and 7), the facing picks the state, pose plus extra.
      {IMG_FOR_CHARA, IMG_CHARA, 20, 2, 1, &right, "table7/table25 table6/table24 96,160 0 1"},
      {IMG_FOR_CHARA, IMG_CHARA, 20, 2, 1, &left, "table6/table24 table7/table25 96,160 0 1"},
      {IMG_FOR_PALETTE, IMG_CHARA, 14, 3, 9, nullptr, "table4/table22 table5/table23 96,448 0 1"},
      {IMG_FOR_PALETTE, IMG_CHARA, 14, 25, 0, nullptr, "table5/table23 table4/table22 160,448 0 1"},
      // Cells outside the sheet and numbers past the last group show the first cell.
      {IMG_FOR_CHARA, IMG_CHARA, 20, 19, 1, &right, "table4/table22 table4/table22 0,0 0 1"},
      {IMG_FOR_CHARA, IMG_CHARA, 120, 0, 0, &right, "table4/table22 table4/table22 0,0 0 1"},
      {IMG_FOR_CHARA, IMG_CHARA, -3, 0, 0, &right, "table4/table22 table4/table22 0,0 0 1"},
      {IMG_FOR_ITEM, IMG_ITEM, 17, 0, 1, nullptr, "table40/table41 table40/table41 96,64 0 1"},
      {IMG_FOR_PALETTE, IMG_ITEM, 17, 0, 1, nullptr, "table40/table41 table40/table41 64,64 0 1"},
      {IMG_FOR_CHARA, IMG_SHOT, 31, 0, 0, &right, "table63/table64 table63/table63 64,32 0 1"},
      {IMG_FOR_CHARA, IMG_SHOT, 31, 0, 0, &left, "table63/table63 table63/table64 64,32 0 1"},
      // Bitmaps: 16 cells to a row, or 8 frames of 2 x 2 cells.
      {IMG_FOR_CHARA, IMG_CHARA_BITMAP, 1, 16, 1, &right, "bmp1/bmp3 bmp0/bmp2 32,32 0 1"},
      {IMG_FOR_CHARA, IMG_CHARA_BITMAP, 2, 8, 1, &left, "bmp4/bmp6 bmp5/bmp7 64,64 2 2"},
      {IMG_FOR_PALETTE, IMG_CHARA_BITMAP, 2, 8, 1, &right, "bmp4/bmp6 bmp5/bmp7 0,64 2 2"},
      {IMG_FOR_CHARA, 5, 1, 0, 0, nullptr, "null/null null/null 0,0 0 1"},
  };
  // In bitmap 2 the pose 8 + 1 = 9 is the second frame of the second row, at (64, 64). For the
  // palette both the extra number and the facing drop out, which leaves frame 8 at (0, 64).
  for (const auto& c : cases) {
    IMAGESOURCE r;
    GetImageSource(&r, c.nOwner, c.nKind, c.n, c.nPose, c.lpObject, c.nExtra);
    EXPECT_EQ(Describe(r), c.lpWant) << "kind " << c.nKind << " number " << c.n << " pose " << c.nPose;
  }
}

// A frame size from a damaged file must not leave a row without frames.
TEST_F(ImageSourceTest, BitmapFrameSizesOutsideARowCountAsPlainCells) {
  // Pose 18 in rows of 16 plain cells is row 1, column 2, hence (64, 32).
  for (int nSize : {0, -2, 17, 1000}) {
    Database.m_vBmpCharaExc[2].m_nGiantSize = nSize;
    IMAGESOURCE r;
    GetImageSource(&r, IMG_FOR_PALETTE, IMG_CHARA_BITMAP, 2, 18, nullptr, 0);
    EXPECT_EQ(Describe(r), "bmp4/bmp6 bmp5/bmp7 64,32 0 1") << nSize;
  }
  // 16 is the largest size a row can hold. One frame then fills the row, so pose 3 lies three
  // frames down, at 3 * 16 * 32 = 1536.
  Database.m_vBmpCharaExc[2].m_nGiantSize = 16;
  IMAGESOURCE r;
  GetImageSource(&r, IMG_FOR_PALETTE, IMG_CHARA_BITMAP, 2, 3, nullptr, 0);
  EXPECT_EQ(Describe(r), "bmp4/bmp6 bmp5/bmp7 0,1536 16 16");
}

// The whole source frame is shrunk to 16 x 16, so bitmap 2 reads 64 x 64 dots where the others
// read 32 x 32. The item icon reads table42, which is neither of the two surfaces GetImageSource
// gives for that item.
TEST_F(ImageSourceTest, PaletteIconsAreSixteenDotsFromTheTwinSheets) {
  const struct {
    int nKind, n, nPose;
    const char* lpWant;  // nullptr: nothing drawn
  } cases[] = {
      {IMG_BLOCK, 17, 0, "DDBltStretch(back,5,6,16,16,table3,32,64,32,32,1)"},
      {IMG_CHARA, 20, 4, "DDBltStretch(back,5,6,16,16,table24,128,160,32,32,1)"},
      {IMG_ITEM, 17, 0, "DDBltStretch(back,5,6,16,16,table42,64,64,32,32,1)"},
      {IMG_SHOT, 31, 0, "DDBltStretch(back,5,6,16,16,table63,64,32,32,32,1)"},
      {IMG_CHARA_BITMAP, 1, 17, "DDBltStretch(back,5,6,16,16,bmp2,32,32,32,32,1)"},
      {IMG_CHARA_BITMAP, 2, 9, "DDBltStretch(back,5,6,16,16,bmp6,64,64,64,64,1)"},
      {IMG_CHARA, 120, 0, nullptr},
      {7, 1, 0, nullptr},
  };
  for (const auto& c : cases) {
    // The complete call list is compared, so calls left from the previous case would fail the next
    // one.
    nullplatform::ResetRecorder();
    DrawPaletteIcon(&sdBackBuffer, 5, 6, c.nKind, c.n, c.nPose);
    EXPECT_EQ(nullplatform::Recorder().vCalls,
              c.lpWant ? std::vector<std::string>{c.lpWant} : std::vector<std::string>{})
        << "kind " << c.nKind << " number " << c.n;
  }
}

// Image 20 has its twin at 38. Unscaled drawing prefers the image and takes the twin when the
// image has no surface; scaled drawing prefers the twin and takes the image when the twin has
// none. With neither surface present, the result is still the second choice: 38 unscaled, 20
// scaled.
TEST_F(ImageSourceTest, StageImagesFallBackToTheirTwinsOnDirectDraw) {
  const struct {
    int nBackEnd, bScaled, bOwnSurface, bTwinSurface, nWant;
  } cases[] = {
      {1, 0, 0, 0, 20}, {1, 1, 1, 1, 20},  // Direct3D: always the image itself
      {0, 0, 1, 1, 20}, {0, 0, 0, 1, 38}, {0, 0, 0, 0, 38},
      {0, 1, 1, 1, 38}, {0, 1, 1, 0, 20}, {0, 1, 0, 0, 20},
  };
  for (const auto& c : cases) {
    nullplatform::Recorder().Display.nBackEnd = c.nBackEnd;
    // The flag says that a surface is missing, so the columns of the table are inverted.
    DDTableSurface(20)->bNoDirectDraw = !c.bOwnSurface;
    DDTableSurface(38)->bNoDirectDraw = !c.bTwinSurface;
    EXPECT_EQ(SelectStageImage(20, c.bScaled), c.nWant)
        << "back end " << c.nBackEnd << " scaled " << c.bScaled << " own " << c.bOwnSurface << " twin "
        << c.bTwinSurface;
  }
}

}  // namespace
}  // namespace play_test
