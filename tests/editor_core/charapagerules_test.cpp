/*
 * Checks the enable and range rules of two chara pages, display and ability, as pure functions of
 * a small value struct. Each test fills the struct through DisplayOf or AbilityOf, turns the
 * returned list into a map from control id to state, and compares it with tables of which ids
 * belong to which inherit flag. One test per page sets the flags one by one against an all-on
 * baseline; the others vary control, link, graphic kind, mark, vision and range. The structs point
 * into the flag vectors, so those vectors have to outlive them.
 */
#include "editor/core/charapagerules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Flags 0..36, those named set.
std::vector<char> CharaRulesFlags(std::initializer_list<int> set) {
  // A vector of char gives the rules a plain array through data(), which a vector of bool could
  // not. The indexes are not range-checked, so the numbers passed must lie within 0..36.
  std::vector<char> f(37, 0);
  for (int i : set) f[i] = 1;
  return f;
}

// A duplicate id is reported here because the map would otherwise hide it: the later entry
// overwrites the earlier one, and two contradicting states would look like one.
std::map<int, int> CharaRulesMap(const CTRLENABLES& list) {
  std::map<int, int> m;
  for (const CTRLENABLE& e : list) {
    EXPECT_EQ(m.count(e.nId), 0u) << "id " << e.nId << " listed twice";
    m[e.nId] = e.bEnable;
  }
  return m;
}

// Only the address of the flags is stored, so callers pass a named vector; a temporary would be
// gone before the rules read it.
CHARADISPLAYVALUES DisplayOf(int nControl, int nSrc, const std::vector<char>& flags, int nKind, int nMark,
                             int nView) {
  return {{nControl, nSrc, flags.data(), static_cast<int>(flags.size())}, nKind, 5, nMark, nView};
}

// The groups of page "2" as the page shows them, flag by flag.
const std::vector<std::pair<int, std::vector<int>>> kDisplayGroups = {
    {9, {1254, 1036, 1446, 1038}}, {10, {1263}},       {11, {1256}},       {12, {1258}},
    {13, {1270, 1452, 1186}},      {14, {1264, 1179}}, {15, {1260, 11040, 1445}},
    {16, {1059}},                  {17, {1265}},       {18, {1261, 1271}}, {19, {1262}},
    {20, {1266}},                  {21, {1061}},       {22, {1267, 1268}},
};
// Kept apart from the display groups because an id may occur on both pages under different flags:
// 1061 belongs to flag 21 there and to flag 23 here.
const std::vector<std::pair<int, std::vector<int>>> kAbilityGroups = {
    {23, {1061}}, {24, {1063}}, {25, {1231}}, {26, {1065}},       {27, {1067}},       {28, {1230}}, {29, {1081}},
    {30, {1069}}, {31, {1259}}, {32, {1257, 1078}}, {33, {1180, 1079}}, {34, {1071}}, {35, {1077}},
};

TEST(CharaDisplayRulesTest, EachBoxTurnsOffExactlyItsGroup) {
  // A linked computer chara showing a chara graphic, a mark and a circle of vision: all on.
  const std::vector<char> none = CharaRulesFlags({});
  std::map<int, int> base = CharaRulesMap(CharaDisplayEnables(DisplayOf(1, 1, none, 1, 1, 1)));
  for (const auto& [id, on] : base) EXPECT_EQ(on, 1) << "id " << id;
  size_t controls = 0;
  for (const auto& g : kDisplayGroups) controls += g.second.size();
  // The list must hold the grouped controls plus one inherit box per group: 24 + 14 = 38 entries.
  // An id that the rules add or drop without a matching change in the table above fails here.
  EXPECT_EQ(base.size(), controls + kDisplayGroups.size());
  for (const auto& [flag, ids] : kDisplayGroups) {
    const std::vector<char> flags = CharaRulesFlags({flag});
    std::map<int, int> got = CharaRulesMap(CharaDisplayEnables(DisplayOf(1, 1, flags, 1, 1, 1)));
    for (const auto& [id, on] : got) {
      // The whole returned list is checked, not just the group. The inherit box itself is not
      // among ids, so it must stay on; otherwise a user could not clear it again.
      bool inGroup = std::find(ids.begin(), ids.end(), id) != ids.end();
      EXPECT_EQ(on, inGroup ? 0 : 1) << "flag " << flag << " id " << id;
    }
  }
}

