/*
 * Checks how a record edited in a data window goes back to where it came from: a cell of a stage
 * layer, an entry of the stage or common palette, or a project default. WriteBackRecord returns 1
 * when it has written and 0 when it refused, and the tests then look at the target, the modified
 * flags and the undo steps. For a cell, FindEditCell has to run while the layer still holds it;
 * its result later decides whether the cell still exists. The last tests cover the small rules for
 * inheritance and for the exception number range.
 */
#include "editor/core/datatarget.h"

#include <gtest/gtest.h>

#include <string>

#include "model/placeable_block.h"
#include "model/placeable_chara.h"
#include "model/placeable_item.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::ReportCapture;

// A stage of 4 x 3 cells with named palettes of five entries, registered as the palettes
// links resolve against.
struct WriteBackFixture {
  // A fresh state starts with no undo steps and both modified flags at 0, which the tests rely on
  // when they compare with 0 or 1.
  EditState st;
  cEdStage stage;
  cEdCommonPalette common;
  PALETTEVECTORS oldStage, oldCommon;

  WriteBackFixture() {
    EXPECT_TRUE(stage.SetSize(4, 3, 0, 0));
    // The undo buffers take their pitch and height from the stage, so this must come after
    // SetSize.
    st.Undo.Alloc(4, stage.m_nPitch, stage.m_nHeight);
    NameAll(stage.m_vPalCharas, "s");
    NameAll(common.m_vCharas, "c");
    NameAll(stage.m_vPalBlocks, "s");
    NameAll(common.m_vItems, "c");
    // The registered palettes are pointers to this fixture's own vectors. The previous ones are
    // kept so that they can be put back.
    oldStage = SetStagePalette(stage.PaletteVectors());
    oldCommon = SetCommonPalette({&common.m_vBlocks, &common.m_vCharas, &common.m_vItems});
  }
  // The body of a destructor runs before the members are destroyed, so the links are back on the
  // old palettes before these vectors go away.
  ~WriteBackFixture() {
    SetStagePalette(oldStage);
    SetCommonPalette(oldCommon);
  }
  template <class T>
  static void NameAll(cCheckedVector<T>& v, const char* lpPrefix) {
    // The entries are named by prefix and index, "s0" to "s4" or "c0" to "c4", so a test can tell
    // both which palette and which entry it reads.
    v.Reset(5);
    for (int i = 0; i < 5; ++i) v[i].m_strName.Set((lpPrefix + std::to_string(i)).c_str());
  }
};

cEdChara NamedChara(const char* lpName, int nSide) {
  cEdChara c;
  c.m_strName.Set(lpName);
  c.m_cSide = static_cast<int8_t>(nSide);
  return c;
}

TEST(DataWriteBack, CellTakesOneUndoStepOfItsLayerAndMarksTheStage) {
  WriteBackFixture f;
  cEdChara* cell = &f.stage.m_vCharas.At(f.stage.CellIndex(2, 1));
  // A value set before the write gives the undo check below something to find again.
  cell->m_sGraphic = 5;
  // A cell is written from the record alone, so the working copy of the palette may be empty.
  cCheckedVector<cEdChara> none;
  ASSERT_EQ(WriteBackRecord(f.st, f.stage, f.common, EDIT_TARGET_CELL, cell, FindEditCell(f.stage, cell), 0,
                            NamedChara("new", 6), none),
            1);
  EXPECT_STREQ(cell->m_strName.GetStr(), "new");
  EXPECT_EQ(cell->m_cSide, 6);
  EXPECT_EQ(f.st.bStageModified, 1);
  EXPECT_EQ(f.st.bCommonPaletteModified, 0);
  ASSERT_EQ(f.st.Undo.UndoCount(), 1);
  EXPECT_EQ(f.st.Undo.UndoFlags(0), LAYER_FLAG_CHARA);
  // The step holds the cell as it was before OK.
  ASSERT_EQ(f.st.Undo.Undo(f.stage), 1);
  EXPECT_EQ(f.stage.m_vCharas.At(f.stage.CellIndex(2, 1)).m_sGraphic, 5);
  EXPECT_STRNE(f.stage.m_vCharas.At(f.stage.CellIndex(2, 1)).m_strName.GetStr(), "new");
}

