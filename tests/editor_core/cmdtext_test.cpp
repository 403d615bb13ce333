// The code text read from its edit: at most 100 bytes, never half a double-byte character.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/core/cmdtext.h"

namespace {

TEST(CmdTextTest, CodeTextCutAtTheLastWholeCharacter) {
  const std::string a99(99, 'a'), a98(98, 'a'), a100(100, 'a');
  struct Case {
    std::string in, out;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"C1 = 7", "C1 = 7"},
      {a100, a100},
      {a100 + "b", a100},
      // 99 bytes and a pair: the pair would end at byte 101, so it goes.
      {a99 + "あ", a99},
      {a98 + "あ", a98 + "あ"},
      {a98 + "あい", a98 + "あ"},
  };
  std::string pairs;
  for (int i = 0; i < 51; ++i) pairs += "ソ";  // trail byte 0x5C
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(c.out, std::string(CutCodeText(c.in.c_str()).GetStr()));
  }
  EXPECT_EQ(pairs.substr(0, 100), std::string(CutCodeText(pairs.c_str()).GetStr()));
  EXPECT_EQ(std::string(CutTextBytes("abcdef", 3).GetStr()), "abc");
  EXPECT_EQ(std::string(CutTextBytes("aあ", 2).GetStr()), "a");
  EXPECT_EQ(std::string(CutCodeText(nullptr).GetStr()), "");
}

}  // namespace
