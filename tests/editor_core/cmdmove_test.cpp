// The rules of the wait, movement, turn and jump command dialogs: the distance-to-speed
// check, new-command defaults, default move settings for a command without them, and
// which controls each choice leaves usable.
#include <vector>

#include <gtest/gtest.h>

#include "editor/core/cmdkinds.h"
#include "editor/core/cmdmove.h"
#include "model/behaviour_command.h"

namespace {

TEST(MoveRatio, OnlyModeTwoIsCheckedAndTheLimitIsATenth) {
  // ratio is distance over speed in dots, with one hbl counting as 16 dots. accepted needs a
  // magnitude of at least 0.1 in MOVE_SPEED_DISTANCE, the limit itself included.
  struct Case {
    int mode, distance, speed, unit;
    double ratio;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {MOVE_SPEED_DISTANCE, 5, 0, MOVE_UNIT_HBL, 0.0, false},      // speed 0 gives ratio 0
      {MOVE_SPEED_DISTANCE, 1, 160, MOVE_UNIT_HBL, 0.1, true},     // 16 dots over 160
      {MOVE_SPEED_DISTANCE, 1, 161, MOVE_UNIT_HBL, 16.0 / 161, false},
      {MOVE_SPEED_DISTANCE, 20, -200, MOVE_UNIT_DOT, -0.1, true},
      {MOVE_SPEED_DISTANCE, 19, -200, MOVE_UNIT_DOT, -0.095, false},
      {MOVE_SPEED_DISTANCE, 64, 1, MOVE_UNIT_HBL, 1024.0, true},
      {MOVE_TIME_SPEED, 5, 0, MOVE_UNIT_HBL, 0.0, true},           // modes 0 and 1 take anything
      {MOVE_TIME_DISTANCE, 1, 0, MOVE_UNIT_DOT, 0.0, true},
      {MOVE_TIME_DISTANCE, 1, 200, MOVE_UNIT_DOT, 0.005, true},
  };
  for (const Case& c : cases) {
    // The ratio keeps the sign of the speed, while acceptance goes by its size: -0.1 passes and
    // -0.095 fails. Speed 0 yields 0 instead of dividing by zero.
    EXPECT_DOUBLE_EQ(MoveRatio(c.distance, c.speed, c.unit), c.ratio) << c.distance << "/" << c.speed;
    EXPECT_EQ(MoveRatioAccepted(c.mode, c.distance, c.speed, c.unit) != 0, c.accepted)
        << c.mode << " " << c.distance << "/" << c.speed;
  }
}

// Builds a command as it stands right after a kind is chosen: the numbering stays at its default
// and the parameters are sized to the kind and zero-filled, so values found later come from the
// defaults writer.
cEdCommand NewCommand(int kind) {
  cEdCommand c;
  c.m_cKind = static_cast<int8_t>(kind);
  SizeCommandParams(&c);
  return c;
}

TEST(MoveDefaults, EachKindOfANewCommand) {
  // The loop relies on the kinds from CMD_WAIT to CMD_JUMP being consecutive; a kind inserted
  // between them is tested here too and has to get defaults.
  for (int kind = CMD_WAIT; kind <= CMD_JUMP; ++kind) {
    cEdCommand c = NewCommand(kind);
    ASSERT_EQ(WriteNewMoveCommandDefaults(&c), 1) << kind;
    EXPECT_EQ(c.m_sTime, 1) << kind;
    EXPECT_EQ(c.m_bParallel, kind == CMD_JUMP ? 1 : 0) << kind;
    // Wait, turn and jump get their time and parallel flag but no move record; the movement kinds
    // between CMD_MOVE_STRAIGHT and CMD_MOVE_STOP must get one.
    const bool moves = kind >= CMD_MOVE_STRAIGHT && kind <= CMD_MOVE_STOP;
    // Fatal on purpose: the checks below dereference m_pMove.
    ASSERT_EQ(c.m_pMove != nullptr, moves) << kind;
    if (!moves) continue;
    const cEdMove& m = *c.m_pMove;
    // The defaults of a new move record under what the kind writes.
    EXPECT_EQ(m.m_bTargetXOn, 1);
    EXPECT_EQ(m.m_bTargetYOn, 1);
    EXPECT_EQ(m.m_bStopAtTarget, 1);
    EXPECT_EQ(m.m_bMirrorX, 1);
    EXPECT_EQ(m.m_bInvertOnTurn, 1);
    EXPECT_EQ(m.m_bReverseRotation, 1);
    EXPECT_DOUBLE_EQ(m.m_dTurnCorrection, 1.0);
    // Five kinds start with a maximum speed of 200; for the other movement kinds, the circle among
    // them, it must stay 0.
    const bool maxSpeed = kind == CMD_MOVE_STRAIGHT || kind == CMD_MOVE_GROUND || kind == CMD_MOVE_CHARGE ||
                          kind == CMD_MOVE_HOMING || kind == CMD_MOVE_AVOID;
    EXPECT_EQ(m.m_sMaxSpeed, maxSpeed ? 200 : 0) << kind;
    // The circle starts in time mode 1, the mode in which MoveCircleStates enables the speed edit,
    // and has its own speed, distance and radius. The other kinds share mode 0 and speed 10.
    if (kind == CMD_MOVE_CIRCLE) {
      EXPECT_EQ(m.m_cTimeMode, 1);
      EXPECT_EQ(m.m_sSpeed, 20);
      EXPECT_EQ(m.m_sAngle, 0);
      EXPECT_EQ(m.m_sDistance, 360);
      EXPECT_EQ(m.m_sRadius, 6);
    } else {
      EXPECT_EQ(m.m_cTimeMode, 0) << kind;
      EXPECT_EQ(m.m_sSpeed, 10) << kind;
      EXPECT_EQ(m.m_sRadius, 0) << kind;
    }
  }
  // Turn and jump keep their defaults in the parameter list instead of a move record, so the whole
  // list is compared, zeros included.
  cEdCommand turn = NewCommand(CMD_TURN);
  WriteNewMoveCommandDefaults(&turn);
  EXPECT_EQ(std::vector<int32_t>(turn.m_vParams.begin(), turn.m_vParams.end()), std::vector<int32_t>({5}));
  cEdCommand jump = NewCommand(CMD_JUMP);
  WriteNewMoveCommandDefaults(&jump);
  EXPECT_EQ(std::vector<int32_t>(jump.m_vParams.begin(), jump.m_vParams.end()),
            std::vector<int32_t>({0, 100, 7, 0, 4}));
}

TEST(MoveDefaults, OtherKindsAndTheItemNumberingAreLeftAlone) {
  // A time of 0 shows the command was not touched, as each handled kind gets 1.
  for (int kind : {CMD_NONE, CMD_SHOT, CMD_WARP, CMD_RUN_CODE}) {
    cEdCommand c = NewCommand(kind);
    EXPECT_EQ(WriteNewMoveCommandDefaults(&c), 0) << kind;
    EXPECT_EQ(c.m_sTime, 0) << kind;
    EXPECT_EQ(c.m_pMove, nullptr) << kind;
  }
  cEdCommand item;
  // Kind numbers are read differently under the item numbering, so an item command is turned away
  // with 0 whatever its number might mean for a character.
  item.m_cNumbering = CMD_NUMBERING_ITEM;
  item.m_cKind = 2;
  EXPECT_EQ(WriteNewMoveCommandDefaults(&item), 0);
  EXPECT_EQ(item.m_sTime, 0);
}

TEST(MoveParts, OnlyMoveKindsWithoutThemGetDefaultOnes) {
  // made is both the expected return value and whether a record exists afterwards. Warp is
  // included because it uses the move record although it is no movement kind.
  struct Case {
    int numbering, kind;
    bool made;
  };
  const std::vector<Case> cases = {
      {CMD_NUMBERING_CHARA, CMD_MOVE_STRAIGHT, true}, {CMD_NUMBERING_CHARA, CMD_MOVE_STOP, true},
      {CMD_NUMBERING_CHARA, CMD_WARP, true},          {CMD_NUMBERING_CHARA, CMD_WAIT, false},
      {CMD_NUMBERING_CHARA, CMD_JUMP, false},         {CMD_NUMBERING_CHARA, CMD_SHOT, false},
      {CMD_NUMBERING_ITEM, 5, true},                  // item kind 5 is "ワープ"
      {CMD_NUMBERING_ITEM, 1, false},
  };
  for (const Case& c : cases) {
    cEdCommand cmd;
    cmd.m_cNumbering = static_cast<int8_t>(c.numbering);
    cmd.m_cKind = static_cast<int8_t>(c.kind);
    EXPECT_EQ(EnsureMoveParts(&cmd) != 0, c.made) << c.numbering << "/" << c.kind;
    EXPECT_EQ(cmd.m_pMove != nullptr, c.made) << c.numbering << "/" << c.kind;
    if (c.made) {
      // 10 is the speed a fresh record starts with, which shows that the part was default-built.
      EXPECT_EQ(cmd.m_pMove->m_sSpeed, 10);
    }
  }
  // Settings already there are kept.
  cEdCommand kept;
  kept.m_cKind = CMD_MOVE_CHARGE;
  NewShared(kept.m_pMove);
  // No default has the speed -33, so a replaced or reset record would show. The return value 0
  // says that nothing was made.
  kept.m_pMove->m_sSpeed = -33;
  EXPECT_EQ(EnsureMoveParts(&kept), 0);
  EXPECT_EQ(kept.m_pMove->m_sSpeed, -33);
}

TEST(MoveStates, TimeSpeedDistanceAndCircleModes) {
  struct Case {
    int mode;
    bool time, speed, distance, ratio;
  };
  // Each mode leaves two of the three quantities editable, and the third is disabled. The ratio
  // appears in mode 2 alone, the mode that MoveRatioAccepted checks.
  for (const Case& c : std::vector<Case>{{0, true, true, false, false},
                                         {1, true, false, true, false},
                                         {2, false, true, true, true}}) {
    const MOVETSDSTATES s = MoveTimeSpeedDistanceStates(c.mode);
    EXPECT_EQ(s.bTime, c.time) << c.mode;
    EXPECT_EQ(s.bSpeed, c.speed) << c.mode;
    EXPECT_EQ(s.bDistance, c.distance) << c.mode;
    EXPECT_EQ(s.bRatio, c.ratio) << c.mode;
  }
  // The circle has no third quantity to choose: mode 0 opens the time and mode 1 the speed, one
  // excluding the other.
  EXPECT_TRUE(MoveCircleStates(0).bTime);
  EXPECT_FALSE(MoveCircleStates(0).bSpeed);
  EXPECT_FALSE(MoveCircleStates(1).bTime);
  EXPECT_TRUE(MoveCircleStates(1).bSpeed);
}

TEST(MoveStates, StraightDirectionGroup) {
  // in holds the direction mode, the direction, the target type and the two axis switches, in that
  // order.
  struct Case {
    LINEMOVEINPUT in;
    // direction, reverse, type, x on, y on, x, flip x, y, flip y, stop, jitter, mirror, clear
    std::vector<bool> want;
  };
  // Mode 0 opens direction and reverse and ignores the axis switches. Mode 1 opens the target
  // group: each coordinate follows its switch, and its flip also needs type 0 or 1. Types 2 and 3
  // ask for the flips to be cleared instead. The mirror closes only for MOVE_DIRECTION_INPUT in
  // mode 0; in mode 1 the leftover direction does not matter.
  const std::vector<Case> cases = {
      {{0, 0, 0, true, true}, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {{0, MOVE_DIRECTION_INPUT, 0, true, true}, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{1, MOVE_DIRECTION_INPUT, 0, true, true}, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
      {{1, 0, 1, true, false}, {0, 0, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0}},
      {{1, 0, 2, true, true}, {0, 0, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1}},  // "絶対座標"
      {{1, 0, 3, false, false}, {0, 0, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    const LINEMOVESTATES s = LineMoveStates(c.in);
    // The order must match the column list above want, because a mismatch is reported by position
    // and not by name.
    const std::vector<bool> got = {s.bDirection, s.bReverse, s.bTargetType, s.bTargetXOn, s.bTargetYOn,
                                   s.bTargetX,   s.bFlipX,   s.bTargetY,    s.bFlipY,     s.bStop,
                                   s.bNoJitter,  s.bMirror,  s.bClearFlips};
    EXPECT_EQ(got, c.want) << c.in.nDirMode << " " << c.in.nDirection << " " << c.in.nTargetType;
  }
}

TEST(MoveStates, JumpLimitsOnlyForTheInertiaType) {
  EXPECT_FALSE(JumpInertiaControlsEnabled(0));
  EXPECT_FALSE(JumpInertiaControlsEnabled(1));
  EXPECT_TRUE(JumpInertiaControlsEnabled(2));
}

}  // namespace
