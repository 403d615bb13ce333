// Effect objects (command and hit forms) and pictures: placement, random shifts, giant
// hits, frame stepping with and without a pause, their blits and their ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "game/data/effecttables.h"
#include "game/data/sequences.h"
#include "game/play/draw/effectrunner.h"
#include "game/play/objects/effectobject.h"
#include "game/play/objects/gameobject.h"
#include "game/play/scene/random.h"
#include "game/seam/null/surfaces.h"
#include "game/seam/surfaces.h"
#include "model/database_set.h"
#include "tests/game_play/play_fixture.h"
#include "tests/support/test_support.h"

namespace play_test {
namespace {

using nullplatform::CallsStartingWith;

// The play random sequence, written out apart from the code under test.
class cExpectedRandom {
 public:
  explicit cExpectedRandom(uint32_t nSeed) : m_nState(nSeed) {}
  int Next() {
    // The state is unsigned so that the product wraps at 32 bits; in a signed int it would
    // overflow. Bits 16 to 30 are handed out, so values run from 0 to 32767. Seed 1 gives the
    // state 2745024 and from it 41, then 18467.
    m_nState = m_nState * 214013u + 2531011u;
    return static_cast<int>((m_nState >> 16) & 0x7FFF);
  }

 private:
  uint32_t m_nState;
};

// Edges are inclusive: 0 to 31 is 32 dots wide, and the centres expected below count that extra
// dot.
HITRECT Box(double l, double t, double r, double b) {
  HITRECT h;
  h.dLeft = l;
  h.dTop = t;
  h.dRight = r;
  h.dBottom = b;
  return h;
}

class EffectObjectTest : public PlayTest {
 protected:
  // The recorder is emptied after the base set-up, so calls made there do not count in the tests.
  // Effects are appended behind entry 0, so the order of the AddEffect calls gives them their
  // numbers 1, 2 and 3.
  void SetUp() override {
    PlayTest::SetUp();
    nullplatform::ResetRecorder();
    nullplatform::ResetSurfaces();
    // Effect 1: 32 x 32, frames 3 and 5 of a tenth each; effect 2 the same, may grow;
    // effect 3: no frames.
    Database.m_vEffect.Reset(1);
    AddEffect(32, 32, 0, {{3, 1}, {5, 1}});
    AddEffect(32, 32, 1, {{3, 1}, {5, 1}});
    AddEffect(24, 16, 0, {});
    EffectSequenceTable.Reset(Database.m_vEffect.Size());
    for (int i = 0; i < Database.m_vEffect.Size(); ++i) {
      cAnimSeqEntries& seq = EffectSequenceTable[i];
      // A tenth of a second becomes 6 drawn frames, so effects 1 and 2 run for 12 steps in all.
      for (const cEdEffectFrame& f : Database.m_vEffect[i].m_vFrame)
        seq.push_back(ANIMSEQENTRY{f.m_nFrame, f.m_nTime * 6, 0});
      // The closing entry is added even when there are no frames. Effect 3 therefore has a
      // sequence of this entry alone, which ends it at its first Draw.
      seq.push_back(ANIMSEQENTRY{-4, 0, 0});
    }
    // Two surfaces for each effect, none for entry 0: four entries give six surfaces. Effect n
    // draws from surface 2 * (n - 1), so effect 1 shows as effect0 and effect 2 as effect2 in the
    // recorded calls.
    DDResizeSurfaceVector(&EffectSurfaces, 2 * (Database.m_vEffect.Size() - 1));
    for (int i = 0; i < DDSurfaceVectorSize(&EffectSurfaces); ++i)
      DDSurfaceVectorAt(&EffectSurfaces, i)->strName = "effect" + std::to_string(i);
  }
  // The tables and surfaces are globals that outlive the fixture, so they are emptied here or the
  // next test would start with them.
  void TearDown() override {
    EffectSequenceTable.clear();
    nullplatform::ResetSurfaces();
    PlayTest::TearDown();
  }

