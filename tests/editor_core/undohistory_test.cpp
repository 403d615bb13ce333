/*
 * Checks the editor's undo history: how many snapshots it may hold, what a push stores, and what
 * undo and redo bring back. Nearly every test follows one path: build a stage, size the history to
 * that stage's pitch and height, push before an edit, change cells, then undo and redo and read
 * the cells again. A push records the state before a change, and an undo moves the live state to
 * the redo side. Further tests cover the editing state around the history, such as pen memory per
 * layer, reset, and the history set up at project start. Free memory is faked through a global
 * figure, so tests that change it do so under a scope object.
 */
#include "editor/core/undohistory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/report.h"
#include "editor/core/currentstage.h"
#include "editor/core/datatarget.h"
#include "editor/core/editstate.h"
#include "editor/core/maptools.h"
#include "editor/core/projectload.h"
#include "tests/editor_core/cells.h"
#include "tests/support/test_support.h"

namespace {

using editcells::Block;
using editcells::Chara;
using editcells::Item;

// The free-memory source is a plain function without arguments, so the figure it reports has to
// live in a global.
unsigned long long g_free = 0;
unsigned long long FreeBytes() { return g_free; }

// A free-memory source for the test's lifetime.
class FreeMemoryScope {
 public:
  // The figure is set before the source is installed, so the source cannot report one left by an
  // earlier scope. A test may change g_free later while the scope is alive.
  explicit FreeMemoryScope(unsigned long long n) {
    g_free = n;
    m_old = SetFreeMemorySource(FreeBytes);
  }
  // Puts back the source that was active before. Scopes must therefore end in reverse order of
  // their creation, which block scope ensures. g_free itself keeps its last value.
  ~FreeMemoryScope() { SetFreeMemorySource(m_old); }

 private:
  FREEMEMORYSOURCE m_old;
};

// Each test gets a fresh stage, an unallocated history and a report capture. A test has to call
// Alloc on the history itself, with the pitch and height of the stage it will push.
class UndoHistory : public ::testing::Test {
 protected:
  void SetUp() override { MakeStage(20, 15); }
  // Tests that need another size call this again, and they do so before Alloc because the history
  // is bound to the pitch and height it was given. A failed assertion here only leaves this
  // helper, not the calling test, unless it was called from SetUp.
  void MakeStage(int w, int h) {
    st.Init();
    ASSERT_TRUE(st.SetSize(w, h, 0, 0));
  }
  // These three readers use the non-const layers. Tests that count built or written chunks read
  // through std::as_const until those counts are taken.
  int B(int x, int y) { return st.m_vBlocks.At(st.CellIndex(x, y)).m_sGraphic; }
  int C(int x, int y) { return st.m_vCharas.At(st.CellIndex(x, y)).m_sGraphic; }
  int I(int x, int y) { return st.m_vItems.At(st.CellIndex(x, y)).m_sGraphic; }

