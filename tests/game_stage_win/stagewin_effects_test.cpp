// Every character-effect routine and every screen effect run once on the sample's stage
// with the real back ends.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/report.h"
#include "game/play/scene/liveobjects.h"
#include "model/effect_kinds.h"
#include "tests/game_stage_win/stagewin_fixture.h"

using namespace stagewin;
using testing_support::ReportCapture;

namespace {

const int kRunTime = 2;  // tenths of a second: 12 drawn frames
const int kFrames = 6 * kRunTime;

class StageEffects : public testing::TestWithParam<int> {
 protected:
  // Only the guide stays among the characters: nothing hurts the hero or moves the view.
  cChara* KeepOnlyTheGuide(cStageScene& s) {
    cChara* lpGuide = nullptr;
    for (auto it = s.CharaList().begin(); it != s.CharaList().end();) {
      if (!lpGuide && it->m_Def.m_cSide == 0) {
        lpGuide = &*it;
        ++it;
      } else {
        it = s.EraseChara(&*it);
      }
    }
    return lpGuide;
  }
};

// Frames drawn until the runner stops, at most nLimit.
template <class Runner, class Play>
int FramesUntilStopped(const Runner& r, Play& play, int nLimit) {
  int n = 0;
  while (r.m_sEffect != 0 && n < nLimit) {
    play.Frame();
    play.Present();
    ++n;
  }
  return n;
}

TEST_P(StageEffects, EveryRoutineRunsToItsEndWithoutAnErrorLine) {
  ReportCapture report;
  cStagePlay play(GetParam(), "data\\stg4\\c01-1.stg4");
  ASSERT_EQ(play.Failure(), "");
  cStageScene& s = play.Scene();
  cChara* lpGuide = KeepOnlyTheGuide(s);
  ASSERT_NE(lpGuide, nullptr);
  const int nChara = AddCharaEffects(kRunTime);
  const int nScreen = AddScreenEffects(kRunTime);
  for (int i = 0; i < 30; ++i) {  // settles on the ground
    play.Frame();
    play.Present();
  }

  const cQuietCheck quiet(report, play.File("EC_Effects.txt"));

  // Routine 0: the body drawn with no effect.
  lpGuide->m_Effect.Start(0, 0, 0);
  EXPECT_EQ(lpGuide->m_Effect.Kind(), 0);
  for (int i = 0; i < kFrames; ++i) {
    play.Frame();
    play.Present();
  }
  EXPECT_EQ(lpGuide->m_Effect.m_sEffect, 0);

  for (int k = 1; k <= CHARA_EFFECT_KINDS; ++k) {
    SCOPED_TRACE("character effect kind " + std::to_string(k));
    lpGuide->m_Effect.Start(nChara + k - 1, 0, 0);
    ASSERT_EQ(lpGuide->m_Effect.Kind(), k);
    const int n = FramesUntilStopped(lpGuide->m_Effect, play, 10 * kFrames);
    EXPECT_GE(n, kFrames);
    EXPECT_LE(n, kFrames + 2);
    EXPECT_FALSE(lpGuide->m_bDead);
  }
  for (int k = 1; k <= SCR_EFFECT_KINDS; ++k) {
    SCOPED_TRACE("screen effect kind " + std::to_string(k));
    s.m_ScreenEffect.Start(nScreen + k - 1, 0, 0);
    ASSERT_EQ(s.m_ScreenEffect.Kind(), k);
    const int n = FramesUntilStopped(s.m_ScreenEffect, play, 10 * kFrames);
    // A screen timer ends once its whole count passes the run time: a tenth later.
    const bool bTimer = k <= 3 || k == 8;
    const int nExpected = bTimer ? kFrames + 6 : kFrames;
    EXPECT_GE(n, nExpected);
    EXPECT_LE(n, nExpected + 2);
  }
  // The frame after the last effect is drawn straight into the back buffer again.
  play.Frame();
  play.Present();
  EXPECT_EQ(s.m_nState, STAGE_PLAYFRAME);

  quiet.Check();
}

INSTANTIATE_TEST_SUITE_P(BackEnds, StageEffects, testing::Values(BACK_DDRAW, BACK_D3D),
                         [](const testing::TestParamInfo<int>& i) {
                           return std::string(i.param == BACK_D3D ? "Direct3D" : "DirectDraw");
                         });

}  // namespace
