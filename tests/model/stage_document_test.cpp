/*
 * Exercises cEdStage in memory: resizing its grid, keeping a single player, adjusting values that
 * depend on others, and copying settings without cells. Blocks, charas and items lie in three
 * parallel layers, so one index from CellIndex reaches the same cell in each. The tests fill cells
 * directly or through PlaceChara, run an operation and read the cells back. Direct writes bypass
 * the handling of players, which is how some tests set up several of them at once.
 */
#include "model/stage_document.h"

#include <gtest/gtest.h>

#include "model/behaviour_limits.h"
#include "tests/support/test_support.h"

using testing_support::ReportCapture;

namespace {

// A graphic other than 0 makes the cell count as occupied. Control 0 makes the chara a player, 1 a
// computer chara.
cEdChara PlacedChara(int graphic, int control) {
  cEdChara c;
  c.m_sGraphic = static_cast<int16_t>(graphic);
  c.m_cControl = static_cast<int8_t>(control);
  return c;
}

// Marks every cell of the three layers with its own position.
void Mark(cEdStage& st) {
  // The loops stop at the width, not the pitch, so the padding columns at the end of each row stay
  // empty.
  for (int y = 0; y < st.m_nHeight; ++y)
    for (int x = 0; x < st.m_nWidth; ++x) {
      int i = st.CellIndex(x, y);
      st.m_vBlocks[i].m_sGraphic = static_cast<int16_t>(1 + x + 100 * y);
      st.m_vItems[i].m_sGraphic = static_cast<int16_t>(1 + x + 100 * y);
      // Control 1 keeps the marks from being players, which SetSize and PlaceChara treat
      // specially.
      st.m_vCharas[i] = PlacedChara(1 + x + 100 * y, 1);
    }
}

// The value the other Mark stores at (x, y); both formulas must stay the same. The added 1 keeps
// (0, 0) apart from an empty cell, and 100 per row keeps values distinct for x below 100: (19, 14)
// gives 1420.
int Mark(int x, int y) { return 1 + x + 100 * y; }

TEST(StageSize, PitchFollowsTheWidth) {
  ReportCapture rc;
  cEdStage st;
  EXPECT_EQ(st.m_nPitch, 32);
  EXPECT_EQ(st.m_nPitchShift, 5);
  EXPECT_EQ(st.m_vBlocks.Size(), 480);
  EXPECT_EQ(st.m_vCharas.Size(), 480);
  EXPECT_EQ(st.m_vItems.Size(), 480);
  // Two rows of 32 cells plus 3.
  EXPECT_EQ(st.CellIndex(3, 2), 67);
  struct {
    int width, pitch, shift;
  } cases[] = {{1, 1, 0}, {2, 2, 1}, {20, 32, 5}, {21, 32, 5}, {32, 32, 5}, {33, 64, 6}, {512, 512, 9}};
  for (auto& c : cases) {
    ASSERT_TRUE(st.SetSize(c.width, 15, 0, 0));
    EXPECT_EQ(st.m_nPitch, c.pitch) << c.width;
    EXPECT_EQ(st.m_nPitchShift, c.shift) << c.width;
    EXPECT_EQ(st.m_vBlocks.Size(), c.pitch * 15);
    EXPECT_EQ(st.m_nWidthDots, c.width * 32);
    EXPECT_EQ(st.m_nHeightDots, 480);
  }
}

TEST(StageSize, ZeroSideChangesNothing) {
  ReportCapture rc;
  cEdStage st;
  Mark(st);
  EXPECT_FALSE(st.SetSize(0, 15, 0, 0));
  EXPECT_FALSE(st.SetSize(30, 0, 0, 0));
  EXPECT_EQ(st.m_nWidth, 20);
  EXPECT_EQ(st.m_vBlocks[st.CellIndex(19, 14)].m_sGraphic, Mark(19, 14));
  // Each refused call shows one box.
  ASSERT_EQ(rc.Boxes().size(), 2u);
  EXPECT_EQ(rc.Boxes()[0], "エラー|SetSize()で 0 を指定しました！");
}

// Grow and shrink with each anchor: where the old cell (x, y) ends up.
TEST(StageSize, AnchorsMoveTheKeptCells) {
  ReportCapture rc;
  struct {
    // ax and ay of 1 put the change on the left or at the top. dx and dy say how far an old cell
    // moves, so going from 20 to 25 columns with ax 1 gives dx 5.
    int w, h, ax, ay, dx, dy;
  } cases[] = {
      {25, 15, 1, 0, 5, 0},   // wider, change on the left
      {25, 15, 0, 0, 0, 0},   // wider, change on the right
      {10, 15, 0, 0, 0, 0},   // narrower, right columns dropped
      {10, 15, 1, 0, -10, 0}, // narrower, left columns dropped
      {20, 18, 0, 1, 0, 3},   // taller, change at the top
      {20, 12, 0, 1, 0, -3},  // lower, top rows dropped
      {40, 20, 1, 1, 20, 5},  // pitch changes too
  };
  for (auto& c : cases) {
    cEdStage st;
    Mark(st);
    ASSERT_TRUE(st.SetSize(c.w, c.h, c.ax, c.ay));
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        // Goes back from the new cell to the old one. With 10 columns kept on the right, dx is
        // -10, so new column 0 comes from old column 10 and holds 11 in the top row.
        int ox = x - c.dx, oy = y - c.dy;
        bool kept = ox >= 0 && ox < 20 && oy >= 0 && oy < 15;
        int i = st.CellIndex(x, y);
        int want = kept ? Mark(ox, oy) : 0;
        ASSERT_EQ(st.m_vBlocks[i].m_sGraphic, want) << c.w << "x" << c.h << " at " << x << "," << y;
        ASSERT_EQ(st.m_vCharas[i].m_sGraphic, want);
        ASSERT_EQ(st.m_vItems[i].m_sGraphic, want);
      }
    // Columns past the width stay empty.
    for (int i = 0; i < st.CellCount(); ++i) {
      // The pitch is a power of two, so the mask yields the column: with pitch 32, index 57 is
      // column 25, the first padding column of a stage 25 wide.
      if ((i & (st.m_nPitch - 1)) >= c.w) {
        ASSERT_EQ(st.m_vBlocks[i].m_sGraphic, 0);
      }
    }
  }
}