  cEdStage st;
  cUndoHistory h;
  testing_support::ReportCapture rc;
};

// The size is pitch times height times 2273 bytes per cell. Width 20 is rounded up to pitch 32, so
// 32 * 15 * 2273 = 1091040, the same as for width 32. Width 33 already needs pitch 64. The last
// case gives 4766826496, which no longer fits in 32 bits.
TEST(UndoSnapshotSize, FollowsThePitchAndTheCellFigureIn64Bits) {
  struct {
    int w, h;
    unsigned long long bytes;
  } cases[] = {
      {20, 15, 1091040ull},                  // pitch 32
      {32, 15, 1091040ull},
      {33, 15, 64ull * 15 * 2273},           // the next power of two
      {1, 1, 2273ull},
      {512, 512, 595853312ull},
      {512, 4096, 512ull * 4096 * 2273},     // past 4 GB: no wrap
  };
  for (const auto& c : cases) EXPECT_EQ(cUndoHistory::GetSnapshotSize(c.w, c.h), c.bytes) << c.w << " x " << c.h;
}

// One working snapshot is set aside first, then each undo step costs two snapshots, one for each
// side: kept = (free - S) / 2S, capped at the requested count. With 19 S free, 18 S / 2 S = 9
// steps fit; one byte less gives 8. Below S the subtraction must not wrap around, so s / 2 has to
// give 0.
TEST(UndoAlloc, LowersTheCountToWhatFreeMemoryHolds) {
  const unsigned long long s = cUndoHistory::GetSnapshotSize(512, 512);
  struct {
    unsigned long long free;
    int count, kept;
  } cases[] = {
      {6ull << 30, 9, 4},       // (6 GiB - S) / 2S = 4.9: no 32-bit wrap
      {s + 18 * s, 9, 9},       // exactly room for all
      {s + 18 * s - 1, 9, 8},
      {s + 2 * s - 1, 9, 0},    // room for none: empty
      {s / 2, 3, 0},            // not even the working snapshot
      {~0ull, 9, 9},
  };
  for (const auto& c : cases) {
    FreeMemoryScope mem(c.free);
    cEdStage big;
    big.Init();
    ASSERT_TRUE(big.SetSize(512, 512, 0, 0));
    big.m_nUndoCount = c.count;
    EditState es;
    es.AllocUndo(big);
    EXPECT_EQ(es.Undo.Capacity(), c.kept) << c.free;
    EXPECT_EQ(big.m_nUndoCount, c.kept) << "the lowered count is the stage's";
    big.m_vBlocks[0] = Block(3);
    // A history lowered to zero steps refuses the push, while one step is already enough to accept
    // it.
    EXPECT_EQ(es.Undo.Push(LAYER_FLAG_ALL, big), c.kept > 0 ? 1 : 0);
  }
}

// The lowered count is a debug box: shown only while the error log is enabled, which the
// editor leaves off.
TEST(UndoAlloc, ALoweredCountIsShownOnlyWhileTheErrorLogIsEnabled) {
  const unsigned long long s = cUndoHistory::GetSnapshotSize(20, 15);
  testing_support::TempDir dir;
  struct {
    int bLog;
    unsigned long long free;
    std::vector<std::string> boxes;
  } cases[] = {
      {1, s + 6 * s, {"エラー|元に戻せる回数を 3回 に強制変更！"}},
      {1, s / 2, {"エラー|元に戻せる回数を 0回 に強制変更！"}},
      {1, s + 18 * s, {}},  // room for all: nothing lowered
      {0, s + 6 * s, {}},
  };
  // With s + 6 * s free, 6 s / 2 s = 3 steps remain of the 9 wanted, which is the number in the
  // expected box. The same shortage with bLog 0 must leave the box list empty.
  for (const auto& c : cases) {
    testing_support::ReportCapture rc;
    FreeMemoryScope mem(c.free);
    cEdStage stage;
    // The stage keeps the size Init gives it. The expected counts hold because that size needs the
    // same snapshot bytes as 20 x 15.
    stage.Init();
    stage.m_nUndoCount = 9;
    InitErrorLog(c.bLog, dir.File("EC.txt").c_str());
    EditState es;
    es.AllocUndo(stage);
    // The error log is global state, so it is switched off again before the checks and cannot
    // affect later tests.
    InitErrorLog(0, "");
    EXPECT_EQ(rc.Boxes(), c.boxes) << c.bLog << " " << c.free;
  }
}

// With room for one entry, the second push drops the snapshot holding 1 and keeps the one holding
// 2. The undo returns 2 and puts the live 3 on the redo side, so a second undo finds nothing. The
// redo brings back 3 and moves the entry to the undo side again.
TEST_F(UndoHistory, CapacityOneReplacesItsEntryAndUndoRedoReturnToTheEdit) {
  ASSERT_EQ(h.Alloc(1, st.m_nPitch, st.m_nHeight), 1);
  st.m_vBlocks[st.CellIndex(1, 1)] = Block(1);
  ASSERT_TRUE(h.Push(LAYER_FLAG_ALL, st));
  st.m_vBlocks[st.CellIndex(1, 1)] = Block(2);
  ASSERT_TRUE(h.Push(LAYER_FLAG_ALL, st));
  EXPECT_EQ(h.UndoCount(), 1);
  st.m_vBlocks[st.CellIndex(1, 1)] = Block(3);
  ASSERT_TRUE(h.Undo(st));
  EXPECT_EQ(B(1, 1), 2);
  EXPECT_FALSE(h.Undo(st));
  ASSERT_TRUE(h.Redo(st));
  EXPECT_EQ(B(1, 1), 3);
  EXPECT_EQ(h.UndoCount(), 1);
  EXPECT_EQ(h.RedoCount(), 0);
}

// Rows whose cells were never written stay unbuilt through a snapshot, an undo and a
// redo; rows written after the snapshot are emptied where they lie.
TEST_F(UndoHistory, UnbuiltRowsStayUnbuiltThroughUndoAndRedo) {
  MakeStage(512, 64);  // pitch 512: two rows a chunk
  ASSERT_EQ(h.Alloc(2, st.m_nPitch, st.m_nHeight), 2);
  // Reads through a const layer, so that looking at a cell cannot add to the built chunks counted
  // below.
  auto b = [this](int x, int y) { return std::as_const(st.m_vBlocks)[st.CellIndex(x, y)].m_sGraphic; };
  st.m_vBlocks[st.CellIndex(5, 40)] = Block(3);
  ASSERT_TRUE(h.Push(LAYER_FLAG_ALL, st));
  EXPECT_EQ(st.m_vBlocks.BuiltChunks(), 1u);
  // Row 2 lies in a different chunk from row 40, so this write builds a second chunk after the
  // snapshot. The undo has to empty it but does not release it, hence the count of 2 afterwards.
  st.m_vBlocks[st.CellIndex(7, 2)] = Block(4);
  st.m_vBlocks[st.CellIndex(5, 40)] = Block(5);
  ASSERT_TRUE(h.Undo(st));
  EXPECT_EQ(b(7, 2), 0);
  EXPECT_EQ(b(5, 40), 3);
  EXPECT_EQ(st.m_vBlocks.BuiltChunks(), 2u);
  EXPECT_EQ(st.m_vCharas.BuiltChunks() + st.m_vItems.BuiltChunks(), 0u);
  ASSERT_TRUE(h.Redo(st));
  EXPECT_EQ(b(7, 2), 4);
  EXPECT_EQ(b(5, 40), 5);
  EXPECT_EQ(st.m_vBlocks.BuiltChunks(), 2u);
  EXPECT_EQ(st.m_vCharas.BuiltChunks() + st.m_vItems.BuiltChunks(), 0u);
}

TEST_F(UndoHistory, AFullSideDropsItsOldestEntry) {
  ASSERT_EQ(h.Alloc(3, st.m_nPitch, st.m_nHeight), 3);
  // Five pushes store the values 1 to 5, but only 3, 4 and 5 survive in three slots. With 6 live,
  // the undos give 5, 4, 3, and the redos then climb through 4 and 5 back to 6.
  for (int g = 1; g <= 5; ++g) {
    st.m_vItems[0] = Item(g);
    h.Push(LAYER_FLAG_ITEM, st);
  }
  st.m_vItems[0] = Item(6);
  int seen[3] = {};
  for (int& s : seen) {
    ASSERT_TRUE(h.Undo(st));
    s = I(0, 0);
  }
  EXPECT_EQ(seen[0], 5);
  EXPECT_EQ(seen[1], 4);
  EXPECT_EQ(seen[2], 3);
  EXPECT_FALSE(h.Undo(st));
  EXPECT_EQ(h.RedoCount(), 3);
  for (int g : {4, 5, 6}) {
    ASSERT_TRUE(h.Redo(st));
    EXPECT_EQ(I(0, 0), g);
  }
}

TEST_F(UndoHistory, AnEntryWithFlagsTwoLeavesTheOtherLayersAlone) {
  h.Alloc(2, st.m_nPitch, st.m_nHeight);
  st.m_vBlocks[5] = Block(1);
  st.m_vCharas[5] = Chara(1);
  st.m_vItems[5] = Item(1);
  ASSERT_TRUE(h.Push(LAYER_FLAG_ALL, st));  // a full entry the next one must not borrow from
  st.m_vCharas[5] = Chara(2);
  ASSERT_TRUE(h.Push(LAYER_FLAG_CHARA, st));
  // All three layers change after the chara-only push. The undo may restore just the charas;
  // blocks and items must stay at 9 and not fall back to the 1 held by the older full entry.
  st.m_vBlocks[5] = Block(9);
  st.m_vCharas[5] = Chara(9);
  st.m_vItems[5] = Item(9);
  ASSERT_TRUE(h.Undo(st));
  // The redo entry made by an undo takes over the flags of the entry undone, so a later redo
  // touches the same layers and no others.
  EXPECT_EQ(h.RedoFlags(0), LAYER_FLAG_CHARA);
  EXPECT_EQ(C(5, 0), 2);
  EXPECT_EQ(B(5, 0), 9);
  EXPECT_EQ(I(5, 0), 9);
}

TEST_F(UndoHistory, ANewEditClearsRedoButUndoAndRedoKeepBothSides) {
  EditState es;
  // The tools need a host object; this one reports that Shift is not held.
  struct Host : cMapToolHost {
    int IsShiftDown() override { return 0; }
  } host;
  cMapTools tools(es, st, host);
  es.Undo.Alloc(4, st.m_nPitch, st.m_nHeight);
  // The push comes before each write, so the snapshots hold 0, 1 and 2 while 3 is live. Two undos
  // and one redo then end at 2, with two entries left to undo and one to redo.
  for (int g = 1; g <= 3; ++g) {
    tools.PushUndo(LAYER_FLAG_BLOCK);
    st.m_vBlocks[0] = Block(g);
  }
  ASSERT_TRUE(es.Undo.Undo(st));
  ASSERT_TRUE(es.Undo.Undo(st));
  ASSERT_TRUE(es.Undo.Redo(st));
  EXPECT_EQ(es.Undo.UndoCount(), 2);
  EXPECT_EQ(es.Undo.RedoCount(), 1);
  EXPECT_EQ(B(0, 0), 2);
  // A push through the tools counts as a new edit: it adds a third undo entry and discards the
  // redo side, whose state no longer follows from the stage.
  tools.PushUndo(LAYER_FLAG_BLOCK);
  EXPECT_EQ(es.Undo.RedoCount(), 0);
  EXPECT_FALSE(es.Undo.Redo(st));
  EXPECT_EQ(es.Undo.UndoCount(), 3);
}

// The history inside an EditState heeds the test play flag of that same object. A refused push
// leaves the count untouched, and pushing works again as soon as the flag is cleared.
TEST_F(UndoHistory, NothingIsPushedWhileATestPlayRuns) {
  EditState es;
  es.Undo.Alloc(2, st.m_nPitch, st.m_nHeight);
  es.TestPlay.bRunning = 1;
  EXPECT_FALSE(es.Undo.Push(LAYER_FLAG_ALL, st));
  EXPECT_EQ(es.Undo.UndoCount(), 0);
  es.TestPlay.bRunning = 0;
  EXPECT_TRUE(es.Undo.Push(LAYER_FLAG_ALL, st));
}

// Freed and zero-capacity histories behave alike: calls return false, the stage stays as it is,
// and nothing is reported. Callers therefore need no check of their own before pushing.
TEST_F(UndoHistory, AnEmptyHistoryIgnoresPushUndoAndRedo) {
  h.Alloc(2, st.m_nPitch, st.m_nHeight);
  h.Push(LAYER_FLAG_ALL, st);
  h.Free();
  st.m_vBlocks[0] = Block(4);
  EXPECT_FALSE(h.Push(LAYER_FLAG_ALL, st));
  EXPECT_FALSE(h.Undo(st));
  EXPECT_FALSE(h.Redo(st));
  EXPECT_EQ(B(0, 0), 4);
  EXPECT_EQ(h.Alloc(0, st.m_nPitch, st.m_nHeight), 0);
  EXPECT_FALSE(h.Push(LAYER_FLAG_ALL, st));
  EXPECT_TRUE(rc.Lines().empty());
  EXPECT_EQ(rc.CloseCalls(), 0);
}

TEST_F(UndoHistory, ACellEmptyInTheSnapshotLosesOnlyItsGraphic) {
  h.Alloc(2, st.m_nPitch, st.m_nHeight);
  // This block has graphic 0 but still carries a block type and a front value. Graphic 0 makes it
  // an empty cell for the snapshot, so those other values do not come back on undo.
  cEdBlock hidden = Block(0, 1);
  hidden.m_cBlockType = 2;
  st.m_vBlocks[st.CellIndex(3, 4)] = hidden;
  h.Push(LAYER_FLAG_BLOCK, st);
  cEdBlock placed = Block(7, 0);
  placed.m_cBlockType = 1;
  st.m_vBlocks[st.CellIndex(3, 4)] = placed;
  ASSERT_TRUE(h.Undo(st));
  const cEdBlock& c = st.m_vBlocks[st.CellIndex(3, 4)];
  EXPECT_EQ(c.m_sGraphic, 0);
  EXPECT_EQ(c.m_cBlockType, 1);  // the live cell's, not the snapshot's
  EXPECT_EQ(c.m_cFront, 0);
}

TEST_F(UndoHistory, ANarrowStageUsesItsPitchAndLeavesThePitchColumnsAlone) {
  MakeStage(33, 15);
  ASSERT_EQ(st.m_nPitch, 64);
  h.Alloc(2, st.m_nPitch, st.m_nHeight);
  st.m_vBlocks[st.CellIndex(32, 14)] = Block(1);
  st.m_vCharas[st.CellIndex(0, 14)] = Chara(1);
  h.Push(LAYER_FLAG_ALL, st);
  st.m_vBlocks[st.CellIndex(32, 14)] = Block(2);
  st.m_vCharas[st.CellIndex(0, 14)] = Chara(2);
  // Column 40 exists in memory because width 33 is rounded up to pitch 64, but it is not part of
  // the stage. The undo must leave it at 5.
  st.m_vBlocks[st.CellIndex(40, 3)] = Block(5);  // beyond the width, inside the pitch
  ASSERT_TRUE(h.Undo(st));
  EXPECT_EQ(B(32, 14), 1);
  EXPECT_EQ(C(0, 14), 1);
  EXPECT_EQ(st.m_vBlocks[st.CellIndex(40, 3)].m_sGraphic, 5);
  // A stage of another size is not the one the history was made for.
  cEdStage other;
  other.Init();
  other.SetSize(33, 16, 0, 0);
  // Both stages have pitch 64, so the differing height, 16 against 15, is enough for the push to
  // be refused.
  EXPECT_FALSE(h.Push(LAYER_FLAG_ALL, other));
}

TEST_F(UndoHistory, StoresNoEmptyCellAndSharesUnchangedRuns) {
  MakeStage(512, 512);
  h.Alloc(9, st.m_nPitch, st.m_nHeight);
  for (int i = 0; i < 9; ++i) h.Push(LAYER_FLAG_ALL, st);
  EXPECT_EQ(h.CountStorage().nCells, 0u);
  EXPECT_EQ(h.CountStorage().nRuns, 0u);

  // The values run from 1 to 7 and are never 0, so all 262144 cells count as filled and must be
  // stored.
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) st.m_vBlocks[st.CellIndex(x, y)] = Block(1 + (x + y) % 7);
  h.Push(LAYER_FLAG_ALL, st);
  const cUndoHistory::STORAGE one = h.CountStorage();
  EXPECT_EQ(one.nCells, 512u * 512u);
  st.m_vBlocks[st.CellIndex(70, 9)] = Block(12);  // one run of one row changes
  h.Push(LAYER_FLAG_ALL, st);
  const cUndoHistory::STORAGE two = h.CountStorage();
  // Only the run containing cell (70, 9) is stored anew. All others are shared with the previous
  // snapshot, and shared runs are counted once, so the totals grow by one run and RUN_CELLS cells.
  EXPECT_EQ(two.nRuns, one.nRuns + 1);
  EXPECT_EQ(two.nCells, one.nCells + cUndoHistory::RUN_CELLS);
  // Undo over shared runs still gives the exact layers back.
  st.m_vBlocks[st.CellIndex(70, 9)] = Block(13);
  // The live 13 goes to the redo side and 12 comes back. The next undo reaches the filled pattern,
  // where the cell holds 1 + 79 % 7 = 3. Two redos then return to 13.
  ASSERT_TRUE(h.Undo(st));
  EXPECT_EQ(B(70, 9), 12);
  ASSERT_TRUE(h.Undo(st));
  EXPECT_EQ(B(70, 9), 1 + (70 + 9) % 7);
  EXPECT_EQ(B(511, 511), 1 + (511 + 511) % 7);
  ASSERT_TRUE(h.Redo(st));
  ASSERT_TRUE(h.Redo(st));
  EXPECT_EQ(B(70, 9), 13);
}

