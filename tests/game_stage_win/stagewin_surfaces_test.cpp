// The surfaces of the stage made from the sample's bitmaps on both back ends.
#include <gtest/gtest.h>

#include "game/data/surfacedefs.h"
#include "game/platform/ddlayer.h"
#include "game/platform/surfacetable.h"
#include "tests/game_stage_win/stagewin_fixture.h"

using namespace stagewin;
using testing_support::ReportCapture;

namespace {

class StageSurfaceRows : public testing::TestWithParam<int> {};

// The twin rows of the mirrored sheets have no texture of their own under Direct3D;
// making them once failed the whole list, and no stage could start.
TEST_P(StageSurfaceRows, EveryRowOfTheStageListIsMadeAgainWithoutAMirrorError) {
  ReportCapture report;
  cStagePlay play(GetParam(), "data\\stg4\\c01-1.stg4");
  ASSERT_EQ(play.Failure(), "");
  EXPECT_FALSE(report.HasLineContaining("CreateMirror Err"));
  EXPECT_FALSE(report.HasLineContaining("LoadImage Err"));  // the sample has every bitmap
  EXPECT_TRUE(DDCreateTableSurfaces(SurfaceData, StageSurfaces.lpIndex, StageSurfaces.nCount));
  EXPECT_FALSE(report.HasLineContaining("CreateMirror Err"));
  for (int row : {5, 21, 23, 39}) {
    EXPECT_GT(SurfaceData[row].nWidth, 0) << row;
    EXPECT_EQ(SurfaceData[row].nMirrorWidth, SurfaceDef[row].nMirrorWidth) << row;
  }
  EXPECT_TRUE(report.Boxes().empty());
  EXPECT_EQ(report.CloseCalls(), 0);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, StageSurfaceRows, testing::Values(BACK_DDRAW, BACK_D3D),
                         [](const testing::TestParamInfo<int>& i) {
                           return std::string(i.param == BACK_D3D ? "Direct3D" : "DirectDraw");
                         });

}  // namespace
