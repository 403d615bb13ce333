/*
 * Covers the condition record: its current byte layout, its older and shorter layouts, the
 * renumbering of old values and the refusal of damaged data. Sample and Cond543 both follow the
 * 17-field layout, one as a filled record and the other as raw bytes with a few selectable fields.
 * The upgrade cases label such bytes with various versions and look at the four fields that the
 * steps may change. Old layouts are read from a real file instead, because there the position
 * after each read matters.
 */
#include <gtest/gtest.h>

#include "model/behaviour_cond.h"
#include "tests/model/behaviour_test_bytes.h"

using namespace behaviour_test;

namespace {

// The fields a condition upgrade looks at; the others stay 0.
struct CondBits {
  // The cases fill this by position, so reordering the members would silently change their
  // meaning.
  int kind, leftOwner, leftIndex, leftOperand, rightOperand, rightOwner, rightIndex, op;
};

// Produces the full 17 fields whatever version the caller reads them as; the upgrade cases use it
// for versions 150 to 543.
std::string Cond543(const CondBits& c, int value = 0) {
  return I32(17) + I8(c.kind) + I32(value) + I32(0) + I32(0) + I8(c.leftOwner) + I8(c.leftIndex) +
         I8(c.leftOperand) + I8(0) + I16(0) + I8(c.rightOperand) + I8(c.rightOwner) + I8(c.rightIndex) + I8(0) +
         I16(0) + I8(c.op) + I8(0) + I8(0) + I32(0);
}

cEdCond Sample() {
  cEdCond c;
  c.m_cKind = COND_STATUS;
  // Does not fit in 16 bits, so a value stored too narrowly would not come back; the negative
  // right number below likewise tests the sign.
  c.m_nValue = -70000;
  c.m_nRandMin = 3;
  c.m_nRandMax = 99;
  c.m_cLeftOwner = 1;
  c.m_cLeftIndex = 14;
  c.m_cLeftOperand = 0;
  c.m_cLeftScope = 1;
  c.m_sNumber = 255;
  c.m_cRightOperand = 2;
  c.m_cRightOwner = 2;
  c.m_cRightIndex = 4;
  c.m_cRightScope = 1;
  c.m_sRightNumber = -2;
  c.m_cOperator = 5;
  c.m_cPercent = 1;
  c.m_cDirection = 6;
  return c;
}

}  // namespace

TEST(CondRecord, CurrentLayoutIs36BytesAndRoundTrips) {
  cEdCond c = Sample();
  std::string bytes = WriteToBytes(c);
  // The size adds up as 4 bytes for the field count, 28 for the 17 fields and 4 for the closing
  // int32, 36 in all.
  EXPECT_EQ(bytes, I32(17) + I8(4) + I32(-70000) + I32(3) + I32(99) + I8(1) + I8(14) + I8(0) + I8(1) + I16(255) +
                       I8(2) + I8(2) + I8(4) + I8(1) + I16(-2) + I8(5) + I8(1) + I8(6) + I32(0));
  EXPECT_EQ(bytes.size(), 36u);
  cEdCond back;
  ASSERT_EQ(ReadFromBytes(back, DATA_VERSION, bytes), 1);
  EXPECT_TRUE(back == c);
  EXPECT_EQ(back.m_sRightNumber, -2);
  EXPECT_EQ(back.m_nRandMax, 99);
}

TEST(CondRecord, DefaultsAndEquality) {
  cEdCond a, b;
  EXPECT_EQ(a.m_cKind, 0);
  EXPECT_TRUE(a == b);
  // A field the kind does not use still counts.
  b.m_cKind = COND_COMMON_VAR;
  a.m_cKind = COND_COMMON_VAR;
  b.m_cDirection = 3;
  EXPECT_TRUE(a != b);
  cEdCond copy(b), assigned;
  assigned = b;
  EXPECT_TRUE(copy == b);
  EXPECT_TRUE(assigned == b);
  // Changing the assigned record must leave the one it was copied from alone.
  assigned.m_cDirection = 0;
  EXPECT_EQ(b.m_cDirection, 3);
}

