/*
 * Checks how input bits move a cursor over a wrapping grid and along a scrolling list. Each case
 * sets the top entry's index values, makes one move and compares all four values, so index and
 * screen position are checked together. The bits are 1 left, 2 right, 4 up and 8 down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/cursorstack.h"

namespace {
std::vector<int> Top(const cCursorStack& s) {
  return {s.Top()->nValue[0], s.Top()->nValue[1], s.Top()->nValue[2], s.Top()->nValue[3]};
}
}  // namespace

TEST(CursorMove, GridWrapsBothWays) {
  struct Case {
    int col, row, input;
    std::vector<int> expected;  // column, row, x, y
  };
  std::vector<Case> cases = {
      {3, 0, 2, {0, 0, 100, 50}},   // right off the last column
      {0, 0, 1, {3, 0, 340, 50}},   // left off the first
      {1, 0, 4, {1, 2, 180, 110}},  // up off the first row
      {1, 2, 8, {1, 0, 180, 50}},   // down off the last
      {1, 1, 3, {0, 1, 100, 80}},   // left wins over right
      {2, 1, 12, {2, 0, 260, 50}},  // up wins over down
      {2, 1, 0, {2, 1, 260, 80}},   // no input: position only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    cCursorStack s;
    s.Top()->nValue[0] = c.col;
    s.Top()->nValue[1] = c.row;
    // Origin (100, 50), pitch 80 by 30, 4 columns and 3 rows: column 3 lies at x = 100 + 3 * 80 =
    // 340.
    s.MoveGrid(c.input, 100, 50, 80, 30, 4, 3);
    EXPECT_EQ(Top(s), c.expected);
  }
  cCursorStack s;
  s.Top()->nValue[0] = 2;
  // With -1 columns the axis is left out: the column stays 2 despite the right bit, and x stays 0
  // where column 2 would give 2.
  s.MoveGrid(2, 0, 0, 1, 1, -1, 3);
  EXPECT_EQ(Top(s), (std::vector<int>{2, 0, 0, 0}));
}

TEST(CursorMove, ListScrollsPagesAndClamps) {
  struct Case {
    const char* name;
    int input, rowAxis, first, index, total, paging;
    int expectedFirst;
    std::vector<int> expected;
  };
  // 5 visible rows, origin 40, pitch 20, other coordinate 7.
  std::vector<Case> cases = {
      {"down at the bottom scrolls", 8, 1, 0, 4, 10, 0, 1, {0, 5, 7, 120}},
      {"down inside", 8, 1, 0, 2, 10, 0, 0, {0, 3, 7, 100}},
      {"up at the top scrolls", 4, 1, 3, 3, 10, 0, 2, {0, 2, 7, 40}},
      {"up from the first row stays", 4, 1, 0, 0, 10, 0, 0, {0, 0, 7, 40}},
      {"down from the last row stays", 8, 1, 5, 9, 10, 0, 5, {0, 9, 7, 120}},
      {"page down on the last page", 2, 1, 5, 6, 10, 1, 5, {0, 9, 7, 120}},
      {"page down", 2, 1, 0, 1, 10, 1, 4, {0, 5, 7, 60}},
      {"page up", 1, 1, 4, 6, 10, 1, 0, {0, 2, 7, 80}},
      {"page up on the first page", 1, 1, 0, 3, 10, 1, 0, {0, 0, 7, 40}},
      {"paging off ignores left and right", 2, 1, 0, 1, 10, 0, 0, {0, 1, 7, 60}},
      {"columns move x", 8, 0, 0, 1, 10, 0, 0, {2, 0, 80, 7}},
      {"fewer rows than visible", 2, 1, 0, 1, 3, 1, 0, {0, 2, 7, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cCursorStack s;
    // The index lives in value 1 for rows and value 0 for columns. Bits 4 and 8 step it on either
    // axis, while 1 and 2 turn pages.
    s.Top()->nValue[c.rowAxis ? 1 : 0] = c.index;
    int first = c.first;
    // The position is 40 + 20 * (index - first), with first updated through the pointer. A page
    // moves both by 4, one less than the rows visible, so first 0 and index 1 become 4 and 5, at
    // 60. First stops at 10 - 5 = 5; paging on from there goes to the last row.
    s.MoveList(c.input, c.rowAxis, &first, 40, 20, 7, 5, c.total, c.paging);
    EXPECT_EQ(first, c.expectedFirst);
    EXPECT_EQ(Top(s), c.expected);
  }
}
