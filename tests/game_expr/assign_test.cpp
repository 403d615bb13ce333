// Assignments: what is written where, clamped to the range of the word, and what follows.
#include "tests/game_expr/expr_fixture.h"

namespace expr_test {
namespace {

// Tells the loop which place to read back: COMMON and STAGE are the store's lists, MY_VAR and
// MY_NAME the variables and status of me, TG_NAME the status of enemy, SYSTEM the store's system
// values.
enum Where { COMMON, STAGE, MY_VAR, MY_NAME, TG_NAME, SYSTEM };

// nResult is the value of the expression and nStored what lies in the target afterwards. They
// agree in every case, so an assignment yields the clamped value, not the one on its right.
// Division cuts toward zero: -7 / 2 gives -3 and -7 % 2 gives -1. The sum 2147483647 + 1 wraps to
// the lowest int before the clamp makes it -999999. In 1.5 the part up to the dot doesn't count,
// which leaves 5.
TEST_F(ExprTest, AssignmentsWriteClampedValues) {
  struct Case {
    const char* lpText;
    int nResult;
    Where where;
    int nIndex;
    int nStored;
  } cases[] = {
      {"C1 = 2 * 3 + 1", 7, COMMON, 1, 7},
      {"C255 = 1", 1, COMMON, 255, 1},
      {"C2 = 5000000", 999999, COMMON, 2, 999999},
      {"S254 = -5000000", -999999, STAGE, 254, -999999},
      {"S3 = rand(5, 1)", 2, STAGE, 3, 2},  // seed 1 draws 41 first
      {"v1 = 1.5", 5, MY_VAR, 1, 5},
      {"v1 = 7 / 2", 3, MY_VAR, 1, 3},
      {"v1 = -7 / 2", -3, MY_VAR, 1, -3},
      {"v1 = -7 % 2", -1, MY_VAR, 1, -1},
      {"v8 = 2147483647 + 1", -999999, MY_VAR, 8, -999999},
      {"hp = 99999", 100, MY_NAME, EXPR_HP, 100},  // up to the maximum HP of the moment
      {"hp = -4", 0, MY_NAME, EXPR_HP, 0},
      {"sp = 99", 50, MY_NAME, EXPR_SP, 50},
      {"mhp = 0", 1, MY_NAME, EXPR_MHP, 1},
      {"msp = 1000000", 999999, MY_NAME, EXPR_MSP, 999999},
      {"cid = 300", 99, MY_NAME, EXPR_CID, 99},
      {"cid = -1", 0, MY_NAME, EXPR_CID, 0},
      {"z = 9", 7, MY_NAME, EXPR_Z, 7},
      {"mark = 500", 119, MY_NAME, EXPR_MARK, 119},
      {"sight = 41", 40, MY_NAME, EXPR_SIGHT, 40},
      {"power = -1000000", -999999, MY_NAME, EXPR_POWER, -999999},
      {"imp = -30", -20, MY_NAME, EXPR_IMP, -20},
      {"def = -1", 0, MY_NAME, EXPR_DEF, 0},
      {"impd = 21", 20, MY_NAME, EXPR_IMPD, 20},
      {"stop = 201", 200, MY_NAME, EXPR_STOP, 200},
      {"getsc = 1000000", 999999, MY_NAME, EXPR_GETSC, 999999},
      {"tg.def = 12", 12, TG_NAME, EXPR_DEF, 12},
      {"time = 1000", 999, SYSTEM, EXPR_TIME, 999},
      {"score = 500", 500, SYSTEM, EXPR_SCORE, 500},
      {"score = -3", 0, SYSTEM, EXPR_SCORE, 0},
      {"life = 200", 99, SYSTEM, EXPR_LIFE, 99},
      {"sys.life = 5", 5, SYSTEM, EXPR_LIFE, 5},
  };
  me.lpTarget = &enemy;
  // Taken after the target is set, so each restored copy keeps it. Without the restore, "mhp = 0"
  // would leave a maximum of 1 for the cases that follow.
  const FakeChara fresh = me;
  for (const auto& c : cases) {
    me = fresh;
    // Restarts the sequence for each case: the first draw is 41, and 41 % 5 + 1 gives the 2
    // expected of rand(5, 1).
    store.nRandomState = 1;
    bCodeError = 0;
    EXPECT_EQ(c.nResult, Eval(c.lpText)) << c.lpText;
    EXPECT_EQ(0, bCodeError) << c.lpText;
    int nStored = 0;
    switch (c.where) {
      case COMMON: nStored = store.common[c.nIndex]; break;
      case STAGE: nStored = store.stage[c.nIndex]; break;
      case MY_VAR: nStored = me.vars[c.nIndex]; break;
      case MY_NAME: nStored = me.status[c.nIndex]; break;
      case TG_NAME: nStored = enemy.status[c.nIndex]; break;
      case SYSTEM: nStored = store.system[c.nIndex]; break;
    }
    EXPECT_EQ(c.nStored, nStored) << c.lpText;
  }
  // Clamping is silent: no box, no report line and no close.
  EXPECT_TRUE(NoMessages());
}

TEST_F(ExprTest, AssignmentAssociatesFromTheLeftAfterAllArithmetic) {
  store.common[2] = 8;
  // "C1 = C2" applies first (C2 as read: 8); its result is no variable, so "= 3" fails.
  EXPECT_EQ(0, Run("C1 = C2 = 3"));
  // The first assignment stands although the text as a whole fails.
  EXPECT_EQ(8, store.common[1]);
  EXPECT_EQ(8, store.common[2]);
  EXPECT_TRUE(capture.HasLineContaining("\"=\" has no variable on its left"));
  EXPECT_TRUE(capture.Boxes().empty());
  EXPECT_EQ(0, capture.CloseCalls());
}

TEST_F(ExprTest, AssignmentToAConstantWritesNothing) {
  // None of these has a variable left of "=" when it applies: parentheses reduce C1 to its value,
  // and 1 + 1 is added up first.
  for (const char* text : {"5 = 3", "abc = 3", "(C1) = 3", "1 + 1 = C1"}) {
    store.common[1] = 4;
    EXPECT_EQ(0, Run(text)) << text;
    EXPECT_EQ(4, store.common[1]) << text;
  }
  // One report line for each of the four texts.
  EXPECT_EQ(4u, capture.Lines().size());
}

TEST_F(ExprTest, HpOfAnotherCharacterAtZeroRaisesTheDeathCheck) {
  me.lpTarget = &enemy;
  struct Case {
    const char* lpText;
    FakeChara* lpRunner;
    int nDeathChecks;
  } cases[] = {
      {"tg.hp = 0", &me, 1},
      {"tg.hp = 1", &me, 0},
      {"hp = 0", &me, 0},
      {"pl.hp = 0", &me, 1},
      {"pl.hp = 0", &hero, 0},  // the hero running it is the executing character
      {"tg.mhp = 1", &me, 0},
  };
  for (const auto& c : cases) {
    store.nDeathChecks = 0;
    // Several cases leave an HP of 0, so all three characters start each case at 50.
    for (FakeChara* p : {&me, &enemy, &hero}) p->status[EXPR_HP] = 50;
    // Calls RunCode directly because Run always executes as me. The case "tg.mhp = 1" raises no
    // check, since it pulls the HP down to 1 and not to 0.
    EXPECT_EQ(1, RunCode(c.lpText, Handle(*c.lpRunner), store)) << c.lpText;
    EXPECT_EQ(c.nDeathChecks, store.nDeathChecks) << c.lpText;
  }
}

TEST_F(ExprTest, MaximumHpAndSpPullTheCurrentValuesIntoRange) {
  struct Case {
    const char* lpText;
    int nHp, nSp;
    int nHpAfter, nSpAfter;
  } cases[] = {
      {"mhp = 10", 0, 20, 1, 20},  // HP 0 is raised to 1
      {"mhp = 10", 50, 20, 10, 20},
      {"mhp = 80", 50, 20, 50, 20},
      {"msp = 5", 50, 20, 50, 5},
      {"msp = 5", 50, 0, 50, 1},
  };
  for (const auto& c : cases) {
    me.status[EXPR_HP] = c.nHp;
    me.status[EXPR_SP] = c.nSp;
    // The maxima are set again because the case before may have lowered them.
    me.status[EXPR_MHP] = 100;
    me.status[EXPR_MSP] = 50;
    EXPECT_EQ(1, Run(c.lpText)) << c.lpText;
    EXPECT_EQ(c.nHpAfter, me.status[EXPR_HP]) << c.lpText;
    EXPECT_EQ(c.nSpAfter, me.status[EXPR_SP]) << c.lpText;
  }
}

TEST_F(ExprTest, SightOfAPlayerCharacterRebuildsTheMask) {
  me.lpTarget = &enemy;
  EXPECT_EQ(1, Run("sight = 3"));
  // me is not operated by the player, so its radius setter is never called and the initial -1
  // remains.
  EXPECT_EQ(-1, me.nSightDots);
  EXPECT_EQ(0, store.nSightRebuilds);
  EXPECT_EQ(1, Run("pl.sight = 3"));
  // A sight of 3 becomes 48 dots, 16 for each step. The 99 below is clamped to 40 first, which
  // gives 640.
  EXPECT_EQ(48, hero.nSightDots);
  EXPECT_EQ(1, store.nSightRebuilds);
  EXPECT_EQ(1, Run("pl.sight = 99"));
  EXPECT_EQ(640, hero.nSightDots);
}

TEST_F(ExprTest, ScrollSpeedsGoToTheAutoScrollSetterOfTheirAxis) {
  EXPECT_EQ(1, Run("scrlx = 60"));
  EXPECT_EQ(1, Run("scrly = -500"));
  EXPECT_EQ(1, Run("time = 5"));
  // Pairs of axis and speed. Axis 1 gets -500 clamped to -480, and "time = 5" adds no entry.
  std::vector<std::pair<int, int>> expected = {{0, 60}, {1, -480}};
  EXPECT_EQ(expected, store.scrolls);
  EXPECT_EQ(60, store.system[EXPR_SCRLX]);
  EXPECT_EQ(-480, store.system[EXPR_SCRLY]);
}

TEST_F(ExprTest, LivesNotCountedStayUncounted) {
  // This value marks lives as not counted. The assignment below succeeds without replacing it, and
  // an expression reads it as 0.
  store.system[EXPR_LIFE] = EXPR_LIVES_UNCOUNTED;
  EXPECT_EQ(1, Run("life = 5"));
  EXPECT_EQ(EXPR_LIVES_UNCOUNTED, store.system[EXPR_LIFE]);
  EXPECT_EQ(0, Eval("life + 0"));
}

TEST_F(ExprTest, RandDrawsFromThePlaySequence) {
  // Every value of rand(5, 1) and rand(1, 5) follows from the draw, both ways round.
  uint32_t state = 77;
  // The store and the local state start from one seed and use one generator, so a draw too many or
  // too few in the evaluator puts all later values out of step.
  store.nRandomState = 77;
  for (int i = 0; i < 200; ++i) {
    int r = NextRandom(state);
    ASSERT_EQ(r % 5 + 1, Eval(i % 2 ? "rand(5, 1)" : "rand(1, 5)")) << i;
  }
  // The widest bounds span 2^32 values.
  for (int i = 0; i < 20; ++i) {
    int r = NextRandom(state);
    // The span is larger than any draw, so the draw is simply added to the lower bound. The bound
    // is subtracted in two steps because 2147483648 doesn't fit an int.
    ASSERT_EQ(r - 2147483647 - 1, Eval("rand(2147483647, -2147483648)")) << i;
  }
  // Arguments are drawn before the call they belong to.
  int a = NextRandom(state) % 10;
  int b = NextRandom(state) % 10 + 100;
  int r = NextRandom(state);
  // With a = 3 and b = 105 the span is 103 and the result lies from 3 to 105. The order of the
  // draws is first argument, second argument, outer call.
  EXPECT_EQ(r % (b - a + 1) + a, Eval("rand(rand(0, 9), rand(100, 109))"));
  EXPECT_EQ(0, bCodeError);
}

TEST_F(ExprTest, GaugesStartAfterAnErrorFreeRun) {
  EXPECT_EQ(1, Run("hp = hp - 10"));
  EXPECT_EQ(1, Run("sp = 50 v1 = 2"));
  EXPECT_EQ(1, Run("v1 = 3"));
  EXPECT_EQ(1, Run("hp = hp"));
  // Gauges hold the change over a run: HP 50 to 40 gives -10, SP 20 to 50 gives 30. "hp = hp"
  // changes nothing and adds no entry.
  EXPECT_EQ(std::vector<int>{-10}, me.hpGauges);
  EXPECT_EQ(std::vector<int>{30}, me.spGauges);

  // Written before the error, kept, but no gauge.
  EXPECT_EQ(0, Run("(hp = 10) + 1 / 0"));
  EXPECT_EQ(10, me.status[EXPR_HP]);
  EXPECT_EQ(std::vector<int>{-10}, me.hpGauges);

  // Another character's change starts no gauge of its own here.
  me.lpTarget = &enemy;
  EXPECT_EQ(1, Run("tg.hp = 5"));
  EXPECT_TRUE(enemy.hpGauges.empty());
}

}  // namespace
}  // namespace expr_test
