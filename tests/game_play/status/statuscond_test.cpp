// Status conditions: variables, system values and statuses against an operand, and the
// scroll-sync state that goes the same way.
#include "game/play/scene/random.h"
#include "tests/game_play/status_fixture.h"

namespace play_test {
namespace {

class StatusCondTest : public StatusTest {
 protected:
  // The condition comes in by value, so the caller's record keeps its own flag.
  static cEdCond Percent(cEdCond k) {
    k.m_cPercent = 1;
    return k;
  }
};

// With the percent flag the operand of a variable or system value becomes 0, which turns both
// flagged variable rows round: 7 > 100 would fail but 7 > 0 holds, and -3 > -100 would hold but -3
// > 0 fails.
TEST_F(StatusCondTest, VariablesAndSystemValues) {
  cChara& c = AddChara(MakeChara());
  m_vCommon[4] = 7;
  m_lpScene->m_vStageVars[9] = -3;
  m_lpScene->m_Clocks.SetTimeLeft(999);
  m_lpScene->m_Clocks.SetNoTimeLimit(true);
  m_nScore = 500;
  m_nLives = 3;
  const struct {
    cEdCond cond;
    bool bWant;
  } cases[] = {
      {VarCond(0, 4, CMP_GE, 7), true},
      {VarCond(0, 4, CMP_GT, 7), false},
      {VarCond(1, 9, CMP_EQ, -3), true},
      {VarCond(2, 9, CMP_EQ, 0), true},                // a third class reads 0
      {Percent(VarCond(0, 4, CMP_GT, 100)), true},     // the operand becomes 0
      {Percent(VarCond(1, 9, CMP_GT, -100)), false},
      {Cond(STATUS_SYSTEM, SYSVAL_TIME, CMP_EQ, 999), true},  // stored, though unlimited
      {Cond(STATUS_SYSTEM, SYSVAL_SCORE, CMP_GE, 500), true},
      {Percent(Cond(STATUS_SYSTEM, SYSVAL_SCORE, CMP_EQ, 500)), false},
      {Cond(STATUS_SYSTEM, SYSVAL_LIVES, CMP_EQ, 3), true},
      {Cond(STATUS_SYSTEM, 5, CMP_EQ, 0), false},     // no such value
  };
  int i = 0;
  for (const auto& k : cases) {
    EXPECT_EQ(k.bWant, CheckCondition(*StageScene, k.cond, c)) << i;
    ++i;
  }
  // Uncounted lives hold no condition at all.
  m_nLives = 999999;
  // On a plain comparison NE 5 and EQ 999999 would both hold, so two false answers show that the
  // stored number is not compared at all.
  EXPECT_FALSE(CheckCondition(*StageScene, Cond(STATUS_SYSTEM, SYSVAL_LIVES, CMP_NE, 5), c));
  EXPECT_FALSE(CheckCondition(*StageScene, Cond(STATUS_SYSTEM, SYSVAL_LIVES, CMP_EQ, 999999), c));
  EXPECT_TRUE(NoReport());
}

// The share is taken of the maximum in m_Def, not of the current value. 50 % of 80 is 40, so 40 HP
// passes GE and 39 fails; 50 % of 10 is 5, so 5 SP fails LT and 4 passes.
TEST_F(StatusCondTest, HpAsAShareOfTheMaximum) {
  cChara& c = AddChara(MakeChara());
  c.m_Def.m_nHP = 80;
  c.m_Def.m_nSP = 10;
  const cEdCond hp = Percent(Cond(STATUS_SELF, ST_HP, CMP_GE, 50));
  const cEdCond sp = Percent(Cond(STATUS_SELF, ST_SP, CMP_LT, 50));
  const struct {
    int nHp, nSp;
    bool bHp, bSp;
  } cases[] = {{40, 5, true, false}, {39, 4, false, true}, {80, 0, true, true}};
  for (const auto& k : cases) {
    c.m_nHP = k.nHp;
    c.m_nSP = k.nSp;
    EXPECT_EQ(k.bHp, StatusCondition(*StageScene, hp, c)) << k.nHp;
    EXPECT_EQ(k.bSp, StatusCondition(*StageScene, sp, c)) << k.nSp;
  }
  // 500 % of 999999 is kept inside the value's range.
  c.m_Def.m_nHP = 999999;
  c.m_nHP = 999999;
  // The operand comes to 4,999,995 and is cut to 999999, which equals the full HP.
  EXPECT_TRUE(StatusCondition(*StageScene, Percent(Cond(STATUS_SELF, ST_HP, CMP_EQ, 500)), c));
}

// The operand is cut to the width of the status before the comparison: 300 - 256 is 44 and 70000 -
// 65536 is 4464. An unknown status or object gives false, and so does the sight of a character
// that is not the hero, even though its field holds the 5 asked for.
TEST_F(StatusCondTest, OtherStatusesAtTheirWidth) {
  cPlayer& hero = AddHero(MakeChara());
  cChara& c = AddChara(MakeChara());
  c.SetTarget(&hero);
  c.m_Def.m_cCharaId = 44;
  c.m_Def.m_sStopping = 4464;
  c.m_Def.m_cZ = 3;
  c.m_Def.m_cViewRange = 5;
  c.m_vVars[8] = 12;
  hero.m_Def.m_nDefence = 30;
  hero.m_Def.m_cViewRange = 6;
  cEdCond var8 = Cond(STATUS_SELF, ST_CHARA_VAR, CMP_EQ, 12);
  var8.m_sNumber = 8;
  const struct {
    cEdCond cond;
    bool bWant;
  } cases[] = {
      {Cond(STATUS_SELF, ST_CHARA_ID, CMP_EQ, 300), true},   // 300 as a byte is 44
      {Cond(STATUS_SELF, ST_STOPPING, CMP_EQ, 70000), true},  // as a word 4464
      {Cond(STATUS_SELF, ST_POWER, CMP_EQ, 0), true},
      {Percent(Cond(STATUS_SELF, ST_Z, CMP_EQ, 3)), false},  // the operand becomes 0
      {Percent(Cond(STATUS_SELF, ST_Z, CMP_GT, 3)), true},
      {var8, true},
      {Cond(STATUS_TARGET, ST_DEFENCE, CMP_EQ, 30), true},
      {Cond(STATUS_TARGET, ST_SIGHT, CMP_EQ, 6), true},
      {Cond(STATUS_SELF, ST_SIGHT, CMP_EQ, 5), false},        // a computer's sight
      {Cond(STATUS_SELF, 15, CMP_EQ, 0), false},              // no such status
      {Cond(3, ST_HP, CMP_GE, 0), false},                     // no such object
  };
  int i = 0;
  for (const auto& k : cases) {
    EXPECT_EQ(k.bWant, StatusCondition(*StageScene, k.cond, c)) << i;
    ++i;
  }
  // With a target of 0 or more HP this condition would hold, so the false answer comes from the
  // target being gone.
  c.SetTarget(nullptr);
  EXPECT_FALSE(StatusCondition(*StageScene, Cond(STATUS_TARGET, ST_HP, CMP_GE, 0), c));
  // An operand from the missing target fails the condition as well.
  cEdCond fromTarget = Cond(STATUS_SELF, ST_HP, CMP_GE, 0);
  fromTarget.m_cRightOperand = OPERAND_STATUS;
  fromTarget.m_cRightOwner = STATUS_TARGET;
  EXPECT_FALSE(StatusCondition(*StageScene, fromTarget, c));
  EXPECT_TRUE(NoReport());
}

// A check works out its operand afresh and leaves it in m_nValue, over the 77 put there. The nth
// check has to use the nth draw, so drawing twice or not at all would break the match with
// PlayRandomAfter. The bounds are given high first and still mean 1 to 5.
TEST_F(StatusCondTest, TheRecordKeepsTheOperandOfItsLatestCheck) {
  cChara& c = AddChara(MakeChara());
  SeedRandom(1);
  cEdCond k = VarCond(0, 1, CMP_GE, 77);
  k.m_cRightOperand = OPERAND_RANDOM;
  k.m_nRandMin = 5;
  k.m_nRandMax = 1;
  for (int n = 1; n <= 20; ++n) {
    m_vCommon[1] = 3;
    const bool b = StatusCondition(*StageScene, k, c);
    // After seed 1 the first draw is 41, and 41 % 5 + 1 is 2, so the variable's 3 passes GE on the
    // first round.
    const int want = PlayRandomAfter(1, n) % 5 + 1;
    EXPECT_EQ(want, k.m_nValue) << n;
    EXPECT_EQ(3 >= want, b) << n;
  }
  cEdCond s = VarCond(0, 1, CMP_EQ, 77);
  s.m_cRightOperand = OPERAND_STATUS;
  s.m_cRightIndex = ST_HP;
  c.m_nHP = 3;
  EXPECT_TRUE(StatusCondition(*StageScene, s, c));
  EXPECT_EQ(3, s.m_nValue);
}

TEST_F(StatusCondTest, ReadingTheEaseOfStoppingRefreshesTheBraking) {
  SetLevel(2);
  cChara& c = AddChara(MakeChara());
  c.m_Def.m_sStopping = 80;
  // Zeroed so that the 0.2 expected below can only come from the check, which recomputes the
  // braking from m_sStopping as it reads it.
  c.m_dFriction = 0;
  EXPECT_TRUE(StatusCondition(*StageScene, Cond(STATUS_SELF, ST_STOPPING, CMP_EQ, 80), c));
  EXPECT_DOUBLE_EQ(80 * 0.01 / 4, c.m_dFriction);
}

// A stage variable number of 255 is refused: the check reports it, asks the main window to close
// and returns false, although a value of 0 would have satisfied EQ 0.
TEST_F(StatusCondTest, StageVariable255TakesTheCheckedPath) {
  cChara& c = AddChara(MakeChara());
  EXPECT_FALSE(StatusCondition(*StageScene, VarCond(1, 255, CMP_EQ, 0), c));
  ExpectCheckedPath("err V[255] ( 255 , 4 )");
}

TEST_F(StatusCondTest, AStageVariableOperandOn255TakesTheCheckedPath) {
  cChara& c = AddChara(MakeChara());
  cEdCond k = VarCond(0, 1, CMP_EQ, 0);
  // The left side is an ordinary common variable here, so the operand alone ends the check.
  k.m_cRightOperand = OPERAND_VARIABLE;
  k.m_cRightScope = 1;
  k.m_sRightNumber = 255;
  EXPECT_FALSE(StatusCondition(*StageScene, k, c));
  ExpectCheckedPath("err V[255] ( 255 , 4 )");
}

// The scroll-sync state compares the character's switch, not a status of index 6.
TEST_F(StatusCondTest, TheScrollSyncStateReadsTheSwitch) {
  cPlayer& hero = AddHero(MakeChara());
  cChara& c = AddChara(MakeChara());
  c.SetTarget(&hero);
  c.m_bScrollSync = 1;
  // Z is 0 while the switch is 1, so a check that read Z instead would fail the first expectation.
  c.m_Def.m_cZ = 0;
  hero.m_bScrollSync = 0;
  // Owner 0 is the character itself and 1 its target. This kind of condition carries the compared
  // number in m_sNumber, where Cond puts it in m_nValue.
  auto state = [](int nOwner, int nOperator, int nNumber) {
    cEdCond k;
    k.m_cKind = COND_STATE;
    k.m_cLeftOwner = static_cast<int8_t>(nOwner);
    k.m_cLeftIndex = 6;
    k.m_cOperator = static_cast<int8_t>(nOperator);
    k.m_sNumber = static_cast<int16_t>(nNumber);
    return k;
  };
  EXPECT_TRUE(CheckCondition(*StageScene, state(0, CMP_EQ, 1), c));
  EXPECT_FALSE(CheckCondition(*StageScene, state(0, CMP_EQ, 0), c));
  EXPECT_TRUE(CheckCondition(*StageScene, state(1, CMP_EQ, 0), c));
  EXPECT_TRUE(CheckCondition(*StageScene, state(1, CMP_NE, 1), c));
  c.SetTarget(nullptr);
  EXPECT_FALSE(CheckCondition(*StageScene, state(1, CMP_EQ, 0), c));
}

}  // namespace
}  // namespace play_test