// What freeing the history gives back counts as free memory: each stored run once,
// also a run that only the last snapshot still holds after an undo; nothing once freed.
TEST_F(UndoHistory, TheMemoryItHoldsCountsAsFreeOnceItIsFreed) {
  // The figure is at its maximum whenever Alloc runs, so a shortage cannot lower the wanted
  // capacity of 4. In between it drops to 1000, which makes the sums below easy to check.
  FreeMemoryScope scope(~0ULL);
  ASSERT_EQ(h.Alloc(4, st.m_nPitch, st.m_nHeight), 4);
  g_free = 1000;
  EXPECT_EQ(h.HeldBytes(), 0u);
  EXPECT_EQ(GetUndoFreeMemoryWithout(h), 1000u);
  for (int x = 0; x < 20; ++x) st.m_vBlocks[st.CellIndex(x, 3)] = Block(2);
  h.Push(LAYER_FLAG_ALL, st);
  const unsigned long long one = h.HeldBytes();
  // The row stores 20 blocks, and the history's own bookkeeping comes on top, so the test only
  // requires more than the bare cells.
  EXPECT_GT(one, 20 * sizeof(cEdBlock));
  h.Push(LAYER_FLAG_ALL, st);  // the same layers: their runs are shared
  EXPECT_EQ(h.HeldBytes(), one);
  st.m_vBlocks[st.CellIndex(0, 3)] = Block(5);
  ASSERT_TRUE(h.Undo(st));
  EXPECT_GT(h.HeldBytes(), one) << "the changed row now stands on the redo side too";
  EXPECT_EQ(GetUndoFreeMemoryWithout(h), 1000u + h.HeldBytes());
  h.Free();
  EXPECT_EQ(h.HeldBytes(), 0u);
  g_free = ~0ULL;
  ASSERT_EQ(h.Alloc(4, st.m_nPitch, st.m_nHeight), 4);
  h.Push(LAYER_FLAG_ALL, st);
  // The free figure is already the largest 64-bit value. Adding the held bytes must stop there,
  // since wrapping around would report almost no memory.
  EXPECT_EQ(GetUndoFreeMemoryWithout(h), ~0ULL);
}

