// Character and screen effect runners: prepared timelines forward and reversed, the
// three execution types with and without loop, timers, and effects without a run time.
#include "game/data/effecttables.h"
#include "game/play/draw/effectrunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "model/database_set.h"
#include "tests/support/test_support.h"

namespace {

// Fills the global effect tables with a few rows, prepares the forward and reversed runner lists
// from them, then starts single runners and steps them frame by frame to see where they end. A row
// is a kind and five numbers, the first of them the run time in tenths, at six frames to a tenth.
// The rows have to be stored before the lists are prepared, and both before a runner starts; the
// fixture's setters keep that order. Tables and lists outlive a test, so the fixture resets them
// afterwards.
struct KIND {
  int nKind;
  int p[5];
};

// The two databases from kind rows (entry 0 stays "no effect"), then both prepared lists.
class EffectRunnerTest : public testing::Test {
 protected:
  // Resetting the database alone would leave runners prepared from this test's rows, so the lists
  // are built again from the reset tables.
  void TearDown() override {
    Database.Init();
    Prepare();
  }

  void SetChara(std::initializer_list<KIND> rows) {
    Fill(Database.m_vCharaEffect, rows);
    Prepare();
  }
  void SetScreen(std::initializer_list<KIND> rows) {
    Fill(Database.m_vScrEffect, rows);
    Prepare();
  }

  // Serves both tables, since it needs only m_nKind and m_nParam of a record. Reset(1) leaves
  // entry 0 alone, so the first row given becomes effect 1.
  template <class V>
  static void Fill(V& v, std::initializer_list<KIND> rows) {
    v.Reset(1);
    v[0].m_nKind = 0;
    for (const KIND& k : rows) {
      v.emplace_back();
      v.back().m_nKind = k.nKind;
      for (int i = 0; i < 5; ++i) v.back().m_nParam[i] = k.p[i];
    }
  }

  // Keeps both lists index for index with the table, entry 0 included. Init's second argument
  // picks the timeline: 0 forward, 1 reversed.
  template <class R>
  static void PrepareList(cCheckedVector<R>& fwd, cCheckedVector<R>& rev, int n) {
    fwd.Reset(n);
    rev.Reset(n);
    for (int i = 0; i < n; ++i) {
      fwd[i].Init(i, 0);
      rev[i].Init(i, 1);
    }
  }
  static void Prepare() {
    PrepareList(CharaEffectRunners, CharaEffectRunnersRev, Database.m_vCharaEffect.Size());
    PrepareList(ScrEffectRunners, ScrEffectRunnersRev, Database.m_vScrEffect.Size());
  }

