/*
 * Tests how a stage gets from the editor's file into the form the game runs on, and back out
 * again. Several cases fill a cEdStage, save it to a temporary file, take the bytes, patch or cut
 * them where needed and load them into a cGameStage, so the helpers pass whole files around as
 * strings. The editor keeps its cells in a grid over the stage while the game keeps a list of just
 * the placed ones in row order, and ExpectSameCells ties the two together. The database limits and
 * the data version are global, so a test that changes one sets it again before it ends.
 */
#include "game/data/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/database_set.h"
#include "model/stage_document.h"
#include "model/stage_files.h"
#include "tests/game_data/fixture.h"
#include "tests/support/bytes.h"

using gamedata_test::GameDataTest;
using gamedata_test::GameStageBytes;
using testing_support::I32;
using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// The offset where two byte strings first differ.
size_t FirstDifference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // When one string is the start of the other, or both are equal, this is the shorter length and
  // not a real difference. Callers check the value found there before they rely on it.
  return i;
}

// Copies the four bytes out because a field in a file image need not be aligned for an int32_t.
// There is no bounds check: at + 4 must not pass the end of s.
int32_t IntAt(const std::string& s, size_t at) {
  int32_t v = 0;
  std::memcpy(&v, s.data() + at, 4);
  return v;
}

// Goes through a real file because Save takes a path. The bytes are read while dir still exists.
// EXPECT is used since ASSERT needs a function that returns void.
std::string SaveEditor(cEdStage& st) {
  TempDir dir;
  const std::string path = dir.File("e.stg4");
  EXPECT_EQ(st.Save(path.c_str()), 1);
  return ReadFile(path);
}

// Hands back the result of Load unchecked, so that a caller can expect a refusal (0) as well as a
// success (1).
int LoadBytes(cGameStage& st, const std::string& bytes) {
  TempDir dir;
  const std::string path = dir.File("s.stg4");
  WriteFile(path, bytes);
  return st.Load(path.c_str());
}

// An editor stage of 24 x 16 with cells in every layer, palette entries and links.
void FillEditorStage(cEdStage& st) {
  // Sized before any cell is set, since CellIndex maps a position for the present size. Cell (23,
  // 15) below is the last one of 24 x 16.
  st.SetSize(24, 16, 0, 0);
  st.m_strName.Set("ステージ");
  st.m_vPalBlocks.resize(3);
  st.m_vPalBlocks[2].m_sGraphic = 7;
  st.m_vPalBlocks[2].m_strName.Set("pal block");
  cEdBlock b;
  b.m_sGraphic = 3;
  st.m_vBlocks[st.CellIndex(5, 2)] = b;
  b.m_sGraphic = 4;
  st.m_vBlocks[st.CellIndex(23, 15)] = b;
  cEdBlock linked;
  linked.m_sGraphic = 9;
  // This block has no name of its own. It points at stage palette entry 2, named above, so a
  // reader that resolves the link must come up with "pal block".
  linked.m_cInheritSrc = LINK_STAGE;
  linked.m_sInheritIdx = 2;
  linked.m_bbInherit[0] = 1;  // the name from stage entry 2
  st.m_vBlocks[st.CellIndex(0, 0)] = linked;
  cEdChara hero;
  hero.m_sGraphic = 1;
  hero.m_cControl = 0;
  st.m_vCharas[st.CellIndex(3, 4)] = hero;
  cEdChara enemy;
  enemy.m_sGraphic = 2;
  enemy.m_cHoldItem = 1;
  st.m_vCharas[st.CellIndex(10, 4)] = enemy;
  cEdItem item;
  item.m_sGraphic = 5;
  // The item shares cell (10, 4) with the enemy that holds one. The item at (2, 1) is set later
  // but lies in an earlier row, so in the game's list it has index 0 and the held one index 1.
  st.m_vItems[st.CellIndex(10, 4)] = item;
  st.m_vItems[st.CellIndex(2, 1)] = item;
}

}  // namespace