// The window opened on cell (2, 1); then its stage changed as a whole. Its record went
// with the old layer: nothing is written, through the old address or onto the cell that
// now stands at that place, and no undo step is taken.
TEST(DataWriteBack, ACellTheStageLostIsRefusedWithABox) {
  // Each change gives the stage a new set of cells. The second one keeps the size at 4 x 3, so
  // equal dimensions and an equal index must not be enough to accept the cell.
  struct Case {
    const char* lpWhat;
    void (*change)(cEdStage&);
  };
  const Case cases[] = {
      {"resized", [](cEdStage& s) { EXPECT_TRUE(s.SetSize(40, 30, 0, 0)); }},
      {"resized to its own size", [](cEdStage& s) { EXPECT_TRUE(s.SetSize(4, 3, 0, 0)); }},
      {"replaced by a new stage", [](cEdStage& s) {
         s.Init();
         EXPECT_TRUE(s.SetSize(4, 3, 0, 0));
       }},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the count of one box below belongs to that case alone.
    ReportCapture report;
    WriteBackFixture f;
    cEdChara* cell = &f.stage.m_vCharas.At(f.stage.CellIndex(2, 1));
    cell->m_strName.Set("placed");
    // Taken before the change: this is what the window remembers from the moment it was opened.
    const EDITCELL opened = FindEditCell(f.stage, cell);
    ASSERT_EQ(EditCellExists<cEdChara>(f.stage, opened), 1) << c.lpWhat;
    c.change(f.stage);
    EXPECT_EQ(EditCellExists<cEdChara>(f.stage, opened), 0) << c.lpWhat;
    cCheckedVector<cEdChara> none;
    // The pointer in cell may already lead to freed memory, so the refusal has to rest on opened,
    // before anything is read or written through the pointer.
    EXPECT_EQ(WriteBackRecord(f.st, f.stage, f.common, EDIT_TARGET_CELL, cell, opened, 0, NamedChara("new", 6), none),
              0)
        << c.lpWhat;
    EXPECT_STRNE(f.stage.m_vCharas.At(f.stage.CellIndex(2, 1)).m_strName.GetStr(), "new") << c.lpWhat;
    EXPECT_EQ(f.st.Undo.UndoCount(), 0) << c.lpWhat;
    EXPECT_EQ(f.st.bStageModified, 0) << c.lpWhat;
    ASSERT_EQ(report.Boxes().size(), 1u) << c.lpWhat;
    EXPECT_NE(report.Boxes()[0].find("編集中のセルはステージの変更で無くなった"), std::string::npos) << report.Boxes()[0];
  }
}

// Writes to the layer that stays (an earlier OK, an undo) keep the cell.
TEST(DataWriteBack, ACellKeptThroughWritesOfItsLayerIsWritten) {
  WriteBackFixture f;
  cEdChara* cell = &f.stage.m_vCharas.At(f.stage.CellIndex(1, 2));
  const EDITCELL opened = FindEditCell(f.stage, cell);
  cCheckedVector<cEdChara> none;
  ASSERT_EQ(WriteBackRecord(f.st, f.stage, f.common, EDIT_TARGET_CELL, cell, opened, 0, NamedChara("one", 1), none), 1);
  ASSERT_EQ(f.st.Undo.Undo(f.stage), 1);
  f.stage.m_vCharas.At(f.stage.CellIndex(3, 0)).m_strName.Set("beside");
  ASSERT_EQ(WriteBackRecord(f.st, f.stage, f.common, EDIT_TARGET_CELL, cell, opened, 0, NamedChara("two", 2), none), 1);
  EXPECT_STREQ(f.stage.m_vCharas.At(f.stage.CellIndex(1, 2)).m_strName.GetStr(), "two");
  // A pointer that is none of the layer's cells names no cell.
  cEdChara stray;
  EXPECT_EQ(EditCellExists<cEdChara>(f.stage, FindEditCell(f.stage, &stray)), 0);
}

