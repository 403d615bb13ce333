#include "editor/core/currentstage.h"

#include <gtest/gtest.h>

#include "model/palette_common.h"
#include "tests/support/test_support.h"

using testing_support::ReportCapture;

namespace {

TEST(CurrentStage, CurrentStageAndCommonPaletteAreTheLinkedPalettes) {
  ReportCapture rc;
  cEdCommonPalette& common = GetCommonPalette();
  cEdStage& stage = GetCurrentStage();
  common.m_vBlocks.resize(7);
  stage.m_vPalBlocks.resize(4);
  EXPECT_EQ(PaletteSize(PALETTE_BLOCK, LINK_COMMON), 7);
  EXPECT_EQ(PaletteSize(PALETTE_BLOCK, LINK_STAGE), 4);
  // A stage worked on for a while is the stage palette only meanwhile.
  {
    cEdStage other;
    other.m_vPalBlocks.resize(9);
    other.Adjust();
    EXPECT_EQ(PaletteSize(PALETTE_BLOCK, LINK_STAGE), 4);
  }
  common.Init();
  stage.Init();
}

// Each change of the state sets all three parts, so none is left from before.
TEST(CurrentStage, EveryChangeSetsTheWholeState) {
  const struct {
    void (*change)();
    const char* lpPath;
    int bNumbered, bLoaded;
  } cases[] = {
      {[] { SetStageFile("data\\stg4\\a.stg4_543", 1); }, "data\\stg4\\a.stg4_543", 1, 1},
      {[] { SetNewStage(); }, "", 0, 1},
      {[] { SetStageFile("data\\stg4\\b.stg4_543", 0); }, "data\\stg4\\b.stg4_543", 0, 1},
      {[] { SetNoStage(); }, "", 0, 0},
  };
  SetStageFile("left over", 1);
  for (const auto& c : cases) {
    c.change();
    const STAGESTATE& s = GetStageState();
    EXPECT_STREQ(s.strStagePath.GetStr(), c.lpPath) << c.lpPath;
    EXPECT_EQ(s.bNumbered, c.bNumbered) << c.lpPath;
    EXPECT_EQ(s.bStageLoaded, c.bLoaded) << c.lpPath;
  }
}

}  // namespace
