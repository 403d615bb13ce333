/*
 * Checks the arithmetic between list rows or combo positions and the data behind them. The list
 * tests cover row counts, the extra end row and number padding; the combo tests convert both ways,
 * once by a plain offset and once through a table.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "editor/controls/pure/combomap.h"
#include "editor/controls/pure/rowtext.h"

// Three elements from index 1 fill rows 0 and 1, and the end row is row 2, giving 3 rows. The
// width is the digit count of elements minus first: 11 - 1 = 10 needs two digits, 1000 - 1 = 999
// needs three.
TEST(ListRows, CountEndRowAndNumberWidth) {
  EXPECT_EQ(ListRowCount(3, 1, 1), 3);
  EXPECT_EQ(ListRowCount(3, 0, 0), 3);
  EXPECT_EQ(ListRowCount(0, 0, 1), 1);
  EXPECT_TRUE(IsListEndRow(2, 3, 1, 1));
  EXPECT_FALSE(IsListEndRow(1, 3, 1, 1));
  EXPECT_FALSE(IsListEndRow(2, 3, 1, 0));
  struct Case {
    int elements, first, width;
  } cases[] = {{3, 1, 1}, {10, 1, 1}, {11, 1, 2}, {100, 0, 3}, {1000, 1, 3}, {1001, 1, 4}, {1, 1, 1}};
  for (const Case& c : cases) EXPECT_EQ(RowNumberWidth(c.elements, c.first), c.width) << c.elements;
}

TEST(ListRows, NumberedText) {
  cString row;
  EXPECT_STREQ(NumberRowText(&row, 1, 2, cString("abc")), "01 abc");
  // An empty name still leaves the space after the number, and the earlier row text is replaced.
  EXPECT_STREQ(NumberRowText(&row, 10, 2, cString("")), "10 ");
  EXPECT_STREQ(NumberRowText(&row, 7, 3, cString("x")), "007 x");
}

// Without a table the position is value minus offset, unchecked: 7 - 2 gives 5 and 1 - 2 gives -1.
TEST(ComboMap, OffsetPositions) {
  int failed = -1;
  struct Case {
    int value, pos;
  } toPos[] = {{2, 0}, {6, 4}, {1, -1}, {7, 5}};
  for (const Case& c : toPos) EXPECT_EQ((ComboDataToPos<int, int>(c.value, 2, nullptr)), c.pos) << c.value;
  EXPECT_EQ((ComboPosToData<int, int>(0, 2, nullptr, &failed)), 2);
  EXPECT_EQ((ComboPosToData<int, int>(4, 2, nullptr, &failed)), 6);
  EXPECT_EQ((ComboPosToData<int, int>(-1, 2, nullptr, &failed)), 1);  // no selection: offset - 1
  EXPECT_EQ(failed, 0);
}

// With a table the position is the index of the value, and the offset of 100 plays no part: 7 sits
// at 1, and the absent 5 gives -1. Going back, position 3 is past the three entries and sets
// failed, but -1 still means no selection and gives offset - 1, here 99.
TEST(ComboMap, ConversionTable) {
  cCheckedVector<unsigned char> table = {3, 7, 9};
  EXPECT_EQ((ComboDataToPos<int8_t, unsigned char>(7, 100, &table)), 1);
  EXPECT_EQ((ComboDataToPos<int8_t, unsigned char>(5, 100, &table)), -1);
  EXPECT_EQ((ComboDataToPos<int8_t, unsigned char>(3, 0, &table)), 0);
  int failed = 0;
  EXPECT_EQ((ComboPosToData<int8_t, unsigned char>(2, 100, &table, &failed)), 9);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ((ComboPosToData<int8_t, unsigned char>(3, 100, &table, &failed)), -1);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ((ComboPosToData<int8_t, unsigned char>(-1, 100, &table, &failed)), 99);
  cCheckedVector<int> wide = {3, 7, 9};
  EXPECT_EQ((ComboPosToData<int, int>(5, 0, &wide, &failed)), -1);
  EXPECT_EQ(failed, 1);
}