TEST(CondRecord, OldLayoutsSkipTheDroppedShortsAndLackLaterFields) {
  // Two conditions back to back: the second starts where the first ended.
  struct Case {
    int version;
    // Versions 43 and 100 store 7 fields: kind, value, two shorts that no longer exist, operator,
    // percent and direction. Version 42 lacks the percent byte and so stores 6, which leaves
    // percent at 0.
    std::string one;
    int percent;
  } cases[] = {
      {100, I32(7) + I8(1) + I32(42) + I16(-1) + I16(-1) + I8(2) + I8(1) + I8(5) + I32(0), 1},
      {43, I32(7) + I8(1) + I32(42) + I16(-1) + I16(-1) + I8(2) + I8(1) + I8(5) + I32(0), 1},
      {42, I32(6) + I8(1) + I32(42) + I16(-1) + I16(-1) + I8(2) + I8(5) + I32(0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    testing_support::TempDir dir;
    std::string path = dir.File("c.dat");
    // The version goes first and is consumed by opening the file, so the first Read starts at the
    // first condition.
    testing_support::WriteFile(path, I32(c.version) + c.one + c.one);
    FILE* fp = OpenLoadFile(path.c_str());
    ASSERT_NE(fp, nullptr);
    cEdCond first, second;
    ASSERT_EQ(first.Read(fp), 1);
    ASSERT_EQ(second.Read(fp), 1);
    // Nothing may be left over: a read that skipped too few or too many bytes would have misplaced
    // the second condition.
    EXPECT_EQ(DataBytesLeft(fp), 0);
    CloseDataFile(fp);
    for (const cEdCond* r : {&first, &second}) {
      EXPECT_EQ(r->m_cKind, 1);
      EXPECT_EQ(r->m_nValue, 42);
      EXPECT_EQ(r->m_cOperator, 2);
      EXPECT_EQ(r->m_cPercent, c.percent);
      EXPECT_EQ(r->m_cDirection, 5);
      // The dropped shorts hold -1, so a zero here and in the fields below shows that they did not
      // land in a current field.
      EXPECT_EQ(r->m_nRandMin, 0);
      EXPECT_EQ(r->m_cLeftOwner, 0);
      EXPECT_EQ(r->m_cLeftIndex, 0);
      EXPECT_EQ(r->m_sNumber, 0);
      EXPECT_EQ(r->m_sRightNumber, 0);
      EXPECT_EQ(r->FieldCount(), 17);  // described by the current layout again
    }
  }
}

// Steps build on each other. A row 12 in version 150 becomes 13 by the insertion at 10 and 14 by
// the one at 5, while row 7 in version 167 is below 10 and only becomes 8. Kind 5 in version 159
// is still distance and must become 7; a state step that ran before this renumbering would mistake
// it for a state.
TEST(CondRecord, UpgradeSteps) {
  struct Case {
    const char* what;
    int version;
    CondBits in;
    // Expected after the read. The block case flips the operator from 0 to 1 in version 160 for
    // situation 2 only, and right rows move only with right operand 2 and an owner other than 2.
    int kind, leftIndex, rightIndex, op;
  } cases[] = {
      // kinds 5 and 6 inserted before distance
      {"kind 5 becomes distance", 159, {5, 0, 0, 0, 0, 0, 0, 0}, 7, 0, 0, 0},
      {"kind 4 stays", 159, {4, 0, 0, 1, 0, 0, 0, 0}, 4, 0, 0, 0},
      {"kind 5 kept from 160", 160, {5, 0, 0, 0, 0, 0, 0, 0}, 5, 0, 0, 0},
      // standing on a block: meaning flipped up to 160
      {"situation 2 flipped", 160, {6, 0, 2, 0, 0, 0, 0, 0}, 6, 2, 0, 1},
      {"situation 2 from 161", 161, {6, 0, 2, 0, 0, 0, 0, 0}, 6, 2, 0, 0},
      {"other situation", 160, {6, 0, 1, 0, 0, 0, 0, 1}, 6, 1, 0, 1},
      // status rows inserted at 10 (before 168) and 5 (before 203)
      {"row 12 passes both", 150, {4, 0, 12, 0, 0, 0, 0, 0}, 4, 14, 0, 0},
      {"system row kept", 150, {4, 2, 12, 0, 0, 0, 0, 0}, 4, 12, 0, 0},
      {"variable on the left kept", 150, {4, 0, 12, 1, 0, 0, 0, 0}, 4, 12, 0, 0},
      {"row 7 only the second", 167, {4, 0, 7, 0, 0, 0, 0, 0}, 4, 8, 0, 0},
      {"row 12 from 168", 168, {4, 0, 12, 0, 0, 0, 0, 0}, 4, 13, 0, 0},
      {"row 5 at 202", 202, {4, 0, 5, 0, 0, 0, 0, 0}, 4, 6, 0, 0},
      {"row 5 from 203", 203, {4, 0, 5, 0, 0, 0, 0, 0}, 4, 5, 0, 0},
      {"row 4 stays", 150, {4, 0, 4, 0, 0, 0, 0, 0}, 4, 4, 0, 0},
      {"right status", 150, {4, 0, 0, 1, 2, 1, 10, 0}, 4, 0, 12, 0},
      {"right constant", 150, {4, 0, 0, 1, 0, 1, 10, 0}, 4, 0, 10, 0},
      {"right system", 150, {4, 0, 0, 1, 2, 2, 10, 0}, 4, 0, 10, 0},
      // state row inserted at 6 (before 210)
      {"state 6", 209, {5, 0, 6, 0, 0, 0, 0, 0}, 5, 7, 0, 0},
      {"state 5 stays", 209, {5, 0, 5, 0, 0, 0, 0, 0}, 5, 5, 0, 0},
      {"system state", 209, {5, 2, 6, 0, 0, 0, 0, 0}, 5, 6, 0, 0},
      {"state from 210", 210, {5, 0, 6, 0, 0, 0, 0, 0}, 5, 6, 0, 0},
      {"current file untouched", 543, {4, 0, 12, 0, 0, 0, 0, 0}, 4, 12, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cEdCond r;
    ASSERT_EQ(ReadFromBytes(r, c.version, Cond543(c.in)), 1);
    EXPECT_EQ(r.m_cKind, c.kind);
    EXPECT_EQ(r.m_cLeftIndex, c.leftIndex);
    EXPECT_EQ(r.m_cRightIndex, c.rightIndex);
    EXPECT_EQ(r.m_cOperator, c.op);
  }
}

TEST(CondRecord, DamagedConditionIsRefused) {
  testing_support::ReportCapture cap;
  cEdCond r;
  // Has bytes enough, but 18 fields is one more than the record knows.
  EXPECT_EQ(ReadFromBytes(r, DATA_VERSION, I32(18) + Zeros(40)), 0);
  // Has the right count, but 17 fields need 28 bytes and only 10 follow.
  EXPECT_EQ(ReadFromBytes(r, DATA_VERSION, I32(17) + Zeros(10)), 0);
  EXPECT_TRUE(cap.HasLineContaining("damaged data file"));
}