// A player past the new width or height is copied into cell (0, 0) first, over what
// stood there; that cell then moves with the anchors like the others.
TEST(StageSize, PlayerPastTheNewSizeIsCopiedToTheCornerBeforeTheAnchorsMove) {
  ReportCapture rc;
  struct {
    const char* name;
    int w, h, ax, ay;
    int px, py;        // the player before
    int wantX, wantY;  // the player after; -1: none left
    int otherX;        // where the chara from (0, 0) is after; -1: gone
  } cases[] = {
      {"lower, wider on the left", 25, 10, 1, 0, 5, 14, 5, 0, -1},
      {"narrower on the right", 10, 15, 0, 0, 15, 3, 0, 0, -1},
      {"player kept by the left anchor", 10, 15, 1, 0, 15, 3, 5, 3, -1},
      {"player in the dropped left columns", 10, 15, 1, 0, 2, 3, -1, -1, -1},
      {"player inside the new size", 25, 10, 1, 0, 5, 4, 10, 4, 5},
  };
  // In the first case row 14 is past the new height 10, so the player is copied to (0, 0) and the
  // 5 columns added on the left carry it to (5, 0). In the third, column 15 is past the new width,
  // but the copy in the corner falls with the dropped left columns while the original moves to
  // column 5. Either way the chara at (0, 0) is lost.
  for (const auto& c : cases) {
    cEdStage st;
    st.m_vCharas[st.CellIndex(0, 0)] = PlacedChara(3, 1);
    st.m_vCharas[st.CellIndex(c.px, c.py)] = PlacedChara(7, 0);
    ASSERT_TRUE(st.SetSize(c.w, c.h, c.ax, c.ay)) << c.name;
    int x = -1, y = -1, players = 0, others = 0, otherAt = -1;
    for (int cy = 0; cy < c.h; ++cy)
      for (int cx = 0; cx < c.w; ++cx) {
        const cEdChara& e = st.m_vCharas[st.CellIndex(cx, cy)];
        if (IsPlacedPlayer(e)) ++players;
        if (e.m_sGraphic == 3) ++others, otherAt = cx;
      }
    // Both become -1 so that a missing player matches the table.
    if (!st.FindPlayer(&x, &y)) x = y = -1;
    EXPECT_EQ(x, c.wantX) << c.name;
    EXPECT_EQ(y, c.wantY) << c.name;
    EXPECT_LE(players, 1) << c.name;
    EXPECT_EQ(otherAt, c.otherX) << c.name;
    EXPECT_LE(others, 1) << c.name;
  }
}