TEST_F(UndoHistory, RestoredCellsTakeUpTheirPaletteEntriesAgain) {
  st.m_vPalBlocks.resize(2);
  st.m_vPalBlocks[1].m_sGraphic = 20;
  cEdBlock linked = Block(20);
  linked.m_cInheritSrc = LINK_STAGE;
  linked.m_sInheritIdx = 1;
  linked.m_bbInherit.assign(BLOCK_GROUPS, 0);
  // Marks the graphic as inherited, so this block takes it from stage palette entry 1 rather than
  // from its own value.
  linked.m_bbInherit[BG_GRAPHIC] = 1;
  st.m_vBlocks[2] = linked;
  h.Alloc(2, st.m_nPitch, st.m_nHeight);
  h.Push(LAYER_FLAG_BLOCK, st);
  st.m_vBlocks[2] = Block(3);
  st.m_vPalBlocks[1].m_sGraphic = 21;  // the entry changed meanwhile
  ASSERT_TRUE(h.Undo(st));
  // The snapshot was taken while the entry held 20. The restored cell is linked to the palette
  // again and shows the entry's present 21, so undoing a cell does not undo a palette change.
  EXPECT_EQ(B(2, 0), 21);
}

// A placed chara with one flow of a shot and a move, a key condition and a
// condition, and an item with a command: every part an Apply can change.
cEdCommand Command(int nNumbering, int nKind) {
  cEdCommand c;
  c.m_cNumbering = static_cast<int8_t>(nNumbering);
  c.m_cKind = static_cast<int8_t>(nKind);
  // Adjust runs after numbering and kind are set, because the command's parts must match them. The
  // Apply test relies on the shot and move parts being there.
  c.Adjust();
  return c;
}

