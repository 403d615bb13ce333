// A project folder with a stage the test writes through the model and the game reads
// with its own loader, and the stage play scene on it driven frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/play/scene/stagescene.h"
#include "game/seam/null/recorder.h"
#include "model/stage_document.h"
#include "tests/game_data/fixture.h"
#include "tests/support/test_support.h"
#include "tools/headless/headless.h"

namespace stage_test {

// Frames of the stage drawn since the recorder was reset: each fills the back buffer
// first when, as in these stages, no background is shown.
inline int DrawnFrames() {
  return static_cast<int>(nullplatform::CallsStartingWith("DDFillRect(back,0,0,640,480,16)").size());
}

enum { BUTTON_Z = 1, BUTTON_X = 2 };

// A solid block, a deadly one, and an empty cell's record.
cEdBlock SolidBlock(int nType = 1);
// A hero, or a computer character, with no flows.
cEdChara Hero();
cEdChara Enemy();
// A hero that walks on left and right and jumps on Z.
cEdChara WalkingHero();
// A walking hero whose flow clears the stage while Up is held.
cEdChara HeroClearingOnUp();

// The scene manager back as a test finds it: no scenes made, the title running.
void ResetSceneManager();

class StageTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A w x h stage with a floor of solid blocks along its bottom row.
  void NewStage(int w = 30, int h = 15);
  void Place(int x, int y, const cEdChara& c) { m_Stage.m_vCharas[m_Stage.CellIndex(x, y)] = c; }
  void Place(int x, int y, const cEdBlock& b) { m_Stage.m_vBlocks[m_Stage.CellIndex(x, y)] = b; }
  void Place(int x, int y, const cEdItem& i) { m_Stage.m_vItems[m_Stage.CellIndex(x, y)] = i; }
  // Saves the stage, reads it with the game's loader and makes the scene (not entered).
  void Load();
  // Runs frames until the scene plays (state 2).
  void Enter();
  // One frame with player 1's input.
  void Frame(uint16_t wDirs = 0, uint16_t wButtons = 0);

  cStageScene& Scene() { return *m_lpScene; }

  std::unique_ptr<gamedata_test::cPlayFolder> m_lpFolder;
  std::unique_ptr<testing_support::ReportCapture> m_lpReport;
  cEdStage m_Stage;
  std::unique_ptr<cStageScene> m_lpScene;
};

// The block characters of the live character list gathered the plain way, in list order:
// what the scene's own list of them must be.
std::vector<cChara*> GatheredBlockCharas(cStageScene& scene);

// Frames of input: directions and buttons per frame.
using INPUTFRAME = headless::INPUTFRAME;
// Loads lpPath with the game's loader, enters the stage and plays the frames, with the
// checksum after each.
std::vector<uint64_t> RunHeadless(const char* lpPath, const std::vector<INPUTFRAME>& script);

}  // namespace stage_test
