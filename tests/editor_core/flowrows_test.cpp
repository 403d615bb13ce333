// Rows of the flow and key-condition lists: key names in flag order, the judge marks,
// the end of a row with and without keys.
#include <initializer_list>
#include <utility>

#include <gtest/gtest.h>

#include "editor/core/flowrows.h"

namespace {

// Values are positions in m_vKeys, and they also set the order in which keys appear in a row. The
// enum is unscoped so that the names convert to int in the key lists.
enum { kNeutral = 0, kLeft = 1, kUpRight = 7, kAnyDir = 9, kActNeutral = 10, kZ = 11, kF = 18 };

// Each pair in keys is a position and its state: the rows below list state 1 and leave out state
// 2. Positions not given keep what the default constructor set.
cEdKeyCond MakeKeyCond(int nMin, int nMax, int bEndless, int nRule, std::initializer_list<std::pair<int, int>> keys) {
  cEdKeyCond k;
  k.m_sPressMin = static_cast<int16_t>(nMin);
  k.m_sPressMax = static_cast<int16_t>(nMax);
  k.m_bNoUpperBound = static_cast<int8_t>(bEndless);
  k.m_cKeyRule = static_cast<int8_t>(nRule);
  for (const auto& p : keys) k.m_vKeys.At(p.first) = static_cast<char>(p.second);
  return k;
}

// The rule picks the separator: 0 gives "+", 1 gives "･", 2 gives "/". An endless condition shows
// ∞ in place of its maximum, so the 7 in {3, 7} never appears. Without a pressed key, "1～5 ： " is
// cut to "1～5 ".
TEST(KeyCondRowText, Rows) {
  struct Case {
    const char* lpName;
    cEdKeyCond key;
    const char* lpRow;
  } cases[] = {
      {"left and Z pressed, all", MakeKeyCond(1, 5, 0, 0, {{kLeft, 1}, {kZ, 1}}), "1～5 ： ← + Z "},
      {"exactly one", MakeKeyCond(1, 5, 0, 2, {{kLeft, 1}, {kZ, 1}}), "1～5 ： ← / Z "},
      {"at least one", MakeKeyCond(2, 9, 0, 1, {{kUpRight, 1}, {kF, 1}}), "2～9 ： →↑ ･ F "},
      {"released keys are not listed", MakeKeyCond(1, 5, 0, 0, {{kLeft, 1}, {kZ, 2}}), "1～5 ： ← "},
      {"endless", MakeKeyCond(3, 7, 1, 0, {{kNeutral, 1}, {kAnyDir, 1}, {kActNeutral, 1}}),
       "1～∞ ： 方n + 方向 + アn "},
      {"no key: the prefix loses its last two characters", MakeKeyCond(1, 5, 0, 0, {}), "1～5 "},
      {"no key, endless", MakeKeyCond(1, 5, 1, 0, {{kZ, 2}}), "1～∞ "},
      {"judge beyond its table", MakeKeyCond(1, 1, 0, 3, {{kLeft, 1}, {kZ, 1}}), "1～1 ： ← (不明) Z "},
  };
  for (const Case& c : cases) {
    // Starts non-empty so that a function that appended to the row instead of replacing it would
    // fail.
    cString row("old");
    KeyCondRowText(&row, 0, c.key);
    EXPECT_STREQ(row.GetStr(), c.lpRow) << c.lpName;
  }
}

TEST(KeyCondRowText, ShortKeyVectorReadsOnlyWhatItHolds) {
  cEdKeyCond k = MakeKeyCond(1, 2, 0, 0, {{kLeft, 1}});
  // Leaves positions 0 and 1, so kLeft is the last element and a loop over the full key count
  // would run past the end.
  k.m_vKeys.resize(2);
  cString row;
  KeyCondRowText(&row, 0, k);
  EXPECT_STREQ(row.GetStr(), "1～2 ： ← ");
}

// Group and id count letters from 1, the group in lower case and the id in upper case: 1, 26 gives
// "a Z". Zero shows "-", while 27 and -1 show the unknown mark.
TEST(FlowRowText, Rows) {
  struct Case {
    int nCommands, nGroup, nId;
    const char* lpRow;
  } cases[] = {
      {0, 0, 0, "×0 - -"},
      {3, 1, 26, "×3 a Z"},
      {999, 26, 1, "×999 z A"},
      {1, 27, -1, "×1 (不明) (不明)"},
  };
  for (const Case& c : cases) {
    cEdFlow f;
    // The row shows only how many commands there are, so default-constructed ones are enough.
    f.m_vCommands.resize(static_cast<size_t>(c.nCommands));
    f.m_cGroup = static_cast<int8_t>(c.nGroup);
    f.m_cId = static_cast<int8_t>(c.nId);
    cString row;
    FlowRowText(&row, 0, f);
    EXPECT_STREQ(row.GetStr(), c.lpRow) << c.nCommands;
  }
}

}  // namespace
