/*
 * Tests cAnimSequence, which plays lists of entries made of a value, a duration and a lock.
 * Negative values act as codes: -1 holds the last value, -2 restarts the sequence and -3 jumps to
 * the sequence named by the second number. The cases compare the values returned by successive
 * steps, then cover locks, building from int tables, empty sequences and bad indices.
 */
#include "common/animsequence.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/test_support.h"

namespace {

// Records the value after each step, so the value showing before the first step is not in the
// result.
std::vector<int> Steps(cAnimSequence& a, int n) {
  std::vector<int> v;
  for (int i = 0; i < n; ++i) v.push_back(a.Step());
  return v;
}

cAnimSeqList List(std::initializer_list<std::initializer_list<ANIMSEQENTRY>> seqs) {
  cAnimSeqList list;
  for (auto& s : seqs) list.push_back(cAnimSeqEntries(s));
  return list;
}

}  // namespace

TEST(AnimSequence, StepsHoldsLoopsAndJumps) {
  struct Case {
    const char* name;
    cAnimSeqList seqs;
    std::vector<int> values;
  };
  // In the loop case the 5 lasts two frames, but the first is the state right after Set, so the
  // steps start with a single 5. After the loop it appears twice. In the jump case the lock on
  // value 1 does not hold back the sequence's own -3.
  std::vector<Case> cases = {
      {"loop", List({{{5, 2, 0}, {6, 3, 0}, {-2, 0, 0}}}), {5, 6, 6, 6, 5, 5, 6, 6}},
      {"hold", List({{{7, 4, 0}, {-1, 0, 0}}}), {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}},
      {"jump past a lock", List({{{1, 1, 1}, {-3, 2, 0}}, {{8, 1, 0}}, {{4, 2, 0}, {3, 1, 0}, {-2, 0, 0}}}),
       {4, 4, 3, 4, 4, 3}},
      {"durations 0 and 1 advance every step", List({{{1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {-2, 0, 0}}}),
       {2, 3, 1, 2, 3, 1}},
      {"an unknown code is the value", List({{{9, 1, 0}, {-4, 0, 0}}}), {-4}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    cAnimSequence a;
    a.Set(c.seqs);
    // The first entry shows at once, before any step.
    EXPECT_EQ(a.GetValue(), c.seqs[0][0].nValue);
    EXPECT_EQ(Steps(a, int(c.values.size())), c.values);
  }
}

TEST(AnimSequence, LockRefusesUnforcedChangesAndChangeKeepsTheCurrentOne) {
  cAnimSequence a;
  a.Set(List({{{1, 3, 1}, {2, 3, 0}, {-2, 0, 0}}, {{9, 5, 0}, {-1, 0, 0}}}));
  a.Step();
  // The running entry is locked, so both unforced calls are refused and the frame count stays at
  // 1.
  EXPECT_EQ(a.Select(1, 0), 0);
  EXPECT_FALSE(a.Change(1, 0));
  EXPECT_EQ(a.CurrentSequence(), 0);
  EXPECT_EQ(a.FrameCount(), 1);
  // Change to the running sequence restarts nothing, even when forced.
  EXPECT_TRUE(a.Change(0, 1));
  EXPECT_EQ(a.FrameCount(), 1);
  // Unlike Change, a forced Select of the running sequence starts it again.
  EXPECT_EQ(a.Select(0, 1), 1);
  EXPECT_EQ(a.FrameCount(), 0);
  // With the count back at 0, three steps use up the locked entry's duration of 3.
  a.Step();
  a.Step();
  a.Step();  // now on the unlocked entry
  EXPECT_EQ(a.CurrentEntry(), 1);
  EXPECT_TRUE(a.Change(1, 0));
  EXPECT_EQ(a.CurrentSequence(), 1);
  EXPECT_EQ(a.CurrentEntry(), 0);
  EXPECT_EQ(a.GetValue(), 9);
}

TEST(AnimSequence, EmptyAndTableBuilt) {
  cAnimSequence a;
  EXPECT_EQ(a.Step(), 0);
  EXPECT_EQ(a.GetValue(), 0);
  // With no sequences there is no locked entry to refuse the change.
  EXPECT_EQ(a.Select(3, 0), 1);

  // Tables are flat triples ended by their first code, so the 99s lie past the end and the
  // sequence has 3 entries.
  static const int walk[] = {10, 2, 0, 11, 2, 1, -2, 0, 0, 99, 99, 99};
  static const int still[] = {-1, 0, 0, 55, 55, 55};  // a code first is the whole sequence
  static const int jump[] = {20, 1, 0, -3, 0, 0};
  static const int* const table[] = {walk, still, jump, nullptr};
  a.SetTable(table);
  ASSERT_EQ(a.SequenceCount(), 3);
  EXPECT_EQ(a.Sequences()[0].Size(), 3);
  EXPECT_EQ(a.Sequences()[0][1].nLock, 1);
  EXPECT_EQ(a.Sequences()[1].Size(), 1);
  EXPECT_EQ(a.Sequences()[2].Size(), 2);
  EXPECT_EQ(a.CurrentSequence(), 0);
  EXPECT_EQ(Steps(a, 5), (std::vector<int>{10, 11, 11, 10, 10}));
  a.Select(2, 1);
  // The 20 never shows up: its single frame is over at the first step, which jumps to sequence 0
  // and returns 10.
  EXPECT_EQ(Steps(a, 3), (std::vector<int>{10, 10, 11}));

  // 0x101 is 257, whose low byte is 1.
  static const int lockByte[] = {3, 1, 0x101, -2, 0, 0};
  static const int* const table2[] = {lockByte, nullptr};
  a.SetTable(nullptr);  // nothing changes
  EXPECT_EQ(a.SequenceCount(), 3);
  a.SetTable(table2);
  EXPECT_EQ(a.Sequences()[0][0].nLock, 1);  // kept as a byte
  EXPECT_EQ(a.CurrentSequence(), 0);
}

TEST(AnimSequence, SequenceIndexIsChecked) {
  testing_support::ReportCapture report;
  cAnimSequence a;
  a.Set(List({{{4, 1, 0}, {-2, 0, 0}}}));
  // Select accepts the bad index; the fallback shows when the value is read.
  a.Select(5, 1);
  EXPECT_EQ(a.GetValue(), 4);  // the checked vector falls back to its first element
  EXPECT_TRUE(report.HasLineContaining("err V[5] ( 1 ,"));
}

// Reading the current entry: an empty sequence reads as nothing, without a report; a bad
// sequence index reports once per read and falls back to the first sequence.
TEST(AnimSequence, CurrentEntryOfEmptyAndBadSequences) {
  struct Case {
    const char* lpName;
    cAnimSeqList list;
    int nSelect;
    int nValue;
    size_t nReports;
  };
  const Case cases[] = {
      {"empty sequence", List({{}, {{6, 2, 1}, {-2, 0, 0}}}), 0, 0, 0},
      {"bad index, first sequence empty", List({{}, {{6, 2, 1}, {-2, 0, 0}}}), 7, 0, 1},
      {"in range", List({{}, {{6, 2, 1}, {-2, 0, 0}}}), 1, 6, 0},
      {"bad index, first sequence filled", List({{{8, 2, 1}, {-2, 0, 0}}}), -1, 8, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpName);
    // A new capture for each case keeps the report counts separate.
    testing_support::ReportCapture report;
    cAnimSequence a;
    a.Set(c.list);
    a.Select(c.nSelect, 1);
    EXPECT_EQ(a.GetValue(), c.nValue);
    // Counted before the second Select, so only the first Select and the read can contribute.
    EXPECT_EQ(report.Lines().size(), c.nReports);
    // A locked entry refuses the change; nothing to read refuses nothing.
    EXPECT_EQ(a.Select(0, 0), c.nValue != 0 ? 0 : 1);
  }
}
