/*
 * Exercises the flow record and the key conditions inside it, from default values through layout,
 * upgrades and damaged input to comparison. A flow is stored as a head of 8 one-byte fields,
 * followed by its conditions, key conditions and commands, each list behind its own count.
 * FlowHead and KeyCond build these pieces by hand so that tests can append whatever counts or
 * lists they need. Key state lists get special attention, since short ones must be filled up on
 * reading.
 */
#include <gtest/gtest.h>

#include "model/behaviour_flow.h"
#include "tests/model/behaviour_test_bytes.h"

using namespace behaviour_test;

namespace {

// The fields are id, group, test-play switch, condition rule, latch, trigger, key leniency and
// hold repeat, closed by an int32 0. The caller must append the three lists.
std::string FlowHead(int id, int group, int trigger) {
  return I32(8) + I8(id) + I8(group) + I8(0) + I8(0) + I8(0) + I8(trigger) + I8(3) + I8(0) + I32(0);
}

// The key list comes after the closing int32 of the 5 fixed fields, with its own count. The press
// range 2 to 30 and rule 2 let a test see that those fields survive any list length.
std::string KeyCond(const std::string& keys) {
  return I32(5) + I8(1) + I16(2) + I16(30) + I8(0) + I8(2) + I32(0) + I32(static_cast<int32_t>(keys.size())) + keys;
}

}  // namespace

TEST(FlowRecord, Defaults) {
  cEdFlow f;
  EXPECT_EQ(f.m_cKeyLeniency, 3);
  EXPECT_EQ(f.m_cTrigger, 0);
  EXPECT_TRUE(f.m_vConds.empty());
  EXPECT_TRUE(f.m_vKeyConds.empty());
  EXPECT_TRUE(f.m_vCommands.empty());
  cEdKeyCond k;
  ASSERT_EQ(k.m_vKeys.Size(), KEY_STATES);
  for (char s : k.m_vKeys) EXPECT_EQ(s, 0);
  EXPECT_EQ(k.m_cKeyRule, 0);
}

TEST(FlowRecord, LayoutAndRoundTrip) {
  cEdFlow f;
  f.m_cId = 26;
  f.m_cGroup = 1;
  f.m_bTestPlayOnly = 1;
  f.m_cCondRule = 1;
  f.m_bLatch = 1;
  f.m_cTrigger = 19;
  f.m_cKeyLeniency = 10;
  f.m_bHoldRepeat = 1;
  f.m_vConds.resize(1);
  f.m_vConds[0].m_cKind = COND_DISTANCE;
  f.m_vConds[0].m_nValue = 40;
  f.m_vKeyConds.resize(1);
  cEdKeyCond& k = f.m_vKeyConds[0];
  k.m_vKeys[2] = 1;
  k.m_vKeys[18] = 2;
  k.m_bFacingRelative = 1;
  k.m_sPressMin = 1;
  k.m_sPressMax = 999;
  k.m_bNoUpperBound = 1;
  k.m_cKeyRule = 2;

  std::string keys(KEY_STATES, '\0');
  keys[2] = 1;
  keys[18] = 2;
  // A distance condition with value 40: kind and value take 5 of the 28 field bytes, so 23 zeros
  // fill the rest.
  std::string cond = I32(17) + I8(7) + I32(40) + Zeros(23) + I32(0);
  // The key state count is written as 19, which is KEY_STATES; a change to that constant has to be
  // followed here.
  std::string want = I32(8) + I8(26) + I8(1) + I8(1) + I8(1) + I8(1) + I8(19) + I8(10) + I8(1) + I32(0) +  //
                     I32(1) + cond +                                                                         //
                     I32(1) + I32(5) + I8(1) + I16(1) + I16(999) + I8(1) + I8(2) + I32(0) + I32(19) + keys + //
                     I32(0);
  EXPECT_EQ(WriteToBytes(f), want);

  // With a command as well, everything comes back equal.
  f.m_vCommands.resize(1);
  f.m_vCommands[0].m_cKind = CMD_JUMP;
  // A new jump command has no parameters; Adjust gives it five, which makes index 4 below its last
  // one.
  f.m_vCommands[0].Adjust();
  f.m_vCommands[0].m_vParams[4] = 7;
  cEdFlow back;
  ASSERT_EQ(ReadFromBytes(back, DATA_VERSION, WriteToBytes(f)), 1);
  EXPECT_TRUE(back == f);
  EXPECT_EQ(back.m_vCommands[0].m_vParams[4], 7);

  // Reading empties the lists first.
  cEdFlow full = f;
  full.m_vConds.resize(3);
  ASSERT_EQ(ReadFromBytes(full, DATA_VERSION, WriteToBytes(f)), 1);
  EXPECT_TRUE(full == f);
}

