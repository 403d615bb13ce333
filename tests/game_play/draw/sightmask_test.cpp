// The dark mask around the hero's sight: its size, the square or round hole, the fill of
// the circle by bitmap depth, and a surface that cannot be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/draw/stagedraw.h"
#include "game/play/scene/liveobjects.h"
#include "game/seam/null/surfaces.h"
#include "game/seam/surfacedef.h"
#include "tests/game_play/play_fixture.h"
#include "tests/support/test_support.h"

namespace play_test {
namespace {

using nullplatform::Recorder;
using nullplatform::ResetRecorder;

// Fixture for the two surfaces the mask is built from: table 65 holds the mask and table 66 the
// circle cut out of it. SurfaceDef is shared by the whole program, so both rows are saved before
// they are changed and written back in TearDown.
class SightMaskTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    nullplatform::ResetRecorder();
    nullplatform::ResetSurfaces();
    m_rows[0] = SurfaceDef[65];
    m_rows[1] = SurfaceDef[66];
    // Creation members told apart: the mask's row keyed in system memory, the circle's
    // row plain. The circle is made keyed like the mask, whatever its row says.
    SurfaceDef[65].bColorKey = 1;
    SurfaceDef[65].nMemory = 1;
    SurfaceDef[66].bColorKey = 0;
    SurfaceDef[66].nMemory = 1;
    SurfaceDef[66].bSystemMemTexture = 1;
    // The scene test expects this pixel as 00ff00ff and never resets the recorder, so it relies on
    // the value set here.
    Recorder().dwTransparentPixel = 0x00FF00FF;
  }
  void TearDown() override {
    SurfaceDef[65] = m_rows[0];
    SurfaceDef[66] = m_rows[1];
    nullplatform::ResetSurfaces();
    PlayTest::TearDown();
  }
  // The shape goes into the record before the hero is made, while the sight is written to the
  // finished hero, so a test can give it a value such as -32 directly.
  cPlayer& Hero(int nShape, int nSight) {
    cEdChara rec = MakeChara();
    rec.m_cView = static_cast<int8_t>(nShape);
    cPlayer& hero = AddHero(rec);
    hero.m_nSight = nSight;
    return hero;
  }

  DDSURFACEDEF m_rows[2];
};

// The mask is two screens wide and high plus the hole, whose side is twice the sight: at 32 that
// is 1280 + 64 = 1344 by 960 + 64 = 1024. A square hole starts at 640,480; a circle is centred one
// radius further, at 672,512. Both old surfaces are released first, even when no circle is needed.
TEST_F(SightMaskTest, TheHoleByShapeAndBitmapDepth) {
  const struct Case {
    const char* what;
    int nShape, nSight, nBmpDepth;
    std::vector<std::string> calls;
  } cases[] = {
      {"no sight: a whole dark mask", 1, 0, 0,
       {"DDReleaseSurface(table65)", "DDReleaseSurface(table66)", "DDCreateSurface(table65,1280,960,1,1,0,0,0)",
        "DDFillSurface(table65,16)"}},
      {"a negative sight from a file sees nothing either", 3, -32, 0,
       {"DDReleaseSurface(table65)", "DDReleaseSurface(table66)", "DDCreateSurface(table65,1280,960,1,1,0,0,0)",
        "DDFillSurface(table65,16)"}},
      {"square around the hero", 3, 32, 0,
       {"DDReleaseSurface(table65)", "DDReleaseSurface(table66)", "DDCreateSurface(table65,1344,1024,1,1,0,0,0)",
        "DDFillSurface(table65,16)", "DDFillRect(table65,640,480,64,64,0)"}},
      {"square in front", 4, 48, 1,
       {"DDReleaseSurface(table65)", "DDReleaseSurface(table66)", "DDCreateSurface(table65,1376,1056,1,1,0,0,0)",
        "DDFillSurface(table65,16)", "DDFillRect(table65,640,480,96,96,0)"}},
      {"circle, 256-colour bitmaps: colour 0", 1, 32, 0,
       {"DDReleaseSurface(table65)", "DDReleaseSurface(table66)", "DDCreateSurface(table65,1344,1024,1,1,0,0,0)",
        "DDFillSurface(table65,16)", "DDCreateSurface(table66,64,64,1,1,0,0,0)", "DDFillSurface(table66,0)",
        "DDBltCircle(table65,672,512,32,32,32,1,table66,32,32,0)"}},
      {"circle in front, 24-bit bitmaps: the layer's transparent pixel", 2, 16, 1,
       {"DDReleaseSurface(table65)", "DDReleaseSurface(table66)", "DDCreateSurface(table65,1312,992,1,1,0,0,0)",
        "DDFillSurface(table65,16)", "DDCreateSurface(table66,32,32,1,1,0,0,0)",
        "DDFillRectColor(table66,0,0,32,32,00ff00ff)", "DDBltCircle(table65,656,496,16,16,16,1,table66,16,16,0)"}},
  };
  for (const Case& c : cases) {
    // Each case must be the only hero. Clearing ends the previous one, so its reference lives for
    // one pass only.
    m_lpScene->Player().clear();
    const cPlayer& hero = Hero(c.nShape, c.nSight);
    // Reset after the hero is made, so the exact comparison below sees nothing but the calls of
    // BuildSightMask; the pixel is then set again for the 24-bit case.
    ResetRecorder();
    Recorder().dwTransparentPixel = 0x00FF00FF;
    BuildSightMask(DDTableSurface(65), DDTableSurface(66), hero, c.nBmpDepth);
    EXPECT_EQ(Recorder().vCalls, c.calls) << c.what;
  }
}

