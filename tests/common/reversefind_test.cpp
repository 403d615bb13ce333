// Searching a Shift-JIS path backwards for "\" finds characters, never trail bytes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cstring.h"

namespace {

TEST(ReverseFindTest, Table) {
  // ソ, 表 and 能 end in the byte 0x5C.
  const std::string kSo = "\x83\x5C", kHyo = "\x95\x5C", kNo = "\x94\x5C";
  struct Case {
    std::string text, find;
    int nPos, nExpected;
  };
  const std::string path = "C:\\game\\bmp\\a.bmp";  // backslashes at 2, 7, 11
  const int n = static_cast<int>(path.size());
  const std::vector<Case> cases = {
      {path, "\\", n, 11},
      {path, "\\", 11, 11},
      {path, "\\", 10, 7},
      {path, "\\", 2, 2},
      {path, "\\", 1, -1},
      {path, "\\", n + 1, -1},
      {path, "\\", -1, -1},
      {"a.bmp", "\\", 5, -1},
      {"", "\\", 0, -1},
      {"", "", 0, 0},
      {path, "", 4, 4},
      {path, "", n, n},
      {path, "", n + 1, -1},
      {path, "bmp", n, n - 3},
      {path, "bmp", n - 4, 8},
      {path, "a.bmpx", n, -1},
      {"C:\\" + kSo + kHyo + "\\" + kNo, "\\", 10, 7},
      {"C:\\" + kSo + kHyo + kNo, "\\", 9, 2},
      {kSo, "\\", 2, -1},
      // A lead byte at the very end has no trail byte to skip.
      {"a\\\x83", "\\", 3, 1},
  };
  for (const auto& c : cases) {
    cString s = c.text.c_str();
    EXPECT_EQ(c.nExpected, s.ReverseFind(c.find.c_str(), c.nPos)) << c.text << " / " << c.find << " @" << c.nPos;
  }
}

TEST(ReverseFindTest, LengthEndsAtTheFirstZeroByte) {
  cString s;
  s.SetBytes("a\\b\0\\c", 6);
  EXPECT_EQ(1, s.ReverseFind("\\", 3));
  EXPECT_EQ(-1, s.ReverseFind("\\", 5));
}

}  // namespace
