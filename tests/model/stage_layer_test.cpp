#include "model/stage_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/stage_document.h"
#include "tests/support/test_support.h"

using testing_support::ReportCapture;
using testing_support::TempDir;

namespace {

using BlockLayer = cCellLayer<cEdBlock>;
constexpr size_t kLayerChunk = BlockLayer::CHUNK_CELLS;

cEdBlock LayerBlock(int graphic) {
  cEdBlock b;
  b.m_sGraphic = static_cast<int16_t>(graphic);
  b.m_strName = ("b" + std::to_string(graphic)).c_str();
  return b;
}

// Reads go through the read-only side, as the writer and the drawing do.
const cEdBlock& ReadCell(const BlockLayer& l, size_t i) { return l[i]; }

TEST(CellLayer, ResizeBuildsNothingAndAWriteBuildsOneChunk) {
  BlockLayer l;
  l.resize(3 * kLayerChunk + 5);
  EXPECT_EQ(l.Size(), static_cast<int>(3 * kLayerChunk + 5));
  EXPECT_EQ(l.BuiltChunks(), 0u);
  for (size_t i : {size_t{0}, kLayerChunk, 3 * kLayerChunk + 4}) {
    EXPECT_EQ(ReadCell(l, i).m_sGraphic, 0) << i;
    EXPECT_EQ(&ReadCell(l, i), &BlockLayer::EmptyCell()) << i;
  }
  l[kLayerChunk + 7] = LayerBlock(3);
  EXPECT_EQ(l.BuiltChunks(), 1u);
  EXPECT_TRUE(l.Built(kLayerChunk));
  EXPECT_FALSE(l.Built(0));
  EXPECT_EQ(ReadCell(l, kLayerChunk + 7).m_sGraphic, 3);
  EXPECT_EQ(ReadCell(l, kLayerChunk + 6).m_sGraphic, 0);
  // The empty record every unbuilt cell reads as is never written through.
  EXPECT_EQ(BlockLayer::EmptyCell().m_sGraphic, 0);
  EXPECT_STREQ(BlockLayer::EmptyCell().m_strName.GetStr(), "");

  // A partial last chunk, built, grows and shrinks with empty cells; the rest stays.
  l[3 * kLayerChunk + 4] = LayerBlock(4);
  l.resize(3 * kLayerChunk + 9);
  EXPECT_EQ(ReadCell(l, 3 * kLayerChunk + 4).m_sGraphic, 4);
  EXPECT_EQ(ReadCell(l, 3 * kLayerChunk + 8).m_sGraphic, 0);
  l[3 * kLayerChunk + 8] = LayerBlock(5);
  l.resize(2 * kLayerChunk);
  EXPECT_EQ(l.BuiltChunks(), 1u);
  l.resize(4 * kLayerChunk);
  EXPECT_EQ(ReadCell(l, 3 * kLayerChunk + 8).m_sGraphic, 0);
  EXPECT_EQ(ReadCell(l, 3 * kLayerChunk + 4).m_sGraphic, 0);
  EXPECT_EQ(ReadCell(l, kLayerChunk + 7).m_sGraphic, 3);
  l.Reset(10);
  EXPECT_EQ(l.Size(), 10);
  EXPECT_EQ(l.BuiltChunks(), 0u);
}

// A mark tells which chunks were handed out for writing after it: each
// writable access counts, reads never do, and a layer replaced as a whole
// counts as written everywhere.
TEST(CellLayer, AMarkTellsTheChunksWrittenSinceByEveryWayOfWriting) {
  struct {
    const char* lpWhat;
    void (*touch)(BlockLayer&);
    std::vector<size_t> written;  // chunks
  } cases[] = {
      {"reads", [](BlockLayer& l) { (void)ReadCell(l, 5).m_sGraphic, (void)std::as_const(l).Cells(kLayerChunk); }, {}},
      {"a cell", [](BlockLayer& l) { l[2 * kLayerChunk + 3].m_sGraphic = 9; }, {2}},
      {"At", [](BlockLayer& l) { l.At(static_cast<int>(kLayerChunk)); }, {1}},
      {"a row", [](BlockLayer& l) { l.Cells(3 * kLayerChunk); }, {3}},
      {"every built cell", [](BlockLayer& l) { l.EachBuilt([](size_t, cEdBlock&) {}); }, {0, 2}},
      {"iteration", [](BlockLayer& l) { for (auto it = l.begin(); it != l.end(); ++it) (void)it->m_sGraphic; },
       {0, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    BlockLayer l(4 * kLayerChunk);
    l[1] = LayerBlock(1);
    l[2 * kLayerChunk] = LayerBlock(2);
    const CELLWRITEMARK m = l.Checkpoint();
    EXPECT_FALSE(l.AnyWrittenSince(m)) << c.lpWhat;
    c.touch(l);
    std::vector<size_t> got;
    for (size_t k = 0; k < l.ChunkCount(); ++k)
      if (l.WrittenSince(m, k)) got.push_back(k);
    EXPECT_EQ(got, c.written) << c.lpWhat;
    EXPECT_EQ(l.AnyWrittenSince(m), !c.written.empty()) << c.lpWhat;
    // A later mark sees none of it.
    EXPECT_FALSE(l.AnyWrittenSince(l.Checkpoint())) << c.lpWhat;
  }

  // Replaced as a whole, or another layer's mark: written everywhere.
  struct {
    const char* lpWhat;
    void (*replace)(BlockLayer&, BlockLayer&);
  } wholes[] = {
      {"assigned", [](BlockLayer& l, BlockLayer& o) { l = o; }},
      {"moved into", [](BlockLayer& l, BlockLayer& o) { l = std::move(o); }},
      {"swapped", [](BlockLayer& l, BlockLayer& o) { l.swap(o); }},
      {"resized", [](BlockLayer& l, BlockLayer&) { l.resize(l.size() + 1); }},
      {"reset", [](BlockLayer& l, BlockLayer&) { l.Reset(l.Size()); }},
  };
  for (const auto& w : wholes) {
    BlockLayer l(2 * kLayerChunk), other(2 * kLayerChunk);
    const CELLWRITEMARK m = l.Checkpoint();
    w.replace(l, other);
    EXPECT_TRUE(l.AnyWrittenSince(m)) << w.lpWhat;
    EXPECT_TRUE(l.WrittenSince(m, 1)) << w.lpWhat;
  }
  BlockLayer a(kLayerChunk), b(kLayerChunk);
  EXPECT_TRUE(b.AnyWrittenSince(a.Checkpoint()));
  const BlockLayer copy(a);
  EXPECT_TRUE(copy.AnyWrittenSince(a.Checkpoint()));
}

TEST(CellLayer, IndexOfFindsACellOfTheLayerOnly) {
  BlockLayer l(3 * kLayerChunk);
  const cEdBlock* p = &l[2 * kLayerChunk + 17];
  EXPECT_EQ(l.IndexOf(p), static_cast<long long>(2 * kLayerChunk + 17));
  EXPECT_EQ(l.IndexOf(&l[0]), 0);
  cEdBlock elsewhere;
  EXPECT_EQ(l.IndexOf(&elsewhere), -1);
  EXPECT_EQ(l.IndexOf(&BlockLayer::EmptyCell()), -1);
}

// Copies take the built chunks only; a copy's cells are its own.
TEST(CellLayer, CopiesTakeBuiltChunksAndShareNoCell) {
  BlockLayer src(4 * kLayerChunk);
  src[5] = LayerBlock(1);
  src[3 * kLayerChunk + 1] = LayerBlock(2);
  BlockLayer made(src);
  BlockLayer over(4 * kLayerChunk);
  over[kLayerChunk + 2] = LayerBlock(9);  // built here, absent in src: released
  over[3 * kLayerChunk] = LayerBlock(8);  // built on both sides: assigned
  over = src;
  for (const BlockLayer* l : {&made, &over}) {
    EXPECT_EQ(l->BuiltChunks(), 2u);
    EXPECT_EQ(l->Size(), src.Size());
    EXPECT_STREQ(ReadCell(*l, 5).m_strName.GetStr(), "b1");
    EXPECT_STREQ(ReadCell(*l, 3 * kLayerChunk + 1).m_strName.GetStr(), "b2");
    EXPECT_EQ(ReadCell(*l, 3 * kLayerChunk).m_sGraphic, 0);
    EXPECT_EQ(ReadCell(*l, kLayerChunk + 2).m_sGraphic, 0);
    EXPECT_NE(&ReadCell(*l, 5), &ReadCell(src, 5));
  }
  made[5].m_strName = "changed";
  EXPECT_STREQ(ReadCell(src, 5).m_strName.GetStr(), "b1");
  BlockLayer moved(std::move(made));
  EXPECT_STREQ(ReadCell(moved, 5).m_strName.GetStr(), "changed");
  EXPECT_EQ(made.Size(), 0);
}

// The empty records of the three kinds hold no memory, so chunks are built from
// byte copies of them; a record that holds any is never copied so.
TEST(CellLayer, OnlyRecordsHoldingNoMemoryCopyAsBytes) {
  EXPECT_TRUE(CellCopiesAsBytes(cCellLayer<cEdBlock>::EmptyCell()));
  EXPECT_TRUE(CellCopiesAsBytes(cCellLayer<cEdChara>::EmptyCell()));
  EXPECT_TRUE(CellCopiesAsBytes(cCellLayer<cEdItem>::EmptyCell()));
  EXPECT_TRUE(CellCopiesAsBytes(cEdBlock()));

  cEdBlock named;
  named.m_strName = "x";
  cEdBlock emptied = named;
  emptied.m_strName.Raw().clear();  // empty, but its text still held
  cEdBlock conds;
  conds.m_vCond.resize(1);
  cEdBlock condsGone = conds;
  condsGone.m_vCond.clear();  // its storage kept
  cEdBlock manyFlags;
  manyFlags.m_bbInherit.assign(cInheritFlags::INLINE + 1, 0);
  cEdBlock ownLayout;
  ownLayout.DefineFields(DATA_VERSION);
  for (const cEdBlock* b : {&named, &emptied, &conds, &condsGone, &manyFlags, &ownLayout})
    EXPECT_FALSE(CellCopiesAsBytes(*b)) << (b - &named);
  cEdChara flows;
  flows.m_vFlows.resize(1);
  EXPECT_FALSE(CellCopiesAsBytes(flows));
  cEdItem commands;
  commands.m_vCommands.resize(1);
  EXPECT_FALSE(CellCopiesAsBytes(commands));
}

// Cells built from byte copies are whole records of their own: written, copied,
// grown and released like any other (the sanitizers see a shared or lost block).
TEST(CellLayer, ByteBuiltCellsAreRecordsOfTheirOwn) {
  cCellLayer<cEdChara> l(2 * kLayerChunk);
  cEdChara& c = l[3];
  EXPECT_TRUE(c == cCellLayer<cEdChara>::EmptyCell());
  EXPECT_EQ(c.m_cZ, cCellLayer<cEdChara>::EmptyCell().m_cZ);
  EXPECT_EQ(&c.Layout(), &cCellLayer<cEdChara>::EmptyCell().Layout());
  c.m_sGraphic = 2;
  c.m_strName = "chara";
  c.m_vFlows.resize(2);
  c.m_bbInherit.assign(cInheritFlags::INLINE + 3, 1);
  l[4].m_vCond.resize(1);
  cCellLayer<cEdChara> copy(l);
  copy[3].m_strName = "other";
  EXPECT_STREQ(std::as_const(l)[3].m_strName.GetStr(), "chara");
  EXPECT_EQ(std::as_const(copy)[3].m_vFlows.size(), 2u);
  EXPECT_EQ(std::as_const(l)[5].m_sGraphic, 0);
  EXPECT_STREQ(cCellLayer<cEdChara>::EmptyCell().m_strName.GetStr(), "");
  EXPECT_TRUE(cCellLayer<cEdChara>::EmptyCell().m_vFlows.empty());
  EXPECT_EQ(cCellLayer<cEdChara>::EmptyCell().m_bbInherit.size(), static_cast<size_t>(CHARA_GROUPS));
  l.resize(kLayerChunk / 2);
  l.resize(kLayerChunk);
  EXPECT_EQ(std::as_const(l)[kLayerChunk - 1].m_sGraphic, 0);
  EXPECT_STREQ(std::as_const(l)[3].m_strName.GetStr(), "chara");
}

TEST(CellLayer, OutOfRangeIsReportedAndGoesToCellZero) {
  ReportCapture rc;
  BlockLayer l(2 * kLayerChunk);
  l[0] = LayerBlock(7);
  EXPECT_EQ(std::as_const(l).At(-1).m_sGraphic, 7);
  EXPECT_EQ(l.At(static_cast<int>(2 * kLayerChunk)).m_sGraphic, 7);
  EXPECT_EQ(l.BuiltChunks(), 1u);
  BlockLayer none;
  EXPECT_THROW(none.At(0), std::out_of_range);
}

// The largest stage: made, saved and loaded with only its placed cells built,
// and resized with its built cells carried to their new places.
TEST(CellLayer, LargeStageBuildsOnlyThePlacedCells) {
  ReportCapture rc;
  TempDir dir;
  cEdStage st;
  st.SetSize(STAGE_MAX_SIDE, STAGE_MAX_SIDE, 0, 0);
  EXPECT_EQ(st.m_vBlocks.BuiltChunks() + st.m_vCharas.BuiltChunks() + st.m_vItems.BuiltChunks(), 0u);
  st.m_vBlocks[st.CellIndex(3, 0)] = LayerBlock(2);
  st.m_vBlocks[st.CellIndex(500, 400)] = LayerBlock(3);
  cEdItem item;
  item.m_sGraphic = 4;
  st.m_vItems[st.CellIndex(10, 300)] = item;
  const std::string path = dir.File("large.stg4_543");
  ASSERT_TRUE(st.Save(path.c_str()));
  EXPECT_EQ(st.m_vCharas.BuiltChunks(), 0u);  // the write reads empty cells without building them
  EXPECT_EQ(st.m_vBlocks.BuiltChunks(), 2u);

  cEdStage back;
  ASSERT_TRUE(back.Load(path.c_str()));
  EXPECT_EQ(back.m_vBlocks.BuiltChunks(), 2u);
  EXPECT_EQ(back.m_vCharas.BuiltChunks(), 0u);
  EXPECT_EQ(back.m_vItems.BuiltChunks(), 1u);
  EXPECT_STREQ(std::as_const(back.m_vBlocks)[back.CellIndex(500, 400)].m_strName.GetStr(), "b3");
  EXPECT_EQ(std::as_const(back.m_vBlocks)[back.CellIndex(3, 0)].m_sX, 3);
  EXPECT_EQ(std::as_const(back.m_vItems)[back.CellIndex(10, 300)].m_sGraphic, 4);

  // Anchored on the right and bottom: everything moves by (-12, -100).
  ASSERT_TRUE(back.SetSize(STAGE_MAX_SIDE - 12, STAGE_MAX_SIDE - 100, 1, 1));
  EXPECT_STREQ(std::as_const(back.m_vBlocks)[back.CellIndex(488, 300)].m_strName.GetStr(), "b3");
  EXPECT_EQ(std::as_const(back.m_vItems)[back.CellIndex(0, 200)].m_sGraphic, 0);  // (10, 300) left at x -2
  EXPECT_EQ(back.m_vBlocks.BuiltChunks(), 1u);  // (3, 0) fell away
  EXPECT_EQ(back.m_vCharas.BuiltChunks(), 0u);
}

}  // namespace