TEST_F(GameDataTest, ABlankStageHasOneEntryPerPaletteAndNoCells) {
  cGameStage st;
  // Sizes that Init has to change, or leave alone in the case of the variable names, so that a
  // call doing nothing would fail the checks.
  st.m_vBlocks.resize(5);
  st.m_vPalCharas.resize(10);
  st.m_vVarNames.resize(3);
  st.Init();
  EXPECT_EQ(st.m_vPalBlocks.Size(), 1);
  EXPECT_EQ(st.m_vPalCharas.Size(), 1);
  EXPECT_EQ(st.m_vPalItems.Size(), 1);
  EXPECT_TRUE(st.m_vBlocks.empty() && st.m_vCharas.empty() && st.m_vItems.empty());
  ASSERT_EQ(st.m_vBacks.Size(), 1);
  EXPECT_EQ(st.m_vBacks[0].m_bFillColor, 1);
  EXPECT_EQ(st.m_vRanking, cIntList(5, 1));
  EXPECT_EQ(st.m_vVarNames.Size(), 3);  // not touched
  EXPECT_EQ(st.m_nWidth, 0);
  EXPECT_EQ(st.m_nHeight, 0);
  EXPECT_EQ(st.m_nWidthDots, 0);
  EXPECT_EQ(st.m_nLevel, 10);
  EXPECT_EQ(st.m_nSteps, 0);  // nothing derived before a read
  EXPECT_EQ(st.m_Vanish[VANISH_HERO_SHOT].m_bOn[3], 1);
  EXPECT_EQ(st.m_Vanish[VANISH_ENEMY_SHOT].m_nMargin[0], 10);
  EXPECT_EQ(st.m_Vanish[VANISH_ENEMY].m_bOn[0], 0);
}

// Walks the grid row by row and moves k on for each placed cell only, so list[k] must be the k-th
// placed cell, with its position stored in it. A failed ASSERT_LT ends just this helper, not the
// calling test.
template <class T, int W>
void ExpectSameCells(const cCellLayer<T>& grid, const cEdStage& ed, const cCheckedVector<T, W>& list,
                     const char* what) {
  int k = 0;
  for (int y = 0; y < ed.m_nHeight; ++y)
    for (int x = 0; x < ed.m_nWidth; ++x) {
      const T& cell = grid[ed.CellIndex(x, y)];
      // Graphic 0 marks an empty cell, which the game's list leaves out.
      if (cell.m_sGraphic == 0) continue;
      ASSERT_LT(k, list.Size()) << what;
      EXPECT_TRUE(list[k] == cell) << what << " " << k;
      EXPECT_EQ(list[k].m_sX, x) << what << " " << k;
      EXPECT_EQ(list[k].m_sY, y) << what << " " << k;
      ++k;
    }
  // Catches surplus entries at the end of the list, which the loop never looks at.
  EXPECT_EQ(list.Size(), k) << what;
}

int LoadEditorBytes(cEdStage& st, const std::string& bytes) {
  TempDir dir;
  const std::string path = dir.File("s.stg4");
  WriteFile(path, bytes);
  return st.Load(path.c_str());
}

// The grid to compare with is loaded from the same bytes rather than taken from ed, so both sides
// have been through a reader.
TEST_F(GameDataTest, AnEditorStageReadsIntoTheSamePlacedCells) {
  cEdStage ed;
  FillEditorStage(ed);
  const std::string bytes = SaveEditor(ed);
  cEdStage back;
  ASSERT_EQ(LoadEditorBytes(back, bytes), 1);
  cGameStage st;
  ASSERT_EQ(LoadBytes(st, bytes), 1);
  ExpectSameCells(back.m_vBlocks, back, st.m_vBlocks, "blocks");
  ExpectSameCells(back.m_vCharas, back, st.m_vCharas, "charas");
  ExpectSameCells(back.m_vItems, back, st.m_vItems, "items");
  // The linked block at (0, 0) comes first in row order, so it is entry 0 of the list.
  EXPECT_STREQ(st.m_vBlocks[0].m_strName.GetStr(), "pal block");  // inherited from the stage palette
  EXPECT_EQ(st.m_vCharas[1].m_nHeldItem, 1);  // the second item in row order
  EXPECT_STREQ(st.m_strName.GetStr(), "ステージ");
  EXPECT_EQ(st.m_nWidth, 24);
  ASSERT_EQ(st.m_vPalBlocks.Size(), 3);
  EXPECT_STREQ(st.m_vPalBlocks[2].m_strName.GetStr(), "pal block");
}

