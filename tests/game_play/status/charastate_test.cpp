// HP and SP changes, the time and speed of move commands, jump speeds and the animation
// cues of a flow.
#include <cmath>
#include <vector>

#include "game/play/move/jumpphys.h"
#include "model/database_set.h"
#include "tests/game_play/play_fixture.h"

namespace play_test {
namespace {

// Checks the numbers a character holds after it is set up, changed or hit, mostly from tables of
// hand-worked cases. A typical case fills a record, adds a flow if one is needed, runs Setup on
// the stage and reads the character or its running command. The level and the record must be
// complete before Setup, since the running flows are worked out there. SetLevel gives the steps in
// a frame, and durations count steps: a tenth of a second is 6 steps at one step a frame and 12 at
// two.
class CharaStateTest : public PlayTest {};

// The gauge is 50 dots long for 100 HP, so a change is halved: 70 + 50 is cut to 30 HP, which is
// 15 dots, and -3 HP is -1.5 dots. The result is 1 only when the character dies, and a huge
// negative change still ends at 0 HP.
TEST_F(CharaStateTest, ChangeHP) {
  const struct {
    int nHP, nDelta, bForce, bInvincible;
    int nWantHP, nWantResult, nWantGaugeSteps;
    double dWantChange;
  } cases[] = {
      {100, 5, 0, 0, 100, 0, 0, 0},      // at the maximum: cut to 0, no gauge
      {70, 50, 0, 0, 100, 0, 120, 15},   // cut to what is missing
      {100, -30, 0, 0, 70, 0, 120, -15},
      {100, -3, 0, 1, 100, 0, 0, 0},     // invincible
      {100, -3, 1, 1, 97, 0, 120, -1.5},  // unless forced
      {100, 0, 0, 1, 100, 0, 0, 0},
      {10, -20, 0, 0, 0, 1, 0, 0},       // dies, gauge untouched
      {10, -2147483647, 0, 0, 0, 1, 0, 0},
  };
  for (const auto& k : cases) {
    cEdChara rec = MakeChara();
    rec.m_cInvincible = static_cast<int8_t>(k.bInvincible);
    cChara c;
    c.Setup(*StageScene, 1, rec, nullptr, 400, 400, 0);
    // Set after Setup so that the starting HP can lie below the record's maximum.
    c.m_nHP = k.nHP;
    EXPECT_EQ(k.nWantResult, c.ChangeHP(k.nDelta, k.bForce, 1)) << k.nHP << " " << k.nDelta;
    EXPECT_EQ(k.nWantHP, c.m_nHP) << k.nHP << " " << k.nDelta;
    EXPECT_EQ(k.nWantGaugeSteps, c.m_HpGauge.nSteps) << k.nHP << " " << k.nDelta;
    EXPECT_DOUBLE_EQ(k.dWantChange, c.m_HpGauge.dChange) << k.nHP << " " << k.nDelta;
    if (k.nWantGaugeSteps) {
      // The length already stands for the new HP, in whole dots: 97 HP gives 97 * 50 / 100 = 48.
      EXPECT_EQ(k.nWantHP * 50 / 100, c.m_HpGauge.nLength);
      // The step is the change over 60, not over the 120 in nSteps: -15 dots give -0.25 a step.
      EXPECT_DOUBLE_EQ(k.dWantChange / 60, c.m_HpGauge.dStep);
    }
  }
}

TEST_F(CharaStateTest, ChangeSPIgnoresInvincibilityAndStaysInRange) {
  cEdChara rec = MakeChara();
  rec.m_cInvincible = 1;
  rec.m_nSP = 50;
  cChara c;
  c.Setup(*StageScene, 1, rec, nullptr, 400, 400, 0);
  c.ChangeSP(-20, 1);
  EXPECT_EQ(30, c.m_nSP);
  EXPECT_EQ(120, c.m_SpGauge.nSteps);
  // 30 + 500 stops at the record's 50, and from there -500 stops at 0.
  c.ChangeSP(500, 0);
  EXPECT_EQ(50, c.m_nSP);
  c.ChangeSP(-500, 0);
  EXPECT_EQ(0, c.m_nSP);
}

// The move's time, speed and distance; a speed or duration of 0 keeps what was prepared.
TEST_F(CharaStateTest, ConvertTimeSpeed) {
  // Mode 2 works the duration out from distance and speed, mode 1 the speed from distance and
  // duration, and mode 0 leaves both. A distance of 4 is in half blocks of 16 dots, so 64 / 0.8 =
  // 80 steps, while unit 1 takes 40 as dots: 40 / 0.8 = 50.
  const struct {
    int nMode, nTime, nTimePerClone, nSpeed, nDistance, nUnit, nClone;
    int nWantDuration;
    double dWantSpeed;
  } cases[] = {
      {2, 1, 0, 8, 4, 0, 0, 80, 0.8},          // 64 dots at 0.8 a step
      {2, 1, 0, 8, 40, 1, 0, 50, 0.8},         // in dots
      {1, 1, 0, 8, 4, 0, 0, 6, 64.0 / 6},      // 64 dots in 6 steps
      {0, 1, 0, 8, 4, 0, 0, 6, 0.8},           // kept as given
      {2, 1, 0, 0, 4, 0, 0, 6, 0.0},           // speed 0: the prepared duration stays
      {1, 2, -1, 8, 4, 0, 2, 0, 0.8},          // clones bring the duration to 0: the speed stays
  };
  for (const auto& k : cases) {
    cEdCommand cmd = MakeCommand(CMD_MOVE_STRAIGHT, k.nTime);
    // The clone number multiplies this: 2 tenths and -1 for each clone leave 2 - 1 * 2 = 0 for
    // clone 2.
    cmd.m_sTimePerClone = static_cast<int16_t>(k.nTimePerClone);
    cmd.m_pMove->m_cTimeMode = static_cast<int8_t>(k.nMode);
    cmd.m_pMove->m_sSpeed = static_cast<int16_t>(k.nSpeed);
    cmd.m_pMove->m_sDistance = static_cast<int16_t>(k.nDistance);
    cmd.m_pMove->m_cDistanceUnit = static_cast<int8_t>(k.nUnit);
    cEdChara rec = MakeChara();
    rec.m_vFlows.push_back(MakeFlow(0, {cmd}));
    cChara c;
    c.Setup(*StageScene, 1, rec, nullptr, 400, 400, k.nClone);
    const cRunningCommand& rc = c.m_vFlows[0].m_vCommands[0];
    EXPECT_EQ(k.nWantDuration, rc.m_nDuration) << k.nMode << " " << k.nSpeed;
    EXPECT_DOUBLE_EQ(k.dWantSpeed, rc.m_dSpeed) << k.nMode << " " << k.nSpeed;
    // Duration and speed each serve as a divisor in one mode, so a 0 that was not caught would
    // show up here as infinity or NaN.
    EXPECT_TRUE(std::isfinite(rc.m_dSpeed));
  }
}

TEST_F(CharaStateTest, JumpSpeedOfPlayerAndComputer) {
  cEdChara rec = MakeChara();
  cChara computer;
  computer.Setup(*StageScene, 1, rec, nullptr, 400, 400, 0);
  // Changed only after the computer's Setup, so the two characters differ in nothing but their
  // control.
  rec.m_cControl = 0;
  cChara player;
  player.Setup(*StageScene, 2, rec, nullptr, 400, 400, 0);
  SetLevel(1, 0.4);
  EXPECT_NEAR(-7.3582, JumpSpeed(*StageScene, 64, computer), 5e-5);
  // The player gets 0.98 of the computer's speed: 7.3582 * 0.98 = 7.2110.
  EXPECT_NEAR(-7.2110, JumpSpeed(*StageScene, 64, player), 5e-5);
  // Four half blocks are the same 64 dots.
  EXPECT_DOUBLE_EQ(JumpSpeed(*StageScene, 64, computer), JumpSpeedForHalfBlocks(*StageScene, 4, computer));
  // The factor follows the stage's gravity per frame, not per step.
  SetLevel(2, 0.4);
  EXPECT_DOUBLE_EQ(0.98, JumpSpeed(*StageScene, 64, player) / JumpSpeed(*StageScene, 64, computer));
  // Gravity per step is the frame's value over the square of the steps: 0.4 / (2 * 2) = 0.1.
  const double g = 0.1, v = JumpSpeed(*StageScene, 64, computer);
  // This speed solves v * v + g * v = 2 * g * 64 for an upward, negative v, about -3.628 here.
  EXPECT_DOUBLE_EQ((-g - std::sqrt(g * (8 * 64 + g))) / 2, v);
  EXPECT_EQ(static_cast<int>(2 - v / g), StepsToApex(*StageScene, v));
  // 2 + 36.28 is cut to 38 steps, which are 19 frames, then 19 / 6 = 3 whole tenths, plus 1 makes
  // 4.
  EXPECT_EQ(StepsToApex(*StageScene, v) / 2 / 6 + 1, JumpTimeForHalfBlocks(*StageScene, 4, computer));
}

TEST_F(CharaStateTest, WithoutGravityAJumpHasNoSpeedAndNoApex) {
  // Gravity 0 would be a divisor in the apex count, and -0.5 would put a negative number under the
  // root of the jump speed.
  for (double dGravity : {0.0, -0.5}) {
    SetLevel(1, dGravity);
    cEdCommand jump = MakeCommand(CMD_JUMP, 0, true);
    jump.m_vParams[2] = 7;
    cEdChara rec = MakeChara();
    rec.m_vFlows.push_back(MakeFlow(0, {jump}));
    cChara c;
    c.Setup(*StageScene, 1, rec, nullptr, 400, 400, 0);
    EXPECT_EQ(0.0, JumpSpeed(*StageScene, 64, c)) << dGravity;
    EXPECT_EQ(0, StepsToApex(*StageScene, -3.0)) << dGravity;
    const cRunningCommand& rc = c.m_vFlows[0].m_vCommands[0];
    EXPECT_EQ(0.0, rc.m_dSpeed) << dGravity;
    // The command came with time 0. With no steps to an apex the time is 0 / 6 + 1 = 1 tenth,
    // hence the 6 steps below.
    EXPECT_EQ(1, c.m_Def.m_vFlows[0].m_vCommands[0].m_sTime) << dGravity;
    EXPECT_EQ(6, rc.m_nDuration) << dGravity;
  }
}

TEST_F(CharaStateTest, AnimationCuesStartEarly) {
  // 2 + 1 tenths before the frame that runs the command: 18 frames.
  cEdAnime anime;
  anime.m_vFrame.resize(3);
  anime.m_vFrame[0].m_nTime = 2;
  anime.m_vFrame[1].m_nTime = 1;
  anime.m_vFrame[2].m_nTime = 4;
  anime.m_vFrame[2].m_bCommand = 1;
  Database.m_vAnime.push_back(anime);
  const int nAnime = Database.m_vAnime.Size() - 1;
  const struct {
    int nBefore;  // tenths of the sequential command before
    int nWantStart, nWantOffset;
  } cases[] = {{1, 0, 12}, {5, 12, 0}, {3, 0, 0}};
  for (const auto& k : cases) {
    cEdCommand act = MakeCommand(CMD_WAIT, 2);
    act.m_sAnime = static_cast<int16_t>(nAnime);
    cEdChara rec = MakeChara();
    // The 50-tenth wait runs beside the others and must not delay the cue; counted in, it would
    // move the second case's start from 12 to 312.
    rec.m_vFlows.push_back(
        MakeFlow(0, {MakeCommand(CMD_WAIT, 50, true), MakeCommand(CMD_WAIT, k.nBefore), act}));
    cChara& c = AddChara(rec);
    const cRunningFlow& f = c.m_vFlows[0];
    ASSERT_EQ(1u, f.m_vCues.size());
    const ANIMCUE& cue = f.m_vCues[0];
    EXPECT_EQ(k.nWantStart, cue.nStart) << k.nBefore;
    EXPECT_EQ(k.nWantOffset, cue.nOffset) << k.nBefore;
    EXPECT_EQ(18, cue.nLength);
    EXPECT_EQ(12, cue.nBaseTime);
    EXPECT_EQ(1, cue.bLoop);
    // Played when the flow has run that many steps, not before.
    FireTrigger(*StageScene, c, 0);
    // After nWantStart updates nothing may be scheduled yet; the next update must play the cue.
    // With a start of 0 this loop does not run.
    for (int i = 0; i < k.nWantStart; ++i) c.Update(*StageScene, 0);
    EXPECT_TRUE(c.m_Schedule.empty()) << k.nBefore;
    c.Update(*StageScene, 0);
    ASSERT_EQ(1u, c.m_Schedule.size()) << k.nBefore;
    // The serial ties the scheduled animation to its flow, and removing the flow takes the entry
    // away with it.
    EXPECT_EQ(f.m_nSerial, c.m_Schedule.front().nSerial);
    c.RemoveFlow(0);
    EXPECT_TRUE(c.m_Schedule.empty());
  }
}

TEST_F(CharaStateTest, ImpactIsReducedByResistanceAndClearsOpposingPush) {
  SetLevel(10);
  cEdChara rec = MakeChara();
  rec.m_cImpactResistance = 1;
  cChara c;
  c.Setup(*StageScene, 1, rec, nullptr, 400, 400, 0);
  // This push runs against the impact to the right and is cleared; the one along Y does not oppose
  // it and stays.
  c.m_dPushX = -2;
  c.m_dPushY = 1;
  c.ApplyImpact(*m_lpScene, 3, 10, 0);  // 3 - 1 = 2 half blocks to the right
  // 2561 is 1 + 128 * 10 * 2, for ten steps a frame and 2 half blocks, which gives about 2.48 dots
  // a step.
  EXPECT_DOUBLE_EQ((std::sqrt(2561.0) - 1) / 20, c.m_dImposedX);
  EXPECT_EQ(0, c.m_dImposedY);
  EXPECT_EQ(0, c.m_dPushX);
  EXPECT_EQ(1, c.m_dPushY);
  EXPECT_EQ(1, c.m_bImpact);
  c.ApplyShotImpact(*m_lpScene, 25, 3, 3, 1, 0);  // a sword facing left, 25 - 1 cut to 20
  // The second impact replaces the first: nothing of the earlier 2.48 to the right is left in the
  // sum.
  EXPECT_DOUBLE_EQ(-(std::sqrt(1 + 128 * 10 * 20.0) - 1) / 20, c.m_dImposedX);
  EXPECT_EQ(0, c.m_dImposedY);
}

// A second scene of another level and a smaller play area takes the global pointer; knockback,
// centring and a scale change still follow the scene they are given.
TEST_F(CharaStateTest, KnockbackCentringAndScaleFollowTheSceneGiven) {
  SetLevel(10);
  auto run = [&] {
    cEdChara rec = MakeChara();
    cChara c;
    c.Setup(*m_lpScene, 1, rec, nullptr, 400, 400, 0);
    c.ApplyImpact(*m_lpScene, 3, 10, 0);
    c.MoveCenterXTo(*m_lpScene, 5000);  // past the play area's right and bottom edges
    c.MoveCenterYTo(*m_lpScene, 5000);
    c.SetScale(*m_lpScene, 2, 1);
    return std::vector<double>{c.m_dImposedX, c.m_dX, c.m_dY, c.m_dRight, c.m_dBottom};
  };
  // Taken while the fixture's scene is still the current one, as the yardstick for the second run.
  const std::vector<double> alone = run();
  cEdStageSettings other;
  other.InitSettings();
  other.SetLevel(5);
  cTestScene second(other, m_System, m_vCommon, Program());
  for (cScrollAxis& a : second.m_Scroll) {
    cScrollLayout l;
    l.nOuter = 320;
    a.SetLayout(l);
  }
  // Without this the second run would prove nothing, as both runs would see the same current
  // scene.
  ASSERT_EQ(StageScene, &second);
  EXPECT_EQ(run(), alone);
}

}  // namespace
}  // namespace play_test

