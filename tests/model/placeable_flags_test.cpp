#include "model/placeable_flags.h"

#include <gtest/gtest.h>

#include "model/stage_document.h"
#include "tests/support/test_support.h"

namespace {

bool Inside(const cInheritFlags& f, const void* lpOwner, size_t nOwnerSize) {
  const char* p = f.data();
  const char* lo = static_cast<const char*>(lpOwner);
  return p >= lo && p < lo + nOwnerSize;
}

cInheritFlags Counting(int n) {
  cInheritFlags f;
  for (int i = 0; i < n; ++i) f.push_back(static_cast<char>(i + 1));
  return f;
}

}  // namespace

// The flags of the empty cells of a stage lie inside the cell records, which they
// grow by no more than the longest group list needs.
TEST(InheritFlags, EmptyCellsKeepTheirFlagsInside) {
  cEdStage st;
  st.SetSize(25, 16, 0, 0);
  const cEdBlock& b = st.m_vBlocks[st.CellIndex(24, 15)];
  const cEdChara& c = st.m_vCharas[st.CellIndex(3, 2)];
  const cEdItem& it = st.m_vItems[0];
  EXPECT_EQ(b.m_bbInherit.Size(), BLOCK_GROUPS);
  EXPECT_EQ(c.m_bbInherit.Size(), CHARA_GROUPS);
  EXPECT_EQ(it.m_bbInherit.Size(), ITEM_GROUPS);
  EXPECT_TRUE(Inside(b.m_bbInherit, &b, sizeof b));
  EXPECT_TRUE(Inside(c.m_bbInherit, &c, sizeof c));
  EXPECT_TRUE(Inside(it.m_bbInherit, &it, sizeof it));
  EXPECT_LE(sizeof(cInheritFlags), 40u);
}

TEST(InheritFlags, LongListsMoveOutAndKeepEveryFlag) {
  struct Case {
    int from, to;  // sizes: the list grows from one to the other
  } cases[] = {{0, 37}, {37, 40}, {40, 41}, {11, 200}, {200, 300}};
  for (const Case& k : cases) {
    cInheritFlags f = Counting(k.from);
    for (int i = k.from; i < k.to; ++i) f.push_back(static_cast<char>(i + 1));
    ASSERT_EQ(f.Size(), k.to);
    for (int i = 0; i < k.to; ++i) ASSERT_EQ(f[i], static_cast<char>(i + 1)) << k.from << "->" << k.to << " at " << i;
    EXPECT_EQ(Inside(f, &f, sizeof f), k.to <= cInheritFlags::INLINE) << k.to;
    // Copies both ways between short and long lists carry the flags and the count.
    cInheritFlags shorter = Counting(5), longer = Counting(100);
    shorter = f;
    longer = f;
    cInheritFlags copied(f);
    EXPECT_TRUE(shorter == f && longer == f && copied == f) << k.to;
    f.resize(3);
    EXPECT_EQ(f, Counting(3));
    EXPECT_NE(copied, f);
  }
}

TEST(InheritFlags, EqualToTheSameFlagsInAVector) {
  cCheckedVector<char> v(11, 0);
  cInheritFlags f(11, 0);
  EXPECT_TRUE(f == v);
  EXPECT_TRUE(v == f);
  v[10] = 1;
  EXPECT_TRUE(f != v);
  f = v;
  EXPECT_TRUE(f == v);
  v.push_back(0);
  EXPECT_FALSE(f == v);
  f.SetAll(0);
  EXPECT_EQ(f, cCheckedVector<char>(11, 0));
}

TEST(InheritFlags, BadIndexIsReportedLikeAVector) {
  testing_support::ReportCapture cap;
  cInheritFlags f = Counting(3);
  EXPECT_EQ(f.At(2), 3);
  EXPECT_EQ(cap.CloseCalls(), 0);
  EXPECT_EQ(f.At(7), 1);  // flag 0 stands in
  EXPECT_TRUE(cap.HasLineContaining("err V[7] ( 3 , 1 )"));
  EXPECT_EQ(cap.CloseCalls(), 1);
  cInheritFlags none;
  EXPECT_THROW(none.At(0), std::out_of_range);
}