// The insertion at 11 has to come before the two at 5. Trigger 11 in version 131 goes to 12 and
// then 14, and trigger 10 goes straight to 12; in the opposite order 10 would become 12 and then
// 13. Up to version 162 the group is cleared for triggers other than 0.
TEST(FlowRecord, TriggerAndGroupUpgrades) {
  struct Case {
    int version, trigger, group, wantTrigger, wantGroup;
  } cases[] = {
      {131, 11, 0, 14, 0},  // row inserted at 11 (up to 131 itself), then two at 5
      {132, 11, 0, 13, 0},
      {131, 10, 0, 12, 0},
      {131, 4, 0, 4, 0},
      // Trigger 3 lies below 5 and keeps its number; only the group is cleared.
      {162, 3, 4, 3, 0},
      {162, 0, 4, 0, 4},    // "常時" keeps its group
      {163, 3, 4, 3, 4},
      {163, 5, 0, 7, 0},
      {164, 5, 2, 5, 2},
      {543, 11, 2, 11, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " trigger " << c.trigger);
    cEdFlow f;
    // The three zeros are empty condition, key condition and command lists.
    ASSERT_EQ(ReadFromBytes(f, c.version, FlowHead(1, c.group, c.trigger) + I32(0) + I32(0) + I32(0)), 1);
    EXPECT_EQ(f.m_cTrigger, c.wantTrigger);
    EXPECT_EQ(f.m_cGroup, c.wantGroup);
    EXPECT_EQ(f.m_cId, 1);
  }
}

TEST(FlowRecord, KeyStateListsAreSizedForTheMatcher) {
  struct Case {
    std::string keys;
    int size;
  } cases[] = {
      {std::string("\1\2\1", 3), KEY_STATES},  // short: padded with untested keys
      {std::string(21, '\1'), 21},             // longer: kept as stored
      {"", KEY_STATES},
  };
  for (const Case& c : cases) {
    cEdKeyCond k;
    ASSERT_EQ(ReadFromBytes(k, DATA_VERSION, KeyCond(c.keys)), 1);
    EXPECT_EQ(k.m_vKeys.Size(), c.size);
    for (size_t i = 0; i < c.keys.size(); ++i) EXPECT_EQ(k.m_vKeys[i], c.keys[i]);
    // With 3 stored keys this checks indexes 3 to 18; with 21 stored keys there is nothing to
    // check.
    for (int i = static_cast<int>(c.keys.size()); i < k.m_vKeys.Size(); ++i) EXPECT_EQ(k.m_vKeys[i], 0);
    // The fields ahead of the list must not be affected by its length.
    EXPECT_EQ(k.m_sPressMax, 30);
    EXPECT_EQ(k.m_cKeyRule, 2);
  }
}

TEST(FlowRecord, DamagedCountsAreRefused) {
  testing_support::ReportCapture cap;
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"key count beyond the file", I32(5) + Zeros(7) + I32(0) + I32(1000000) + Zeros(19)},
      {"negative key count", I32(5) + Zeros(7) + I32(0) + I32(-1)},
      {"keys cut short", I32(5) + Zeros(7) + I32(0) + I32(19) + Zeros(5)},
  };
  for (const Case& c : cases) {
    cEdKeyCond k;
    EXPECT_EQ(ReadFromBytes(k, DATA_VERSION, c.bytes), 0) << c.what;
  }
  cEdFlow f;
  // The refused count is that of the first list here; in the next read the first two lists are
  // empty and the command count is -2.
  EXPECT_EQ(ReadFromBytes(f, DATA_VERSION, FlowHead(0, 0, 0) + I32(50000000)), 0);
  EXPECT_EQ(ReadFromBytes(f, DATA_VERSION, FlowHead(0, 0, 0) + I32(0) + I32(0) + I32(-2)), 0);
  EXPECT_TRUE(cap.HasLineContaining("damaged data file"));
}

TEST(FlowRecord, EqualityLooksIntoEveryList) {
  cEdFlow a;
  a.m_vCommands.resize(2);
  a.m_vCommands[1].m_cKind = CMD_TURN;
  // Gives the turn command its single parameter, which the first change below needs to exist.
  a.m_vCommands[1].Adjust();
  a.m_vKeyConds.resize(1);
  a.m_vConds.resize(1);
  // Every comparison below starts from a copy of a and changes a different part: a command
  // parameter, a key state, a condition field and the number of conditions.
  cEdFlow b(a);
  EXPECT_TRUE(a == b);
  b.m_vCommands[1].m_vParams[0] = 3;
  EXPECT_TRUE(a != b);
  cEdFlow c(a);
  c.m_vKeyConds[0].m_vKeys[5] = 1;
  EXPECT_TRUE(a != c);
  cEdFlow d(a);
  d.m_vConds[0].m_cPercent = 1;
  EXPECT_TRUE(a != d);
  cEdFlow e(a);
  e.m_vConds.clear();
  EXPECT_TRUE(a != e);
  cEdFlow g;
  g = a;
  EXPECT_TRUE(g == a);
}