// The editor stores each cell's grid index; the game reads past it and stores 0.
TEST_F(GameDataTest, CellIndexesAreIgnoredOnReadAndWrittenAsZero) {
  cEdStage ed;
  ed.SetSize(20, 15, 0, 0);
  const std::string empty = SaveEditor(ed);
  cEdBlock b;
  b.m_sGraphic = 6;
  ed.m_vBlocks[ed.CellIndex(4, 3)] = b;
  const std::string one = SaveEditor(ed);
  // The two files agree up to this count. Its low byte is stored first, so 0 against 1 differs
  // right at the start of the field and IntAt can read the whole number from there.
  const size_t count = FirstDifference(empty, one);  // the block count: 0, then 1
  ASSERT_EQ(IntAt(one, count), 1);
  ASSERT_EQ(IntAt(one, count + 4), ed.CellIndex(4, 3));

  std::string variants[3] = {one, one, one};
  const int32_t indexes[3] = {0, 77, -5};
  std::string written[3];
  for (int i = 0; i < 3; ++i) {
    std::memcpy(&variants[i][count + 4], &indexes[i], 4);
    cGameStage st;
    ASSERT_EQ(LoadBytes(st, variants[i]), 1) << indexes[i];
    ASSERT_EQ(st.m_vBlocks.Size(), 1);
    // The position comes from the x and y stored in the block, so the patched index has no effect
    // on it.
    EXPECT_EQ(st.m_vBlocks[0].m_sX, 4);
    EXPECT_EQ(st.m_vBlocks[0].m_sY, 3);
    written[i] = GameStageBytes(st);
  }
  // Equal output for all three indexes shows that the number read is not carried along to the next
  // write.
  EXPECT_TRUE(written[0] == written[1] && written[1] == written[2]);

  // The game's own bytes: 0 where the index was.
  cGameStage st;
  ASSERT_EQ(LoadBytes(st, one), 1);
  cGameStage none;
  ASSERT_EQ(LoadBytes(none, empty), 1);
  const std::string mine = GameStageBytes(st);
  const size_t at = FirstDifference(GameStageBytes(none), mine);
  EXPECT_EQ(IntAt(mine, at), 1);
  EXPECT_EQ(IntAt(mine, at + 4), 0);
}

TEST_F(GameDataTest, WriteWithSettingsRoundTripsAndTakesTheSettingsOfTheSource) {
  cEdStage ed;
  FillEditorStage(ed);
  cGameStage st;
  ASSERT_EQ(LoadBytes(st, SaveEditor(ed)), 1);
  const std::string first = GameStageBytes(st);
  cGameStage again;
  ASSERT_EQ(LoadBytes(again, first), 1);
  // Writing, loading and writing again must give the same bytes, so nothing is lost or changed on
  // the way.
  EXPECT_TRUE(GameStageBytes(again) == first);
  ASSERT_EQ(again.m_vCharas.Size(), 2);
  EXPECT_TRUE(again.m_vCharas[1] == st.m_vCharas[1]);
  EXPECT_EQ(again.m_vItems.Size(), 2);

  // Settings from a second stage, palette and cells from this one.
  cGameStage settings;
  settings.m_strName.Set("start");
  // The same size as st, whose block at (23, 15) needs at least 24 x 16.
  settings.m_nWidth = 24;
  settings.m_nHeight = 16;
  settings.m_nTimeLimit = 321;
  settings.m_vVarNames.resize(2);
  settings.m_vVarNames[1].m_strName.Set("v1");
  TempDir dir;
  const std::string path = dir.File("r.stg4");
  FILE* fp = OpenSaveFile(path.c_str());
  ASSERT_NE(fp, nullptr);
  ASSERT_EQ(st.WriteWithSettings(fp, settings), 1);
  // Closed before the load, which opens the path for itself; the result tells whether the file was
  // completed.
  ASSERT_EQ(CloseDataFile(fp), 1);
  cGameStage mixed;
  ASSERT_EQ(mixed.Load(path.c_str()), 1);
  EXPECT_STREQ(mixed.m_strName.GetStr(), "start");
  EXPECT_EQ(mixed.m_nTimeLimit, 321);
  ASSERT_EQ(mixed.m_vVarNames.Size(), 2);
  EXPECT_STREQ(mixed.m_vVarNames[1].m_strName.GetStr(), "v1");
  // The settings stage has no blocks, so these three can only come from st.
  EXPECT_EQ(mixed.m_vBlocks.Size(), 3);
  EXPECT_EQ(ReadFile(path).substr(ReadFile(path).size() - 4), I32(STAGE_END_MARKER));
}