// The scene builds from its hero and the system data's bitmap depth.
TEST_F(SightMaskTest, TheSceneBuildsTheMaskOfItsHero) {
  m_lpScene->BuildSightMask();  // no hero: nothing
  EXPECT_TRUE(Recorder().vCalls.empty());
  Hero(2, 16);
  // Format 1 takes the 24-bit path, so the circle is filled with the transparent pixel and not
  // with colour 0.
  m_System.m_nBitmapFormat = 1;
  m_lpScene->BuildSightMask();
  // 1280 + 2 x 16 = 1312 and 960 + 2 x 16 = 992; the circle is 2 x 16 = 32 wide.
  EXPECT_EQ(DDSurfaceWidth(DDTableSurface(65)), 1312);
  EXPECT_EQ(DDSurfaceHeight(DDTableSurface(65)), 992);
  EXPECT_EQ(DDSurfaceWidth(DDTableSurface(66)), 32);
  EXPECT_EQ(nullplatform::CallsStartingWith("DDFillRectColor(table66,0,0,32,32,00ff00ff)").size(), 1u);
}

TEST_F(SightMaskTest, ASurfaceThatCannotBeMadeIsLoggedAndClosesTheProgram) {
  for (const char* lpFailing : {"table65", "table66"}) {
    // A new capture for each surface, so the single close call is counted per failure.
    testing_support::ReportCapture report;
    nullplatform::SurfaceAnswers().FailedCreations = {lpFailing};
    m_lpScene->Player().clear();
    // Shape 1 with a sight above 0 needs both surfaces, so either failure must stop the circle
    // blit.
    const cPlayer& hero = Hero(1, 32);
    ResetRecorder();
    BuildSightMask(DDTableSurface(65), DDTableSurface(66), hero, 0);
    EXPECT_TRUE(report.HasLineContaining("BuildSightMask")) << lpFailing;
    EXPECT_EQ(report.CloseCalls(), 1) << lpFailing;
    EXPECT_EQ(report.LastCloseWay(), CLOSE_POST) << lpFailing;
    // Nothing is drawn into or from a surface that is not there.
    EXPECT_TRUE(nullplatform::CallsStartingWith("DDBltCircle").empty()) << lpFailing;
    // The prefix stops after the table name, so a fill with whatever colour would be found.
    EXPECT_EQ(nullplatform::CallsStartingWith("DDFillSurface(" + std::string(lpFailing)).size(), 0u) << lpFailing;
  }
}

}  // namespace
}  // namespace play_test