cEdChara DeepChara() {
  cEdChara c = Chara(4);
  cEdFlow f;
  f.m_vCommands.push_back(Command(CMD_NUMBERING_CHARA, CMD_SHOT));
  f.m_vCommands.push_back(Command(CMD_NUMBERING_CHARA, CMD_MOVE_STRAIGHT));
  f.m_vKeyConds.resize(1);
  // Every key state starts at 0, so the case that sets entry 18 to 2 is a visible change.
  f.m_vKeyConds[0].m_vKeys.assign(KEY_STATES, 0);
  f.m_vConds.resize(1);
  c.m_vFlows.push_back(f);
  c.m_sX = 3;
  c.m_sY = 4;
  return c;
}

// Change one thing of a placed cell through the data window's Apply, undo,
// redo: the cell is back each time, however deep the change lies.
TEST_F(UndoHistory, AnApplyIsUndoneWhateverPartOfTheCellItChanged) {
  typedef double (*PROBE)(const cEdChara&);
  // Each case pairs a change with a probe that reduces the changed part to one number. The lambdas
  // capture nothing, which lets them convert to plain function pointers.
  struct {
    const char* lpWhat;
    void (*change)(cEdChara&);
    PROBE probe;
  } cases[] = {
      {"shot formation parameter 2",
       [](cEdChara& c) { c.m_vFlows[0].m_vCommands[0].m_pShot->m_sFormationParam[2] = 7; },
       [](const cEdChara& c) -> double { return c.m_vFlows[0].m_vCommands[0].m_pShot->m_sFormationParam[2]; }},
      {"shot movement parameter 1",
       [](cEdChara& c) { c.m_vFlows[0].m_vCommands[0].m_pShot->m_sMovementParam[1] = -3; },
       [](const cEdChara& c) -> double { return c.m_vFlows[0].m_vCommands[0].m_pShot->m_sMovementParam[1]; }},
      {"a turn correction of -0",
       [](cEdChara& c) { c.m_vFlows[0].m_vCommands[1].m_pMove->m_dTurnCorrection = -0.0; },
       [](const cEdChara& c) -> double {
         // -0.0 compares equal to 0.0, so the probe looks at the sign bit. A history that compared
         // cells with == alone would miss this change.
         return std::signbit(c.m_vFlows[0].m_vCommands[1].m_pMove->m_dTurnCorrection) ? 1 : 0;
       }},
      {"a key of a key condition", [](cEdChara& c) { c.m_vFlows[0].m_vKeyConds[0].m_vKeys[18] = 2; },
       [](const cEdChara& c) -> double { return c.m_vFlows[0].m_vKeyConds[0].m_vKeys[18]; }},
      {"a condition's value", [](cEdChara& c) { c.m_vFlows[0].m_vConds[0].m_nValue = 12; },
       [](const cEdChara& c) -> double { return c.m_vFlows[0].m_vConds[0].m_nValue; }},
      {"a command's text", [](cEdChara& c) { c.m_vFlows[0].m_vCommands[0].m_strText.Set("x"); },
       [](const cEdChara& c) -> double { return c.m_vFlows[0].m_vCommands[0].m_strText.Raw().size(); }},
      {"a second flow", [](cEdChara& c) { c.m_vFlows.push_back(cEdFlow()); },
       [](const cEdChara& c) -> double { return c.m_vFlows.Size(); }},
      {"the held item", [](cEdChara& c) { c.m_nHeldItem = 5; },
       [](const cEdChara& c) -> double { return c.m_nHeldItem; }},
      {"the name", [](cEdChara& c) { c.m_strName.Set("てき"); },
       [](const cEdChara& c) -> double { return c.m_strName.Raw().size(); }},
  };
  for (const auto& c : cases) {
    MakeStage(20, 15);
    EditState es;
    es.Undo.Alloc(4, st.m_nPitch, st.m_nHeight);
    cEdCommonPalette common;
    cCheckedVector<cEdChara> palette;
    const int cell = st.CellIndex(3, 4);
    st.m_vCharas[cell] = DeepChara();
    ASSERT_TRUE(st.m_vCharas[cell].m_vFlows[0].m_vCommands[0].m_pShot) << c.lpWhat;
    ASSERT_TRUE(st.m_vCharas[cell].m_vFlows[0].m_vCommands[1].m_pMove) << c.lpWhat;
    const double before = c.probe(std::as_const(st.m_vCharas)[cell]);
    // The pointer leads straight into the stage's layer. It is fetched anew in each case, after
    // MakeStage has rebuilt the stage.
    cEdChara* lpTarget = &st.m_vCharas.At(cell);  // as the data window holds it
    const EDITCELL opened = FindEditCell(st, lpTarget);
    cEdChara work = *lpTarget;
    c.change(work);
    // Guards the case itself: if the probe could not see the change, the undo checks below would
    // pass without proving anything.
    ASSERT_NE(c.probe(work), before) << c.lpWhat;
    // The test never pushes by hand, so the undo step has to come from WriteBackRecord. It must be
    // taken before the record is written, or the undo would return the changed cell.
    ASSERT_EQ(WriteBackRecord(es, st, common, EDIT_TARGET_CELL, lpTarget, opened, 0, work, palette), 1) << c.lpWhat;
    // A second Apply of the same window: its own step.
    cEdChara again = work;
    again.m_nHP = 77;
    ASSERT_EQ(WriteBackRecord(es, st, common, EDIT_TARGET_CELL, lpTarget, opened, 0, again, palette), 1) << c.lpWhat;
    // The first undo takes back only the hit points of the second Apply, and the second one
    // reaches the state before the window was used. The redos pass through the same two steps
    // forwards.
    ASSERT_EQ(es.Undo.Undo(st), 1) << c.lpWhat;
    EXPECT_EQ(std::as_const(st.m_vCharas)[cell].m_nHP, work.m_nHP) << c.lpWhat;
    ASSERT_EQ(es.Undo.Undo(st), 1) << c.lpWhat;
    EXPECT_EQ(c.probe(std::as_const(st.m_vCharas)[cell]), before) << c.lpWhat;
    ASSERT_EQ(es.Undo.Redo(st), 1) << c.lpWhat;
    EXPECT_EQ(c.probe(std::as_const(st.m_vCharas)[cell]), c.probe(work)) << c.lpWhat;
    ASSERT_EQ(es.Undo.Redo(st), 1) << c.lpWhat;
    EXPECT_EQ(std::as_const(st.m_vCharas)[cell].m_nHP, 77) << c.lpWhat;
  }
}

