// The lists a test hands the game's test build for pictures and key taps along a fixed run.
#include <gtest/gtest.h>

#include "game/app/win/testdriver/testscript.h"

namespace {

TEST(TestScript, FrameListsReadWholeOrNotAtAll) {
  typedef std::vector<std::pair<int, std::string>> Items;
  const struct {
    const char* lpList;
    bool bRead;
    Items items;
  } cases[] = {
      {nullptr, true, {}},
      {"", true, {}},
      {"30:title.bmp  32:Z ", true, {{30, "title.bmp"}, {32, "Z"}}},
      {"5:Z:\\shots\\a.bmp", true, {{5, "Z:\\shots\\a.bmp"}}},  // the first colon ends the frame
      {"30:Z 0:X", false, {}},
      {"-4:X", false, {}},
      {"x:Z", false, {}},
      {"30Z", false, {}},
      {"30:", false, {}},
      {":Z", false, {}},
      {"3 0:Z", false, {}},
      {"99999999999:Z", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpList ? c.lpList : "(none)");
    Items items = {{1, "left over"}};
    EXPECT_EQ(ParseFrameList(c.lpList, &items), c.bRead);
    EXPECT_EQ(items, c.items);
  }
}

TEST(TestScript, KeyTapsTakeOnlyTheKeysTheGameReads) {
  EXPECT_TRUE(SetTestKeys("1:LEFT 2:RIGHT 3:UP 4:DOWN 5:SPACE 6:Z 7:X 8:C 9:V 10:A 11:S 12:D 13:F 14:F1"));
  EXPECT_FALSE(SetTestKeys("1:Z 2:ESCAPE"));  // Escape would close the game
  EXPECT_FALSE(SetTestKeys("1:z"));
  EXPECT_FALSE(SetTestKeys("1:Q"));
  EXPECT_TRUE(SetTestKeys(nullptr));
}

}  // namespace