TEST(CharaDisplayRulesTest, ValuesAndControlNarrowTheGroups) {
  const std::vector<char> none = CharaRulesFlags({});
  const std::vector<char> graphic = CharaRulesFlags({9});
  const std::vector<char> view = CharaRulesFlags({22});
  // Three entries end well before flag 9, the first display group, so the rules must go by the
  // count passed along and not read up to flag 22.
  const std::vector<char> shortList = {0, 0, 0};
  struct {
    const char* what;
    CHARADISPLAYVALUES v;
    std::vector<std::pair<int, int>> want;
  } cases[] = {
      {"no link: every box off, groups still on", DisplayOf(1, 0, none, 1, 1, 1),
       {{1024, 0}, {1041, 0}, {11036, 0}, {1254, 1}, {1267, 1}}},
      {"player: block, vision and range off", DisplayOf(0, 1, none, 1, 1, 1),
       {{1262, 0}, {1267, 0}, {1268, 0}, {1254, 1}, {1265, 1}, {1261, 1}}},
      {"vision over the whole screen has no range", DisplayOf(1, 1, none, 1, 1, 0), {{1267, 1}, {1268, 0}}},
      {"block graphic: no offset, picker on", DisplayOf(1, 1, none, 0, 1, 1), {{1038, 0}, {1446, 1}, {1036, 1}}},
      {"shot graphic: no offset", DisplayOf(1, 1, none, 3, 1, 1), {{1038, 0}, {1446, 1}}},
      {"own bitmap: offset, no picker", DisplayOf(1, 1, none, 4, 1, 1), {{1038, 1}, {1446, 0}}},
      {"mark hidden: number and picker off", DisplayOf(1, 1, none, 1, 0, 1), {{1260, 1}, {11040, 0}, {1445, 0}}},
      {"editor-only mark keeps its number", DisplayOf(1, 1, none, 1, 2, 1), {{11040, 1}, {1445, 1}}},
      {"inherited graphic: the kind rule cannot turn the offset on", DisplayOf(1, 1, graphic, 4, 1, 1),
       {{1038, 0}, {1446, 0}, {1036, 0}}},
      {"inherited vision stays off for a computer", DisplayOf(1, 1, view, 1, 1, 1), {{1267, 0}, {1268, 0}}},
      {"a short flag list counts the rest as clear",
       {{1, 1, shortList.data(), 3}, 1, 5, 1, 1},
       {{1267, 1}, {1254, 1}, {1024, 1}}},
  };
  for (const auto& c : cases) {
    std::map<int, int> got = CharaRulesMap(CharaDisplayEnables(c.v));
    for (const auto& [id, on] : c.want) {
      // The presence check has to come first: got[id] inserts 0 for an absent id, so a control
      // missing from the list would pass wherever 0 is wanted.
      ASSERT_EQ(got.count(id), 1u) << c.what << " id " << id;
      EXPECT_EQ(got[id], on) << c.what << " id " << id;
    }
  }
}

TEST(CharaDisplayRulesTest, GraphicRangesByKind) {
  // The count matters for kind 4 only, where the highest number is one less than the count but at
  // least 1: 5 gives 1..4, while kind 1 with the same 5 keeps 1..119.
  struct {
    int nKind, nOwnBmps, nMin, nMax, nOffMin, nOffMax;
  } cases[] = {
      {1, 5, 1, 119, -19, 19},
      {4, 5, 1, 4, -239, 239},
      {4, 1, 1, 1, -239, 239},  // one element or none still offers 1
      {4, 0, 1, 1, -239, 239},
      {0, 5, 1, 119, -999, 999},
  };
  for (const auto& c : cases) {
    GRAPHICCMDSTATES s = CharaGraphicRanges(c.nKind, c.nOwnBmps);
    EXPECT_EQ(s.nNumberMin, c.nMin) << c.nKind << "/" << c.nOwnBmps;
    EXPECT_EQ(s.nNumberMax, c.nMax) << c.nKind << "/" << c.nOwnBmps;
    // Offset limits are compared only when the kind reports an offset.
    if (s.bOffset) {
      EXPECT_EQ(s.nOffsetMin, c.nOffMin) << c.nKind;
      EXPECT_EQ(s.nOffsetMax, c.nOffMax) << c.nKind;
    }
  }
}