TEST_F(GameDataTest, PaletteEntryZeroIsBlankAndShortPalettesGetBlankEntries) {
  struct Case {
    int stored;
    // A loaded palette has at least two entries: 0 or 1 stored become 2, while 3 stay 3.
    int after;
  } cases[] = {{0, 2}, {1, 2}, {3, 3}};
  for (const Case& c : cases) {
    ReportCapture cap;
    cEdStage ed;
    ed.SetSize(20, 15, 0, 0);
    ed.m_vPalCharas.resize(static_cast<size_t>(c.stored));
    if (c.stored > 0) {
      // Entry 0 gets a name and a graphic so that the checks below can tell a blanked entry from
      // one that was blank in the file.
      ed.m_vPalCharas[0].m_strName.Set("stored in entry 0");
      ed.m_vPalCharas[0].m_sGraphic = 4;
    }
    // Written as stored: the editor's own write would pad first.
    TempDir dir;
    const std::string path = dir.File("p.stg4");
    FILE* fp = OpenSaveFile(path.c_str());
    ASSERT_NE(fp, nullptr);
    cStagePaletteScope scope(ed);
    // The section order of a stage file: head, three palettes, the block, chara and item layers
    // (each just a count of 0 here), tail and end marker. The reader depends on this order.
    ASSERT_TRUE(ed.WriteHead(fp) && WriteRecordVector(fp, ed.m_vPalBlocks) && WriteRecordVector(fp, ed.m_vPalCharas) &&
                WriteRecordVector(fp, ed.m_vPalItems) && WriteInt32(fp, 0) && WriteInt32(fp, 0) && WriteInt32(fp, 0) &&
                ed.WriteTail(fp) && WriteInt32(fp, STAGE_END_MARKER));
    ASSERT_EQ(CloseDataFile(fp), 1);
    cGameStage st;
    ASSERT_EQ(st.Load(path.c_str()), 1) << c.stored;
    ASSERT_EQ(st.m_vPalCharas.Size(), c.after) << c.stored;
    EXPECT_TRUE(st.m_vPalCharas[0] == cEdChara()) << c.stored;
    EXPECT_TRUE(st.m_vPalCharas[0].m_strName.IsEmpty()) << c.stored;
    EXPECT_EQ(st.m_vPalCharas[1].m_cInheritSrc, LINK_NONE) << c.stored;
    EXPECT_EQ(cap.CloseCalls(), 0) << c.stored;  // no index error
  }
}

TEST_F(GameDataTest, MusicAndScrollLimitsAreHeldInsideTheStage) {
  cDatabaseCounts counts;
  counts.nSize[DB_BGM] = 4;
  SetDatabaseLimits(&counts);
  struct Case {
    // With 4 entries the valid numbers are 0 to 3, so 3 stays while 4 and -1 fall back to 0.
    int music, want;
  } cases[] = {{3, 3}, {4, 0}, {-1, 0}, {0, 0}};
  for (const Case& c : cases) {
    cGameStage st;
    st.m_nWidth = 20;
    st.m_nHeight = 30;
    st.m_nMusic = c.music;
    int32_t in[4] = {5, 25, 40, -3};
    for (int i = 0; i < 4; ++i) st.m_nScrollLimit[i] = in[i];
    st.Adjust();
    EXPECT_EQ(st.m_nMusic, c.want) << c.music;
    // For a stage of 20 x 30 the values 5, 25 and 40 are pulled down to 0, 19 and 15, while the -3
    // in the last slot is left as it is.
    const int32_t want[4] = {0, 19, 15, -3};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(st.m_nScrollLimit[i], want[i]) << i;
  }
  // The limits are held by address and counts is local to this test, so the pointer must be
  // dropped before it dangles. The checks above use EXPECT, which does not return early, so this
  // line is reached.
  SetDatabaseLimits(nullptr);
}

