/*
 * Checks the move and shot records against hand-written field tables, across current and older
 * file versions, and the lookup of direction codes. The tables kMove and kShot list each field's
 * bytes with the first version that stores it, and Body picks the fields for a given version, so
 * one table describes every layout under test. The upgrade tests then look at fields that a
 * version lacks or whose stored value is replaced. The remaining tests cover the corrections made
 * when a shot is written and the choice of a direction.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/behaviour_choices.h"
#include "model/behaviour_move.h"
#include "model/behaviour_shot.h"
#include "tests/model/behaviour_test_bytes.h"

using namespace behaviour_test;

namespace {

// One stored field: the first version that stores it, and its bytes.
struct Stored {
  // 0 marks a field present in every version used here.
  int since;
  std::string bytes;
};

std::string Body(const std::vector<Stored>& fields, int version) {
  std::string out;
  // The leading count must match the fields actually included. For moves it is 28 in version 157,
  // 29 in 158, 30 in 159 and the full 32 from 162 on.
  int n = 0;
  for (const Stored& f : fields)
    if (version >= f.since) {
      out += f.bytes;
      ++n;
    }
  return I32(n) + out + I32(0);
}

// A move with a distinct value in every field, in file order.
const std::vector<Stored> kMove = {
    {0, I8(1)},     {0, I8(12)},   {0, I16(-90)},  {0, I16(5)},    {158, I8(0)},  {0, I8(0)},   {0, I8(1)},
    {0, I16(-3)},   {0, I16(4)},   {0, I16(7)},    {0, I16(-8)},   {0, I8(3)},    {0, I8(0)},   {0, I8(1)},
    {0, I8(1)},     {0, I8(0)},    {0, I8(1)},     {0, I8(0)},     {0, I8(1)},    {162, I8(1)}, {0, I8(2)},
    {0, I16(300)},  {0, I16(-1)},  {0, I16(1000)}, {0, I16(2)},    {159, I8(1)},  {0, I16(6)},  {0, I16(1)},
    {0, I8(1)},     {0, I16(80)},  {0, F64(0.5)},  {162, I8(1)},
};

// Holds the same values as kMove, member by member, so the two have to be changed together.
cEdMove SampleMove() {
  cEdMove m;
  m.m_cSettingType = 1;
  m.m_cDirection = 12;
  m.m_sAngle = -90;
  m.m_sAnglePerClone = 5;
  m.m_bReverseRotation = 0;
  m.m_bTargetXOn = 0;
  m.m_bTargetYOn = 1;
  m.m_sTargetX = -3;
  m.m_sTargetY = 4;
  m.m_sTargetXDots = 7;
  m.m_sTargetYDots = -8;
  m.m_cTargetType = 3;
  m.m_bStopAtTarget = 0;
  m.m_bNoHorizontal = 1;
  m.m_bNoVertical = 1;
  m.m_bMirrorX = 0;
  m.m_bMirrorY = 1;
  m.m_bInvertOnTurn = 0;
  m.m_bNoJitter = 1;
  m.m_bKeepFacing = 1;
  m.m_cTimeMode = 2;
  m.m_sSpeed = 300;
  m.m_sSpeedPerClone = -1;
  m.m_sDistance = 1000;
  m.m_sDistancePerClone = 2;
  m.m_cDistanceUnit = 1;
  m.m_sRadius = 6;
  m.m_sRadiusPerClone = 1;
  m.m_bInertia = 1;
  m.m_sMaxSpeed = 80;
  m.m_dTurnCorrection = 0.5;
  m.m_bNoMoveAnime = 1;
  return m;
}

// A shot with distinct values, in file order (range before its switch, the
// two fail switches before the summon palette).
const std::vector<Stored> kShot = {
    {0, I8(3)},      {0, I8(5)},      {0, I16(1) + I16(2) + I16(3)}, {0, I8(12)},  {0, I8(1)},     {0, I16(-45)},
    {0, I16(4)},     {158, I8(0)},    {0, I16(90)},  {0, I8(1)},     {0, I8(2)},    {0, I16(-16)},  {0, I16(3)},
    {0, I16(16)},    {0, I16(-3)},    {0, I8(0)},    {0, I8(1)},     {0, I16(118)}, {0, I8(5)},     {0, I8(1)},
    {0, I8(0)},      {0, I8(4)},      {0, I8(9)},    {0, I8(3)},     {0, I8(-7)},   {0, I8(6)},     {0, I16(0) + I16(999) + I16(7)},
    {211, I8(0)},    {0, I16(200)},   {0, I16(-2)},  {213, I8(1)},   {213, I16(3)}, {213, I16(-1)}, {0, I16(40)},
    {0, I8(1)},      {0, I16(2)},     {0, I8(1)},    {0, I8(1)},     {0, I16(50)},  {0, I16(5)},    {0, I8(1)},
    {0, I8(1)},      {0, I8(1)},      {0, I8(3)},    {0, I32(123456)}, {0, I16(-300)}, {0, I8(-4)},  {0, I16(2)},
    {0, I8(2)},      {0, I16(17)},    {0, I8(2)},    {0, I8(1)},     {197, I8(0)},  {0, I8(1)},     {0, I16(33)},
    {0, I8(2)},      {0, I8(1)},      {0, I8(1)},
};

}  // namespace

TEST(MoveRecord, DefaultsLayoutAndRoundTrip) {
  // Several defaults are not 0, which matters to the upgrade tests: a field that a file lacks
  // would otherwise keep them.
  cEdMove d;
  EXPECT_EQ(d.m_sSpeed, 10);
  EXPECT_EQ(d.m_bTargetXOn, 1);
  EXPECT_EQ(d.m_bTargetYOn, 1);
  EXPECT_EQ(d.m_bStopAtTarget, 1);
  EXPECT_EQ(d.m_bReverseRotation, 1);
  EXPECT_EQ(d.m_bMirrorX, 1);
  EXPECT_EQ(d.m_bMirrorY, 0);
  EXPECT_EQ(d.m_bInvertOnTurn, 1);
  EXPECT_EQ(d.m_dTurnCorrection, 1.0);
  EXPECT_EQ(d.m_bKeepFacing, 0);
  EXPECT_EQ(d.FieldCount(), 32);

  cEdMove m = SampleMove();
  // Writing and reading are each compared with the table rather than with each other, so matching
  // mistakes in both cannot cancel out.
  EXPECT_EQ(WriteToBytes(m), Body(kMove, DATA_VERSION));
  cEdMove back;
  ASSERT_EQ(ReadFromBytes(back, DATA_VERSION, Body(kMove, DATA_VERSION)), 1);
  EXPECT_TRUE(back == m);
  // 0.5 has an exact binary form, so comparing for equality is sound.
  EXPECT_EQ(back.m_dTurnCorrection, 0.5);
  EXPECT_EQ(back.m_bNoMoveAnime, 1);
  // Compare sees the double and the last field too.
  back.m_bNoMoveAnime = 0;
  EXPECT_TRUE(back != m);
}

TEST(MoveRecord, Upgrades) {
  struct Case {
    int version;
    // At 157 the zeros come from the upgrades. From 159 on the unit 1, and from 162 on the two
    // switches 1, are the stored bytes.
    int reverse, unit, keepFacing, noAnime;
  } cases[] = {
      {157, 0, 0, 0, 0},  // none of the four stored
      {158, 0, 0, 0, 0},  // the stored reverse-rotation byte is 0 in the sample
      {159, 0, 1, 0, 0},
      {161, 0, 1, 0, 0},
      {162, 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    cEdMove m;
    // Fields a file lacks would keep what the record held; the upgrades clear them.
    m.m_bReverseRotation = 1;
    m.m_cDistanceUnit = 1;
    m.m_bKeepFacing = 1;
    m.m_bNoMoveAnime = 1;
    ASSERT_EQ(ReadFromBytes(m, c.version, Body(kMove, c.version)), 1);
    EXPECT_EQ(m.m_bReverseRotation, c.reverse);
    EXPECT_EQ(m.m_cDistanceUnit, c.unit);
    EXPECT_EQ(m.m_bKeepFacing, c.keepFacing);
    EXPECT_EQ(m.m_bNoMoveAnime, c.noAnime);
    // The radius is stored after the distance unit, so it would be wrong if a missing field were
    // read anyway.
    EXPECT_EQ(m.m_sRadius, 6);  // fields after the missing ones land in place
    EXPECT_EQ(m.m_dTurnCorrection, 0.5);
  }
  // Version 157 with the reverse-rotation switch on in a new record.
  cEdMove fresh;
  // A new record has this switch on, so the 0 below can only be set by the upgrade.
  ASSERT_EQ(ReadFromBytes(fresh, 157, Body(kMove, 157)), 1);
  EXPECT_EQ(fresh.m_bReverseRotation, 0);
}

TEST(ShotRecord, DefaultsLayoutAndRoundTrip) {
  cEdShot d;
  EXPECT_EQ(d.m_bSameFaction, 1);
  EXPECT_EQ(d.m_bReverseRotation, 1);
  EXPECT_EQ(d.m_bMirrorX, 1);
  EXPECT_EQ(d.m_bMirrorY, 0);
  EXPECT_EQ(d.m_cEnlargement, 1);
  // Equals the number of entries in kShot; the three formation values count as one field, and so
  // do the three movement values.
  EXPECT_EQ(d.FieldCount(), 58);

  cEdShot s;
  // No separate sample record exists for shots; the table is read and members are checked one by
  // one, above all where neighbours could be swapped, such as the range and its switch.
  ASSERT_EQ(ReadFromBytes(s, DATA_VERSION, Body(kShot, DATA_VERSION)), 1);
  EXPECT_EQ(s.m_sFormationParam[2], 3);
  EXPECT_EQ(s.m_sMovementParam[1], 999);
  EXPECT_EQ(s.m_cReservedB, -7);
  EXPECT_EQ(s.m_sRange, 40);
  EXPECT_EQ(s.m_bRangeOn, 1);
  EXPECT_EQ(s.m_sRangePerClone, 2);
  EXPECT_EQ(s.m_nPower, 123456);
  EXPECT_EQ(s.m_sReservedC, -300);
  EXPECT_EQ(s.m_cImpact, -4);
  EXPECT_EQ(s.m_bFailOnPlayer, 1);
  EXPECT_EQ(s.m_bFailOnEnemy, 0);
  EXPECT_EQ(s.m_cSummonPalette, 1);
  EXPECT_EQ(s.m_sSummonIndex, 33);
  EXPECT_EQ(s.m_cFactionMode, 2);
  EXPECT_EQ(s.m_bReverseFacing, 1);
  // Writing also corrects some fields, so the table's values have to be valid for the bytes to
  // come back unchanged.
  EXPECT_EQ(WriteToBytes(s), Body(kShot, DATA_VERSION));
  cEdShot back;
  ASSERT_EQ(ReadFromBytes(back, DATA_VERSION, WriteToBytes(s)), 1);
  EXPECT_TRUE(back == s);
  cEdShot copy(s);
  EXPECT_TRUE(copy == s);
  copy.m_cReservedB = 0;  // a field no dialog sets still counts
  EXPECT_TRUE(copy != s);
}

TEST(ShotRecord, Upgrades) {
  struct Case {
    int version;
    // Up to version 211 the scroll sync switch is derived from the movement, giving 1 for 4 and 6
    // and 0 for 3 and 8, even though 211 already stores a byte. The stored 0 counts from 212 on.
    int movement;
    // Before 197 the fail-on-enemy switch copies fail-on-player, which is 1 in the table. Before
    // 213 the acceleration fields are cleared; version 213 yields the stored 1 and 3.
    int reverse, failOnEnemy, scrollSync, accelOn, accel;
  } cases[] = {
      {157, 6, 0, 1, 1, 0, 0},  // no reverse byte; fail-on-enemy follows fail-on-player
      {196, 6, 0, 1, 1, 0, 0},
      {197, 6, 0, 0, 1, 0, 0},  // stored fail-on-enemy (0) kept
      {210, 8, 0, 0, 0, 0, 0},
      {211, 6, 0, 0, 1, 0, 0},  // stored sync byte (0) replaced: homing
      {211, 8, 0, 0, 0, 0, 0},
      {211, 4, 0, 0, 1, 0, 0},
      {211, 3, 0, 0, 0, 0, 0},
      {212, 6, 0, 0, 0, 0, 0},  // from 212 the stored byte holds
      {213, 6, 0, 0, 0, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " movement " << c.movement);
    std::vector<Stored> fields = kShot;
    // Entry 25 is the movement byte. The index counts table entries, so inserting one before it
    // means changing this number.
    fields[25].bytes = I8(c.movement);
    cEdShot s;
    // Preset to values other than 0, so that the expected zeros before version 213 show the
    // upgrade clearing them.
    s.m_bAccelOn = 1;
    s.m_sAccel = 9;
    s.m_sAccelPerClone = 9;
    ASSERT_EQ(ReadFromBytes(s, c.version, Body(fields, c.version)), 1);
    EXPECT_EQ(s.m_cMovement, c.movement);
    EXPECT_EQ(s.m_bReverseRotation, c.reverse);
    EXPECT_EQ(s.m_bFailOnEnemy, c.failOnEnemy);
    EXPECT_EQ(s.m_bScrollSync, c.scrollSync);
    EXPECT_EQ(s.m_bAccelOn, c.accelOn);
    EXPECT_EQ(s.m_sAccel, c.accel);
    EXPECT_EQ(s.m_sRange, 40);
    EXPECT_EQ(s.m_bReverseFacing, 1);
  }
}

TEST(ShotRecord, AdjustOnWrite) {
  cDatabaseCounts db;
  // Makes 0 to 4 the valid effect numbers, so 4 is kept while 5 and -1 become 0. With no limits
  // installed even 5 stays. An enlargement below 1 is raised to 1 in either situation.
  db.nSize[DB_EFFECT] = 5;
  struct Case {
    int enlargement, effect;
    bool installed;
    int wantEnlargement, wantEffect;
  } cases[] = {
      {-3, 4, true, 1, 4}, {0, 5, true, 1, 0}, {10, -1, true, 10, 0}, {2, 5, false, 2, 5},
  };
  for (const Case& c : cases) {
    // The limits last for this loop pass, so they cover the write and the read, and the next case
    // starts with its own.
    ScopedDatabaseLimits install(c.installed ? &db : nullptr);
    cEdShot s;
    s.m_cEnlargement = static_cast<int8_t>(c.enlargement);
    s.m_sEffect = static_cast<int16_t>(c.effect);
    cEdShot back;
    ASSERT_EQ(ReadFromBytes(back, DATA_VERSION, WriteToBytes(s)), 1);
    EXPECT_EQ(back.m_cEnlargement, c.wantEnlargement);
    EXPECT_EQ(back.m_sEffect, c.wantEffect);
    EXPECT_EQ(s.m_cEnlargement, c.wantEnlargement);  // the record itself was fixed before writing
  }
}

TEST(MoveChoices, HeldDirectionsGiveTheirRowOfTheDirectionList) {
  // Indexed by the held value. Comparing the list's text rather than the code keeps the test valid
  // if rows of DirectionText are reordered together with their codes.
  const char* const want[9] = {"左", "左", "右", "上", "下", "左上", "左下", "右上", "右下"};
  for (int held = 0; held <= 8; ++held)
    EXPECT_STREQ(DirectionText[GetDirectionCode(held, 0)], want[held]) << held;
  // With nothing held the second argument decides: 0 gives 左 and 1 gives 右. For held values 1 to 8
  // it must make no difference.
  EXPECT_STREQ(DirectionText[GetDirectionCode(0, 1)], "右");
  for (int held = 1; held <= 8; ++held) EXPECT_EQ(GetDirectionCode(held, 1), GetDirectionCode(held, 0)) << held;
}