CHARAABILITYVALUES AbilityOf(int nControl, const std::vector<char>& flags, int nRange, int bGrouped) {
  return {{nControl, 2, flags.data(), static_cast<int>(flags.size())}, nRange, bGrouped};
}

TEST(CharaAbilityRulesTest, EachBoxTurnsOffExactlyItsGroup) {
  const std::vector<char> none = CharaRulesFlags({});
  // Range 0 with a group is the baseline because it leaves everything on. With range 3, or without
  // a group, 1079 would be off before any flag is set, and the flag-by-flag comparison would fail.
  std::map<int, int> base = CharaRulesMap(CharaAbilityEnables(AbilityOf(1, none, 0, 1)));
  for (const auto& [id, on] : base) EXPECT_EQ(on, 1) << "id " << id;
  for (const auto& [flag, ids] : kAbilityGroups) {
    const std::vector<char> flags = CharaRulesFlags({flag});
    std::map<int, int> got = CharaRulesMap(CharaAbilityEnables(AbilityOf(1, flags, 0, 1)));
    for (const auto& [id, on] : got) {
      bool inGroup = std::find(ids.begin(), ids.end(), id) != ids.end();
      EXPECT_EQ(on, inGroup ? 0 : 1) << "flag " << flag << " id " << id;
    }
  }
}

TEST(CharaAbilityRulesTest, RangeGroupAndControl) {
  const std::vector<char> none = CharaRulesFlags({});
  const std::vector<char> range = CharaRulesFlags({32});
  const std::vector<char> group = CharaRulesFlags({33});
  // Range 3 clears the group only when the page really controls both. A computer chara with no
  // flags goes from grouped 1 to 0, but flag 32 (range inherited), flag 33 (group inherited) or a
  // player keeps the 1.
  struct {
    const char* what;
    CHARAABILITYVALUES v;
    int bGroupedShown;
    std::vector<std::pair<int, int>> want;
  } cases[] = {
      {"a range with a group", AbilityOf(1, none, 0, 1), 1, {{1180, 1}, {1079, 1}}},
      {"a range without a group", AbilityOf(1, none, 2, 0), 0, {{1180, 1}, {1079, 0}}},
      {"whole range clears and disables the group", AbilityOf(1, none, 3, 1), 0,
       {{1257, 1}, {1078, 1}, {1180, 0}, {1079, 0}}},
      {"player: action condition, score and item off", AbilityOf(0, none, 0, 1), 1,
       {{1257, 0}, {1078, 0}, {1180, 0}, {1079, 0}, {1071, 0}, {1077, 0}, {1061, 1}, {1065, 1}, {1231, 1}}},
      {"player with whole range keeps its group value", AbilityOf(0, none, 3, 1), 1, {{1180, 0}, {1079, 0}}},
      {"an inherited range does not rule the group", AbilityOf(1, range, 3, 1), 1,
       {{1257, 0}, {1078, 0}, {1180, 1}, {1079, 1}}},
      {"an inherited group keeps its value under whole range", AbilityOf(1, group, 3, 1), 1,
       {{1257, 1}, {1180, 0}, {1079, 0}}},
  };
  for (const auto& c : cases) {
    // The shown value and the enable state are separate answers and can differ: a player with
    // range 3 still shows the group as 1 while 1079 is disabled.
    EXPECT_EQ(CharaAbilityGrouped(c.v), c.bGroupedShown) << c.what;
    std::map<int, int> got = CharaRulesMap(CharaAbilityEnables(c.v));
    for (const auto& [id, on] : c.want) {
      ASSERT_EQ(got.count(id), 1u) << c.what << " id " << id;
      EXPECT_EQ(got[id], on) << c.what << " id " << id;
    }
  }
}

}  // namespace