  // Steps until the runner reports its end; 0 when it has not ended within nLimit steps.
  static int StepsToEnd(cEffectRunner& r, int nLimit = 10000) {
    // Counting from 1 leaves 0 free to mean "not ended". A result of 61 says that 60 steps
    // returned 0 and the 61st did not. The limit stops looping and motionless runners from hanging
    // the test.
    for (int i = 1; i <= nLimit; ++i)
      if (r.Step()) return i;
    return 0;
  }
};

// Ten tenths are 60 frames, so the way from 0 to 60 gives a step of 60 / 60 = 1.0. After 60 steps
// the value equals the end, which does not yet count as past it; the 61st step makes 61 and ends.
// The value stays one step beyond the end and is not pulled back.
TEST_F(EffectRunnerTest, EnlargementRunsOneDotAFrameAndEndsPastItsEnd) {
  SetChara({{11, {10, 0, 60, 0, 0}}});
  cEffectRunner r;
  r.Start(1, EFFECT_FORWARD, 0);
  EXPECT_EQ(r.m_Line.dStep, 1.0);
  EXPECT_EQ(r.m_Line.dValue, 0.0);
  EXPECT_EQ(StepsToEnd(r), 61);
  EXPECT_EQ(r.m_Line.dValue, 61.0);

  // The same runner is used again, so Start must set value and direction anew. From 60 down, 60
  // steps reach 0 and the 61st leaves -1.
  r.Start(1, EFFECT_REVERSED, 0);
  EXPECT_EQ(r.m_nDirection, 1);
  EXPECT_EQ(r.m_Line.dValue, 60.0);
  EXPECT_EQ(StepsToEnd(r), 61);
  EXPECT_EQ(r.m_Line.dValue, -1.0);
}

// Both ways without a loop takes 61 steps out and 61 back, 122 in all. For the looping cases the
// limit of 1000 steps covers more than eight such round trips, so an end that came only after a
// few rounds would show too.
TEST_F(EffectRunnerTest, ExecutionTypesWithAndWithoutLoop) {
  SetChara({{11, {10, 0, 60, 0, 0}}});
  struct CASE {
    int nType, bLoop;
    int nSteps;  // to the end, 0: never within the limit
  } cases[] = {
      {EFFECT_FORWARD, 0, 61}, {EFFECT_REVERSED, 0, 61}, {EFFECT_BOTH_WAYS, 0, 122},
      {EFFECT_FORWARD, 1, 0},  {EFFECT_REVERSED, 1, 0},  {EFFECT_BOTH_WAYS, 1, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.nType << " loop " << c.bLoop);
    cEffectRunner r;
    r.Start(1, c.nType, c.bLoop);
    EXPECT_EQ(StepsToEnd(r, 1000), c.nSteps);
  }
}

TEST_F(EffectRunnerTest, TwoWaysTurnsAtTheEndAndComesBackToItsStart) {
  SetChara({{11, {10, 0, 60, 0, 0}}});
  cEffectRunner r;
  r.Start(1, EFFECT_BOTH_WAYS, 0);
  for (int i = 0; i < 60; ++i) r.Step();
  // A count other than 0 is planted here so that its reset at the turn can be seen.
  r.m_nFrame = 7;
  EXPECT_EQ(r.Step(), 0);  // the 61st step turns
  EXPECT_EQ(r.m_nDirection, 1);
  // The turn sets the value back to 60 instead of leaving it at 61. That is why the way back needs
  // 60 steps to reach 0 and one more to end.
  EXPECT_EQ(r.m_Line.dValue, 60.0);
  EXPECT_EQ(r.m_nFrame, 0);
  for (int i = 0; i < 60; ++i) EXPECT_EQ(r.Step(), 0);
  EXPECT_EQ(r.m_Line.dValue, 0.0);
  EXPECT_EQ(r.Step(), 1);

  // With the loop on, the step that would end the way back turns the runner again: direction 0 and
  // value 0, ready for the next round.
  r.Start(1, EFFECT_BOTH_WAYS, 1);
  for (int i = 0; i < 61; ++i) r.Step();
  EXPECT_EQ(r.m_nDirection, 1);
  for (int i = 0; i < 61; ++i) r.Step();
  EXPECT_EQ(r.m_nDirection, 0);
  EXPECT_EQ(r.m_Line.dValue, 0.0);
}

TEST_F(EffectRunnerTest, TimerKindsCountTenthsUpToTheirRunTime) {
  // "点滅" with 5 tenths: 1/6 a frame, past 5 on the 31st frame; "半透明" alike.
  SetChara({{6, {5, 3, 0, 0, 0}}, {14, {2, 4, 0, 0, 0}}});
  // Effect 2 has 2 tenths: 12 frames reach 2 and the 13th passes it. A reversed timer also counts
  // up from 0, and its second number stays in place, where kind 11 would exchange start and end.
  for (int n : {1, 2}) {
    for (int nType : {EFFECT_FORWARD, EFFECT_REVERSED}) {
      cEffectRunner r;
      r.Start(n, nType, 0);
      EXPECT_EQ(r.m_Line.nStart, 0);
      EXPECT_EQ(r.m_Line.dValue, 0.0);
      EXPECT_EQ(r.m_Rec.nParam[1], n == 1 ? 3 : 4) << "a timer exchanges nothing";
      EXPECT_EQ(StepsToEnd(r), n == 1 ? 31 : 13);
    }
  }
}

// The distance is 0, so the step is 0 and the value rests on 25 without ever passing it. This
// holds for a run time above 0; with a run time of 0 equal values end at once, as effect 3 of the
// test without run time shows.
TEST_F(EffectRunnerTest, EqualStartAndEndNeverEnds) {
  SetChara({{11, {10, 25, 25, 0, 0}}});
  cEffectRunner r;
  r.Start(1, EFFECT_FORWARD, 0);
  EXPECT_EQ(StepsToEnd(r, 5000), 0);
  EXPECT_EQ(r.m_Line.dValue, 25.0);
}

TEST_F(EffectRunnerTest, StartingAgainReplacesTheRunningEffect) {
  SetChara({{11, {10, 0, 60, 0, 0}}, {1, {2, 100, 40, 0, 0}}});
  cEffectRunner r;
  r.Start(1, EFFECT_FORWARD, 1);
  for (int i = 0; i < 20; ++i) r.Step();
  // Planted so that the reset to 0 by the second Start can be seen.
  r.m_nFrame = 20;
  r.Start(2, EFFECT_FORWARD, 0);
  EXPECT_EQ(r.m_sEffect, 2);
  EXPECT_EQ(r.Kind(), 1);
  EXPECT_EQ(r.m_bLoop, 0);
  EXPECT_EQ(r.m_nFrame, 0);
  EXPECT_EQ(r.m_Line.dValue, 100.0);
  // The step is a magnitude: 60 over 12 frames is 5.0 although the value falls from 100 to 40.
  // Twelve steps reach 40, the 13th makes 35 and ends.
  EXPECT_EQ(r.m_Line.dStep, 60.0 / 12);
  EXPECT_EQ(StepsToEnd(r), 13);

  r.Start(0, EFFECT_FORWARD, 0);
  EXPECT_EQ(r.Kind(), 0);
  EXPECT_EQ(r.m_sEffect, 0);
}

// Without a run time the change cannot be spread: the first step ends at the end value.
TEST_F(EffectRunnerTest, NoRunTimeEndsOnTheFirstStepAtTheEndValue) {
  SetChara({{11, {0, 0, 60, 0, 0}},
            {11, {-3, 0, 60, 0, 0}},
            {11, {0, 20, 20, 0, 0}},
            {6, {0, 2, 0, 0, 0}},
            {14, {-5, 2, 0, 0, 0}}});
  const struct {
    int n, nType;
    // The value left after the only step. Effect 1 reversed ends at its first position, 0. The
    // timers 4 and 5 count towards their run time, so they end at 0 and -5. A negative run time
    // ends as early as a zero one.
    double dEnd;
  } cases[] = {{1, EFFECT_FORWARD, 60}, {1, EFFECT_REVERSED, 0}, {2, EFFECT_FORWARD, 60},
               {3, EFFECT_FORWARD, 20}, {4, EFFECT_FORWARD, 0},  {5, EFFECT_FORWARD, -5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "effect " << c.n << " type " << c.nType);
    cEffectRunner r;
    r.Start(c.n, c.nType, 0);
    // Dividing the distance by a run time of 0 would give an infinity or a NaN here.
    EXPECT_TRUE(std::isfinite(r.m_Line.dStep));
    EXPECT_EQ(r.Step(), 1);
    EXPECT_EQ(r.m_Line.dValue, c.dEnd);
  }
  // A two-way one turns once, as any other.
  cEffectRunner r;
  // The first step jumps to 60 and turns, the second jumps back to 0 and ends.
  r.Start(1, EFFECT_BOTH_WAYS, 0);
  EXPECT_EQ(r.Step(), 0);
  EXPECT_EQ(r.Step(), 1);
  EXPECT_EQ(r.m_Line.dValue, 0.0);
}

TEST_F(EffectRunnerTest, ScreenEffectsCompareTheTruncatedValue) {
  // 10 over 18 frames: past 10.0 on the 19th step, but 10.55 still counts as 10.
  SetScreen({{9, {3, 0, 10, 0, 0}}, {1, {0, 5, 6, 7, 8}}});
  // The argument makes Start take screen effects; the runners built without it take character
  // effects.
  cEffectRunner r(EFFECT_OF_SCREEN);
  r.Start(1, EFFECT_FORWARD, 0);
  int nSteps = 0;
  while (!r.Step(0, 10, r.m_Line.dStep) && nSteps < 100) ++nSteps;
  // nSteps counts the steps that returned 0, so the ending one is added. At 10 / 18 a frame the
  // 19th value, 10.55, truncates to 10; the 20th, 11.11, truncates to 11 and is past the end.
  EXPECT_EQ(nSteps + 1, 20);

  r.Start(1, EFFECT_REVERSED, 0);
  EXPECT_EQ(r.m_Line.dValue, 10.0);
  nSteps = 0;
  while (!r.Step(10, 0, r.m_Line.dStep) && nSteps < 100) ++nSteps;
  EXPECT_EQ(nSteps + 1, 20);  // -0.55 truncates to 0 and still counts as the end value

  r.Start(2, EFFECT_FORWARD, 0);
  EXPECT_EQ(r.Step(0, 0, r.m_Line.dStep), 1);
  EXPECT_EQ(r.m_Line.dValue, 0.0);
}

// Run time 4 is 24 frames. Kinds 1, 2 and 8 count time from 0, at 4 / 24 = 1/6 a frame. Kinds 6
// and 13 go from their second number to their third, here a distance of 10 and so 10 / 24 a frame,
// and the reversed list exchanges just those two.
TEST_F(EffectRunnerTest, ScreenEffectsArePreparedByKind) {
  SetScreen({{1, {4, 10, 20, 30, 40}},
             {2, {4, 10, 20, 0, 0}},
             {6, {4, 10, 20, 3, 8}},
             {8, {4, 6, 0, 0, 0}},
             {13, {4, 2, 12, 0, 0}},
             {14, {4, 1, 2, 3, 4}}});
  const struct {
    int n;
    double dValue, dRevValue, dStep;
    int p2, p3, p4, p5, nRevP2, nRevP3, nRevP4, nRevP5;
  } cases[] = {
      // "移動" exchanges the two corners and keeps the start corner in its last two counters.
      {1, 0, 0, 1.0 / 6, 10, 20, 30, 40, 30, 40, 10, 20},
      {2, 0, 0, 1.0 / 6, 10, 20, 0, 0, 10, 20, 0, 0},
      {3, 10, 20, 10.0 / 24, 10, 20, 3, 8, 20, 10, 3, 8},
      {4, 0, 0, 1.0 / 6, 6, 0, 0, 0, 6, 0, 0, 0},
      {5, 2, 12, 10.0 / 24, 2, 12, 0, 0, 12, 2, 0, 0},
      {6, 0, 0, 0, 1, 2, 3, 4, 1, 2, 3, 4},  // outside the kinds: nothing prepared
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "effect " << c.n);
    const cScrEffectRunner& f = ScrEffectRunners.At(c.n);
    const cScrEffectRunner& b = ScrEffectRunnersRev.At(c.n);
    EXPECT_EQ(f.m_sEffect, c.n);
    EXPECT_EQ(f.m_Line.dValue, c.dValue);
    EXPECT_EQ(b.m_Line.dValue, c.dRevValue);
    EXPECT_DOUBLE_EQ(f.m_Line.dStep, c.dStep);
    const int fw[4] = {c.p2, c.p3, c.p4, c.p5}, bw[4] = {c.nRevP2, c.nRevP3, c.nRevP4, c.nRevP5};
    for (int i = 0; i < 4; ++i) {
      // nParam[0] is the run time, so the four compared numbers begin at index 1.
      EXPECT_EQ(f.m_Rec.nParam[i + 1], fw[i]);
      EXPECT_EQ(b.m_Rec.nParam[i + 1], bw[i]);
    }
  }
  EXPECT_EQ(ScrEffectRunners.At(1).m_Line.nCounter[2], 10);
  EXPECT_EQ(ScrEffectRunners.At(1).m_Line.nCounter[3], 20);
  EXPECT_EQ(ScrEffectRunnersRev.At(1).m_Line.nCounter[2], 30);
  EXPECT_EQ(ScrEffectRunnersRev.At(1).m_Line.nCounter[3], 40);
}

