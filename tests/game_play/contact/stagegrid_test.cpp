// The grid's contact by index answers as the cell itself does, outside the grid 0, and a
// cell written after the build is answered afresh.
#include <gtest/gtest.h>

#include "game/data/stage.h"
#include "game/play/contact/stagegrid.h"
#include "tests/game_play/play_fixture.h"

namespace play_test {
namespace {

struct cCellCase {
  int nType, nExempt;
};

// Block types and exempt sides, including a type the editor never writes.
const cCellCase kCells[] = {{0, -1}, {1, -1}, {2, -1}, {1, 0}, {1, 3}, {2, 7}, {0, 2}, {-1, -1}, {-3, 4}, {5, 5}};

void FillStage(cGameStage& st, const cCellCase* lpCells, int nCount) {
  for (int i = 0; i < nCount; ++i) {
    cEdBlock b;
    b.m_sX = static_cast<int16_t>(i);
    b.m_sY = 1;
    b.m_cBlockType = static_cast<int8_t>(lpCells[i].nType);
    b.m_cExemptSide = static_cast<int8_t>(lpCells[i].nExempt);
    st.m_vBlocks.push_back(b);
  }
}

// The lookups take the scene being played; the grids here are the tests' own.
class StageGridTest : public PlayTest {
 protected:
  cStageScene& Scene() { return *m_lpScene; }
};

TEST_F(StageGridTest, ContactByIndexIsTheCellsOwnForEverySide) {
  const int n = static_cast<int>(sizeof kCells / sizeof kCells[0]);
  cGameStage st;
  FillStage(st, kCells, n);
  cStageGrid grid;
  ASSERT_TRUE(grid.Build(st, 40, 6, 30));
  const cStageGrid& g = grid;
  for (int i = 0; i < n; ++i) {
    const int nIndex = g.Index(i + STAGE_MARGIN, 1 + STAGE_MARGIN);
    for (int nSide = -1; nSide <= 8; ++nSide) {
      const int nExpected = kCells[i].nExempt == nSide ? 0 : kCells[i].nType;
      EXPECT_EQ(g.ContactAt(Scene(), nIndex, nSide), nExpected) << "cell " << i << " side " << nSide;
      EXPECT_EQ(g.Contact(Scene(), i + STAGE_MARGIN, 1 + STAGE_MARGIN, nSide), nExpected) << "cell " << i << " side " << nSide;
    }
  }
  for (int nIndex : {-1, -64, g.Size(), g.Size() + 5}) EXPECT_EQ(g.ContactAt(Scene(), nIndex, 0), 0) << nIndex;
}

TEST_F(StageGridTest, ACellWrittenAfterTheBuildIsAnsweredAsWritten) {
  const cCellCase solid[] = {{1, -1}, {1, 2}};
  cGameStage st;
  FillStage(st, solid, 2);
  cStageGrid grid;
  ASSERT_TRUE(grid.Build(st, 40, 6, 30));
  const int a = grid.Index(STAGE_MARGIN, 1 + STAGE_MARGIN), b = grid.Index(1 + STAGE_MARGIN, 1 + STAGE_MARGIN);
  ASSERT_EQ(grid.ContactAt(Scene(), a, 0), 1);
  ASSERT_EQ(grid.ContactAt(Scene(), b, 0), 1);
  grid.Cell(a).m_cBlockType = 0;
  grid.Cell(b).m_cExemptSide = 0;
  EXPECT_EQ(grid.ContactAt(Scene(), a, 0), 0);
  EXPECT_EQ(grid.ContactAt(Scene(), b, 0), 0);
  EXPECT_EQ(grid.ContactAt(Scene(), b, 2), 1);
  // An empty cell made solid, by grid coordinates too.
  const int c = grid.Index(5 + STAGE_MARGIN, 5 + STAGE_MARGIN);
  ASSERT_EQ(grid.ContactAt(Scene(), c, 0), 0);
  grid.Cell(c).m_cBlockType = 2;
  EXPECT_EQ(grid.ContactAt(Scene(), c, 0), 2);
  EXPECT_EQ(grid.Contact(Scene(), 5 + STAGE_MARGIN, 5 + STAGE_MARGIN, 1), 2);
}

// The bound check answers for exactly the cells held: a refused build keeps them, a
// clear drops them.
TEST_F(StageGridTest, ContactByIndexFollowsTheCellsHeld) {
  const cCellCase solid[] = {{1, -1}};
  cGameStage st;
  FillStage(st, solid, 1);
  cStageGrid grid;
  ASSERT_TRUE(grid.Build(st, 40, 6, 30));
  const int a = grid.Index(STAGE_MARGIN, 1 + STAGE_MARGIN);
  const int nLast = grid.Size() - 1;
  grid.Cell(nLast).m_cBlockType = 2;
  grid.Cell(nLast).m_cExemptSide = -1;
  EXPECT_FALSE(grid.Build(st, 100, 6, 30));
  ASSERT_EQ(64 * 30, grid.Size());
  EXPECT_EQ(1, grid.ContactAt(Scene(), a, 0));
  EXPECT_EQ(2, grid.ContactAt(Scene(), nLast, 0));
  EXPECT_EQ(0, grid.ContactAt(Scene(), nLast + 1, 0));
  // Smaller: the old cells past the new end are gone.
  ASSERT_TRUE(grid.Build(st, 30, 5, 20));
  ASSERT_EQ(32 * 20, grid.Size());
  EXPECT_EQ(1, grid.ContactAt(Scene(), grid.Index(STAGE_MARGIN, 1 + STAGE_MARGIN), 0));
  EXPECT_EQ(0, grid.ContactAt(Scene(), 32 * 20, 0));
  EXPECT_EQ(0, grid.ContactAt(Scene(), nLast, 0));
  grid.Clear();
  EXPECT_EQ(0, grid.Size());
  for (int nIndex : {0, a, nLast}) EXPECT_EQ(0, grid.ContactAt(Scene(), nIndex, 0)) << nIndex;
}

}  // namespace
}  // namespace play_test