// The stage's own cells are compared chunk by chunk only where they were
// written: a push after a one-cell edit of a large populated stage stores one
// run anew, an undo writes one run back, and the rest stays shared.
TEST_F(UndoHistory, APushAndAnUndoLookOnlyAtTheChunksWrittenSince) {
  MakeStage(512, 512);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) st.m_vBlocks[st.CellIndex(x, y)] = Block(1 + (x + y) % 7);
  h.Alloc(4, st.m_nPitch, st.m_nHeight);
  ASSERT_TRUE(h.Push(LAYER_FLAG_ALL, st));
  const cUndoHistory::STORAGE one = h.CountStorage();
  st.m_vBlocks[st.CellIndex(300, 301)] = Block(50);
  // The mark is taken after the edit, so anything written since then could only come from the
  // push.
  const CELLWRITEMARK mark = st.m_vBlocks.Checkpoint();
  ASSERT_TRUE(h.Push(LAYER_FLAG_ALL, st));
  EXPECT_EQ(h.CountStorage().nRuns, one.nRuns + 1);
  EXPECT_FALSE(st.m_vBlocks.AnyWrittenSince(mark)) << "a push only reads";
  st.m_vBlocks[st.CellIndex(300, 301)] = Block(51);
  // Taken after the write of 51, so the chunks collected below are those the undo itself wrote.
  const CELLWRITEMARK before = st.m_vBlocks.Checkpoint();
  ASSERT_TRUE(h.Undo(st));
  EXPECT_EQ(std::as_const(st.m_vBlocks)[st.CellIndex(300, 301)].m_sGraphic, 50);
  std::vector<size_t> written;
  for (size_t k = 0; k < st.m_vBlocks.ChunkCount(); ++k)
    if (st.m_vBlocks.WrittenSince(before, k)) written.push_back(k);
  // With pitch 512 the cell index is 301 * 512 + 300 = 154412. At two rows a chunk, 1024 cells,
  // that is chunk 150, the only one the undo may write.
  const size_t chunk = static_cast<size_t>(st.CellIndex(300, 301)) / cCellLayer<cEdBlock>::CHUNK_CELLS;
  EXPECT_EQ(written, std::vector<size_t>{chunk});
  ASSERT_TRUE(h.Undo(st));
  EXPECT_EQ(B(300, 301), 1 + (300 + 301) % 7);
  ASSERT_TRUE(h.Redo(st));
  ASSERT_TRUE(h.Redo(st));
  EXPECT_EQ(B(300, 301), 51);
}

