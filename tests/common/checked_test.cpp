/*
 * Checks the index-checked vector and list: what a bad index reports, how it asks the program to
 * close and what reference it returns. A ReportCapture set up before the bad access collects the
 * report lines and close calls, which are compared with a line formatted here. The other tests
 * cover assignment, resizing, insertion and erasure, where results depend on element counts.
 */
#include "common/checked.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/test_support.h"

using testing_support::ReportCapture;

namespace {
struct Item {
  int a = 0;
  short b = 0;
  char pad[6] = {};
};

// The numbers are the index asked for, the element count and the element size in bytes. Index -1
// in a vector of five 12-byte items gives "err V[-1] ( 5 , 12 )".
std::string ExpectedLine(char kind, int index, int size, int elem) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "err %c[%d] ( %d , %d )", kind, index, size, elem);
  return buf;
}
}  // namespace

TEST(CheckedVector, BadIndexIsReportedClosesOnceAndReturnsFirst) {
  struct Case {
    // Just below the range, just past its end, and far past it.
    int index;
  } cases[] = {{-1}, {5}, {100}};
  for (const Case& c : cases) {
    ReportCapture cap;
    cCheckedVector<Item> v(5);
    v[0].a = 11;
    v[4].a = 44;
    Item& got = v.At(c.index);
    // Compares addresses, since a copy of the first element would hold equal values.
    EXPECT_EQ(&got, &v[0]) << c.index;
    EXPECT_EQ(cap.CloseCalls(), 1) << c.index;
    EXPECT_EQ(cap.LastCloseWay(), CLOSE_DESTROY);
    ASSERT_EQ(cap.Lines().size(), 1u);
    EXPECT_EQ(cap.Lines()[0], ExpectedLine('V', c.index, 5, static_cast<int>(sizeof(Item))));
  }
  ReportCapture cap;
  cCheckedVector<Item> v(5);
  v[4].a = 44;
  EXPECT_EQ(v.At(4).a, 44);
  EXPECT_EQ(cap.CloseCalls(), 0);
  EXPECT_TRUE(cap.Lines().empty());
}

TEST(CheckedVector, PostingInstanceAndEmptyVector) {
  ReportCapture cap;
  cCheckedVector<int, CLOSE_POST> v;
  // With no first element to fall back on, the call must throw, but the report and the close
  // request still come first.
  EXPECT_THROW(v.At(0), std::out_of_range);
  EXPECT_EQ(cap.LastCloseWay(), CLOSE_POST);
  EXPECT_EQ(cap.Lines().at(0), ExpectedLine('V', 0, 0, 4));
  cCheckedVector<int> d;
  EXPECT_THROW(d.At(3), std::out_of_range);
}

TEST(CheckedVector, AssignmentResizesThenAssignsEachElement) {
  // Counts how elements came to be, to show assignment (not copy) is used.
  struct Tracked {
    int v = 0;
    int assigned = 0;
    Tracked() = default;
    // Leaves assigned at 0, so an element that was only copy-constructed into the target is
    // caught.
    Tracked(const Tracked& o) : v(o.v) {}
    Tracked& operator=(const Tracked& o) {
      v = o.v;
      assigned = 1;
      return *this;
    }
  };
  cCheckedVector<Tracked> src(3);
  for (int i = 0; i < 3; ++i) src[i].v = i + 1;
  // One target has to shrink from 7 to 3 and the other to grow from 0 to 3.
  cCheckedVector<Tracked> big(7), empty;
  big = src;
  empty = src;
  for (auto* dst : {&big, &empty}) {
    ASSERT_EQ(dst->size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ((*dst)[i].v, i + 1);
      EXPECT_EQ((*dst)[i].assigned, 1);
    }
  }
}

TEST(CheckedVector, ResetInsertEraseSetAll) {
  cCheckedVector<int> v(4);
  // The storage must go as well; clearing a vector alone would keep its capacity.
  v.Reset(0);
  EXPECT_EQ(v.size(), 0u);
  EXPECT_EQ(v.capacity(), 0u);
  v.Reset(3);
  EXPECT_EQ(v.SetAll(9), 3);
  EXPECT_EQ(v, (std::vector<int>{9, 9, 9}));

  cCheckedVector<int> w;
  w.Insert(0, 1);           // empty: appended
  w.Insert(5, 3);           // past the end: appended
  w.Insert(-1, 4);          // negative is a huge unsigned index: appended
  EXPECT_EQ(w.Insert(1, 2), 2);  // before element 1
  EXPECT_EQ(w, (std::vector<int>{1, 2, 3, 4}));

  // Removes 2 and 3, starting at index 1. When the count runs past the end, as in the next call,
  // the result is 0 but what was erased stays erased.
  EXPECT_EQ(w.Erase(1, 2), 1);
  EXPECT_EQ(w, (std::vector<int>{1, 4}));
  EXPECT_EQ(w.Erase(1, 3), 0);  // runs out after one erasure
  EXPECT_EQ(w, (std::vector<int>{1}));
}

TEST(CheckedList, BadIndexReturnsTheSameFallback) {
  ReportCapture cap;
  cCheckedList<int> l{10, 20, 30};
  EXPECT_EQ(l.At(2), 30);
  // Unlike the empty vector, the list does not throw. Both bad indexes must yield one and the same
  // object.
  int& f1 = l.At(3);
  int& f2 = l.At(-2);
  EXPECT_EQ(&f1, &f2);
  EXPECT_EQ(cap.CloseCalls(), 2);
  EXPECT_EQ(cap.Lines().at(0), ExpectedLine('L', 3, 3, 4));
  EXPECT_EQ(cap.Lines().at(1), ExpectedLine('L', -2, 3, 4));
}