TEST_F(GameDataTest, CheckLevelGivesStepsAndLimits) {
  struct {
    int level, steps;
    // Levels are held to 1 to 120 and the limit is 6 per step, so 20 gives 120 and 500 gives 120
    // steps and 720. Levels 11 to 19 differ: they take level - 10 steps but keep the limit of 60,
    // so 11 moves up to 60 in its single step.
    double limit;
  } cases[] = {{10, 10, 60}, {11, 1, 60}, {19, 9, 60}, {1, 1, 6}, {20, 20, 120}, {0, 1, 6}, {500, 120, 720}};
  for (auto& c : cases) {
    cGameStage st;
    // Set before SetCheckLevel, which derives the gravity per step from it. The divisor is the
    // square of the steps: at level 10 that is 0.5 / 100 = 0.005.
    st.m_dGravity = 0.5;
    st.SetCheckLevel(c.level);
    EXPECT_EQ(st.m_nSteps, c.steps) << c.level;
    EXPECT_EQ(st.m_nSixSteps, 6 * c.steps) << c.level;
    EXPECT_DOUBLE_EQ(st.m_dSpeedLimit, c.limit) << c.level;
    EXPECT_DOUBLE_EQ(st.m_dSpeedLimitPerStep, c.limit / c.steps) << c.level;
    EXPECT_DOUBLE_EQ(st.m_dGravityPerStep, 0.5 / (c.steps * c.steps)) << c.level;
    EXPECT_EQ(st.m_nEightSteps, 8 * c.steps) << c.level;
  }
}

TEST_F(GameDataTest, TheFirstPlacedPlayerIsFound) {
  cGameStage st;
  EXPECT_EQ(st.FindPlayerIndex(), -1);
  st.m_vCharas.resize(4);
  st.m_vCharas[0].m_cControl = 0;  // a player with no picture is no cell
  st.m_vCharas[1].m_sGraphic = 2;  // a computer chara
  st.m_vCharas[2].m_sGraphic = 3;
  st.m_vCharas[2].m_cControl = 0;
  st.m_vCharas[3].m_sGraphic = 4;
  st.m_vCharas[3].m_cControl = 0;
  EXPECT_EQ(st.FindPlayerIndex(), 2);
  EXPECT_TRUE(st.HasPlayer());
  st.m_vCharas[2].m_sGraphic = 0;
  EXPECT_EQ(st.FindPlayerIndex(), 3);
  // Entries 0 and 2 still have control 0 here, but without a graphic neither counts, so no player
  // is left.
  st.m_vCharas[3].m_cControl = 1;
  EXPECT_FALSE(st.HasPlayer());
}

TEST_F(GameDataTest, ACellOutsideTheStageRefusesTheFile) {
  cEdStage ed;
  ed.SetSize(20, 15, 0, 0);
  cEdBlock b;
  b.m_sGraphic = 6;
  // The last cell of 20 x 15, so one more in either direction is already outside.
  ed.m_vBlocks[ed.CellIndex(19, 14)] = b;
  const std::string bytes = SaveEditor(ed);
  cGameStage ok;
  ASSERT_EQ(LoadBytes(ok, bytes), 1);
  // The same cell with a stored position beyond the stage (x 19 becomes 20, y 14 becomes 15).
  struct Case {
    int x, y;
  } cases[] = {{20, 14}, {19, 15}, {-1, 0}};
  for (const Case& c : cases) {
    ReportCapture cap;
    std::string bad = bytes;
    // The position follows the block's registered fields and strings: find x 19, y 14.
    const std::string pos = testing_support::I16(19) + testing_support::I16(14);
    // Takes the first place where the two 16-bit numbers stand side by side. The report line
    // checked below names the position as the fault, which confirms that the right bytes were
    // patched.
    const size_t at = bad.find(pos);
    ASSERT_NE(at, std::string::npos);
    const std::string repl = testing_support::I16(c.x) + testing_support::I16(c.y);
    // Four bytes replace four, so everything behind the position keeps its offset.
    bad.replace(at, 4, repl);
    cGameStage st;
    EXPECT_EQ(LoadBytes(st, bad), 0) << c.x << "," << c.y;
    EXPECT_TRUE(cap.HasLineContaining("lies outside the 20 x 15 stage")) << c.x << "," << c.y;
  }
}

