/*
 * Checks how commands from older file versions are converted while they are read. Table rows pair
 * a file version, a kind and stored data with the values expected once the steps for that version
 * have run. CmdBytes turns the stored values into bytes and ReadFromBytes reads them as that
 * version, so the upgrade and the final length fix by Adjust are tested together;
 * LengthStepsBeforeAdjust calls Upgrade directly to see a step alone. Rows on both sides of a
 * step's version fix where it stops applying.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/behaviour_command.h"
#include "tests/model/behaviour_test_bytes.h"

using namespace behaviour_test;

namespace {

typedef std::vector<int32_t> Params;

// "ステータスの操作" parameters with the two rows that the status upgrades move.
Params StatusOp(int leftSource, int leftOwner, int leftRow, int rightSource, int rightOwner, int rightRow) {
  // Fills a full list of 18 entries and leaves the rest 0. In the cases below a left row moves
  // only with source 0 and an owner other than 2, and a right row only with source 2 and an owner
  // other than 2.
  Params p(18, 0);
  p[0] = leftSource;
  p[3] = leftOwner;
  p[4] = leftRow;
  p[6] = rightSource;
  p[12] = rightOwner;
  p[13] = rightRow;
  return p;
}

}  // namespace

// Status rows pass up to two steps: before 168 rows from 10 up rise by one, and before 203 rows
// from 5 up do. A left row 12 in version 167 therefore goes 12, 13, 14, while version 168 gives
// only 13. INT32_MAX stays as it is, since adding one would overflow.
TEST(CommandUpgrade, ParameterSteps) {
  // State rows from 6 up rise by one before 210 unless entry 0 is 2. Shot graphics, marked by 3 in
  // entry 0, rise by one before 219 with a ceiling of 119, so 5 becomes 6 and INT32_MAX becomes
  // 119.
  struct Case {
    const char* what;
    // The same command has a different number under each numbering, for example CMD_STATUS_OP
    // under 0 and 7 under 1, so a step has to recognise both.
    int version, numbering, kind;
    // Some steps insert an entry and shift the rest: before 189 a 0 at index 2 of a target list,
    // before 194 a 1 at index 6 of a picture list, before 195 a 0 at index 1 of an effect list.
    // Later files are merely padded at the end, so {5, 1} gives {5, 0, 1} in version 194 but {5,
    // 1, 0} in 195.
    Params in, want;  // want: after Read, Adjust included
  } cases[] = {
      {"bgm loops from old files", 165, 0, CMD_PLAY_BGM, {7}, {7, 1}},
      {"item bgm", 165, 1, 20, {7}, {7, 1}},
      {"bgm from 166", 166, 0, CMD_PLAY_BGM, {7}, {7, 0}},
      {"status rows at 10 and 5", 167, 0, CMD_STATUS_OP, StatusOp(0, 0, 12, 2, 1, 10), StatusOp(0, 0, 14, 2, 1, 12)},
      {"item status op", 167, 1, 7, StatusOp(0, 0, 12, 2, 1, 10), StatusOp(0, 0, 14, 2, 1, 12)},
      {"status from 168", 168, 0, CMD_STATUS_OP, StatusOp(0, 0, 12, 2, 1, 10), StatusOp(0, 0, 13, 2, 1, 11)},
      {"system and variable rows kept", 167, 0, CMD_STATUS_OP, StatusOp(0, 2, 12, 3, 1, 10), StatusOp(0, 2, 12, 3, 1, 10)},
      {"left variable kept", 167, 0, CMD_STATUS_OP, StatusOp(1, 0, 12, 2, 2, 10), StatusOp(1, 0, 12, 2, 2, 10)},
      {"row 5 at 202", 202, 0, CMD_STATUS_OP, StatusOp(0, 1, 5, 2, 0, 4), StatusOp(0, 1, 6, 2, 0, 4)},
      {"row 5 from 203", 203, 0, CMD_STATUS_OP, StatusOp(0, 1, 5, 2, 0, 5), StatusOp(0, 1, 5, 2, 0, 5)},
      {"largest stored rows kept", 167, 0, CMD_STATUS_OP, StatusOp(0, 0, INT32_MAX, 2, 1, INT32_MAX),
       StatusOp(0, 0, INT32_MAX, 2, 1, INT32_MAX)},
      // a list shorter than the step reads is padded first
      {"short status list", 150, 0, CMD_STATUS_OP, {0, 0, 0, 0, 12}, StatusOp(0, 0, 14, 0, 0, 0)},
      {"target insert", 188, 0, CMD_SET_TARGET, {10, 11, 12, 13, 14, 15, 16, 17, 18},
       {10, 11, 0, 12, 13, 14, 15, 16, 17, 18}},
      {"item target insert", 188, 1, 6, {10, 11, 12, 13, 14, 15, 16, 17, 18}, {10, 11, 0, 12, 13, 14, 15, 16, 17, 18}},
      {"target from 189", 189, 0, CMD_SET_TARGET, {10, 11, 12, 13, 14, 15, 16, 17, 18},
       {10, 11, 12, 13, 14, 15, 16, 17, 18, 0}},
      {"short target list", 188, 0, CMD_SET_TARGET, {10}, {10, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"picture insert", 193, 0, CMD_SHOW_PICTURE, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 1, 7, 8, 9, 10}},
      {"item picture insert", 193, 1, 16, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 1, 7, 0, 0, 0}},
      {"picture from 194", 194, 0, CMD_SHOW_PICTURE, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}},
      {"chara effect insert", 194, 0, CMD_RUN_CHARAEFFECT, {5, 1}, {5, 0, 1}},
      {"screen effect insert", 194, 1, 15, {5, 1}, {5, 0, 1}},
      {"effect from 195", 195, 0, CMD_RUN_SCREFFECT, {5, 1}, {5, 1, 0}},
      {"state row 6", 209, 0, CMD_STATUS_OP2, {0, 6, 1}, {0, 7, 1}},
      {"item state row", 209, 1, 8, {1, 6, 1}, {1, 7, 1}},
      {"system state kept", 209, 0, CMD_STATUS_OP2, {2, 6, 1}, {2, 6, 1}},
      {"state row 5 kept", 209, 0, CMD_STATUS_OP2, {0, 5, 1}, {0, 5, 1}},
      {"state from 210", 210, 0, CMD_STATUS_OP2, {0, 6, 1}, {0, 6, 1}},
      {"largest stored state row kept", 209, 0, CMD_STATUS_OP2, {0, INT32_MAX, 1}, {0, INT32_MAX, 1}},
      {"short state list", 209, 0, CMD_STATUS_OP2, {0}, {0, 0, 0}},
      {"shot graphic number", 218, 0, CMD_CHANGE_GRAPHIC, {3, 5, 2}, {3, 6, 2}},
      {"shot graphic held at 119", 218, 1, 10, {3, 119, 2}, {3, 119, 2}},
      {"largest stored graphic held at 119", 218, 0, CMD_CHANGE_GRAPHIC, {3, INT32_MAX, 2}, {3, 119, 2}},
      {"other graphic kept", 218, 0, CMD_CHANGE_GRAPHIC, {2, 5, 2}, {2, 5, 2}},
      {"graphic from 219", 219, 0, CMD_CHANGE_GRAPHIC, {3, 5, 2}, {3, 5, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CmdBytes b;
    b.numbering = c.numbering;
    b.kind = c.kind;
    b.params = c.in;
    cEdCommand r;
    ASSERT_EQ(ReadFromBytes(r, c.version, b.Bytes()), 1);
    EXPECT_EQ(r.m_cKind, c.kind);
    // Copied into a std::vector so that one comparison covers the length and the entries together.
    EXPECT_EQ(std::vector<int32_t>(r.m_vParams.begin(), r.m_vParams.end()), c.want);
  }
}

TEST(CommandUpgrade, LengthStepsBeforeAdjust) {
  // Steps that only set a length; Adjust sets the kind's length afterwards anyway.
  struct Case {
    // The stage clear step both cuts and pads: in version 144 lists of 7 entries and of 1 entry
    // come out with 5, while version 145 leaves the 7 alone.
    int version, kind;
    Params in;
    int length;
  } cases[] = {
      {144, CMD_STAGE_CLEAR, {1, 2, 3, 4, 5, 6, 7}, 5},
      {145, CMD_STAGE_CLEAR, {1, 2, 3, 4, 5, 6, 7}, 7},
      {144, CMD_STAGE_CLEAR, {1}, 5},
      {202, CMD_SUMMON_CHARA, {1, 2}, 0},
      {202, CMD_SUMMON_ITEM, {1, 2}, 0},
      {202, CMD_FLOW_OP, {1, 2, 3, 4}, 3},
      {203, CMD_FLOW_OP, {1, 2, 3, 4}, 4},
  };
  for (const Case& c : cases) {
    cEdCommand r;
    r.m_cKind = static_cast<int8_t>(c.kind);
    r.m_vParams.assign(c.in.begin(), c.in.end());
    // Called without Read, because Adjust would otherwise hide the length that the step itself
    // produces.
    r.Upgrade(c.version);
    EXPECT_EQ(r.m_vParams.Size(), c.length) << c.version << "/" << c.kind;
    // Compares the part common to both lists: cutting must keep the leading entries, and padding
    // must not disturb them.
    for (int i = 0; i < r.m_vParams.Size() && i < static_cast<int>(c.in.size()); ++i) EXPECT_EQ(r.m_vParams[i], c.in[i]);
  }
  // Read from a file, a version-202 summon comes out with the kind's length, 0.
  CmdBytes b;
  b.kind = CMD_SUMMON_CHARA;
  b.params = {1, 2};
  cEdCommand r;
  ASSERT_EQ(ReadFromBytes(r, 202, b.Bytes()), 1);
  EXPECT_EQ(r.m_vParams.Size(), 0);
}

TEST(CommandUpgrade, ObjectSteps) {
  // One shot and one move serve all the cases. The move's 30, 2 and 0 differ from the reset result
  // 0, 0 and 1, so a skipped reset shows up.
  cEdShot shot;
  cEdMove move;
  move.m_sAngle = 30;
  move.m_sAnglePerClone = 2;
  move.m_bReverseRotation = 0;
  struct Case {
    const char* what;
    int version, kind, graphic;
    // Only the values for the object that the kind uses are checked; the others are filler.
    int wantGraphic, wantAngle, wantAnglePerClone, wantReverse;
  } cases[] = {
      {"shot graphic", 219, CMD_SHOT, 5, 6, 0, 0, 0},
      {"shot graphic held at 119", 219, CMD_SHOT, 119, 119, 0, 0, 0},
      {"largest shot graphic held at 119", 219, CMD_SHOT, INT16_MAX, 119, 0, 0, 0},
      {"shot from 220", 220, CMD_SHOT, 5, 5, 0, 0, 0},
      {"sword graphic untouched", 219, CMD_SWORD, 5, 5, 0, 0, 0},
      {"charge angle reset", 513, CMD_MOVE_CHARGE, 0, 0, 0, 0, 1},
      {"charge from 514", 514, CMD_MOVE_CHARGE, 0, 0, 30, 2, 0},
      {"straight move untouched", 513, CMD_MOVE_STRAIGHT, 0, 0, 30, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Has to be set before the shot is serialised below.
    shot.m_sGraphic = static_cast<int16_t>(c.graphic);
    CmdBytes b;
    b.kind = c.kind;
    // Stores just the object that belongs to the kind. It is written in the current layout, which
    // also fits versions 219 and up, as no move or shot field was added after 213.
    if (CommandObject(0, c.kind) == CMDOBJ_SHOT)
      b.shot = WriteToBytes(shot);
    else
      b.move = WriteToBytes(move);
    cEdCommand r;
    ASSERT_EQ(ReadFromBytes(r, c.version, b.Bytes()), 1);
    ASSERT_TRUE(b.shot.empty() ? static_cast<bool>(r.m_pMove) : static_cast<bool>(r.m_pShot));
    if (r.m_pShot) {
      EXPECT_EQ(r.m_pShot->m_sGraphic, c.wantGraphic);
    }
    if (r.m_pMove) {
      EXPECT_EQ(r.m_pMove->m_sAngle, c.wantAngle);
      EXPECT_EQ(r.m_pMove->m_sAnglePerClone, c.wantAnglePerClone);
      EXPECT_EQ(r.m_pMove->m_bReverseRotation, c.wantReverse);
    }
  }
  // Stored without its object, an old shot command gets a current default shot,
  // which needs no upgrade.
  CmdBytes bare;
  bare.kind = CMD_SHOT;
  cEdCommand r;
  ASSERT_EQ(ReadFromBytes(r, 219, bare.Bytes()), 1);
  ASSERT_TRUE(r.m_pShot);
  // Had the version-219 step run on the newly created shot, its graphic would be 1 instead of 0.
  EXPECT_EQ(r.m_pShot->m_sGraphic, 0);
  bare.kind = CMD_MOVE_CHARGE;
  ASSERT_EQ(ReadFromBytes(r, 513, bare.Bytes()), 1);
  ASSERT_TRUE(r.m_pMove);
  EXPECT_TRUE(*r.m_pMove == cEdMove());
}
