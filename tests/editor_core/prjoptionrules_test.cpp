/*
 * Checks the rules behind the project options dialog: which controls the auto-detect setting
 * enables, and how the run of inheritance boxes maps to option flags. The id table and the box
 * numbering must agree, since a box is known only by its position in the table.
 */
#include "editor/core/prjoptionrules.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

namespace {

TEST(PrjOptionRules, ThePathFieldIsTypedOnlyWithoutAutoDetect) {
  const struct {
    int bAuto;
    int bPathEnabled;
  } cases[] = {{0, 1}, {1, 0}, {2, 0}};
  for (const auto& c : cases) {
    const CTRLENABLES list = PrjGeneralEnables(c.bAuto);
    const CTRLENABLE* e = FindEnable(list, IDC_PRJ_GAME_PATH);
    ASSERT_NE(e, nullptr) << c.bAuto;
    EXPECT_EQ(e->bEnable, c.bPathEnabled) << c.bAuto;
    // A control missing from the list gives null, meaning the rule does not touch it.
    EXPECT_EQ(FindEnable(list, IDC_PRJ_AUTO_PATH), nullptr) << "the box itself stays usable";
  }
}

TEST(PrjOptionRules, TheBoxTableHoldsDistinctIdsEndedRightAfterTheLastBox) {
  std::set<int> seen;
  for (int n = 0; n < INHERIT_BOXES; ++n) {
    EXPECT_GT(kInheritBoxIds[n], 0) << n;
    EXPECT_TRUE(seen.insert(kInheritBoxIds[n]).second) << "id " << kInheritBoxIds[n] << " twice";
  }
  EXPECT_EQ(kInheritBoxIds[INHERIT_BOXES], -1);
  // A source combo sharing an id with a box would bind one control twice.
  for (const auto& kind : kInheritSourceIds)
    for (int id : kind) EXPECT_EQ(seen.count(id), 0u) << id;
  EXPECT_TRUE(InheritIdTableFits(kInheritBoxIds));
}

TEST(PrjOptionRules, ATableEndingEarlyOrLateIsAMismatch) {
  // The copy takes in the end mark as well, hence the + 1.
  std::vector<int> ids(kInheritBoxIds, kInheritBoxIds + INHERIT_BOXES + 1);
  std::vector<int> early = ids;
  early[INHERIT_BOXES - 1] = -1;  // one box short
  std::vector<int> late = ids;
  // The end mark is overwritten by an id and a new one added behind it, one place too late.
  late[INHERIT_BOXES] = 4000;  // a box too many
  late.push_back(-1);
  std::vector<int> empty = {-1};
  // Padded to full length so that a check reading the end position stays inside the vector.
  empty.resize(INHERIT_BOXES + 1, -1);
  EXPECT_FALSE(InheritIdTableFits(early.data()));
  EXPECT_FALSE(InheritIdTableFits(late.data()));
  EXPECT_FALSE(InheritIdTableFits(empty.data()));
}

// Boxes run by kind, then situation, then entry, with 11 block, 37 chara and 13 item flags per
// situation. Box 170 is 33 + 111 + 2 * 13, so it is entry 0 of the items' third situation.
TEST(PrjOptionRules, EveryBoxStandsForItsOwnFlagInBindingOrder) {
  const struct {
    int n;
    int kind, situation, entry;
  } cases[] = {
      {0, PLACE_BLOCK, INHERIT_NEW, 0},       {10, PLACE_BLOCK, INHERIT_NEW, 10},
      {11, PLACE_BLOCK, INHERIT_COMMON, 0},   {32, PLACE_BLOCK, INHERIT_STAGE, 10},
      {33, PLACE_CHARA, INHERIT_NEW, 0},      {69, PLACE_CHARA, INHERIT_NEW, 36},
      {70, PLACE_CHARA, INHERIT_COMMON, 0},   {143, PLACE_CHARA, INHERIT_STAGE, 36},
      {144, PLACE_ITEM, INHERIT_NEW, 0},      {170, PLACE_ITEM, INHERIT_STAGE, 0},
      {182, PLACE_ITEM, INHERIT_STAGE, 12},
  };
  for (const auto& c : cases) {
    INHERITBOX b = {};
    ASSERT_TRUE(InheritBoxAt(c.n, &b)) << c.n;
    EXPECT_EQ(std::make_tuple(b.nKind, b.nSituation, b.nEntry), std::make_tuple(c.kind, c.situation, c.entry))
        << c.n;
  }
  INHERITBOX b = {};
  EXPECT_FALSE(InheritBoxAt(INHERIT_BOXES, &b));
  EXPECT_FALSE(InheritBoxAt(-1, &b));
  // Together the boxes cover every flag of every list once.
  std::set<std::tuple<int, int, int>> flags;
  for (int n = 0; n < INHERIT_BOXES; ++n) {
    ASSERT_TRUE(InheritBoxAt(n, &b));
    EXPECT_LT(b.nEntry, cEdPrjOption::GroupCount(b.nKind));
    flags.insert({b.nKind, b.nSituation, b.nEntry});
  }
  // The set drops duplicates, so a full count proves that no two boxes share a flag.
  EXPECT_EQ(flags.size(), static_cast<size_t>(INHERIT_BOXES));
}

}  // namespace
