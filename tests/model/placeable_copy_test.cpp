// Records copied and assigned over records that held other values: every value,
// the plain ones moved in one piece and the owned lists and name, arrives.
#include <gtest/gtest.h>

#include "tests/model/placeable_test_util.h"

using namespace placeable_test;

namespace {

// Seed 0: a fresh record; 1 to 3: Fill's values.
template <class T>
T CopyTestRecord(int nSeed) {
  T rec;
  if (nSeed > 0) Fill(rec, nSeed);
  return rec;
}

template <class T>
void ExpectCopiesCarryEverything() {
  PaletteFixture pal;
  const struct {
    int from, to;
  } cases[] = {{1, 2}, {2, 0}, {0, 3}, {3, 1}, {2, 2}};
  for (const auto& k : cases) {
    const T src = CopyTestRecord<T>(k.from);
    T want(src);
    const std::string bytes = WriteToBytes(want);
    T assigned = CopyTestRecord<T>(k.to);
    assigned = src;
    T made(src);
    T self = CopyTestRecord<T>(k.from);
    T& alias = self;
    self = alias;
    EXPECT_TRUE(SameWithPosition(assigned, src)) << k.from << "->" << k.to;
    EXPECT_EQ(WriteToBytes(assigned), bytes) << k.from << "->" << k.to;
    EXPECT_EQ(WriteToBytes(made), bytes) << k.from;
    EXPECT_EQ(WriteToBytes(self), bytes) << k.from;
    EXPECT_STREQ(assigned.m_strName.GetStr(), src.m_strName.GetStr());
    EXPECT_EQ(assigned.m_bbInherit, src.m_bbInherit);
  }
}

}  // namespace

TEST(PlaceableCopy, BlocksCarryEveryValue) { ExpectCopiesCarryEverything<cEdBlock>(); }
TEST(PlaceableCopy, CharasCarryEveryValue) { ExpectCopiesCarryEverything<cEdChara>(); }
TEST(PlaceableCopy, ItemsCarryEveryValue) { ExpectCopiesCarryEverything<cEdItem>(); }