  static void AddEffect(int w, int h, int bGiant, std::initializer_list<std::pair<int, int>> frames) {
    cEdEffect e;
    e.m_nWidth = w;
    e.m_nHeight = h;
    e.m_bAllowGiant = bGiant;
    for (const auto& f : frames) {
      e.m_vFrame.emplace_back();
      e.m_vFrame.back().m_nFrame = f.first;
      e.m_vFrame.back().m_nTime = f.second;
    }
    Database.m_vEffect.push_back(e);
  }
  DDSURFACEDATA* Back() { return &sdBackBuffer; }
};

// The first case overlaps from 16 to 31 across and 8 to 31 down. Its centre is 16 + 8 and 8 + 12,
// and half the size of 32 comes off to give 8, 4. Boxes that do not meet, as in the fourth case,
// put the centre at 0, 0. The shift reaches an eighth of the drawn size each way: 4 for 32, 12 for
// 96.
TEST_F(EffectObjectTest, HitEffectsAreCentredOnTheOverlapAndShiftedAtRandom) {
  const struct {
    int nEffect, nGiant;
    HITRECT a, b;
    int x, y, nSize, nShift;
  } cases[] = {
      {1, 1, Box(0, 0, 31, 31), Box(16, 8, 47, 39), 8, 4, 32, 4},
      {2, 3, Box(0, 0, 31, 31), Box(16, 8, 47, 39), 16 + 8 - 48, 8 + 12 - 48, 96, 12},
      {1, 3, Box(0, 0, 31, 31), Box(16, 8, 47, 39), 8, 4, 32, 4},  // the effect does not allow growing
      {1, 1, Box(0, 0, 31, 31), Box(40, 0, 60, 31), -16, -16, 32, 4},
      {2, 1, Box(100.5, 50, 131.5, 81), Box(110, 60, 140, 70), 110 + 11 - 16, 60 + 5 - 16, 32, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "effect " << c.nEffect << " giant " << c.nGiant << " at " << c.x << "," << c.y);
    for (uint32_t nSeed : {1u, 77u, 123456u}) {
      SeedRandom(nSeed);
      cExpectedRandom r(nSeed);
      cEffectObject e(c.nEffect, c.a, c.b, c.nGiant);
      const int nRange = 2 * c.nShift + 1;
      // The shift across takes the first random value and the shift down the second; swapping them
      // would break every expectation. With seed 1 and a shift of 4 the range is 9: 41 % 9 - 4 is
      // 1 and 18467 % 9 - 4 is 4, so the first case lands at 9, 8.
      const int dx = r.Next() % nRange - c.nShift, dy = r.Next() % nRange - c.nShift;
      EXPECT_EQ(e.m_dX, c.x + dx);
      EXPECT_EQ(e.m_dY, c.y + dy);
      EXPECT_EQ(e.m_nWidth, c.nSize);
      EXPECT_EQ(e.m_nHeight, c.nSize);
      EXPECT_EQ(e.m_bMagnified, c.nSize != 32);
    }
  }
  // Over many draws every shift of -4..4 comes up, and nothing outside.
  int nSeen[9] = {};
  SeedRandom(5);
  for (int i = 0; i < 400; ++i) {
    cEffectObject e(1, Box(0, 0, 31, 31), Box(16, 8, 47, 39), 1);
    const int dx = static_cast<int>(e.m_dX) - 8;
    // These two must be ASSERTs: they leave the test before a shift out of range could index
    // outside nSeen.
    ASSERT_GE(dx, -4);
    ASSERT_LE(dx, 4);
    ++nSeen[dx + 4];
  }
  for (int n : nSeen) EXPECT_GT(n, 0);
}

TEST_F(EffectObjectTest, FramesStepOncePerDrawnFrameAndEndWithTheSequence) {
  cEffectObject e(1, 400.7, 330.2, 32, 32, 0);
  EXPECT_EQ(e.m_bMagnified, 0);
  // The count covers the calls that return 0; the limit of 100 turns an effect that never ends
  // into a failure, not a hang.
  int nFrames = 0;
  while (!e.Draw(*StageScene, Back(), 0) && nFrames < 100) ++nFrames;
  // Each call steps the sequence before it draws. The first frame thus shows 5 times and the
  // second 6 times, and the 12th call reports the end without a blit.
  EXPECT_EQ(nFrames, 11);
  const std::vector<std::string> blits = CallsStartingWith("DDBltFast");
  ASSERT_EQ(blits.size(), 11u);
  // The place is cut to whole dots after the scroll of 320 comes off: 400.7 gives 80 and 330.2
  // gives 10. The source column is the frame number times the cell width, 3 * 32 = 96.
  EXPECT_EQ(blits[0], "DDBltFast(back,80,10,32,32,effect0,96,0,1)");  // frame 3
  EXPECT_EQ(blits[4], blits[0]);
  EXPECT_EQ(blits[5], "DDBltFast(back,80,10,32,32,effect0,160,0,1)");  // frame 5
  EXPECT_EQ(blits[10], blits[5]);
}

TEST_F(EffectObjectTest, WhilePlayIsPausedOnlyPausingEffectsMove) {
  cEffectObject e(1, 320, 320, 32, 32, 0);
  // Thirty paused draws are more than the 12 steps of the sequence, so an effect that moved would
  // have ended here. It is still drawn each time, and the full 11 frames remain afterwards.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(e.Draw(*StageScene, Back(), 1), 0);
  for (const std::string& b : CallsStartingWith("DDBltFast")) EXPECT_EQ(b, "DDBltFast(back,0,0,32,32,effect0,96,0,1)");
  int nFrames = 0;
  while (!e.Draw(*StageScene, Back(), 0) && nFrames < 100) ++nFrames;
  EXPECT_EQ(nFrames, 11);

  // The last argument makes this effect the pausing kind, which runs its whole sequence while play
  // stands still.
  cEffectObject p(1, 320, 320, 32, 32, 1);
  nFrames = 0;
  while (!p.Draw(*StageScene, Back(), 1) && nFrames < 100) ++nFrames;
  EXPECT_EQ(nFrames, 11);
}

TEST_F(EffectObjectTest, MagnifiedEffectsStretchTheirCell) {
  cEffectObject e(2, 300.5, 330, 48, 40, 0);
  EXPECT_EQ(e.m_bMagnified, 1);
  e.Draw(*StageScene, Back(), 0);
  // The drawn size of 48 x 40 differs from the 32 x 32 cell, so the whole cell is stretched. 300.5
  // - 320 is -19.5 and is cut towards zero to -19.
  EXPECT_EQ(CallsStartingWith("DDBltStretch"),
            (std::vector<std::string>{"DDBltStretch(back,-19,10,48,40,effect2,96,0,32,32,1)"}));
  EXPECT_TRUE(CallsStartingWith("DDBltFast").empty());
}

TEST_F(EffectObjectTest, AnEffectWithoutFramesIsDoneAtOnce) {
  cEffectObject e(3, 320, 320, 24, 16, 0);
  EXPECT_EQ(e.m_bMagnified, 0);
  EXPECT_EQ(e.Draw(*StageScene, Back(), 0), 1);
  EXPECT_TRUE(nullplatform::Recorder().vCalls.empty());
}

TEST_F(EffectObjectTest, AnEffectOutsideTheDatabaseTakesTheCheckedPath) {
  testing_support::ReportCapture report;
  // The database holds entries 0 to 3. Both lookups are made by the constructor, since nothing is
  // drawn here.
  cEffectObject e(9, 320, 320, 32, 32, 0);
  EXPECT_TRUE(report.HasLineContaining("err V[9] ( 4 , "));
  EXPECT_EQ(report.CloseCalls(), 2) << "the database and the sequence table";
  EXPECT_EQ(report.LastCloseWay(), CLOSE_POST);
}

TEST_F(EffectObjectTest, PicturesCopyAtTheirSizeUnlessMagnified) {
  DDSURFACEDATA* lpPicture = nullplatform::MakeSurface(64, 48, "picture");
  m_lpScene->m_Scroll[0].MoveTo(320.9);
  const struct {
    int nMagnification;
    const char* lpCall;
  } cases[] = {
      {100, "DDBltFast(back,80,-30,64,48,picture,0,0,1)"},  // the drawn size does not matter then
      {150, "DDBltStretch(back,80,-30,96,72,picture,0,0,64,48,1)"},
  };
  // Pictures round differently from effects: 290.5 less a scroll of 320 lands at -30, not -29. At
  // 150 percent the 64 x 48 surface fills 96 x 72.
  for (const auto& c : cases) {
    nullplatform::Recorder().vCalls.clear();
    cPictureObject p(1, 400.9, 290.5, 96, 72, 0, c.nMagnification, 1, 0, 0);
    EXPECT_EQ(p.Draw(*StageScene, Back(), lpPicture, 0), 0);
    EXPECT_EQ(nullplatform::Recorder().vCalls, (std::vector<std::string>{c.lpCall}));
  }
}

TEST_F(EffectObjectTest, TimedPicturesEndWithTheirTime) {
  DDSURFACEDATA* lpPicture = nullplatform::MakeSurface(64, 48, "picture");
  // Mode 2 with a time of 3 gives three running draws, and the fourth reports the end without
  // drawing. The 20 paused draws before them use up no time but do blit, hence 23 calls.
  cPictureObject p(1, 320, 320, 64, 48, 1, 100, 2, 3, 0);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(p.Draw(*StageScene, Back(), lpPicture, 1), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p.Draw(*StageScene, Back(), lpPicture, 0), 0);
  EXPECT_EQ(p.Draw(*StageScene, Back(), lpPicture, 0), 1);
  EXPECT_EQ(CallsStartingWith("DDBltFast").size(), 23u);

  // With the last argument set the time runs during a pause too, so the same three draws come
  // before the end.
  cPictureObject q(1, 320, 320, 64, 48, 1, 100, 2, 3, 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(q.Draw(*StageScene, Back(), lpPicture, 1), 0);
  EXPECT_EQ(q.Draw(*StageScene, Back(), lpPicture, 1), 1);
  // The other two modes ignore the time of 0 and go on for as long as they are drawn.
  for (int nMode : {0, 1}) {
    cPictureObject r(1, 320, 320, 64, 48, 1, 100, nMode, 0, 0);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(r.Draw(*StageScene, Back(), lpPicture, 0), 0);
  }
}

TEST_F(EffectObjectTest, CharactersStartTheirFirstEffectAtSetUp) {
  Database.m_vCharaEffect.Reset(2);
  Database.m_vCharaEffect[0].m_nKind = 0;
  Database.m_vCharaEffect[1].m_nKind = 11;
  Database.m_vCharaEffect[1].m_nParam[0] = 10;
  Database.m_vCharaEffect[1].m_nParam[2] = 60;
  // Each direction has its own list of runners, indexed by effect number; the reversed mode must
  // pick from the second list, which shows as direction 1.
  for (auto* v : {&CharaEffectRunners, &CharaEffectRunnersRev}) v->Reset(2);
  for (int i = 0; i < 2; ++i) {
    CharaEffectRunners[i].Init(i, 0);
    CharaEffectRunnersRev[i].Init(i, 1);
  }
  cEdChara def = MakeChara();
  def.m_sStartEffect = 1;
  def.m_cStartEffectMode = EFFECT_REVERSED;
  def.m_cStartEffectLoop = 1;
  cChara& c = AddChara(def);
  EXPECT_EQ(c.m_Effect.m_sEffect, 1);
  EXPECT_EQ(c.m_Effect.Kind(), 11);
  EXPECT_EQ(c.m_Effect.m_nDirection, 1);
  EXPECT_EQ(c.m_Effect.m_bLoop, 1);
  // The line's value is the third parameter of the effect record.
  EXPECT_EQ(c.m_Effect.m_Line.dValue, 60.0);
  cChara& plain = AddChara(MakeChara(), 3);
  EXPECT_EQ(plain.m_Effect.Kind(), 0);
  // TearDown does not empty these two global lists, so the test does it itself.
  for (auto* v : {&CharaEffectRunners, &CharaEffectRunnersRev}) v->clear();
}

}  // namespace
}  // namespace play_test