// Pen memory and the layer switch.
class LayerView : public cLayerView {
 public:
  // Packs layer and pen mode into one number, so a single list shows the order of the calls: 12 is
  // layer 1 with pen mode 2.
  void OnLayerApplied(int nLayer, int nPenMode) override { calls.push_back(nLayer * 10 + nPenMode); }
  std::vector<int> calls;
};

TEST(EditStateLayers, EachLayerKeepsItsPenSizeAndPickedEntry) {
  EditState es;
  LayerView view;
  es.lpLayerView = &view;
  es.nPenWidth = 3;
  es.nPenHeight = 2;
  es.nPickedIndex = 7;
  es.SetPenMode(PEN_RECT);
  // Leaving the block layer stores its 3 x 2 pen and picked entry 7. The chara layer has no memory
  // of its own yet and starts with width 1 and entry 0.
  es.SetLayer(LAYER_CHARA);
  EXPECT_EQ(es.nPenWidth, 1);
  EXPECT_EQ(es.nPickedIndex, 0);
  es.nPenWidth = 5;
  es.nCursorMode = CURSOR_RANGE;
  es.bClipFull = 1;
  es.SetLayer(LAYER_BLOCK);
  EXPECT_EQ(es.nPenWidth, 3);
  EXPECT_EQ(es.nPenHeight, 2);
  EXPECT_EQ(es.nPickedIndex, 7);
  // A range belongs to the layer it was drawn on, so switching ends it and the cursor goes back to
  // the one for PEN_RECT. The pen mode itself is shared by all layers.
  EXPECT_EQ(es.nCursorMode, CURSOR_RECT);  // the range ends
  EXPECT_EQ(es.bClipFull, 0);
  es.SwitchLayerTemporarily(LAYER_ITEM);
  EXPECT_EQ(es.nReturnLayer, LAYER_BLOCK);
  es.NextLayer();
  EXPECT_EQ(es.nLayer, LAYER_BLOCK);
  EXPECT_EQ(es.nReturnLayer, LAYER_BLOCK);
  // The temporary switch and NextLayer notify the view as well, giving 22 and the final 2. The
  // invalid layer 3 afterwards adds no call, so the count stays at 4.
  EXPECT_EQ(view.calls, (std::vector<int>{12, 2, 22, 2}));
  es.ApplyLayer(3);  // no such layer: only the clipboard goes
  EXPECT_EQ(es.nLayer, LAYER_BLOCK);
  EXPECT_EQ(view.calls.size(), 4u);
}