TEST(DataWriteBack, PaletteEntriesArriveTogetherFromTheWorkingCopy) {
  struct Case {
    int nTarget;
    int bStageModified, bCommonModified;
  };
  for (Case c : {Case{EDIT_TARGET_STAGE_PALETTE, 1, 0}, Case{EDIT_TARGET_COMMON_PALETTE, 0, 1}}) {
    WriteBackFixture f;
    cCheckedVector<cEdChara>& palette = *TargetPalette<cEdChara>(f.stage, f.common, c.nTarget);
    // The window edits a copy of the whole palette. Entry 3 is changed in the copy, entry 4
    // arrives as the record, and a single call must bring both into the real palette.
    cCheckedVector<cEdChara> work = palette;
    work[3].m_strName.Set("stepped over");  // edited, then left with "→"
    ASSERT_EQ(WriteBackRecord(f.st, f.stage, f.common, c.nTarget, &work[4], EDITCELL(), 4, NamedChara("four", 2), work),
              1);
    EXPECT_STREQ(palette[3].m_strName.GetStr(), "stepped over") << c.nTarget;
    EXPECT_STREQ(palette[4].m_strName.GetStr(), "four") << c.nTarget;
    EXPECT_EQ(f.st.bStageModified, c.bStageModified) << c.nTarget;
    EXPECT_EQ(f.st.bCommonPaletteModified, c.bCommonModified) << c.nTarget;
    // Palette changes set their modified flag but take no undo step; undo covers the cell layers.
    EXPECT_EQ(f.st.Undo.UndoCount(), 0) << c.nTarget;
  }
}

TEST(DataWriteBack, StagePaletteEntryReachesTheCellsThatInheritFromIt) {
  WriteBackFixture f;
  cEdChara& cell = f.stage.m_vCharas.At(0);
  cell.m_sGraphic = 1;
  cell.m_cInheritSrc = LINK_STAGE;
  cell.m_sInheritIdx = 2;
  // The cell takes its side from stage entry 2. Writing that entry must also refresh the cells
  // linked to it, so the side becomes 7 though the test never writes to the cell.
  cell.m_bbInherit[CG_SIDE] = 1;
  cCheckedVector<cEdChara> work = f.stage.m_vPalCharas;
  ASSERT_EQ(WriteBackRecord(f.st, f.stage, f.common, EDIT_TARGET_STAGE_PALETTE, &work[2], EDITCELL(), 2,
                            NamedChara("two", 7), work),
            1);
  EXPECT_EQ(f.stage.m_vCharas.At(0).m_cSide, 7);
}

TEST(DataWriteBack, BadTargetsChangeNothing) {
  struct Case {
    const char* lpWhat;
    int nTarget;
    int bTarget;
    int nIndex;
    int nWorkSize;
  };
  // Each row has one reason to be refused. With five entries the indexes 1 to 4 can be written;
  // entry 0 cannot. The unknown type comes with a good index and length, so the type alone must
  // stop it.
  const Case cases[] = {
      {"cell without record", EDIT_TARGET_CELL, 0, 0, 0},
      {"default without record", EDIT_TARGET_PROJECT_DEFAULT, 0, 0, 0},
      {"entry 0", EDIT_TARGET_STAGE_PALETTE, 1, 0, 5},
      {"past the end", EDIT_TARGET_COMMON_PALETTE, 1, 5, 5},
      {"negative", EDIT_TARGET_STAGE_PALETTE, 1, -1, 5},
      {"working copy of another length", EDIT_TARGET_STAGE_PALETTE, 1, 2, 3},
      {"unknown type", 7, 1, 1, 5},
  };
  for (const Case& c : cases) {
    WriteBackFixture f;
    cCheckedVector<cEdChara> work;
    work.Reset(c.nWorkSize);
    // Stands in for the record where a row needs a pointer that is not null, so that the refusal
    // comes from the index, the length or the type.
    cEdChara spare;
    EXPECT_EQ(WriteBackRecord(f.st, f.stage, f.common, c.nTarget, c.bTarget ? &spare : nullptr, EDITCELL(),
                              c.nIndex, NamedChara("x", 3), work),
              0)
        << c.lpWhat;
    EXPECT_EQ(f.stage.m_vPalCharas.Size(), 5) << c.lpWhat;
    EXPECT_EQ(f.common.m_vCharas.Size(), 5) << c.lpWhat;
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(f.stage.m_vPalCharas[i].m_strName.GetStr(), "s" + std::to_string(i)) << c.lpWhat;
      EXPECT_EQ(f.common.m_vCharas[i].m_strName.GetStr(), "c" + std::to_string(i)) << c.lpWhat;
    }
    // The two flags and the step count are added up, so one comparison shows that all of them
    // stayed at 0.
    EXPECT_EQ(f.st.bStageModified + f.st.bCommonPaletteModified + f.st.Undo.UndoCount(), 0) << c.lpWhat;
  }
}