TEST(StageSize, ScrollLimitsFollowTheSize) {
  ReportCapture rc;
  cEdStage st;
  ASSERT_TRUE(st.SetSize(100, 40, 0, 0));
  // 90 is past the 50 x 30 size that follows, so all four limits have to be cut back. The expected
  // 49 and 29 are its last column and last row.
  for (auto& n : st.m_nScrollLimit) n = 90;
  ASSERT_TRUE(st.SetSize(50, 30, 0, 0));
  EXPECT_EQ(st.m_nScrollLimit[0], 30);
  EXPECT_EQ(st.m_nScrollLimit[1], 49);
  EXPECT_EQ(st.m_nScrollLimit[2], 15);
  EXPECT_EQ(st.m_nScrollLimit[3], 29);
}

TEST(StagePlayers, PlacingAPlayerEmptiesTheOldPlayersCell) {
  ReportCapture rc;
  cEdStage st;
  st.PlaceChara(st.CellIndex(4, 4), PlacedChara(3, 0));
  st.PlaceChara(st.CellIndex(9, 2), PlacedChara(5, 0));
  EXPECT_EQ(st.m_vCharas[st.CellIndex(4, 4)].m_sGraphic, 0);
  int x, y;
  ASSERT_TRUE(st.FindPlayer(&x, &y));
  EXPECT_EQ(x, 9);
  EXPECT_EQ(y, 2);
}

TEST(StagePlayers, ComputerCharaOnThePlayerMovesThePlayer) {
  ReportCapture rc;
  cEdStage st;
  st.m_vCharas[0] = PlacedChara(2, 1);  // (0, 0) taken: the player goes to (1, 0)
  st.PlaceChara(st.CellIndex(6, 1), PlacedChara(3, 0));
  // The new chara takes the cell, but the player must survive, so it moves to a free cell with its
  // graphic intact.
  st.PlaceChara(st.CellIndex(6, 1), PlacedChara(4, 1));
  EXPECT_EQ(st.m_vCharas[st.CellIndex(6, 1)].m_sGraphic, 4);
  int x, y;
  ASSERT_TRUE(st.FindPlayer(&x, &y));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(st.m_vCharas[st.CellIndex(1, 0)].m_sGraphic, 3);
  EXPECT_EQ(st.m_vCharas[0].m_sGraphic, 2);
}

TEST(StagePlayers, PlayerOnPlayerReplacesItInPlace) {
  ReportCapture rc;
  cEdStage st;
  st.PlaceChara(5, PlacedChara(3, 0));
  st.PlaceChara(5, PlacedChara(4, 0));
  int players = 0;
  // Counts over the whole layer, padding included, so a stray second player would show up
  // anywhere.
  for (auto& c : st.m_vCharas) players += IsPlacedPlayer(c);
  EXPECT_EQ(players, 1);
  EXPECT_EQ(st.m_vCharas[5].m_sGraphic, 4);
}

TEST(StagePlayers, PlacedCharaKeepsItsOwnControl) {
  ReportCapture rc;
  cEdStage st;
  cEdChara c = PlacedChara(3, 1);
  // Every flag starts at 1, so the test shows that PlaceChara clears the one for control and
  // leaves the one for the name.
  c.m_bbInherit.SetAll(1);
  st.PlaceChara(7, c);
  EXPECT_EQ(st.m_vCharas[7].m_bbInherit[CG_CONTROL], 0);
  EXPECT_EQ(st.m_vCharas[7].m_bbInherit[CG_NAME], 1);
}