TEST(EditStateReset, ClearsTheStateButKeepsHistoryAndPenMemory) {
  EditState es;
  cEdStage st;
  st.Init();
  es.Undo.Alloc(2, st.m_nPitch, st.m_nHeight);
  es.Undo.Push(LAYER_FLAG_ALL, st);
  es.SetLayer(LAYER_ITEM);
  es.nPenWidth = 4;
  es.vPenBlocks.Reset(6);
  es.SetPenMode(PEN_FILL);
  es.bStageModified = 1;
  es.nRangeX = 3;
  // A bare pointer into the stage's cells. Reset has to clear it, as it would dangle once the
  // stage is replaced.
  es.lpEditBlock = &st.m_vBlocks[0];
  es.lpClipItem = std::make_shared<cEdItem>();
  // The width of 4 is saved to the item layer's memory before the reset. Afterwards the active pen
  // is back at 1 while the saved 4 is still there.
  es.SavePenMemory(LAYER_ITEM);
  es.Reset();
  EXPECT_EQ(es.nLayer, LAYER_BLOCK);
  EXPECT_EQ(es.nPenMode, PEN_NORMAL);
  EXPECT_EQ(es.nCursorMode, CURSOR_PEN);
  EXPECT_EQ(es.nPenWidth, 1);
  EXPECT_EQ(es.vPenBlocks.Size(), 1);
  EXPECT_EQ(es.nRangeX, -1);
  EXPECT_EQ(es.bStageModified, 0);
  EXPECT_EQ(es.lpEditBlock, nullptr);
  EXPECT_EQ(es.lpClipItem, nullptr);
  EXPECT_EQ(es.Undo.UndoCount(), 1);
  EXPECT_EQ(es.PenMemory[LAYER_ITEM].nPenWidth, 4);
}

TEST(EditStatePenMode, TheCursorFollowsThePen) {
  EditState es;
  // Indexed by pen mode 0 to 4; the last two modes share the cell cursor.
  const int cursor[] = {CURSOR_PEN, CURSOR_LINE, CURSOR_RECT, CURSOR_CELL, CURSOR_CELL};
  for (int m = 0; m < 5; ++m) {
    // Starting from the range cursor each time shows that choosing a pen ends a range, even when
    // the new cursor is the same as in the previous round.
    es.nCursorMode = CURSOR_RANGE;
    es.SetPenMode(m);
    EXPECT_EQ(es.nCursorMode, cursor[m]) << m;
  }
  es.bClipCut = 1;
  es.SetRightClickMode(1);
  EXPECT_EQ(es.nRightClickMode, 1);
  EXPECT_EQ(es.bClipCut, 0);
}

TEST(ProjectServicesUndo, TheProjectStartGivesTheEditingStateItsHistory) {
  // This test works on the global stage and editing state. The undo count is set after Init so
  // that Init cannot overwrite it, and project start must turn it into the history's capacity.
  cEdStage& st = GetCurrentStage();
  st.Init();
  st.m_nUndoCount = 5;
  cProjectServices services;
  LoadStartStage(services, "");
  EXPECT_EQ(GetEditState().Undo.Capacity(), 5);
  EXPECT_TRUE(GetEditState().Undo.Push(LAYER_FLAG_ALL, st));
  // The global editing state outlives the test, so its history is released here and later tests do
  // not find an allocated one.
  GetEditState().Undo.Free();
}

}  // namespace
