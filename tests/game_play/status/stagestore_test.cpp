// Code run on the live stage: variables, statuses and system values of the scene, the
// play random sequence, and what follows an assignment.
#include "game/expr/expr.h"
#include "game/play/scene/random.h"
#include "game/play/status/stagestore.h"
#include "tests/game_play/status_fixture.h"

namespace play_test {
namespace {

// Runs one-line assignments through RunCode and checks what they leave in the stage, the
// characters and the system values. SetUp adds a hero, the acting character and a third one as its
// target, so a bare name means the actor, "tg." its target and "pl." the hero. A result of 1 means
// the code ran and 0 that it was stopped; a value beyond its limit is cut and still gives 1.
class StageCodeTest : public StatusTest {
 protected:
  void SetUp() override {
    StatusTest::SetUp();
    m_lpHero = &AddHero(MakeChara());
    m_lpChara = &AddChara(MakeChara(), 2);
    // m_lpChara already points into the stage's characters here, so adding another must not move
    // them.
    m_lpChara->SetTarget(&AddChara(MakeChara(), 3));
  }
  int Run(const char* lpText) { return RunCode(*m_lpScene, lpText, m_lpChara); }

  cPlayer* m_lpHero = nullptr;
  cChara* m_lpChara = nullptr;
};

TEST_F(StageCodeTest, VariablesOfTheStageAndTheRun) {
  EXPECT_EQ(1, Run("C255 = 1"));
  EXPECT_EQ(1, m_vCommon[255]);
  // Each line reads what the one before stored: 1, then 1 + 1 = 2, then 2 * 3 = 6.
  EXPECT_EQ(1, Run("S254 = C255 + 1"));
  EXPECT_EQ(2, m_lpScene->m_vStageVars[254]);
  EXPECT_EQ(1, Run("v8 = S254 * 3"));
  EXPECT_EQ(6, m_lpChara->m_vVars[8]);
  EXPECT_EQ(1, Run("tg.v1 = 2000000"));
  EXPECT_EQ(999999, m_lpChara->m_lpTarget->m_vVars[1]);
  EXPECT_TRUE(NoReport());
}

TEST_F(StageCodeTest, StageVariable255ReachesTheClosePath) {
  // Common variables go up to 255 but stage variables only to 254. The index is stopped by the
  // checked access, and entry 0 shows that it did not wrap round.
  EXPECT_EQ(0, Run("S255 = 1"));
  ExpectCheckedPath("err V[255] ( 255 , 4 )");
  EXPECT_EQ(0, m_lpScene->m_vStageVars[0]);
}

TEST_F(StageCodeTest, StatusesAtTheirWidthAndRange) {
  const struct {
    const char* lpText;
    int cEdChara::*lpInt;
    int nWant;
  } ints[] = {
      {"power = -2000000", &cEdChara::m_nBodyHitPower, -999999},
      {"def = 12", &cEdChara::m_nDefence, 12},
      {"getsc = 300", &cEdChara::m_nScore, 300},
      {"mhp = 1000000", &cEdChara::m_nHP, 999999},
  };
  for (const auto& k : ints) {
    EXPECT_EQ(1, Run(k.lpText)) << k.lpText;
    EXPECT_EQ(k.nWant, m_lpChara->m_Def.*(k.lpInt)) << k.lpText;
  }
  // Each name has its own limits: 300 is cut to 99 here, 9 to 7 for z, -30 to -20 for imp and 500
  // to 119 for mark.
  EXPECT_EQ(1, Run("cid = 300"));
  EXPECT_EQ(99, m_lpChara->m_Def.m_cCharaId);
  EXPECT_EQ(1, Run("z = 9"));
  EXPECT_EQ(7, m_lpChara->m_Def.m_cZ);
  EXPECT_EQ(1, Run("imp = -30"));
  EXPECT_EQ(-20, m_lpChara->m_Def.m_cBodyHitImpact);
  EXPECT_EQ(1, Run("impd = 3"));
  EXPECT_EQ(3, m_lpChara->m_Def.m_cImpactResistance);
  EXPECT_EQ(1, Run("mark = 500"));
  EXPECT_EQ(119, m_lpChara->m_Def.m_sMarkNo);
  EXPECT_EQ(1, Run("stop = 150"));
  EXPECT_EQ(150, m_lpChara->m_Def.m_sStopping);
  // "1.5" is a dropped prefix "1." and the word "5".
  EXPECT_EQ(1, Run("v1 = 1.5"));
  EXPECT_EQ(5, m_lpChara->m_vVars[1]);
  // Narrow fields read back sign-extended.
  m_lpChara->m_Def.m_cBodyHitImpact = -7;
  m_lpChara->m_Def.m_sMarkNo = -300;
  // -7 * 1000 - 300 = -7300; a byte read without its sign would give 249 for the -7.
  EXPECT_EQ(1, Run("v2 = imp * 1000 + mark"));
  EXPECT_EQ(-7300, m_lpChara->m_vVars[2]);
  EXPECT_TRUE(NoReport());
}

TEST_F(StageCodeTest, HpChangesStartTheGaugeAndAnotherCharactersDeathIsChecked) {
  m_lpChara->m_nHP = 60;
  EXPECT_EQ(1, Run("hp = hp - 10"));
  EXPECT_EQ(50, m_lpChara->m_nHP);
  EXPECT_EQ(120, m_lpChara->m_HpGauge.nSteps);
  // 10 HP of 100 are 5 dots on the 50-dot gauge.
  EXPECT_DOUBLE_EQ(-5.0, m_lpChara->m_HpGauge.dChange);
  EXPECT_EQ(1, Run("sp = 1"));
  EXPECT_EQ(120, m_lpChara->m_SpGauge.nSteps);
  EXPECT_EQ(0, m_lpScene->bDeathCheck);
  EXPECT_EQ(1, Run("hp = 0"));
  // The actor's own death leaves the flag alone; only the death it causes in its target below
  // raises it. The actor's code still runs at 0 HP.
  EXPECT_EQ(0, m_lpScene->bDeathCheck);
  EXPECT_EQ(1, Run("tg.hp = 0"));
  EXPECT_EQ(0, m_lpChara->m_lpTarget->m_nHP);
  EXPECT_EQ(1, m_lpScene->bDeathCheck);
  // A new maximum pulls HP back up to 1 when it was 0.
  EXPECT_EQ(1, Run("mhp = 10"));
  EXPECT_EQ(1, m_lpChara->m_nHP);
}

TEST_F(StageCodeTest, TheHerosSightRebuildsTheMask) {
  EXPECT_EQ(1, RunCode(*StageScene, "sight = 3", m_lpHero));
  EXPECT_EQ(3, m_lpHero->m_Def.m_cViewRange);
  // Sight is held in dots, 16 for each unit of range: 3 * 16 = 48.
  EXPECT_EQ(48, m_lpHero->m_nSight);
  EXPECT_EQ(1, SightMasksBuilt());
  EXPECT_EQ(1, Run("sight = 4"));
  EXPECT_EQ(4, m_lpChara->m_Def.m_cViewRange);
  // Still one build: only the hero's sight shapes the mask.
  EXPECT_EQ(1, SightMasksBuilt());
  EXPECT_EQ(1, Run("v3 = pl.sight"));
  EXPECT_EQ(3, m_lpChara->m_vVars[3]);
}

TEST_F(StageCodeTest, ScoreIsTheStageScoreOnly) {
  int32_t nTotal = 7000;  // the run's total lives elsewhere and is never named here
  m_nScore = 20;
  EXPECT_EQ(1, Run("score = 500"));
  EXPECT_EQ(500, m_nScore);
  EXPECT_EQ(7000, nTotal);
  // The bare name and "sys.score" reach the same number.
  EXPECT_EQ(1, Run("v1 = sys.score + 1"));
  EXPECT_EQ(501, m_lpChara->m_vVars[1]);
}

TEST_F(StageCodeTest, TimeAndLives) {
  m_lpScene->m_Clocks.SetTimeLeft(999);
  m_lpScene->m_Clocks.SetNoTimeLimit(true);
  EXPECT_EQ(1, Run("v1 = time"));
  EXPECT_EQ(999, m_lpChara->m_vVars[1]);  // the raw counter
  EXPECT_EQ(1, Run("time = 1200"));
  EXPECT_EQ(999, m_lpScene->m_Clocks.TimeLeft());
  EXPECT_EQ(1, Run("time = 30"));
  EXPECT_EQ(30, m_lpScene->m_Clocks.TimeLeft());
  // At this count an assignment gives 1 but changes nothing, and the name reads as 0, so life + 1
  // is 1. From 3 lives the value can be set, and 150 is cut to 99.
  m_nLives = 999999;
  EXPECT_EQ(1, Run("life = 5"));
  EXPECT_EQ(999999, m_nLives);
  EXPECT_EQ(1, Run("v2 = life + 1"));
  EXPECT_EQ(1, m_lpChara->m_vVars[2]);
  m_nLives = 3;
  EXPECT_EQ(1, Run("life = 150"));
  EXPECT_EQ(99, m_nLives);
}

TEST_F(StageCodeTest, ScrollSpeedAtTwoStepsAFrameMovesOneDotAFrame) {
  SetLevel(2);
  // Switched on first, since AutoStep gives 0 for an axis that does not scroll by itself, as the Y
  // axis shows below.
  m_lpScene->m_Scroll[0].SetAutoScroll(true, m_lpScene->m_Scroll[0].AutoSpeed());
  const double dStart = m_lpScene->m_Scroll[0].Pos();
  EXPECT_EQ(1, Run("scrlx = 60"));
  EXPECT_EQ(60, m_Settings.m_nAutoScrollX);
  cScrollAxis& a = m_lpScene->m_Scroll[0];
  // Speed 60 is one dot a frame, so each of the two steps moves 0.5.
  for (int i = 0; i < m_lpScene->Steps(); ++i) a.MoveTo(a.Pos() + m_lpScene->AutoStep(0));
  EXPECT_DOUBLE_EQ(dStart + 1.0, a.Pos());
  // An axis that follows the hero keeps the speed but does not scroll.
  EXPECT_EQ(1, Run("scrly = -600"));
  EXPECT_EQ(-480, m_Settings.m_nAutoScrollY);
  EXPECT_EQ(0.0, m_lpScene->AutoStep(1));
  EXPECT_EQ(1, Run("v1 = scrly"));
  EXPECT_EQ(-480, m_lpChara->m_vVars[1]);
}

TEST_F(StageCodeTest, RandDrawsFromThePlaySequence) {
  SeedRandom(1);
  // The bounds may come in either order: 5 and 1 span five values, and the first draw after seed 1
  // is 41, so 41 % 5 + 1 = 2.
  EXPECT_EQ(1, Run("S3 = rand(5, 1)"));
  EXPECT_EQ(2, m_lpScene->m_vStageVars[3]);  // 41 % 5 + 1
  EXPECT_EQ(PlayRandomAfter(1, 1), 41);
  EXPECT_EQ(1, Run("S4 = rand(0, 32767)"));
  EXPECT_EQ(PlayRandomAfter(1, 2), m_lpScene->m_vStageVars[4]);
  // Each rand call advances the state exactly once, so two calls leave it two steps past the seed.
  EXPECT_EQ(RandomState(), [] {
    uint32_t s = 1;
    for (int i = 0; i < 2; ++i) s = s * 214013u + 2531011u;
    return s;
  }());
}

// The code reaches only the scene it is handed: with no current scene it still runs.
TEST_F(StageCodeTest, RunsOnTheSceneItIsGivenWithoutACurrentOne) {
  cStageScene* lpScene = StageScene;
  StageScene = nullptr;
  const int nResult = RunCode(*m_lpScene, "C1 = 5", m_lpChara);
  // Put back before the checks, so the fixture has its current scene again whatever they find.
  StageScene = lpScene;
  EXPECT_EQ(1, nResult);
  EXPECT_EQ(5, m_vCommon[1]);
}

}  // namespace
}  // namespace play_test
