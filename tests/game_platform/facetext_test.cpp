// The text face on the game's fonts: each call draws what the font itself draws.
#include <gtest/gtest.h>

#include <string>

#include "game/platform/facetext.h"
#include "game/seam/text.h"
#include "tests/game_platform/effect_fixture.h"
#include "tests/game_platform/layer_suite.h"

using namespace layer_test;

namespace {

// Draws the same text twice, through the numbered face functions onto one surface and through the
// font object itself onto another, and compares the two pixel by pixel. The fixture puts one font
// in the table's FONT_MIDDLE slot, so both routes end at the same object. Each comparison needs
// both surfaces cleared to one background first. Font numbers outside the table must draw nothing
// and be reported.
const int kFaceBack = 5, kFaceInk = 255;

class FaceTextTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    LoadRows({});
    // Compare walks 320 by 96 pixels, so its loop bounds must change together with this size.
    for (DDSURFACEDATA* s : {&m_face, &m_font}) ASSERT_TRUE(DDCreateSurface(s, 320, 96, 0, 0, 0, 0, 0));
    Fonts[FONT_MIDDLE].Create("ＭＳ ゴシック", 0, 16, 0, 18, kFaceInk, &SurfaceData[ROW_EMPTY], 2, 40, nullptr);
  }
  void TearDown() override {
    Fonts[FONT_MIDDLE].Release();
    DDReleaseSurface(&m_face);
    DDReleaseSurface(&m_font);
    LayerTest::TearDown();
  }
  void Clear() {
    ASSERT_TRUE(SUCCEEDED(DDFillSurface(&m_face, kFaceBack)));
    ASSERT_TRUE(SUCCEEDED(DDFillSurface(&m_font, kFaceBack)));
  }
  // Pixels that differ between the two surfaces, and those of the face's that are not the background.
  // Each surface is locked once: under Direct3D a lock reads the whole surface back.
  void Compare(int* lpDiffer, int* lpInked) {
    DDEndScene();
    *lpDiffer = *lpInked = 0;
    const Snapshot face(&m_face), font(&m_font);
    // A failed assertion returns from Compare alone; the caller goes on with both counts at 0.
    ASSERT_TRUE(face.Ok() && font.Ok());
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 320; ++x) {
        const DWORD a = face.Rgb(x, y);
        *lpDiffer += a != font.Rgb(x, y);
        *lpInked += a != PaletteRGB(kFaceBack);
      }
  }

  // Both are surfaces: m_face takes the face's drawing, m_font the font's own.
  DDSURFACEDATA m_face, m_font;
};

TEST_P(FaceTextTest, EachCallDrawsWhatTheFontDraws) {
  Font& font = Fonts[FONT_MIDDLE];
  // The lambdas capture nothing, so they convert to plain function pointers. The text with "100%"
  // is passed as the argument of "%s", so its percent sign is not read as a format.
  struct Case {
    const char* what;
    void (*face)(DDSURFACEDATA*);
    void (*direct)(Font&, DDSURFACEDATA*);
  } cases[] = {
      {"Draw", [](DDSURFACEDATA* s) { FontDraw(FONT_MIDDLE, s, 10, 20, "テキスト\n二行目"); },
       [](Font& f, DDSURFACEDATA* s) { f.Draw(s, 10, 20, "テキスト\n二行目", 0); }},
      {"DrawF", [](DDSURFACEDATA* s) { FontDrawF(FONT_MIDDLE, s, 4, 4, "FPS%2d(%2d)", 59, 60); },
       [](Font& f, DDSURFACEDATA* s) { f.DrawF(s, 4, 4, "FPS%2d(%2d)", 59, 60); }},
      {"DrawWindow", [](DDSURFACEDATA* s) { FontDrawWindow(FONT_MIDDLE, s, 8, 8, 120, 48); },
       [](Font& f, DDSURFACEDATA* s) { f.DrawWindow(s, 8, 8, 120, 48); }},
      {"DrawWindowF", [](DDSURFACEDATA* s) { FontDrawWindowF(FONT_MIDDLE, s, 20, 10, 128, 32, "%s", "セーブする\n100%"); },
       [](Font& f, DDSURFACEDATA* s) { f.DrawTextWindow(s, 20, 10, 128, 32, "セーブする\n100%", 0); }},
      {"DrawFontWindow", [](DDSURFACEDATA* s) { DrawFontWindow(FONT_MIDDLE, s, 30, 40, 0, 0, "FPS59(60)"); },
       [](Font& f, DDSURFACEDATA* s) { f.DrawTextWindow(s, 30, 40, 0, 0, "FPS59(60)", 0); }},
  };
  for (const Case& c : cases) {
    // Without this, ink left by one case could satisfy the next one's count.
    Clear();
    c.face(&m_face);
    c.direct(font, &m_font);
    int differ = 0, inked = 0;
    Compare(&differ, &inked);
    EXPECT_EQ(differ, 0) << c.what;
    // Two blank surfaces would also agree, so the face must have visibly drawn.
    EXPECT_GT(inked, 50) << c.what;
  }
}

TEST_P(FaceTextTest, AFontNumberOutsideTheTableDrawsNothing) {
  testing_support::ReportCapture cap;
  Clear();
  // The nearest numbers on either side of the valid range 0 to GAME_FONTS - 1.
  for (int n : {-1, static_cast<int>(GAME_FONTS)}) {
    FontDraw(n, &m_face, 0, 0, "x");
    FontDrawWindowF(n, &m_face, 0, 0, 64, 16, "%s", "x");
    EXPECT_EQ(DrawFontWindow(n, &m_face, 0, 0, 0, 0, "x"), 0);
    EXPECT_TRUE(cap.HasLineContaining("font " + std::to_string(n) + " does not exist"));
  }
  int differ = 0, inked = 0;
  Compare(&differ, &inked);
  EXPECT_EQ(inked, 0);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, FaceTextTest, testing::Values(kBackD3D, kBackDD),
                         [](const testing::TestParamInfo<int>& i) { return i.param == kBackD3D ? "D3D" : "DD"; });

}  // namespace
