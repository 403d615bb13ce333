#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "common/frametimer.h"
#include "game/play/scene/currentregister.h"
#include "game/play/scene/stageclocks.h"
#include "game/play/scene/stageendrecord.h"

namespace play_test {
namespace {

// Stand-ins only compared by address; the register never reads through them.
cCharaBase* PartsChara(int n) { return reinterpret_cast<cCharaBase*>(static_cast<uintptr_t>(0x100 * n)); }
cRunningFlow* PartsFlow(int n) { return reinterpret_cast<cRunningFlow*>(static_cast<uintptr_t>(0x100 * n + 8)); }
cRunningCommand* PartsCommand(int n) { return reinterpret_cast<cRunningCommand*>(static_cast<uintptr_t>(0x100 * n + 16)); }

void ExpectRegister(const cCurrentRegister& r, int n, const char* what) {
  EXPECT_EQ(n ? PartsChara(n) : nullptr, r.Chara()) << what;
  EXPECT_EQ(n ? PartsFlow(n) : nullptr, r.Flow()) << what;
  EXPECT_EQ(n ? PartsCommand(n) : nullptr, r.Command()) << what;
}

// A command's own character, flow and command come back whichever way the inner trigger
// or flow leaves the scope: at its end, by an early return, or by an exception.
TEST(CurrentRegisterTest, TheScopeRestoresOnEveryExit) {
  cCurrentRegister reg;
  const struct {
    const char* what;
    int nExit;  // 0 the end, 1 an early return, 2 a throw
    bool bMakeCurrent;
  } kCases[] = {{"end", 0, false}, {"early return", 1, false}, {"throw", 2, false},
                {"end, chara made current", 0, true},      {"early return, chara made current", 1, true},
                {"throw, chara made current", 2, true}};
  for (const auto& k : kCases) {
    reg.SetChara(PartsChara(1));
    reg.SetFlow(PartsFlow(1));
    reg.SetCommand(PartsCommand(1));
    const auto body = [&]() {
      if (k.bMakeCurrent) {
        const cKeepCurrent keep(reg, *PartsChara(2));
        EXPECT_EQ(PartsChara(2), reg.Chara()) << k.what;
        EXPECT_EQ(PartsFlow(1), reg.Flow()) << k.what;
        reg.SetFlow(PartsFlow(2));
        reg.SetCommand(PartsCommand(2));
        if (k.nExit == 1) return;
        if (k.nExit == 2) throw std::runtime_error(k.what);
        reg.Clear();
      } else {
        const cKeepCurrent keep(reg);
        ExpectRegister(reg, 1, k.what);
        reg.SetChara(PartsChara(2));
        reg.SetFlow(PartsFlow(2));
        reg.SetCommand(PartsCommand(2));
        if (k.nExit == 1) return;
        if (k.nExit == 2) throw std::runtime_error(k.what);
        reg.Clear();
      }
    };
    if (k.nExit == 2) EXPECT_THROW(body(), std::runtime_error) << k.what;
    else body();
    ExpectRegister(reg, 1, k.what);
  }
  // Scopes nest: each puts back what it found.
  reg.Clear();
  {
    const cKeepCurrent outer(reg, *PartsChara(1));
    {
      const cKeepCurrent inner(reg, *PartsChara(2));
      EXPECT_EQ(PartsChara(2), reg.Chara());
    }
    EXPECT_EQ(PartsChara(1), reg.Chara());
  }
  ExpectRegister(reg, 0, "nested");
}

// The stage end registers a result exactly when some table has a place for it; a table
// number from outside the tables has no place and takes none.
TEST(StageEndRecordTest, RankedFollowsThePlaces) {
  cStageEndData e;
  EXPECT_FALSE(e.Ranked());
  const struct {
    int nTable, nPlace;
    bool bRanked;
  } kSteps[] = {{2, 4, true}, {RANK_TABLES, 0, true}, {-1, 0, true}, {2, -1, false}, {RANK_TABLES - 1, 0, true}};
  for (const auto& k : kSteps) {
    e.SetRankPlace(k.nTable, k.nPlace);
    EXPECT_EQ(k.bRanked, e.Ranked()) << k.nTable << " " << k.nPlace;
    EXPECT_EQ(-1, e.RankPlace(RANK_TABLES));
    EXPECT_EQ(-1, e.RankPlace(-1));
  }
  e.SetRegistered(true);
  e.ClearRanks();
  EXPECT_FALSE(e.Ranked());
  EXPECT_FALSE(e.Registered());
}

// A stage's start sets its limit or none, and nothing of the previous stay's clocks stays.
// Without a limit the time reads 999 and never runs out.
TEST(StageClocksTest, ARestartStartsEveryClockAgain) {
  const struct {
    bool bLimit;
    int nSeconds, nLeft;
  } kCases[] = {{true, 30, 30}, {false, 30, TIME_LIMIT_MAX}};
  for (const auto& k : kCases) {
    cStageClocks c;
    c.SetPlayClock(100, 166);
    c.BeginStep(2);
    c.SetFrameStep(1);
    c.NextCounterA();
    c.NextCounterB();
    c.SetTimeLeft(3);
    c.Restart(k.bLimit, k.nSeconds);
    EXPECT_EQ(k.nLeft, c.TimeLeft()) << k.bLimit;
    EXPECT_EQ(!k.bLimit, c.NoTimeLimit()) << k.bLimit;
    EXPECT_EQ(0, c.Clock() + c.FrameCount() + c.StepIndex() + c.TotalSteps() + c.CounterA() + c.CounterB())
        << k.bLimit;
    CountFrames(0, 0);
    int nOut = 0;
    for (int i = 0; i < 60 * 30; ++i) nOut += c.AdvanceTimeLimit(-1);
    EXPECT_EQ(k.bLimit ? 1 : 0, nOut) << k.bLimit;
    EXPECT_EQ(k.bLimit ? 0 : TIME_LIMIT_MAX, c.TimeLeft()) << k.bLimit;
  }
}

}  // namespace
}  // namespace play_test
