#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/globals.h"
#include "game/play/draw/stagedraw.h"
#include "game/play/scene/liveobjects.h"
#include "game/seam/null/recorder.h"
#include "tests/game_stage/stage_fixture.h"

namespace stage_test {
namespace {

using nullplatform::CallsStartingWith;
using nullplatform::ResetRecorder;

using DrawFrameTest = StageTest;

// The blits of cells and marks, and their places on the screen.
TEST_F(DrawFrameTest, CellsOfEachKeyWithTheirMarks) {
  cEdBlock front = SolidBlock(0);
  front.m_sGraphic = 17;  // column 1, row 2 of the block sheet
  front.m_cFront = 1;
  front.m_cMark = 1;
  front.m_sMarkNo = 16;  // column 1, row 1 of the mark sheet
  cEdBlock hidden = SolidBlock(0);
  hidden.m_cTransparent = 1;
  cEdBlock editorMark = SolidBlock(0);
  editorMark.m_cMark = 2;  // shown in the editor only
  editorMark.m_sMarkNo = 3;
  Place(3, 10, front);
  Place(4, 10, hidden);
  Place(5, 10, editorMark);
  Place(4, 12, Hero());
  Load();
  Enter();
  const int h = static_cast<int>(Scene().m_Scroll[0].Pos()), v = static_cast<int>(Scene().m_Scroll[1].Pos());
  auto at = [&](int c, int r) { return std::to_string(32 * (c + 10) - h) + "," + std::to_string(32 * (r + 10) - v); };

  ResetRecorder();
  DrawCells(*StageScene, 1);
  EXPECT_EQ(CallsStartingWith("DDBlt"), (std::vector<std::string>{
                                            "DDBltFast(back," + at(3, 10) + ",32,32,table2,32,64,1)",
                                            "DDBltFast(back," + at(3, 10) + ",32,32,table43,32,32,1)",
                                        }));
  ResetRecorder();
  DrawCells(*StageScene, 0);
  const std::vector<std::string> back = CallsStartingWith("DDBlt");
  EXPECT_EQ(std::count(back.begin(), back.end(), "DDBltFast(back," + at(5, 10) + ",32,32,table2,0,32,1)"), 1);
  for (const std::string& c : back) {
    EXPECT_EQ(c.find("table43"), std::string::npos) << c;
    EXPECT_EQ(c.find("(back," + at(4, 10) + ","), std::string::npos) << c;
    EXPECT_EQ(c.find("(back," + at(3, 10) + ","), std::string::npos) << c;
  }
  // The floor along the bottom row is in view: every cell drawn lies on the screen grid.
  EXPECT_GE(back.size(), 20u);
}

// The hero's death display ends by itself, and its end costs a life and sets the stage
// up again.
TEST_F(DrawFrameTest, TheEndOfTheHerosDeathDrivesTheScene) {
  Place(4, 13, Hero());
  Load();
  Scene().m_Context.nGameMode = 2;
  Enter();
  const int lives = StoryData.m_nLife;
  Scene().Player().At(0).m_bDead = 1;
  Scene().m_nPending = PENDING_NONE;
  int frames = 0;
  while (Scene().m_nState == STAGE_PLAYFRAME && frames < 500) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 61);
  EXPECT_EQ(STAGE_STARTWAIT, Scene().m_nState);
  EXPECT_EQ(lives - 1, StoryData.m_nLife);
  EXPECT_EQ(0, Scene().Player().At(0).m_bDead);
}

}  // namespace
}  // namespace stage_test