TEST_F(EffectRunnerTest, EveryCharaKindRunsFromP2ToP3ButTheTimers) {
  // The rows are in kind order, so the effect number n below is also the kind.
  std::initializer_list<KIND> rows = {
      {1, {2, 5, 9, 0, 0}},  {2, {2, 5, 9, 0, 0}},  {3, {2, 5, 9, 0, 0}},  {4, {2, 5, 9, 0, 0}},  {5, {2, 5, 9, 0, 0}},
      {6, {2, 5, 9, 0, 0}},  {7, {2, 5, 9, 0, 0}},  {8, {2, 5, 9, 0, 0}},  {9, {2, 5, 9, 0, 0}},  {10, {2, 5, 9, 0, 0}},
      {11, {2, 5, 9, 0, 0}}, {12, {2, 5, 9, 0, 0}}, {13, {2, 5, 9, 0, 0}}, {14, {2, 5, 9, 0, 0}}, {15, {2, 5, 9, 0, 0}},
      {16, {2, 5, 9, 0, 0}}, {17, {2, 5, 9, 0, 0}}};
  SetChara(rows);
  for (int n = 1; n <= 17; ++n) {
    SCOPED_TRACE(testing::Message() << "kind " << n);
    const cCharaEffectRunner& f = CharaEffectRunners.At(n);
    const cCharaEffectRunner& b = CharaEffectRunnersRev.At(n);
    const bool bTimer = n == 6 || n == 14;
    // Kind 17 gets its record but no timeline: the step stays 0, and the reversed list keeps 5 as
    // second number instead of exchanging it with 9.
    if (n == 17) {
      EXPECT_EQ(f.m_Line.dStep, 0.0);
      EXPECT_EQ(b.m_Rec.nParam[1], 5);
      continue;
    }
    EXPECT_EQ(f.m_Line.nStart, bTimer ? 0 : 5);
    EXPECT_EQ(f.m_Line.nEnd, bTimer ? 2 : 9);
    EXPECT_EQ(b.m_Line.nStart, bTimer ? 0 : 9);
    EXPECT_EQ(b.m_Line.nEnd, bTimer ? 2 : 5);
    EXPECT_EQ(b.m_Line.dValue, bTimer ? 0.0 : 9.0);
    // Two tenths are 12 frames: a timer covers 2 in them, the other kinds the 4 from 5 to 9.
    EXPECT_DOUBLE_EQ(f.m_Line.dStep, bTimer ? 1.0 / 6 : 4.0 / 12);
  }
}

TEST_F(EffectRunnerTest, AnEffectOutsideTheListTakesTheCheckedPath) {
  testing_support::ReportCapture report;
  SetChara({{11, {10, 0, 60, 0, 0}}});
  cEffectRunner r;
  // The list holds entries 0 and 1 only. Index 7 is reported once, with a posted close, and the
  // runner carries on with entry 0.
  r.Start(7, EFFECT_FORWARD, 0);
  EXPECT_EQ(report.CloseCalls(), 1);
  EXPECT_EQ(report.LastCloseWay(), CLOSE_POST);
  EXPECT_TRUE(report.HasLineContaining("err V[7] ( 2 , "));
  EXPECT_EQ(r.Kind(), 0) << "entry 0 is no effect";
  // A runner without a kind does not report an end, so a loop waiting for one needs its own limit.
  EXPECT_EQ(r.Step(), 0);
}

}  // namespace