namespace play_test {
namespace {

// What the move commands work out when their flow is made, for a character placed facing
// right and one facing left.
TEST_F(CharaStateTest, MoveSetUpMirrorsForACharacterPlacedFacingRight) {
  SetLevel(2);
  // Facing 1 mirrors the move: 30 degrees become 360 - 30 = 330, and 2 blocks of 32 dots plus 5
  // become -69. A straight move works out a target only with setting 1, a charge also with setting
  // 0, and homing has a target but no angle.
  const struct {
    int nKind, nFacing, nSetting;
    int nAngle, nTargetX, nTargetY;
  } cases[] = {
      {CMD_MOVE_STRAIGHT, 0, 0, 30, 0, 0},    {CMD_MOVE_STRAIGHT, 1, 0, 330, 0, 0},
      {CMD_MOVE_STRAIGHT, 1, 1, 330, -69, 5}, {CMD_MOVE_STRAIGHT, 0, 1, 30, 69, 5},
      {CMD_MOVE_CHARGE, 1, 0, 330, -69, 5},   {CMD_MOVE_HOMING, 1, 0, 0, -69, 5},
  };
  for (const auto& k : cases) {
    cEdCommand cmd = MakeCommand(k.nKind, 1);
    cEdMove& m = *cmd.m_pMove;
    m.m_cSettingType = static_cast<int8_t>(k.nSetting);
    m.m_sAngle = 10;
    m.m_sAnglePerClone = 10;  // clone 2: 30
    m.m_sTargetX = 2;
    m.m_sTargetXDots = 5;     // 69 dots
    m.m_sTargetYDots = 5;     // mirror Y is off
    m.m_sRadius = 3;
    cEdChara rec = MakeChara();
    rec.m_vFlows.push_back(MakeFlow(0, {cmd}));
    cChara c;
    c.Setup(*StageScene, 1, rec, nullptr, 400, 400, 2);
    const cCharaBase& base = c;
    cCheckedVector<cEdFlow> flows = base.m_Def.m_vFlows;
    // Setup takes no facing, so the flows are made again here with the case's own, from a local
    // copy of the list.
    c.InsertFlows(*StageScene, flows, k.nFacing, 0, -1);
    const cRunningCommand& rc = c.m_vFlows[0].m_vCommands[0];
    EXPECT_EQ(k.nAngle, rc.m_nAngle) << k.nKind << " " << k.nFacing;
    EXPECT_EQ(k.nTargetX, rc.m_nTargetX) << k.nKind << " " << k.nFacing;
    EXPECT_EQ(k.nTargetY, rc.m_nTargetY) << k.nKind << " " << k.nFacing;
    if (k.nKind == CMD_MOVE_HOMING) {
      // Homing multiplies the radius only by the two steps of a frame; a circle also multiplies it
      // by 16 dots.
      EXPECT_EQ(3 * 2, rc.m_nRadius);
    }
  }
}

TEST_F(CharaStateTest, CircleSetUp) {
  SetLevel(2);
  // Angles are kept times the steps in a frame, so the 360 in the speeds is the arc from 90 to 270
  // in half degrees, not a full turn: 180 degrees in 36 steps are 5 a step. Mirroring adds 180 to
  // both ends, and 450 is not wrapped to 90, so the end stays above the start.
  const struct {
    int nFacing, nMirrorX, nMirrorY, nDirection, nMode, nTime;
    int nWantDirection, nWantStart, nWantEnd, nWantDuration;
    double dWantSpeed;
  } cases[] = {
      {0, 1, 0, 0, 0, 3, 0, 90 * 2, 270 * 2, 36, 360.0 / 36 / 2},     // by time
      {1, 1, 0, 0, 0, 3, 1, 270 * 2, 450 * 2, 36, 360.0 / 36 / 2},    // mirrored: +180, turned round
      {1, 1, 1, 1, 0, 3, 1, 270 * 2, 450 * 2, 36, 360.0 / 36 / 2},    // mirrored twice
      {0, 0, 0, 2, 1, 3, 2, 90 * 2, 270 * 2, 180, 1.0},               // by speed: 360 / 1 / 2
      {0, 0, 0, 0, 0, 0, 0, 90 * 2, 270 * 2, 0, 1.0},                 // time 0: the speed stays
  };
  for (const auto& k : cases) {
    cEdCommand cmd = MakeCommand(CMD_MOVE_CIRCLE, k.nTime);
    cEdMove& m = *cmd.m_pMove;
    m.m_bMirrorX = static_cast<int8_t>(k.nMirrorX);
    m.m_bMirrorY = static_cast<int8_t>(k.nMirrorY);
    m.m_cDirection = static_cast<int8_t>(k.nDirection);
    m.m_cTimeMode = static_cast<int8_t>(k.nMode);
    m.m_sAngle = 90;
    m.m_sDistance = 270;
    m.m_sSpeed = 20;  // 2 degrees a frame: 1 a step
    m.m_sRadius = 25;  // cut to 20
    cEdChara rec = MakeChara();
    rec.m_vFlows.push_back(MakeFlow(0, {cmd}));
    cChara c;
    c.Setup(*StageScene, 1, rec, nullptr, 400, 400, 0);
    cCheckedVector<cEdFlow> flows = c.m_Def.m_vFlows;
    c.InsertFlows(*StageScene, flows, k.nFacing, 0, -1);
    const cRunningCommand& rc = c.m_vFlows[0].m_vCommands[0];
    EXPECT_EQ(k.nWantDirection, rc.m_cDirection) << k.nFacing << k.nMirrorY;
    EXPECT_EQ(k.nWantStart, rc.m_nStartAngle);
    EXPECT_EQ(k.nWantEnd, rc.m_nEndAngle);
    EXPECT_EQ(k.nWantDuration, rc.m_nDuration);
    EXPECT_DOUBLE_EQ(k.dWantSpeed, rc.m_dSpeed);
    // 20 half blocks of 16 dots, times two steps: 640.
    EXPECT_EQ(20 * 16 * 2, rc.m_nRadius);
  }
}

}  // namespace
}  // namespace play_test
