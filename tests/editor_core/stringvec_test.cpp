// Path lists: order of arrival, repeats only where asked for, letter case counts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/core/stringvec.h"

namespace {

std::vector<std::string> Plain(const cStringVector& v) { return std::vector<std::string>(v.begin(), v.end()); }

cStringVector Of(std::vector<std::string> items) {
  cStringVector v;
  // Uses push_back rather than Add, so the starting lists do not depend on the functions under
  // test.
  for (auto& s : items) v.push_back(s);
  return v;
}

TEST(StringVecTest, AddUniqueKeepsOnePathAndOrder) {
  cStringVector v;
  EXPECT_EQ(1, AddUnique(v, "C:\\bmp\\a.bmp"));
  EXPECT_EQ(1, AddUnique(v, "C:\\bmp\\b.bmp"));
  EXPECT_EQ(0, AddUnique(v, "C:\\bmp\\a.bmp"));
  // Case differences are different paths.
  EXPECT_EQ(1, AddUnique(v, "C:\\BMP\\A.BMP"));
  EXPECT_EQ((std::vector<std::string>{"C:\\bmp\\a.bmp", "C:\\bmp\\b.bmp", "C:\\BMP\\A.BMP"}), Plain(v));
  EXPECT_EQ(1, Contains(v, "C:\\bmp\\b.bmp"));
  EXPECT_EQ(0, Contains(v, "C:\\bmp\\B.bmp"));
  // Add does not look for repeats: b.bmp goes in a second time and three paths become four.
  Add(v, "C:\\bmp\\b.bmp");
  EXPECT_EQ(4, v.Size());
}

TEST(StringVecTest, AppendingListsWithAndWithoutRepeats) {
  struct Case {
    std::vector<std::string> start, other;
    bool bUnique;
    std::vector<std::string> after;
    int nResult;  // AddUniqueAll's
  };
  // The result is 1 when at least one string went in, not a count: the first row adds two. In the
  // third row the second x is refused because the first, from the same list, is already there. The
  // row without bUnique never reads its nResult.
  const std::vector<Case> cases = {
      {{"a", "b"}, {"c", "a", "d"}, true, {"a", "b", "c", "d"}, 1},
      {{"a", "b"}, {"b", "a"}, true, {"a", "b"}, 0},
      {{}, {"x", "y", "x"}, true, {"x", "y"}, 1},
      {{"a"}, {"A"}, true, {"a", "A"}, 1},
      {{"a", "b"}, {"b", "c", "c"}, false, {"a", "b", "b", "c", "c"}, 0},
      {{}, {}, true, {}, 0},
  };
  for (const auto& c : cases) {
    cStringVector v = Of(c.start);
    if (c.bUnique) {
      EXPECT_EQ(c.nResult, AddUniqueAll(v, Of(c.other)));
    } else {
      AppendAll(v, Of(c.other));
    }
    EXPECT_EQ(c.after, Plain(v));
  }
  cStringVector self = Of({"p", "q"});
  // Source and target are one list here, so the append has to stop after the two strings it began
  // with although the list grows meanwhile.
  AppendAll(self, self);
  EXPECT_EQ((std::vector<std::string>{"p", "q", "p", "q"}), Plain(self));
}

TEST(StringVecTest, StrEqualComparesTheTextUpToItsZeroByte) {
  EXPECT_TRUE(StrEqual("abc", "abc"));
  EXPECT_FALSE(StrEqual("abc", "abC"));
  EXPECT_FALSE(StrEqual("abc", "ab"));
  // The explicit length 4 keeps the x behind the zero byte; a comparison by size, 4 against 2,
  // would call these different.
  EXPECT_TRUE(StrEqual(std::string("ab\0x", 4), "ab"));
}

}  // namespace
