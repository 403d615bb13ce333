/*
 * Checks what a character shows: which scheduled animation wins over its base one, and the blits
 * of its HP and SP gauges and of the sight mask. The animation test fills m_Schedule by hand and
 * reads the choice from GetAnimValue, whose argument 1 freezes the counting and 0 advances it. The
 * gauge tests draw on a named back surface and compare the recorded calls as text, so the recorder
 * has to be reset before a drawing that is judged.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/data/effecttables.h"
#include "game/data/sequences.h"
#include "game/play/draw/effectrunner.h"
#include "game/play/draw/stagedraw.h"
#include "game/seam/null/recorder.h"
#include "game/seam/null/surfaces.h"
#include "model/database_set.h"
#include "tests/game_play/play_fixture.h"

namespace play_test {
namespace {

using nullplatform::CallsStartingWith;
using nullplatform::Recorder;
using nullplatform::ResetRecorder;

// An animation of one picture held for n frames, then the end code.
cAnimSequence Shows(int nValue, int nFrames = 100) {
  cAnimSequence a;
  a.Set(cAnimSeqList(1, cAnimSeqEntries{{nValue, nFrames, 0}, {-4, 0, 0}}));
  a.Select(0, 1);
  return a;
}

ANIMENTRY Entry(int nValue, int bOverride, int nCount, int nSerial = 1, int nFrames = 100) {
  ANIMENTRY e;
  e.Anim = Shows(nValue, nFrames);
  e.bOverride = bOverride;
  e.nCount = nCount;
  e.nSerial = nSerial;
  return e;
}

using DrawChara = PlayTest;

TEST_F(DrawChara, TheScheduledAnimationShown) {
  cChara& c = AddChara(MakeChara());
  c.m_Anim = Shows(7, 1000);
  // In the sixth row 12 at -3 is taken first, 5 is above 0 and passed, -1 is greater and takes
  // over, and -2 is not greater, so 14 stays.
  const struct {
    const char* what;
    std::vector<ANIMENTRY> entries;
    int shown;
  } cases[] = {
      {"nothing scheduled: the base", {}, 7},
      {"an entry without override", {Entry(11, 0, 5)}, 11},
      {"override wins over none", {Entry(11, 0, 5), Entry(12, 1, 9)}, 12},
      {"the first without override only while nothing is taken", {Entry(12, 1, 9), Entry(11, 0, 1)}, 12},
      {"the smallest counter among overrides", {Entry(12, 1, 9), Entry(13, 1, 3), Entry(14, 1, 6)}, 13},
      {"a counter at 0 or below is replaced only by a greater one at or below 0",
       {Entry(12, 1, -3), Entry(13, 1, 5), Entry(14, 1, -1), Entry(15, 1, -2)}, 14},
      {"stopped entries are passed over", {Entry(12, 1, 3, 2), Entry(13, 1, 9)}, 13},
  };
  for (const auto& k : cases) {
    c.m_Schedule.assign(k.entries.begin(), k.entries.end());
    c.StopAnimEntries(2);
    // Frozen: nothing counts.
    EXPECT_EQ(c.GetAnimValue(1), k.shown) << k.what;
    std::vector<int> counts;
    for (const ANIMENTRY& e : c.m_Schedule) counts.push_back(e.nCount);
    std::vector<int> before;
    for (const ANIMENTRY& e : k.entries) before.push_back(e.nCount);
    EXPECT_EQ(counts, before) << k.what;
  }
  // Stepping: counters go down except for stopped entries; an ended entry goes.
  c.m_Schedule = {Entry(12, 1, 1, 1, 2), Entry(13, 1, 5, 2), Entry(14, 0, INT_MIN, 3)};
  // Serial 2 is 13, so it keeps its 5 while 12 goes from 1 to 0. INT_MIN stays as it is; counting
  // it down would overflow.
  c.StopAnimEntries(2);
  EXPECT_EQ(c.GetAnimValue(0), 12);
  EXPECT_EQ(c.m_Schedule.front().nCount, 0);
  EXPECT_EQ(std::next(c.m_Schedule.begin())->nCount, 5);
  EXPECT_EQ(c.m_Schedule.back().nCount, INT_MIN);
  // The first entry's two frames are over: removed; the stopped one is passed over.
  EXPECT_EQ(c.GetAnimValue(0), 14);
  EXPECT_EQ(c.m_Schedule.size(), 2u);
  c.ResumeAnimEntries(2);
  EXPECT_EQ(c.GetAnimValue(0), 13);
  EXPECT_EQ(c.m_Schedule.front().nCount, 4);

  // Stopping a flow's entries drops those with nothing left (counter + second count - 1 < 0).
  c.m_Schedule = {Entry(12, 1, 0, 2), Entry(13, 1, 4, 2), Entry(14, 1, -5, 2), Entry(15, 1, 0, 3)};
  // With the second count 6 the entry at -5 gives -5 + 6 - 1 = 0 and stays, marked as stopped; 12
  // gives 0 - 1 = -1 and goes. 15 is at 0 too but belongs to serial 3, so it is left alone.
  std::next(c.m_Schedule.begin(), 2)->nSecond = 6;
  c.StopAnimEntries(2);
  std::vector<std::pair<int, int>> left;
  for (ANIMENTRY& e : c.m_Schedule) left.push_back({e.Anim.GetValue(), e.bStopped});
  EXPECT_EQ(left, (std::vector<std::pair<int, int>>{{13, 1}, {14, 1}, {15, 0}}));
  c.RemoveAnimEntries(2);
  EXPECT_EQ(c.m_Schedule.size(), 1u);
}

class Gauges : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    nullplatform::ResetSurfaces();
    ResetRecorder();
    m_back = nullplatform::MakeSurface(640, 480, "back");
  }
  void TearDown() override {
    nullplatform::ResetSurfaces();
    PlayTest::TearDown();
  }
  DDSURFACEDATA* m_back = nullptr;
};

// The gauge is 50 dots wide and centred on the character: 100 + 32 / 2 - 25 = 91. A loss is drawn
// after the end of the bar, at 91 + 45 = 136, and read from column 45 of the sheet.
TEST_F(Gauges, BarChangeAndTheirCounts) {
  cEdChara rec = MakeChara();
  rec.m_nHP = 100;
  cChara& c = AddChara(rec);
  c.m_nScrLeft = 100;
  c.m_nScrTop = 50;
  c.m_nDrawW = 32;
  c.ChangeHP(-10, 0, 1);  // 90 of 100: 45 dots, 5 lost
  ASSERT_EQ(c.m_HpGauge.nSteps, 120);
  c.DrawHpGauge(m_back);
  EXPECT_EQ(Recorder().vCalls, (std::vector<std::string>{
                                   "DDBltFast(back,91,47,50,2,table49,0,128,1)",
                                   "DDBltFast(back,91,47,45,2,table49,0,144,1)",
                                   "DDBltFast(back,136,47,5,2,table49,45,176,1)",
                               }));
  EXPECT_EQ(c.m_HpGauge.nSteps, 119);
  // The change shrinks over the first 60 counts, then only the bar shows.
  for (int i = 0; i < 59; ++i) c.DrawHpGauge(m_back);
  // Sixty draws have taken the change down in fractions, so it is only near 0 here; the next draw
  // leaves it at exactly 0.
  EXPECT_NEAR(c.m_HpGauge.dChange, 0, 1e-9);
  c.DrawHpGauge(m_back);
  EXPECT_EQ(c.m_HpGauge.dChange, 0);
  // A tall accessory sheet: two-dot rows from 208; a heal is the end of a short bar.
  DDTableSurface(49)->nHeight = 256;
  // 15 HP will give 7.5 dots, cut to 7, and the gain of 5 gives 2, drawn over the bar's end at 91
  // + 7 - 2 = 96.
  c.m_nHP = 10;
  c.ChangeHP(5, 0, 1);  // 15 of 100: 7 dots, 2 gained
  ResetRecorder();
  c.DrawHpGauge(m_back);
  EXPECT_EQ(Recorder().vCalls, (std::vector<std::string>{
                                   "DDBltFast(back,91,47,50,2,table49,0,208,1)",
                                   "DDBltFast(back,91,47,7,2,table49,0,212,1)",
                                   "DDBltFast(back,96,47,2,2,table49,5,216,1)",
                               }));
  // SP sits 4 dots higher, from column 64; nothing without steps or once dead.
  c.m_Def.m_nSP = 10;
  c.ChangeSP(-5, 1);
  ResetRecorder();
  c.DrawSpGauge(m_back);
  EXPECT_EQ(CallsStartingWith("DDBltFast").front(), "DDBltFast(back,91,43,50,2,table49,64,208,1)");
  c.m_bDead = 1;
  ResetRecorder();
  c.DrawSpGauge(m_back);
  // The dead flag is taken back so that the HP gauge stays undrawn for its steps alone; one reset
  // covers both drawings.
  c.m_bDead = 0;
  c.m_HpGauge.nSteps = 0;
  c.DrawHpGauge(m_back);
  EXPECT_TRUE(Recorder().vCalls.empty());
}

TEST_F(Gauges, SightMaskFollowsTheHeroWithinTheMask) {
  cPlayer& h = AddHero(MakeChara());
  DDTableSurface(65)->nWidth = 1920;
  DDTableSurface(65)->nHeight = 1440;
  h.m_nScrLeft = 300;
  h.m_nScrTop = 200;
  h.m_nDrawW = 32;
  h.m_nDrawH = 32;
  h.m_nSight = 320;
  // The mask is read from its centre less the hero's: 960 - 316 = 644 and 720 - 216 = 504. The
  // left edge is held between 0 and 1920 - 640 = 1280; with the hero at 2000 it would be 960 -
  // 2016 = -1056 and becomes 0.
  const struct {
    int view, facing, left;
    const char* blit;
  } cases[] = {
      {0, 1, 300, nullptr},
      {1, 1, 300, "DDBltFast(back,0,0,640,480,table65,644,504,1)"},
      {2, 1, 300, "DDBltFast(back,0,0,640,480,table65,340,504,1)"},   // 644 + 16 - 320
      {4, 0, 300, "DDBltFast(back,0,0,640,480,table65,948,504,1)"},   // 644 - 16 + 320
      {3, 1, -900, "DDBltFast(back,0,0,640,480,table65,1280,504,1)"},  // kept inside the mask
      {1, 1, 2000, "DDBltFast(back,0,0,640,480,table65,0,504,1)"},
  };
  for (const auto& c : cases) {
    ResetRecorder();
    h.m_Def.m_cView = static_cast<int8_t>(c.view);
    h.m_nFacing = c.facing;
    h.m_nScrLeft = c.left;
    h.DrawSightMask(m_back);
    EXPECT_EQ(Recorder().vCalls, c.blit ? std::vector<std::string>{c.blit} : std::vector<std::string>{}) << c.view;
  }
}

}  // namespace
}  // namespace play_test