TEST(StagePlayers, RemoveExtraPlayersKeepsTheLast) {
  ReportCapture rc;
  cEdStage st;
  // Written directly, since PlaceChara would empty the previous player's cell each time.
  st.m_vCharas[st.CellIndex(1, 0)] = PlacedChara(1, 0);
  st.m_vCharas[st.CellIndex(0, 3)] = PlacedChara(2, 0);
  st.m_vCharas[st.CellIndex(19, 14)] = PlacedChara(3, 0);
  st.m_vCharas[st.CellIndex(5, 5)] = PlacedChara(4, 1);
  // Last means the highest cell index: the players stand at 1, 96 and 467, so the one at (19, 14)
  // stays. The computer chara at 165 is not touched.
  st.RemoveExtraPlayers();
  int x, y;
  ASSERT_TRUE(st.FindPlayer(&x, &y));
  EXPECT_EQ(x, 19);
  EXPECT_EQ(y, 14);
  EXPECT_EQ(st.m_vCharas[st.CellIndex(1, 0)].m_sGraphic, 0);
  EXPECT_EQ(st.m_vCharas[st.CellIndex(5, 5)].m_sGraphic, 4);
  EXPECT_TRUE(st.GetPlayerPos());
  cEdStage none;
  EXPECT_FALSE(none.GetPlayerPos());
  EXPECT_FALSE(none.FindPlayer(&x, &y));
  // x held 19 from the search above, so a failed search must write -1 itself.
  EXPECT_EQ(x, -1);
}

TEST(StageAdjust, DerivesLevelGrowsPalettesAndClampsMusic) {
  ReportCapture rc;
  cDatabaseCounts db;
  // With 4 entries the valid numbers are 0 to 3: music 4 falls back to 0, while 3 is kept further
  // down.
  db.nSize[DB_BGM] = 4;
  SetDatabaseLimits(&db);
  cEdStage st;
  st.m_nLevel = 15;
  st.m_nMusic = 4;
  st.m_vPalCharas.Reset(1);
  st.Adjust();
  EXPECT_EQ(st.m_nSteps, 5);
  EXPECT_DOUBLE_EQ(st.m_dSpeedLimit, 60);
  EXPECT_EQ(st.m_nMusic, 0);
  EXPECT_EQ(st.m_vPalCharas.Size(), 2);
  EXPECT_EQ(st.m_vPalBlocks.Size(), 2);
  st.m_nMusic = 3;
  st.Adjust();
  EXPECT_EQ(st.m_nMusic, 3);
  // The limits are shared by all stages, not held by st, so they are lifted here before other
  // tests run.
  SetDatabaseLimits(nullptr);
}

TEST(StageCopy, SettingsOnlyAndEmptyGrids) {
  ReportCapture rc;
  cEdStage src;
  src.m_strName.Set("src");
  src.m_nTimeLimit = 321;
  src.m_vBacks.Reset(3);
  src.m_vVarNames[4].m_strName.Set("v4");
  src.m_Vanish[VANISH_ITEM].Set(1, 7);
  src.m_vRanking[RANK_SCORE] = 0;
  cEdStage dst;
  // The 1 asks for the settings alone.
  dst.CopyFrom(src, 1);
  EXPECT_STREQ(dst.m_strName.GetStr(), "src");
  EXPECT_EQ(dst.m_nTimeLimit, 321);
  EXPECT_EQ(dst.m_vBacks.Size(), 3);
  EXPECT_STREQ(dst.m_vVarNames[4].m_strName.GetStr(), "v4");
  EXPECT_EQ(dst.m_Vanish[VANISH_ITEM].m_nMargin[2], 7);
  EXPECT_EQ(dst.m_vRanking[RANK_SCORE], 0);
  // A new stage starts with 480 cells, so the copy has dropped the ones dst had, and CellIndex has
  // no cells to point at in it.
  EXPECT_TRUE(dst.m_vBlocks.empty());
  EXPECT_TRUE(dst.m_vPalItems.empty());
  // Descriptors of the copy still describe the copy's own members.
  dst.m_nTimeLimit = 5;
  EXPECT_EQ(src.m_nTimeLimit, 321);
}

}  // namespace
