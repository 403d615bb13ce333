// The stage end and the stage's own loops on the recording back end: the program's loop
// services answered inline, DrawStage counted by its recorded frames, and the game's globals put
// back after each test.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/data/globals.h"
#include "game/play/input/input.h"
#include "game/play/scene/stageend.h"
#include "game/play/scene/waitloop.h"
#include "game/seam/null/program.h"
#include "game/seam/null/recorder.h"
#include "tests/game_play/play_fixture.h"
#include "tests/support/test_support.h"

namespace play_test {

// Frames are counted by PaceFrame; the buttons of player 1 come from Buttons(frame).
class InlineLoop : public cLoopServices {
 public:
  int TakeMessage() override { return bQuitPosted ? LOOP_QUIT_MESSAGE : LOOP_NO_MESSAGE; }
  bool IsActive() override { return true; }
  void WaitUntilActive() override { ++nActiveWaits; }
  void PaceFrame() override { ++nFrame; }
  bool RestoreSurfaces() override { return true; }
  void ReadInput(cCheckedVector<cInput, CLOSE_POST>& inputs) override {
    inputs.At(0).m_wButtons = Buttons ? Buttons(nFrame) : 0;
    if (OnFrame) OnFrame(nFrame);
  }
  bool CheckReplaySaveKeys() override { return SaveKeyFrames.count(nFrame) != 0; }
  void Present() override { nullplatform::RecordCall("Present()"); }
  void PostQuit() override { bQuitPosted = true; }
  uint32_t Now() override { return nNow += 100; }

  std::function<uint16_t(int)> Buttons;
  std::function<void(int)> OnFrame;
  std::set<int> SaveKeyFrames;
  int nFrame = 0;
  int nActiveWaits = 0;
  uint32_t nNow = 0;
  bool bQuitPosted = false;
};

// What one frame of the stage leaves in the recorder: the back buffer filled (no
// background is shown), and the caption line when the frame is drawn with it.
inline const char* const kDrawnFrame = "DDFillRect(back,0,0,640,480,16)";
inline const char* const kCaptionFrame = "FontDrawF(1,back,208,456,スペースキーでタイトルへ戻る)";

class StageEndTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    nullplatform::ResetRecorder();
    m_system = SystemData;
    SystemData.SetDefault();
    StoryData.Init();
    RankingSet.Reset();
    OptionData = cOption();
    // A game the editor started shows the caption line on frames drawn with it.
    m_lpScene->m_Context.bStartedByEditor = 1;
  }
  void TearDown() override {
    SystemData = m_system;
    StoryData.Init();
    RankingSet.Reset();
    OptionData = cOption();
    PlayTest::TearDown();
  }
  size_t Calls(const std::string& prefix) const { return nullplatform::CallsStartingWith(prefix).size(); }

  testing_support::InTempFolder m_dir;
  InlineLoop m_loop;
  nullplatform::cLoopScope m_loopScope{&m_loop};

 private:
  cEdSystem m_system;
};

}  // namespace play_test