TEST_F(GameDataTest, DataOfVersion172HasNoEndMarker) {
  cGameStage st;
  st.m_nWidth = 20;
  st.m_nHeight = 15;
  // The writers take their layout from this global version, so it has to be set before WriteHead.
  SetDataVersion(172, 0);
  TempDir dir;
  const std::string path = dir.File("old.stg4");
  FILE* fp = OpenSaveFile(path.c_str());
  ASSERT_NE(fp, nullptr);
  // Without the marker: the head, three empty palettes, three empty layers and the tail.
  ASSERT_TRUE(st.WriteHead(fp) && WriteInt32(fp, 0) && WriteInt32(fp, 0) && WriteInt32(fp, 0) && WriteInt32(fp, 0) &&
              WriteInt32(fp, 0) && WriteInt32(fp, 0) && st.WriteTail(fp));
  ASSERT_EQ(CloseDataFile(fp), 1);
  // Back to the current version before the load, so the reader has to learn from the file itself
  // that the data is old.
  SetDataVersion(DATA_VERSION, 0);
  cGameStage back;
  EXPECT_EQ(back.Load(path.c_str()), 1);
  EXPECT_EQ(back.m_vRanking.Size(), 5);  // the upgrade below 181
  EXPECT_EQ(back.m_vRanking[RANK_HP_LEFT], 0);
}

// The editor's table of stored sizes, for the width and for the height: the game's reader
// refuses each as the editor's does, before it reads a cell; the sizes at the ends of the
// range are read by both.
TEST_F(GameDataTest, AStoredSizeIsReadOnlyWithinTheRangeTheEditorReads) {
  cEdStage ed;
  const std::string bytes = SaveEditor(ed);
  // Version, field count, the name, then width, pitch, pitch shift and height.
  ASSERT_EQ(IntAt(bytes, 8), 20);
  ASSERT_EQ(IntAt(bytes, 20), 15);
  const struct {
    int32_t nSize;
    int bRead;
  } kCases[] = {{0, 0}, {-5, 0}, {513, 0}, {1 << 30, 0}, {1, 1}, {512, 1}};
  for (size_t at : {size_t{8}, size_t{20}}) {
    for (const auto& k : kCases) {
      SCOPED_TRACE((at == 8 ? "width " : "height ") + std::to_string(k.nSize));
      std::string b = bytes;
      b.replace(at, 4, I32(k.nSize));
      ReportCapture cap;
      cGameStage st;
      EXPECT_EQ(k.bRead, LoadBytes(st, b));
      // Checked before the editor loads the same bytes below, so the line found here comes from
      // the game's reader.
      EXPECT_EQ(!k.bRead, cap.HasLineContaining("outside 1 to 512 cells"));
      TempDir dir;
      WriteFile(dir.File("e.stg4"), b);
      cEdStage editor;
      EXPECT_EQ(k.bRead, editor.Load(dir.File("e.stg4").c_str()));
    }
  }
}

// Both readers take the stage file's sections in one sequence: a file cut short anywhere
// is refused by each with the same report lines.
TEST_F(GameDataTest, AFileCutShortAnywhereIsRefusedAlikeByBothReaders) {
  cEdStage ed;
  FillEditorStage(ed);
  const std::string bytes = SaveEditor(ed);
  std::vector<size_t> cuts;
  // Starts with an empty file. As 11 is odd, the cuts fall at every alignment within the four-byte
  // fields, not only between them.
  for (size_t n = 0; n < bytes.size(); n += 11) cuts.push_back(n);
  cuts.push_back(bytes.size() - 4);  // no end marker
  cuts.push_back(bytes.size() - 1);
  TempDir dir;
  // Both readers load the same path, so a report line that names the file can be compared as it
  // is.
  const std::string path = dir.File("cut.stg4");
  for (size_t n : cuts) {
    SCOPED_TRACE(n);
    WriteFile(path, bytes.substr(0, n));
    std::vector<std::string> lines[2];
    {
      ReportCapture cap;
      cGameStage st;
      EXPECT_EQ(st.Load(path.c_str()), 0);
      lines[0] = cap.Lines();
    }
    {
      ReportCapture cap;
      cEdStage editor;
      EXPECT_EQ(editor.Load(path.c_str()), 0);
      lines[1] = cap.Lines();
    }
    // Two readers that both stayed silent would pass the comparison below, so silence is ruled out
    // first.
    EXPECT_FALSE(lines[0].empty());
    EXPECT_EQ(lines[0], lines[1]);
  }
}
