#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/data/effecttables.h"
#include "game/play/draw/stagedraw.h"
#include "game/play/scene/liveobjects.h"
#include "game/seam/null/surfaces.h"
#include "tests/game_play/stageend_fixture.h"

namespace play_test {
namespace {

using nullplatform::CallsStartingWith;
using nullplatform::ResetRecorder;

// Objects told apart by where they stand: each kind at its own column of the view.
class StageFrame : public StageEndTest {
 protected:
  void SetUp() override {
    StageEndTest::SetUp();
    nullplatform::ResetSurfaces();
    SetStageSize(40, 30);
    m_Settings.m_vBacks.clear();
  }
  void TearDown() override {
    nullplatform::ResetSurfaces();
    StageEndTest::TearDown();
  }
  static void PlaceAt(cGameObject& o, int nColumn) {
    o.m_dX = 320 + 32 * nColumn;
    o.m_dY = 320 + 64;
    o.m_dRight = o.m_dX + 31;
    o.m_dBottom = o.m_dY + 31;
  }
  cChara& Chara(int nZ, int nColumn, int nId) {
    cEdChara rec = MakeChara();
    rec.m_cZ = static_cast<int8_t>(nZ);
    cChara& c = AddChara(rec, nId);
    PlaceAt(c, nColumn);
    return c;
  }
  cItem& Item(int nZ, int nColumn) {
    cEdItem rec;
    rec.m_sGraphic = 1;
    rec.m_cZ = static_cast<int8_t>(nZ);
    m_lpScene->ItemList().emplace_back();
    m_lpScene->ItemList().back().Setup(*StageScene, 100 + nColumn, rec, 0);
    PlaceAt(m_lpScene->ItemList().back(), nColumn);
    return m_lpScene->ItemList().back();
  }
  cShot& Shot(int nZ, int nColumn) {
    m_lpScene->Live().Shots().emplace_back();
    cShot& s = m_lpScene->Live().Shots().back();
    s.m_Rec.m_cZ = static_cast<int8_t>(nZ);
    s.m_nDrawW = s.m_nDrawH = 16;
    PlaceAt(s, nColumn);
    return s;
  }
  // The columns of the objects' blits into the back buffer, in the order drawn; their
  // draw offsets are less than half a cell, the status strip lies above them.
  static std::vector<int> DrawnColumns() {
    std::vector<int> v;
    for (const std::string& c : CallsStartingWith("DDBlt")) {
      int x = 0, y = 0;
      if (std::sscanf(c.c_str(), "DDBlt%*[A-Za-z](back,%d,%d,", &x, &y) != 2 || y < 40) continue;
      v.push_back((x + 16) / 32);
    }
    return v;
  }
};

TEST_F(StageFrame, ObjectsInGroupOrderOrByTheirZLayers) {
  cEdChara heroRec = MakeChara();
  heroRec.m_cZ = 3;
  PlaceAt(AddHero(heroRec), 0);
  Chara(3, 1, 2);
  Chara(0, 2, 3);
  Item(2, 3);
  Item(5, 4);
  Shot(4, 5);
  Shot(3, 6);
  m_lpScene->ItemList().back().m_bHeld = 1;  // a held item is not drawn on its own

  // Without the Z switch: hero, items, characters, shots, each in list order.
  m_Settings.m_bZOrder = 0;
  ResetRecorder();
  DrawStage(*StageScene, 1, 1, 0, 0);
  EXPECT_EQ(DrawnColumns(), (std::vector<int>{0, 3, 1, 2, 5, 6}));

  // With it: layer by layer, the hero first in its own layer; items of Z 2 come before
  // the character of Z 3, and the shot of Z 4 after it.
  m_Settings.m_bZOrder = 1;
  ResetRecorder();
  DrawStage(*StageScene, 1, 1, 0, 0);
  EXPECT_EQ(DrawnColumns(), (std::vector<int>{2, 3, 0, 1, 6, 5}));
}

TEST_F(StageFrame, PauseWithoutObjectsShowsOnlyTheBackgrounds) {
  PlaceAt(AddHero(MakeChara()), 0);
  Chara(0, 1, 2);
  m_lpScene->m_nState = STAGE_PAUSEMENU;
  m_System.m_bHideObjectsOnPause = 1;
  const struct Case {
    const char* what;
    int bDuringPlay, bHide;
    size_t objects;
  } cases[] = {
      {"paused, hidden: the backgrounds alone", 0, 1, 0},
      {"paused, not hidden", 0, 0, 2},
      {"the play frame itself is never hidden", 1, 1, 2},
  };
  for (const Case& c : cases) {
    m_System.m_bHideObjectsOnPause = c.bHide;
    ResetRecorder();
    DrawStage(*StageScene, c.bDuringPlay, 1, 0, 1);
    EXPECT_EQ(DrawnColumns().size(), c.objects) << c.what;
    EXPECT_EQ(CallsStartingWith("DDFillRect(back,0,0,640,480,16)").size(), 1u) << c.what;
    EXPECT_EQ(CallsStartingWith("FontDrawF(1,back,208,456,").size(), c.objects ? 1u : 0u) << c.what;
  }
}

TEST_F(StageFrame, ADeadCharacterIsRemovedOnceItsDeathHasPlayedOut) {
  cChara& dying = Chara(0, 1, 2);
  cChara& hero_target = Chara(0, 2, 3);
  hero_target.SetTarget(&dying);
  dying.m_bDead = 1;  // computer-operated, no death effect: done at its first drawing
  DrawStage(*StageScene, 1, 0, 0, 0);
  ASSERT_EQ(m_lpScene->CharaList().size(), 1u);
  EXPECT_EQ(m_lpScene->CharaList().front().m_nId, 3);
  EXPECT_EQ(m_lpScene->CharaList().front().m_lpTarget, nullptr);  // no link to the removed one is left

  // A player-operated body stays for the death display, and not while frozen.
  cEdChara own = MakeChara();
  own.m_cControl = 0;
  cChara& mine = AddChara(own, 4);
  PlaceAt(mine, 3);
  mine.m_bDead = 1;
  for (int f = 0; f < 100; ++f) DrawStage(*StageScene, 0, 1, 0, 0);
  EXPECT_EQ(m_lpScene->CharaList().size(), 2u);
  int frames = 0;
  while (m_lpScene->CharaList().size() == 2 && frames < 1000) {
    DrawStage(*StageScene, 1, 0, 0, 0);
    ++frames;
  }
  EXPECT_EQ(frames, 61);
}

// Effect databases of one record each (entry 0 is "no effect"), prepared as at start-up.
class EffectFrame : public StageFrame {
 protected:
  void TearDown() override {
    Database.Init();
    InitEffectRunners(ScrEffectRunners, ScrEffectRunnersRev, Database.m_vScrEffect.Size());
    InitEffectRunners(CharaEffectRunners, CharaEffectRunnersRev, Database.m_vCharaEffect.Size());
    StageFrame::TearDown();
  }
  template <class V>
  static void One(V& v, int nKind, std::initializer_list<int> params) {
    v.Reset(2);
    v[1].m_nKind = nKind;
    int i = 0;
    for (int p : params) v[1].m_nParam[i++] = p;
  }
  void Screen(int nKind, std::initializer_list<int> params) {
    One(Database.m_vScrEffect, nKind, params);
    InitEffectRunners(ScrEffectRunners, ScrEffectRunnersRev, Database.m_vScrEffect.Size());
    m_lpScene->m_ScreenEffect.Start(1, EFFECT_FORWARD, 0);
  }
  void CharaFx(int nKind, std::initializer_list<int> params) {
    One(Database.m_vCharaEffect, nKind, params);
    InitEffectRunners(CharaEffectRunners, CharaEffectRunnersRev, Database.m_vCharaEffect.Size());
  }
  // Frames until the screen effect ends, drawn with the given freezing.
  int FramesToEnd(int bFrozen, int nLimit = 1000) {
    for (int f = 1; f <= nLimit; ++f) {
      DrawStage(*StageScene, 1, bFrozen, 0, 0);
      if (!m_lpScene->m_ScreenEffect.m_sEffect) return f;
    }
    return 0;
  }
};

// Each handler copies the frame aside, clears the screen and draws the copy back
// transformed with the current value; the end switches the virtual back buffer off.
TEST_F(EffectFrame, ScreenEffectsTransformTheFrameUntilTheirEnd) {
  const struct Case {
    const char* what;
    int nKind;
    std::initializer_list<int> params;  // run time (tenths), start, end, p4, p5
    const char* first;                 // the transformed copy on the first frame
    int frames;
  } cases[] = {
      {"horizontal comb, 7 divisions", 4, {10, 0, 60, 7, 0}, "DDBltStripe(back,0,0,640,480,69,0,table67,0,0,0,0)", 61},
      {"vertical comb", 5, {10, 60, 0, 3, 0}, "DDBltStripe(back,0,0,640,480,214,60,table67,0,0,0,1)", 61},
      {"horizontal wave", 6, {5, 10, 40, 3, 8}, "DDBltWave(back,0,0,640,480,3,10", 31},
      {"rotation on the second work surface", 9, {10, 0, 360, 0, 0},
       "DDBltRotate(back,320,240,640,480,320,240,0,table68,0,0,0)", 61},
      {"mosaic", 13, {2, 1, 16, 0, 0}, "DDEffectBlt(back,0,0,640,480,1,table68,0,0,0)", 13},
      {"no run time ends at once", 4, {0, 0, 60, 2, 0}, "DDBltStripe(back,0,0,640,480,240,0,", 1},
  };
  for (const Case& c : cases) {
    Screen(c.nKind, c.params);
    ResetRecorder();
    DrawStage(*StageScene, 1, 0, 0, 0);
    EXPECT_EQ(CallsStartingWith("DDUseVirBackBuffer(1)").size(), 1u) << c.what;
    EXPECT_EQ(CallsStartingWith(c.first).size(), 1u) << c.what;
    const std::vector<std::string> all = nullplatform::Recorder().vCalls;
    const auto copy = std::find(all.begin(), all.end(), "DDBltFast(" + std::string(c.nKind >= 9 ? "table68" : "table67") +
                                                            ",0,0,640,480,back,0,0,0)");
    ASSERT_NE(copy, all.end()) << c.what;
    EXPECT_EQ(*(copy + 1), "DDFillRect(back,0,0,640,480,16)") << c.what;
    const int rest = m_lpScene->m_ScreenEffect.m_sEffect ? FramesToEnd(0) : 0;
    EXPECT_EQ(1 + rest, c.frames) << c.what;
    EXPECT_EQ(CallsStartingWith("DDUseVirBackBuffer(0)").size(), 1u) << c.what;
  }
  // Frozen frames draw the effect but never move it on.
  Screen(4, {10, 0, 60, 7, 0});
  EXPECT_EQ(FramesToEnd(1, 200), 0);
  EXPECT_EQ(m_lpScene->m_ScreenEffect.m_Line.dValue, 0.0);
}

// A character's effect kind picks its routine; a finished effect is cleared, and a dead
// computer character goes once its death effect has played out.
TEST_F(EffectFrame, CharaEffectsPickTheirRoutineAndEnd) {
  const struct Case {
    const char* what;
    int nKind;
    std::initializer_list<int> params;
    const char* call;
    const char* firstHas;  // in the first frame's call: size, strip or strength, source
    int frames;            // frames drawn until the effect is cleared
  } cases[] = {
      {"comb of 32 / 5 -> 7 dot strips", 2, {10, 0, 30, 5, 0}, "DDBltStripe(back,", ",32,32,7,0,table4,", 61},
      {"vertical wave", 5, {5, 0, 15, 2, 4}, "DDBltWave(back,", ",32,32,2,", 31},
      {"mosaic", 15, {5, 1, 16, 0, 0}, "DDEffectBlt(back,", ",32,32,1,table4,", 31},
  };
  for (const Case& c : cases) {
    m_lpScene->CharaList().clear();
    CharaFx(c.nKind, c.params);
    cChara& ch = Chara(0, 1, 2);
    ch.m_Effect.Start(1, EFFECT_FORWARD, 0);
    ResetRecorder();
    int frames = 0;
    while (ch.m_Effect.m_sEffect && frames < 1000) {
      DrawStage(*StageScene, 1, 0, 0, 0);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << c.what;
    const std::vector<std::string> calls = CallsStartingWith(c.call);
    ASSERT_EQ(calls.size(), static_cast<size_t>(c.frames)) << c.what;
    EXPECT_NE(calls.front().find(c.firstHas), std::string::npos) << calls.front();
    // Dead with the same effect: removed on the frame it finishes.
    ch.m_bDead = 1;
    ch.m_Effect.Start(1, EFFECT_FORWARD, 0);
    frames = 0;
    while (!m_lpScene->CharaList().empty() && frames < 1000) {
      DrawStage(*StageScene, 1, 0, 0, 0);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << c.what;
  }
}

}  // namespace
}  // namespace play_test
