// Status operations on a small stage: statuses of the character, its target and the
// hero, variables and system values, the operands and what follows a change.
#include <algorithm>
#include <cstdint>

#include "game/play/scene/random.h"
#include "tests/game_play/status_fixture.h"

namespace play_test {
namespace {

// The record field behind each status index, read here without the code under test.
int FieldOf(const cCharaBase& c, int nIndex) {
  // Current HP and SP live on the character itself; the other statuses are fields of its record
  // m_Def, the maxima included.
  const cEdChara& d = c.m_Def;
  switch (nIndex) {
    case ST_HP: return c.m_nHP;
    case ST_SP: return c.m_nSP;
    case ST_MAX_HP: return d.m_nHP;
    case ST_MAX_SP: return d.m_nSP;
    case ST_CHARA_ID: return d.m_cCharaId;
    case ST_Z: return d.m_cZ;
    case ST_MARK: return d.m_sMarkNo;
    case ST_SIGHT: return d.m_cViewRange;
    case ST_POWER: return d.m_nBodyHitPower;
    case ST_IMPACT: return d.m_cBodyHitImpact;
    case ST_DEFENCE: return d.m_nDefence;
    case ST_RESISTANCE: return d.m_cImpactResistance;
    case ST_STOPPING: return d.m_sStopping;
    case ST_SCORE: return d.m_nScore;
    // ADD_FAILURE marks the test as failed but does not stop it, so a value still has to be
    // returned.
    default: ADD_FAILURE() << nIndex; return 0;
  }
}

using StatusOpTest = StatusTest;

// Each row sets a start value, runs one operation with a constant and reads the field back through
// FieldOf. The rows pair the width of a status with its own limits: 300 is 44 in the one-byte id,
// 8 stops at 7 for Z, 0 - 30 stops at -20 for the impact, and 20 mod 7 leaves 6 for the stopping
// value.
TEST_F(StatusOpTest, EachStatusByWidthAndRange) {
  const struct {
    int nIndex, nStart, nCode, a, nWant;
  } cases[] = {
      {ST_CHARA_ID, 5, STATUSOP_SET, 300, 44},  // cut to a signed byte, then 0..99
      {ST_CHARA_ID, 5, STATUSOP_SET, 99, 99},
      {ST_CHARA_ID, 5, STATUSOP_SET, 100, 99},
      {ST_Z, 0, STATUSOP_SET, 8, 7},
      {ST_MARK, 3, STATUSOP_SET, 200, 119},
      {ST_MARK, 3, STATUSOP_SUB, 5, 0},
      {ST_POWER, 500000, STATUSOP_MUL, 5000, 999999},
      {ST_POWER, 10, STATUSOP_SUB, 2000000, -999999},
      {ST_IMPACT, 0, STATUSOP_SUB, 30, -20},
      {ST_DEFENCE, 7, STATUSOP_PERCENT, 50, 4},
      {ST_DEFENCE, 999999, STATUSOP_PERCENT, 5000, 999999},
      {ST_DEFENCE, 10, STATUSOP_DIV, 0, 10},
      {ST_RESISTANCE, 3, STATUSOP_ADD, 25, 20},
      {ST_STOPPING, 20, STATUSOP_MOD, 7, 6},
      {ST_SCORE, 0, STATUSOP_SET, -1000000, -999999},
      {ST_MAX_HP, 100, STATUSOP_SET, 1000000, 999999},
      {ST_MAX_SP, 50, STATUSOP_SUB, 60, 0},
  };
  for (const auto& k : cases) {
    // A new character for each row keeps one row's changes out of the next.
    cChara& c = AddChara(MakeChara());
    STATUSFIELD f;
    // The field handle writes straight into the character, so without a valid one the rest of the
    // row would mean nothing; hence the ASSERT.
    ASSERT_TRUE(CharaStatusField(c, k.nIndex, f));
    f.Set(k.nStart);
    // Confirms that the handle and FieldOf mean the same field before the operation is judged by
    // it.
    ASSERT_EQ(k.nStart, FieldOf(c, k.nIndex));
    StatusOperation(*StageScene, c, OnStatus(STATUS_SELF, k.nIndex, k.nCode, k.a));
    EXPECT_EQ(k.nWant, FieldOf(c, k.nIndex))
        << "status " << k.nIndex << " from " << k.nStart << " op " << k.nCode << " " << k.a;
  }
  EXPECT_TRUE(NoReport());
}

// With SOP_PERCENT the constant is first turned into a share of the current value, and the
// operation then uses that share: 50 % of 200 is 100, and 200 + 100 is 300. The share keeps its
// sign, so 25 % of -40 is -10 and subtracting it gives -30.
TEST_F(StatusOpTest, ThePercentFlagTakesAShareOfTheCurrentValue) {
  cChara& c = AddChara(MakeChara());
  c.m_Def.m_nDefence = 200;
  c.m_vVars[3] = -40;
  StatusOperation(*StageScene, 
      c, Op({{SOP_LEFT_INDEX, ST_DEFENCE}, {SOP_OPERATION, STATUSOP_ADD}, {SOP_CONSTANT, 50}, {SOP_PERCENT, 1}}));
  EXPECT_EQ(300, c.m_Def.m_nDefence);
  // No left index is given, and index 0 of the character selects its own variables, with
  // SOP_LEFT_NUMBER choosing which one.
  StatusOperation(*StageScene, c, Op({{SOP_LEFT_NUMBER, 3}, {SOP_OPERATION, STATUSOP_SUB}, {SOP_CONSTANT, 25}, {SOP_PERCENT, 1}}));
  EXPECT_EQ(-30, c.m_vVars[3]);
  m_vCommon[8] = 1000;
  cEdCommand v = OnVariable(0, 8, STATUSOP_ADD, 10);
  v.m_vParams[SOP_PERCENT] = 1;
  StatusOperation(*StageScene, c, v);
  EXPECT_EQ(1100, m_vCommon[8]);
}

// For HP and SP the mode decides what the constant means: 0 takes it as it is, 1 as a percentage
// of the maximum, 2 as a percentage of the current value. In the percent row the two steps add up:
// 50 % of 40 is 20, and then 20 % of 40 is 8. Results stay between 0 and the character's maximum,
// 100 HP or 50 SP here.
TEST_F(StatusOpTest, HpAndSpByMode) {
  const struct {
    bool bHp;
    int nMode, nCode, a, nStart, nWant;
  } cases[] = {
      {true, 1, STATUSOP_ADD, 50, 30, 80},     // 50 % of the maximum 100
      {true, 1, STATUSOP_ADD, 500, 30, 100},   // a heal stops at the maximum
      {true, 2, STATUSOP_ADD, 50, 30, 45},     // 50 % of the current 30
      {true, 0, STATUSOP_SUB, 1000, 30, 0},
      {true, 0, STATUSOP_SET, 70, 30, 70},
      {true, 3, STATUSOP_SET, 70, 30, 30},     // no such mode: no change
      {true, 0, STATUSOP_MUL, 65536, 30, 100},
      {false, 1, STATUSOP_SUB, 10, 40, 35},    // 10 % of the maximum 50
      {false, 2, STATUSOP_PERCENT, 50, 40, 8}, // 40 x (20 %) %
      {false, 0, STATUSOP_ADD, 99, 40, 50},
  };
  for (const auto& k : cases) {
    cChara& c = AddChara(MakeChara());
    (k.bHp ? c.m_nHP : c.m_nSP) = k.nStart;
    cEdCommand op = OnStatus(STATUS_SELF, k.bHp ? ST_HP : ST_SP, k.nCode, k.a);
    op.m_vParams[SOP_HPSP_MODE] = k.nMode;
    // Set in every row to show that the mode alone counts; a second share taken here would spoil
    // the expected values.
    op.m_vParams[SOP_PERCENT] = 1;  // not used for HP and SP
    StatusOperation(*StageScene, c, op);
    EXPECT_EQ(k.nWant, k.bHp ? c.m_nHP : c.m_nSP)
        << (k.bHp ? "HP" : "SP") << " mode " << k.nMode << " op " << k.nCode << " " << k.a;
    // SOP_GAUGE is left at 0, so neither gauge may start moving.
    EXPECT_EQ(0, c.m_HpGauge.nSteps + c.m_SpGauge.nSteps);
  }
}

// The bar is animated only when SOP_GAUGE asks for it, and the HP itself changes at once. Losing
// 10 of 100 HP is a tenth of the 50 dots, so dChange is -5 with 120 steps to run.
TEST_F(StatusOpTest, HpGaugesAndInvincibility) {
  cChara& c = AddChara(MakeChara());
  c.m_nHP = 50;
  cEdCommand op = OnStatus(STATUS_SELF, ST_HP, STATUSOP_SUB, 10);
  op.m_vParams[SOP_GAUGE] = 1;
  StatusOperation(*StageScene, c, op);
  EXPECT_EQ(40, c.m_nHP);
  EXPECT_EQ(120, c.m_HpGauge.nSteps);
  EXPECT_DOUBLE_EQ(-5.0, c.m_HpGauge.dChange);  // -10 of 100 on a gauge of 50 dots

  // An invincible character still loses HP to an operation, unless it asks otherwise.
  c.m_Def.m_cInvincible = 1;
  StatusOperation(*StageScene, c, OnStatus(STATUS_SELF, ST_HP, STATUSOP_SUB, 10));
  EXPECT_EQ(30, c.m_nHP);
  // SOP_SKIP_INVINCIBLE makes the operation pass over an invincible character entirely, not only
  // its HP.
  cEdCommand skip = OnStatus(STATUS_SELF, ST_HP, STATUSOP_SUB, 10);
  skip.m_vParams[SOP_SKIP_INVINCIBLE] = 1;
  StatusOperation(*StageScene, c, skip);
  // The same command is turned on the defence with its constant 10 unchanged, so a defence still
  // at 0 shows that it was skipped.
  skip.m_vParams[SOP_LEFT_INDEX] = ST_DEFENCE;
  skip.m_vParams[SOP_OPERATION] = STATUSOP_SET;
  StatusOperation(*StageScene, c, skip);
  EXPECT_EQ(30, c.m_nHP);
  EXPECT_EQ(0, c.m_Def.m_nDefence);
}

// The bar over the character shows a change that leaves some HP or SP; one to 0 shows none.
TEST_F(StatusOpTest, TheGaugeShowsNoChangeToZero) {
  // Each pair of rows differs in whether something is left. 40 - 99 is held at 0 and counts as a
  // change to zero too, so the test looks at the value after clamping, not at the amount taken.
  const struct {
    bool bHp;
    int nStart, nTake, nWant, nWantSteps;
  } cases[] = {
      {true, 50, 10, 40, 120},
      {true, 50, 50, 0, 0},
      {false, 40, 10, 30, 120},
      {false, 40, 40, 0, 0},
      {false, 40, 99, 0, 0},
  };
  for (const auto& k : cases) {
    cChara& c = AddChara(MakeChara());
    (k.bHp ? c.m_nHP : c.m_nSP) = k.nStart;
    cEdCommand op = OnStatus(STATUS_SELF, k.bHp ? ST_HP : ST_SP, STATUSOP_SUB, k.nTake);
    op.m_vParams[SOP_GAUGE] = 1;
    StatusOperation(*StageScene, c, op);
    // Bound by reference after the operation, to the gauge that belongs to the status under test.
    const GAUGE& g = k.bHp ? c.m_HpGauge : c.m_SpGauge;
    EXPECT_EQ(k.nWant, k.bHp ? c.m_nHP : c.m_nSP) << (k.bHp ? "HP " : "SP ") << k.nStart << " - " << k.nTake;
    EXPECT_EQ(k.nWantSteps, g.nSteps) << (k.bHp ? "HP " : "SP ") << k.nStart << " - " << k.nTake;
  }
}

// Only HP lost by a character other than the one running the operation raises bDeathCheck, and
// only when it reaches 0. Emptying its own HP leaves the flag at 0, and so does taking the target
// from 100 to 90.
TEST_F(StatusOpTest, AnotherCharacterBroughtToZeroHpRaisesTheDeathCheck) {
  cChara& self = AddChara(MakeChara(), 2);
  cChara& other = AddChara(MakeChara(), 3);
  self.SetTarget(&other);
  StatusOperation(*StageScene, self, OnStatus(STATUS_SELF, ST_HP, STATUSOP_SUB, 1000));
  EXPECT_EQ(0, self.m_nHP);
  EXPECT_EQ(0, m_lpScene->bDeathCheck);
  StatusOperation(*StageScene, self, OnStatus(STATUS_TARGET, ST_HP, STATUSOP_SUB, 10));
  EXPECT_EQ(90, other.m_nHP);
  EXPECT_EQ(0, m_lpScene->bDeathCheck);
  StatusOperation(*StageScene, self, OnStatus(STATUS_TARGET, ST_HP, STATUSOP_SUB, 1000));
  EXPECT_EQ(0, other.m_nHP);
  EXPECT_EQ(1, m_lpScene->bDeathCheck);

  // A lower maximum pulls HP and SP down with it; a maximum of 0 on the target kills.
  m_lpScene->bDeathCheck = 0;
  // The flag was cleared above because nothing in these operations lowers it again. A fresh target
  // starts below its maximum, at 80 of 100 HP and 40 of 50 SP, so the new maxima of 50 and 10 have
  // something to pull down.
  cChara& third = AddChara(MakeChara(), 4);
  third.m_nHP = 80;
  third.m_nSP = 40;
  self.SetTarget(&third);
  StatusOperation(*StageScene, self, OnStatus(STATUS_TARGET, ST_MAX_HP, STATUSOP_SET, 50));
  StatusOperation(*StageScene, self, OnStatus(STATUS_TARGET, ST_MAX_SP, STATUSOP_SET, 10));
  EXPECT_EQ(50, third.m_nHP);
  EXPECT_EQ(10, third.m_nSP);
  EXPECT_EQ(0, m_lpScene->bDeathCheck);
  // Setting the maximum to 0 drags the HP to 0 as well, and this has to raise the flag just as a
  // direct loss does.
  StatusOperation(*StageScene, self, OnStatus(STATUS_TARGET, ST_MAX_HP, STATUSOP_SET, 0));
  EXPECT_EQ(0, third.m_nHP);
  EXPECT_EQ(1, m_lpScene->bDeathCheck);
}

// Both sides of an operation can name the target. With none set, neither may write: the defence
// keeps its 5 whether the missing target was to receive the value or to supply it.
TEST_F(StatusOpTest, WithoutATargetNothingHappens) {
  cChara& c = AddChara(MakeChara());
  c.SetTarget(nullptr);
  c.m_Def.m_nDefence = 5;
  StatusOperation(*StageScene, c, OnStatus(STATUS_TARGET, ST_DEFENCE, STATUSOP_SET, 9));
  // An operand read from the missing target stops the whole operation.
  StatusOperation(*StageScene, c, Op({{SOP_LEFT_INDEX, ST_DEFENCE},
                         {SOP_SOURCE, OPERAND_STATUS},
                         {SOP_RIGHT_OBJECT, STATUS_TARGET},
                         {SOP_RIGHT_INDEX, ST_HP}}));
  EXPECT_EQ(5, c.m_Def.m_nDefence);
  EXPECT_TRUE(NoReport());
}

// Setting the hero's sight changes three things together: the record's view range, m_nSight (3
// becomes 48) and the sight mask, which is built anew. For a computer's character the same command
// leaves the record at 2.
TEST_F(StatusOpTest, SightOnlyForThePlayersCharacters) {
  cPlayer& hero = AddHero(MakeChara());
  cChara& c = AddChara(MakeChara());
  c.m_Def.m_cViewRange = 2;
  StatusOperation(*StageScene, hero, OnStatus(STATUS_SELF, ST_SIGHT, STATUSOP_SET, 3));
  EXPECT_EQ(3, hero.m_Def.m_cViewRange);
  EXPECT_EQ(48, hero.m_nSight);
  EXPECT_EQ(1, SightMasksBuilt());
  StatusOperation(*StageScene, c, OnStatus(STATUS_SELF, ST_SIGHT, STATUSOP_SET, 3));
  EXPECT_EQ(2, c.m_Def.m_cViewRange);
  // Reading a computer character's sight as an operand stops the operation too.
  c.m_Def.m_nDefence = 5;
  StatusOperation(*StageScene, c, Op({{SOP_LEFT_INDEX, ST_DEFENCE}, {SOP_SOURCE, OPERAND_STATUS}, {SOP_RIGHT_INDEX, ST_SIGHT}}));
  EXPECT_EQ(5, c.m_Def.m_nDefence);
  // The same operand works for the hero, whose sight of 3 lands in the defence. Reading must not
  // rebuild the mask, so the count below is still 1.
  StatusOperation(*StageScene, hero, Op({{SOP_LEFT_INDEX, ST_DEFENCE}, {SOP_SOURCE, OPERAND_STATUS}, {SOP_RIGHT_INDEX, ST_SIGHT}}));
  EXPECT_EQ(3, hero.m_Def.m_nDefence);
  EXPECT_EQ(1, SightMasksBuilt());
}

// m_dFriction is derived from m_sStopping and is brought up to date both when the status is
// written and when it is read. At level 2 a value of 100 gives 0.25 and 40 gives 0.1.
TEST_F(StatusOpTest, EaseOfStoppingSetsTheBrakingWhenWrittenOrRead) {
  SetLevel(2);
  cChara& c = AddChara(MakeChara());
  StatusOperation(*StageScene, c, OnStatus(STATUS_SELF, ST_STOPPING, STATUSOP_SET, 100));
  EXPECT_DOUBLE_EQ(100 * 0.01 / 4, c.m_dFriction);
  c.m_Def.m_sStopping = 40;  // changed behind the character's back
  // The left side is common variable 0, so the status is only read here, yet the braking follows
  // the 40 written directly into the record.
  StatusOperation(*StageScene, c, Op({{SOP_LEFT_KIND, 1}, {SOP_SOURCE, OPERAND_STATUS}, {SOP_RIGHT_INDEX, ST_STOPPING}}));
  EXPECT_EQ(40, m_vCommon[0]);
  EXPECT_DOUBLE_EQ(40 * 0.01 / 4, c.m_dFriction);
}

// Class 0 is the common variables and class 1 those of the stage. Variables stop at 999999, and a
// write to another class changes nothing, which the untouched stage variable 3 shows.
TEST_F(StatusOpTest, VariablesAndOperandSources) {
  cChara& c = AddChara(MakeChara());
  m_lpScene->m_vStageVars[6] = 12;
  c.m_vVars[2] = -4;
  c.m_Def.m_nDefence = 77;
  StatusOperation(*StageScene, c, OnVariable(0, 5, STATUSOP_ADD, 7));
  EXPECT_EQ(7, m_vCommon[5]);
  StatusOperation(*StageScene, c, OnVariable(1, 3, STATUSOP_SET, 2000000));
  EXPECT_EQ(999999, m_lpScene->m_vStageVars[3]);
  StatusOperation(*StageScene, c, OnVariable(2, 3, STATUSOP_SET, 1));  // no such class
  EXPECT_EQ(999999, m_lpScene->m_vStageVars[3]);

  // Operand from a variable, a status, a character variable; a third class reads 0.
  auto from = [](std::initializer_list<std::pair<int, int>> source) {
    cEdCommand op = OnVariable(0, 1, STATUSOP_SET, 0);
    for (const auto& p : source) op.m_vParams[p.first] = p.second;
    return op;
  };
  StatusOperation(*StageScene, c, from({{SOP_SOURCE, OPERAND_VARIABLE}, {SOP_RIGHT_CLASS, 1}, {SOP_RIGHT_NUMBER, 6}}));
  EXPECT_EQ(12, m_vCommon[1]);
  StatusOperation(*StageScene, c, from({{SOP_SOURCE, OPERAND_STATUS}, {SOP_RIGHT_INDEX, ST_DEFENCE}}));
  EXPECT_EQ(77, m_vCommon[1]);
  StatusOperation(*StageScene, c, from({{SOP_SOURCE, OPERAND_STATUS}, {SOP_RIGHT_INDEX, ST_CHARA_VAR}, {SOP_RIGHT_NUMBER, 2}}));
  EXPECT_EQ(-4, m_vCommon[1]);
  // The variable holds -4 from the step before, so the 0 is a real write: an unknown class
  // supplies 0 as an operand, although as the left side it stops the operation.
  StatusOperation(*StageScene, c, from({{SOP_SOURCE, OPERAND_VARIABLE}, {SOP_RIGHT_CLASS, 5}, {SOP_RIGHT_NUMBER, 6}}));
  EXPECT_EQ(0, m_vCommon[1]);
  EXPECT_TRUE(NoReport());
}

// Bounds may come in either order, and each operation uses exactly one draw, even when both bounds
// are -3 and the result is fixed. That keeps the nth operation in step with the nth value of the
// sequence.
TEST_F(StatusOpTest, RandomOperandsDrawFromThePlaySequenceBetweenTheirBounds) {
  cChara& c = AddChara(MakeChara());
  SeedRandom(1);
  // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
  const int bounds[][2] = {{5, 1}, {1, 5}, {-3, -3}, {2147483647, -2147483647 - 1}};
  int n = 0;
  for (const auto& b : bounds) {
    StatusOperation(*StageScene, c, Op({{SOP_LEFT_KIND, 1},
                           {SOP_LEFT_NUMBER, 9},
                           {SOP_SOURCE, OPERAND_RANDOM},
                           {SOP_RAND_A, b[0]},
                           {SOP_RAND_B, b[1]}}));
    const int r = PlayRandomAfter(1, ++n);
    // The widest pair spans 4294967296 values, which needs 64 bits. A draw is at most 32767, so
    // the last row lands near the lower bound and the variable clamps it to -999999.
    const int64_t lo = std::min(b[0], b[1]), span = int64_t{std::max(b[0], b[1])} - lo + 1;
    const int64_t want = std::max<int64_t>(-999999, std::min<int64_t>(999999, r % span + lo));
    EXPECT_EQ(want, m_vCommon[9]) << b[0] << ", " << b[1];
  }
  EXPECT_EQ(2, PlayRandomAfter(1, 1) % 5 + 1);  // the first draw after seed 1 is 41
}

// Number 254 is still accepted and 255 is the first refused. Stage variable 0 is checked as well,
// so that the refused number cannot have ended up in the first entry.
TEST_F(StatusOpTest, StageVariable255TakesTheCheckedPathAndWritesNothing) {
  cChara& c = AddChara(MakeChara());
  StatusOperation(*StageScene, c, OnVariable(1, 254, STATUSOP_SET, 4));
  EXPECT_EQ(4, m_lpScene->m_vStageVars[254]);
  EXPECT_TRUE(NoReport());
  StatusOperation(*StageScene, c, OnVariable(1, 255, STATUSOP_SET, 4));
  ExpectCheckedPath("err V[255] ( 255 , 4 )");
  EXPECT_EQ(0, m_lpScene->m_vStageVars[0]);
}

TEST_F(StatusOpTest, AStageVariableOperandOn255TakesTheCheckedPath) {
  cChara& c = AddChara(MakeChara());
  cEdCommand op = OnVariable(0, 1, STATUSOP_SET, 0);
  // A value other than 0 on the left shows that a refused operand stops the write, rather than
  // storing 0.
  m_vCommon[1] = 6;
  op.m_vParams[SOP_SOURCE] = OPERAND_VARIABLE;
  op.m_vParams[SOP_RIGHT_CLASS] = 1;
  op.m_vParams[SOP_RIGHT_NUMBER] = 255;
  StatusOperation(*StageScene, c, op);
  ExpectCheckedPath("err V[255] ( 255 , 4 )");
  EXPECT_EQ(6, m_vCommon[1]);
}

// A character's own variables are accepted up to number 8. Number 9 takes the checked path with
// its own number in the report, and entry 0 stays untouched.
TEST_F(StatusOpTest, CharacterVariablesOutsideTheListTakeTheCheckedPath) {
  cChara& c = AddChara(MakeChara());
  // No operation is named, and code 0 is a plain set.
  StatusOperation(*StageScene, c, Op({{SOP_LEFT_NUMBER, 8}, {SOP_CONSTANT, 3}}));
  EXPECT_EQ(3, c.m_vVars[8]);
  EXPECT_TRUE(NoReport());
  StatusOperation(*StageScene, c, Op({{SOP_LEFT_NUMBER, 9}, {SOP_CONSTANT, 3}}));
  ExpectCheckedPath("err V[9] ( 9 , 4 )");
  EXPECT_EQ(0, c.m_vVars[0]);
}

// 65536 x 65536 is 4294967296, which would be 0 in 32 bits; it has to saturate at 999999, and with
// a negative start at -999999. 5000 % of 999999 is 49,999,950 and stops at the same limit.
TEST_F(StatusOpTest, MultiplyAndPercentOnVariablesSaturate) {
  cChara& c = AddChara(MakeChara());
  m_vCommon[2] = 65536;
  StatusOperation(*StageScene, c, OnVariable(0, 2, STATUSOP_MUL, 65536));
  EXPECT_EQ(999999, m_vCommon[2]);
  m_vCommon[3] = 999999;
  StatusOperation(*StageScene, c, OnVariable(0, 3, STATUSOP_PERCENT, 5000));
  EXPECT_EQ(999999, m_vCommon[3]);
  m_vCommon[4] = -65536;
  StatusOperation(*StageScene, c, OnVariable(0, 4, STATUSOP_MUL, 65536));
  EXPECT_EQ(-999999, m_vCommon[4]);
}

// Each system value has its own limits: 100 + 2000 stops the time at 999, the score does not fall
// below 0, and 3 + 200 lives stop at 99. With the percent flag the score grows by a share of
// itself, 10 % of 1000. Lives at 999999 are uncounted, and a set leaves them as they are.
TEST_F(StatusOpTest, SystemValues) {
  cChara& c = AddChara(MakeChara());
  int32_t nTotal = 1234;  // the run's total is never reached from here
  m_lpScene->m_Clocks.SetTimeLeft(100);
  StatusOperation(*StageScene, c, OnSystem(SYSVAL_TIME, STATUSOP_ADD, 2000));
  EXPECT_EQ(999, m_lpScene->m_Clocks.TimeLeft());
  m_nScore = 1000;
  cEdCommand score = OnSystem(SYSVAL_SCORE, STATUSOP_ADD, 10);
  score.m_vParams[SOP_PERCENT] = 1;
  StatusOperation(*StageScene, c, score);
  EXPECT_EQ(1100, m_nScore);
  StatusOperation(*StageScene, c, OnSystem(SYSVAL_SCORE, STATUSOP_SUB, 5000));
  EXPECT_EQ(0, m_nScore);
  EXPECT_EQ(1234, nTotal);
  StatusOperation(*StageScene, c, OnSystem(SYSVAL_LIVES, STATUSOP_ADD, 200));
  EXPECT_EQ(99, m_nLives);
  m_nLives = 999999;
  StatusOperation(*StageScene, c, OnSystem(SYSVAL_LIVES, STATUSOP_SET, 5));
  EXPECT_EQ(999999, m_nLives);
  // As operands, uncounted lives and the time of a stage without a limit read 0.
  m_lpScene->m_Clocks.SetNoTimeLimit(true);
  // This differs from the conditions, where uncounted lives fail every check and the stored time
  // is compared even without a limit. As an operand both give 0, which replaces the 5 put into the
  // variable each round.
  for (int nIndex : {SYSVAL_LIVES, SYSVAL_TIME}) {
    m_vCommon[1] = 5;
    StatusOperation(*StageScene, c, Op({{SOP_LEFT_KIND, 1},
                           {SOP_LEFT_NUMBER, 1},
                           {SOP_SOURCE, OPERAND_STATUS},
                           {SOP_RIGHT_OBJECT, STATUS_SYSTEM},
                           {SOP_RIGHT_INDEX, nIndex}}));
    EXPECT_EQ(0, m_vCommon[1]) << nIndex;
  }
  EXPECT_TRUE(NoReport());
}

TEST_F(StatusOpTest, ScrollSpeedsGoThroughTheScenesOneSetter) {
  SetLevel(2);
  ASSERT_EQ(2, m_lpScene->Steps());
  cChara& c = AddChara(MakeChara());
  // Switches the horizontal axis to scrolling on its own while keeping its speed, so that only the
  // operation changes the speed.
  m_lpScene->m_Scroll[0].SetAutoScroll(true, m_lpScene->m_Scroll[0].AutoSpeed());
  StatusOperation(*StageScene, c, OnSystem(SYSVAL_SCROLL_X, STATUSOP_SET, 60));
  EXPECT_EQ(60, m_Settings.m_nAutoScrollX);
  double dMoved = 0;
  // A speed of 60 has to move the stage 1.0 over all the steps of the level together, which is 0.5
  // for each of the two steps if they are equal.
  for (int i = 0; i < m_lpScene->Steps(); ++i) dMoved += m_lpScene->AutoStep(0);
  EXPECT_DOUBLE_EQ(1.0, dMoved);
  // The vertical axis is not scrolling on its own: the speed is kept, the axis stays.
  StatusOperation(*StageScene, c, OnSystem(SYSVAL_SCROLL_Y, STATUSOP_SUB, 1000));
  // The speed stops at -480 and is kept in the settings, but the axis itself is neither switched
  // on nor given a speed.
  EXPECT_EQ(-480, m_Settings.m_nAutoScrollY);
  EXPECT_EQ(0, m_lpScene->m_Scroll[1].AutoScroll());
  EXPECT_EQ(0.0, m_lpScene->m_Scroll[1].AutoSpeed());
}

}  // namespace
}  // namespace play_test