// The record's type picks the layer and the palette: a block takes an undo step flagged for the
// block layer, and an item goes to the common item palette.
TEST(DataWriteBack, BlocksAndItemsGoToTheirOwnLayerAndPalette) {
  WriteBackFixture f;
  cEdBlock* block = &f.stage.m_vBlocks.At(1);
  cEdBlock b;
  b.m_sGraphic = 9;
  cCheckedVector<cEdBlock> noBlocks;
  ASSERT_EQ(WriteBackRecord(f.st, f.stage, f.common, EDIT_TARGET_CELL, block, FindEditCell(f.stage, block), 0, b,
                            noBlocks),
            1);
  EXPECT_EQ(f.stage.m_vBlocks.At(1).m_sGraphic, 9);
  EXPECT_EQ(f.st.Undo.UndoFlags(0), LAYER_FLAG_BLOCK);

  cCheckedVector<cEdItem> items = f.common.m_vItems;
  cEdItem it;
  it.m_strName.Set("item");
  ASSERT_EQ(WriteBackRecord(f.st, f.stage, f.common, EDIT_TARGET_COMMON_PALETTE, &items[1], EDITCELL(), 1, it, items),
            1);
  EXPECT_STREQ(f.common.m_vItems[1].m_strName.GetStr(), "item");
}

// The default has no stage or palette behind it. It is written through the pointer alone, and
// neither modified flag is set.
TEST(DataWriteBack, ProjectDefaultIsWrittenInPlaceWithoutUndo) {
  WriteBackFixture f;
  cEdChara def;
  cCheckedVector<cEdChara> none;
  ASSERT_EQ(WriteBackRecord(f.st, f.stage, f.common, EDIT_TARGET_PROJECT_DEFAULT, &def, EDITCELL(), 0,
                            NamedChara("d", 4), none),
            1);
  EXPECT_STREQ(def.m_strName.GetStr(), "d");
  EXPECT_EQ(f.st.bStageModified + f.st.bCommonPaletteModified + f.st.Undo.UndoCount(), 0);
}

TEST(DataInheritRules, OnlyAPaletteSourceLinks) {
  // Values outside the known sources, here 3 and -1, count as not linked.
  const int kLinked[][2] = {{LINK_NONE, 0}, {LINK_COMMON, 1}, {LINK_STAGE, 1}, {3, 0}, {-1, 0}};
  for (const auto& row : kLinked) EXPECT_EQ(HasInheritSource(row[0]), row[1]) << row[0];
}

TEST(DataInheritRules, DropInheritClearsEveryFlagOfTheRecord) {
  cEdChara c;
  c.m_cInheritSrc = LINK_COMMON;
  c.m_sInheritIdx = 3;
  // The flag count is pinned, so a change in the number of inheritable groups shows up here before
  // the loop below.
  ASSERT_EQ(c.m_bbInherit.Size(), 37);
  c.m_bbInherit.SetAll(1);
  DropInherit(c);
  EXPECT_EQ(c.m_cInheritSrc, LINK_NONE);
  for (int i = 0; i < c.m_bbInherit.Size(); ++i) EXPECT_EQ(c.m_bbInherit[i], 0) << i;
}

// The highest number is one less than the count but never below 1: 5 gives 4, while 0, 1 and 2 all
// give 1.
TEST(DataInheritRules, CharaExcRangeNeverEndsBelowOne) {
  const int kRows[][2] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {5, 4}, {999, 998}};
  for (const auto& row : kRows) EXPECT_EQ(CharaExcMaxNumber(row[0]), row[1]) << row[0];
}

}  // namespace
