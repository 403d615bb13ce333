// The screen effects that move, shake, blink, cut out, zoom or magnify the drawn frame,
// frame by frame on the recording back end.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "game/data/effecttables.h"
#include "game/play/draw/stagedraw.h"
#include "game/play/scene/liveobjects.h"
#include "game/seam/null/surfaces.h"
#include "model/database_set.h"
#include "tests/game_play/stageend_fixture.h"

namespace play_test {
namespace {

using nullplatform::Recorder;
using nullplatform::ResetRecorder;

const char* const kFill = "DDFillRect(back,0,0,640,480,16)";

// One screen effect record (entry 0 is "no effect"), and a hero whose centre on the
// screen is (116, 216).
class ScreenEffectTest : public StageEndTest {
 protected:
  void SetUp() override {
    StageEndTest::SetUp();
    nullplatform::ResetSurfaces();
    m_Settings.m_vBacks.clear();
    cPlayer& hero = AddHero(MakeChara());
    hero.m_nScrLeft = 100;
    hero.m_nScrTop = 200;
    hero.m_nDrawW = hero.m_nDrawH = 32;
  }
  void TearDown() override {
    Database.Init();
    InitEffectRunners(ScrEffectRunners, ScrEffectRunnersRev, Database.m_vScrEffect.Size());
    nullplatform::ResetSurfaces();
    StageEndTest::TearDown();
  }
  void Start(int nKind, std::initializer_list<int> params) {
    Database.m_vScrEffect.Reset(2);
    Database.m_vScrEffect[1].m_nKind = nKind;
    int i = 0;
    for (int p : params) Database.m_vScrEffect[1].m_nParam[i++] = p;
    InitEffectRunners(ScrEffectRunners, ScrEffectRunnersRev, Database.m_vScrEffect.Size());
    m_lpScene->m_ScreenEffect.Start(1, EFFECT_FORWARD, 0);
  }
  // The calls of one frame after the copy and the clearing fill.
  static std::vector<std::string> DrawnBack(int bFrozen = 0) {
    ResetRecorder();
    DrawScreenEffect(*StageScene, bFrozen);
    const std::vector<std::string>& all = Recorder().vCalls;
    if (all.size() < 2 || all[1] != kFill) return {"(no copy and fill)"};
    return std::vector<std::string>(all.begin() + 2, all.end());
  }
  bool Running() const { return m_lpScene->m_ScreenEffect.m_sEffect != 0; }
};

TEST_F(ScreenEffectTest, EachKindDrawsTheCopyBackByItsValueUntilItsEnd) {
  const struct Case {
    const char* what;
    int nKind;
    std::initializer_list<int> params;      // run time (tenths), then the kind's own
    const char* work;                       // where the frame is copied
    std::map<int, std::string> expected;    // frame (1-based) -> the frame's first call
    int frames;  // frames until the end: a timer counts its run time and one tenth more
  } cases[] = {
      {"move from (0, 0) to (301, -41): halfway after three of six frames", 1, {1, 0, 0, 301, -41}, "table67",
       {{1, "DDBltFast(back,0,0,640,480,table67,0,0,0)"},
        {4, "DDBltFast(back,150,-20,640,480,table67,0,0,0)"},
        {12, "DDBltFast(back,301,-41,640,480,table67,0,0,0)"}},
       12},
      {"horizontal shake of 4 dots, twice in six frames: 16 / 3 dots a frame", 2, {1, 4, 2}, "table67",
       {{1, "DDBltFast(back,0,0,640,480,table67,0,0,0)"},
        {2, "DDBltFast(back,2,0,640,480,table67,0,0,0)"},
        {3, "DDBltFast(back,-2,0,640,480,table67,0,0,0)"},
        {4, "DDBltFast(back,0,0,640,480,table67,0,0,0)"},
        {5, "DDBltFast(back,2,0,640,480,table67,0,0,0)"}},
       12},
      {"vertical shake of 10 dots, twice in six frames: 40 / 3 dots a frame", 3, {1, 10, 2}, "table67",
       {{2, "DDBltFast(back,0,6,640,480,table67,0,0,0)"},
        {3, "DDBltFast(back,0,-6,640,480,table67,0,0,0)"},
        {4, "DDBltFast(back,0,0,640,480,table67,0,0,0)"}},
       12},
      {"circle around the hero shrinking 10 dots a frame", 10, {1, 100, 40, 8}, "table67",
       {{1, "DDBltCircle(back,116,216,640,480,100,8,table67,116,216,0)"},
        {4, "DDBltCircle(back,116,216,640,480,70,8,table67,116,216,0)"},
        {7, "DDBltCircle(back,116,216,640,480,40,8,table67,116,216,0)"}},
       7},
      {"zoom 2 -> 0.5: the part around the hero kept inside the view, then the view shrunk", 11, {1, 1280, 320},
       "table68",
       {{1, "DDBltStretch(back,0,0,640,480,table68,0,96,320,240,0)"},
        {5, "DDBltStretch(back,0,0,640,480,table68,0,0,640,480,0)"},
        {7, "DDBltStretch(back,160,120,320,240,table68,0,0,640,480,0)"}},
       7},
      {"lens off the hero by (10, -20), reaching the far corner", 12, {1, 60, 0, 10, -20}, "table68",
       {{1, "DDLensBlt(back,126,196,726,60,table68,126,196,0)"},
        {3, "DDLensBlt(back,126,196,726,40,table68,126,196,0)"}},
       7},
  };
  for (const Case& c : cases) {
    Start(c.nKind, c.params);
    int frame = 0;
    while (Running() && frame < 1000) {
      ++frame;
      const std::vector<std::string> back = DrawnBack();
      const auto it = c.expected.find(frame);
      if (it != c.expected.end()) {
        ASSERT_FALSE(back.empty()) << c.what << " frame " << frame;
        EXPECT_EQ(back.front(), it->second) << c.what << " frame " << frame;
      }
      EXPECT_EQ(Recorder().vCalls.front(), "DDBltFast(" + std::string(c.work) + ",0,0,640,480,back,0,0,0)") << c.what;
    }
    EXPECT_EQ(frame, c.frames) << c.what;
    EXPECT_EQ(nullplatform::CallsStartingWith("DDUseVirBackBuffer(0)").size(), 1u) << c.what;
  }
}

TEST_F(ScreenEffectTest, NoRunTimeEndsOnTheFirstFrame) {
  for (int nKind : {1, 2, 3, 8, 10, 11, 12}) {
    Start(nKind, {0, 100, 40, 8, 8});
    DrawnBack();
    EXPECT_FALSE(Running()) << nKind;
    EXPECT_EQ(nullplatform::CallsStartingWith("DDUseVirBackBuffer(0)").size(), 1u) << nKind;
  }
  // The shake has no speed without a run time: it draws the copy in place.
  Start(2, {0, 4, 2});
  EXPECT_EQ(DrawnBack().front(), "DDBltFast(back,0,0,640,480,table67,0,0,0)");
}

// Blinking every third frame: while off, the backgrounds are drawn over the objects
// (with none shown that is one more fill of the whole screen).
TEST_F(ScreenEffectTest, BlinkCoversTheObjectsEveryOtherInterval) {
  Start(8, {1, 3});
  std::vector<size_t> fills;
  for (int f = 0; f < 9; ++f) {
    DrawnBack();
    fills.push_back(nullplatform::CallsStartingWith(kFill).size());
  }
  EXPECT_EQ(fills, (std::vector<size_t>{2, 2, 2, 1, 1, 1, 2, 2, 2}));
  // Frozen frames keep the phase.
  for (int f = 0; f < 5; ++f) DrawnBack(1);
  DrawnBack();
  EXPECT_EQ(nullplatform::CallsStartingWith(kFill).size(), 1u);
}

// Frozen frames draw the effect where it stands and never move it on.
TEST_F(ScreenEffectTest, FrozenFramesHoldTheShakeAndTheMove) {
  Start(2, {1, 4, 2});
  DrawnBack();
  const std::vector<std::string> held = DrawnBack(1);
  EXPECT_EQ(held.front(), "DDBltFast(back,2,0,640,480,table67,0,0,0)");
  for (int f = 0; f < 100; ++f) EXPECT_EQ(DrawnBack(1), held);
  EXPECT_TRUE(Running());
  Start(1, {1, 0, 0, 301, -41});
  for (int f = 0; f < 100; ++f) DrawnBack(1);
  EXPECT_EQ(DrawnBack(1).front(), "DDBltFast(back,0,0,640,480,table67,0,0,0)");
}

// With no hero the effects centre on the middle of the view.
TEST_F(ScreenEffectTest, WithoutAHeroTheMiddleOfTheView) {
  m_lpScene->Player().clear();
  Start(10, {1, 100, 40, 8});
  EXPECT_EQ(DrawnBack().front(), "DDBltCircle(back,320,240,640,480,100,8,table67,320,240,0)");
}

}  // namespace
}  // namespace play_test
