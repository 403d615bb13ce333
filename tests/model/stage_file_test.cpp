#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "model/palette_common.h"
#include "model/stage_document.h"
#include "model/stage_files.h"
#include "common/files.h"
#include "tests/support/bytes.h"
#include "tests/support/test_support.h"

using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::TempDir;
using testing_support::WriteFile;
using testing_support::I32;
namespace fs = std::filesystem;

namespace {


cEdCommand Command(int numbering, int kind, int time) {
  cEdCommand c;
  c.m_cNumbering = static_cast<int8_t>(numbering);
  c.m_cKind = static_cast<int8_t>(kind);
  c.m_sTime = static_cast<int16_t>(time);
  c.Adjust();
  return c;
}

cEdFlow Flow(int id) {
  cEdFlow f;
  f.m_cId = static_cast<int8_t>(id);
  f.m_vCommands.push_back(Command(CMD_NUMBERING_CHARA, 3, id * 10));
  return f;
}

cEdBlock StageBlock(int graphic, const char* name) {
  cEdBlock b;
  b.m_sGraphic = static_cast<int16_t>(graphic);
  b.m_strName.Set(name);
  b.m_cAction = 3;
  b.m_nActionValue = -graphic;
  return b;
}

cEdChara Chara(int graphic, int control, int hold) {
  cEdChara c;
  c.m_sGraphic = static_cast<int16_t>(graphic);
  c.m_cControl = static_cast<int8_t>(control);
  c.m_cHoldItem = static_cast<int8_t>(hold);
  c.m_nHP = graphic * 3;
  c.m_vFlows.push_back(Flow(graphic % 26 + 1));
  return c;
}

cEdItem Item(int graphic) {
  cEdItem it;
  it.m_sGraphic = static_cast<int16_t>(graphic);
  it.m_cPickUp = 1;
  it.m_vCommands.push_back(Command(CMD_NUMBERING_ITEM, 3, graphic));
  return it;
}

// Equal cells, their registered fields and positions too (== sees two empty cells as equal).
template <class T>
bool SameCell(const T& a, const T& b) {
  return a == b && a.Compare(b) && a.m_sX == b.m_sX && a.m_sY == b.m_sY;
}

// A stage with something in every part of the file.
void Populate(cEdStage& st) {
  st.SetSize(40, 20, 0, 0);
  st.m_strName.Set("ステージ一");
  st.m_nTimeLimit = 345;
  st.m_dGravity = 0.55;
  st.m_nLevel = 13;
  st.m_HeroBlockFly = {11, 13};
  st.m_vRanking[RANK_CLEAR_TIME] = 0;
  st.m_Vanish[VANISH_ENEMY].Set(1, 4);
  st.m_vPalBlocks.resize(4);
  st.m_vPalBlocks[1] = StageBlock(3, "土");
  st.m_vPalBlocks[3] = StageBlock(9, "石");
  st.m_vPalCharas.resize(3);
  st.m_vPalCharas[2] = Chara(12, 1, 0);
  st.m_vPalItems.resize(2);
  st.m_vPalItems[1] = Item(5);
  for (int x = 0; x < 40; ++x) st.m_vBlocks[st.CellIndex(x, 19)] = StageBlock(1 + x % 7, "床");
  st.m_vCharas[st.CellIndex(2, 17)] = Chara(4, 0, 0);
  st.m_vCharas[st.CellIndex(30, 5)] = Chara(6, 1, 1);
  st.m_vItems[st.CellIndex(39, 0)] = Item(8);
  st.m_vItems[st.CellIndex(30, 5)] = Item(9);
  st.m_vBacks.resize(2);
  st.m_vBacks[1].m_strImage.Set("yama.bmp");
  st.m_vBacks[1].m_dScrollX = -2.5;
  st.m_vBacks[1].m_dExtra[1] = 7.25;
  st.m_vVarNames[0].m_strName.Set("得点");
  st.m_vVarNames[254].m_strName.Set("last");
}

class StageFile : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(fs::path("data") / "stg4");
    fs::create_directories(fs::path("data") / "work" / "stg4");
  }
  void TearDown() override {
    SetDataVersion(DATA_VERSION, 0);
  }
  // Stage functions and the record base take project paths; the C library takes host paths.
  static std::string Stg(const std::string& name) { return "data\\stg4\\" + name; }
  static std::string H(const std::string& path) { return HostPath(path.c_str()); }
  // The copy of a stage of data\stg4\ in the work folder.
  // The copy a save of the stage data\stg4\<name> keeps in the work folder.
  static std::string Work(const std::string& name) { return HostPath(StageWorkCopyPath(Stg(name).c_str()).GetStr()); }

  testing_support::InTempFolder m_dir;
  ReportCapture m_rc;
};

TEST_F(StageFile, RoundTripKeepsEveryPart) {
  cEdStage st;
  Populate(st);
  ASSERT_TRUE(st.Save(Stg("a.stg4_543").c_str()));
  std::string bytes = ReadFile(H(Stg("a.stg4_543")));
  EXPECT_EQ(bytes.substr(0, 4), I32(543));
  EXPECT_EQ(bytes.substr(bytes.size() - 4), I32(STAGE_END_MARKER));

  cEdStage r;
  ASSERT_TRUE(r.Load(Stg("a.stg4_543").c_str()));
  EXPECT_STREQ(r.m_strName.GetStr(), "ステージ一");
  EXPECT_EQ(r.m_nWidth, 40);
  EXPECT_EQ(r.m_nPitch, 64);
  EXPECT_EQ(r.m_nTimeLimit, 345);
  EXPECT_DOUBLE_EQ(r.m_dGravity, 0.55);
  EXPECT_EQ(r.m_nSteps, 3);
  EXPECT_EQ(r.m_HeroBlockFly.h, 13);
  EXPECT_EQ(r.m_vRanking[RANK_CLEAR_TIME], 0);
  EXPECT_EQ(r.m_Vanish[VANISH_ENEMY].m_nMargin[3], 4);
  ASSERT_EQ(r.m_vPalBlocks.Size(), 4);
  EXPECT_TRUE(r.m_vPalBlocks[3] == st.m_vPalBlocks[3]);
  EXPECT_STREQ(r.m_vPalBlocks[3].m_strName.GetStr(), "石");
  ASSERT_EQ(r.m_vPalCharas.Size(), 3);
  EXPECT_TRUE(r.m_vPalCharas[2] == st.m_vPalCharas[2]);
  ASSERT_EQ(r.m_vPalItems.Size(), 2);
  EXPECT_TRUE(r.m_vPalItems[1] == st.m_vPalItems[1]);
  ASSERT_EQ(r.m_vBlocks.Size(), st.m_vBlocks.Size());
  for (int i = 0; i < st.CellCount(); ++i) {
    ASSERT_TRUE(r.m_vBlocks[i] == st.m_vBlocks[i]) << i;
    ASSERT_TRUE(r.m_vCharas[i] == st.m_vCharas[i]) << i;
    ASSERT_TRUE(r.m_vItems[i] == st.m_vItems[i]) << i;
  }
  const cEdChara& holder = r.m_vCharas[r.CellIndex(30, 5)];
  EXPECT_EQ(holder.m_sX, 30);
  EXPECT_EQ(holder.m_sY, 5);
  ASSERT_EQ(holder.m_vFlows.Size(), 1);
  EXPECT_EQ(holder.m_vFlows[0].m_vCommands[0].m_sTime, 70);
  EXPECT_EQ(r.m_vItems[r.CellIndex(39, 0)].m_vCommands.Size(), 1);
  ASSERT_EQ(r.m_vBacks.Size(), 2);
  EXPECT_STREQ(r.m_vBacks[1].m_strImage.GetStr(), "yama.bmp");
  EXPECT_DOUBLE_EQ(r.m_vBacks[1].m_dScrollX, -2.5);
  EXPECT_DOUBLE_EQ(r.m_vBacks[1].m_dExtra[1], 7.25);
  ASSERT_EQ(r.m_vVarNames.Size(), 255);
  EXPECT_STREQ(r.m_vVarNames[0].m_strName.GetStr(), "得点");
  EXPECT_STREQ(r.m_vVarNames[254].m_strName.GetStr(), "last");
  // A second write gives the same bytes.
  ASSERT_TRUE(r.Save(Stg("b.stg4_543").c_str()));
  EXPECT_EQ(ReadFile(H(Stg("b.stg4_543"))), bytes);
}

// A stage read over another keeps nothing of it, neither over a stage of the
// same pitch nor over a far larger one.
TEST_F(StageFile, ReadingOverALoadedStageKeepsNothingOfIt) {
  cEdStage full;
  Populate(full);  // 40 x 20, pitch 64
  ASSERT_TRUE(full.Save(H(Stg("full.stg4_543")).c_str()));
  struct Case {
    const char* name;
    int w, h;
  } cases[] = {{"same", 33, 20}, {"small", 20, 15}};
  for (const Case& c : cases) {
    cEdStage other;
    other.SetSize(c.w, c.h, 0, 0);
    other.m_vBlocks[other.CellIndex(c.w - 1, 0)] = StageBlock(2, "one");
    std::string path = H(Stg(std::string(c.name) + ".stg4_543"));
    ASSERT_TRUE(other.Save(path.c_str()));
    cEdStage fresh, over;
    ASSERT_TRUE(fresh.Load(path.c_str()));
    ASSERT_TRUE(over.Load(H(Stg("full.stg4_543")).c_str()));
    ASSERT_GT(over.m_vBlocks.BuiltChunks() + over.m_vCharas.BuiltChunks() + over.m_vItems.BuiltChunks(), 0u);
    ASSERT_TRUE(over.Load(path.c_str()));
    ASSERT_EQ(over.m_vBlocks.Size(), fresh.m_vBlocks.Size()) << c.name;
    for (int i = 0; i < fresh.CellCount(); ++i) {
      ASSERT_TRUE(SameCell(over.m_vBlocks[i], fresh.m_vBlocks[i])) << c.name << " " << i;
      ASSERT_TRUE(SameCell(over.m_vCharas[i], fresh.m_vCharas[i])) << c.name << " " << i;
      ASSERT_TRUE(SameCell(over.m_vItems[i], fresh.m_vItems[i])) << c.name << " " << i;
    }
    // The cells of the stage read before are given back: only the stored cells' chunks are built.
    EXPECT_EQ(over.m_vBlocks.BuiltChunks(), fresh.m_vBlocks.BuiltChunks()) << c.name;
    EXPECT_EQ(over.m_vCharas.BuiltChunks(), fresh.m_vCharas.BuiltChunks()) << c.name;
    EXPECT_EQ(over.m_vItems.BuiltChunks(), fresh.m_vItems.BuiltChunks()) << c.name;
  }
}

// The read adjusts each cell as it reads it and then leaves them be: adjusting
// them again after the read must change nothing, also where the adjusting
// changed what was stored (references past databases smaller than at the write).
TEST_F(StageFile, CellsReadAreAsAnotherAdjustLeavesThem) {
  cEdStage st;
  Populate(st);
  cEdChara& c = st.m_vCharas[st.CellIndex(2, 17)];
  c.m_sAnimeSet = 9;
  c.m_sDeathEffect = 7;
  c.m_vFlows[0].m_vCommands.push_back(Command(CMD_NUMBERING_CHARA, CMD_RUN_ANIME, 5));
  c.m_vFlows[0].m_vCommands.back().m_vParams[0] = 40;
  c.m_vFlows[0].m_vCommands.back().m_sSound = 12;
  cEdItem& it = st.m_vItems[st.CellIndex(39, 0)];
  it.m_sSound = 30;
  ASSERT_TRUE(st.Save(Stg("adj.stg4_543").c_str()));  // no databases: stored as set

  cDatabaseCounts db;
  for (int& n : db.nSize) n = 3;
  SetDatabaseLimits(&db);
  cEdStage r, again;
  const bool read = r.Load(Stg("adj.stg4_543").c_str()) && again.Load(Stg("adj.stg4_543").c_str());
  again.Adjust();
  SetDatabaseLimits(nullptr);
  ASSERT_TRUE(read);

  // The read did adjust them.
  const cEdChara& rc = r.m_vCharas[r.CellIndex(2, 17)];
  EXPECT_EQ(rc.m_sAnimeSet, 0);
  EXPECT_EQ(rc.m_sDeathEffect, 0);
  ASSERT_EQ(rc.m_vFlows.Size(), 1);
  EXPECT_EQ(rc.m_vFlows[0].m_vCommands.back().m_vParams[0], 1);
  EXPECT_EQ(rc.m_vFlows[0].m_vCommands.back().m_sSound, 0);
  EXPECT_EQ(r.m_vItems[r.CellIndex(39, 0)].m_sSound, 0);
  for (int i = 0; i < r.CellCount(); ++i) {
    ASSERT_TRUE(SameCell(again.m_vBlocks[i], r.m_vBlocks[i])) << i;
    ASSERT_TRUE(SameCell(again.m_vCharas[i], r.m_vCharas[i])) << i;
    ASSERT_TRUE(SameCell(again.m_vItems[i], r.m_vItems[i])) << i;
  }
}

// Items at (5, 0) and (2, 1) of a stage of pitch 32 are numbered in that order.
TEST_F(StageFile, HeldItemIsTheItemsRunningNumber) {
  cEdStage st;
  st.m_vItems[st.CellIndex(2, 1)] = Item(3);
  st.m_vItems[st.CellIndex(5, 0)] = Item(4);
  st.m_vCharas[st.CellIndex(2, 1)] = Chara(5, 1, 1);  // holds the item under it
  st.m_vCharas[st.CellIndex(5, 0)] = Chara(6, 0, 1);  // a player holds nothing
  st.m_vCharas[st.CellIndex(7, 7)] = Chara(7, 1, 1);  // no item on its cell
  st.m_vCharas[st.CellIndex(0, 0)] = Chara(8, 1, 0);  // hold flag off
  ASSERT_TRUE(st.Save(Stg("h.stg4_543").c_str()));
  cEdStage r;
  ASSERT_TRUE(r.Load(Stg("h.stg4_543").c_str()));
  EXPECT_EQ(r.m_vCharas[r.CellIndex(2, 1)].m_nHeldItem, 1);
  EXPECT_EQ(r.m_vCharas[r.CellIndex(5, 0)].m_nHeldItem, -1);
  EXPECT_EQ(r.m_vCharas[r.CellIndex(7, 7)].m_nHeldItem, -1);
  EXPECT_EQ(r.m_vCharas[r.CellIndex(0, 0)].m_nHeldItem, -1);
}

// The tail of a stage without cells: three empty layers, one background, 255
// empty names and the end marker.
TEST_F(StageFile, EmptyLayersAreOneCountEach) {
  cEdStage st;
  ASSERT_TRUE(st.Save(Stg("e.stg4_543").c_str()));
  std::string bytes = ReadFile(H(Stg("e.stg4_543")));
  const size_t names = 4 + 255 * 12, backs = 4 + (4 + 56 + 4 + 4), layers = 3 * 4;
  ASSERT_GT(bytes.size(), names + backs + layers + 4);
  size_t at = bytes.size() - 4 - names - backs - layers;
  EXPECT_EQ(bytes.substr(at, layers + 4), I32(0) + I32(0) + I32(0) + I32(1));
  EXPECT_EQ(bytes.substr(at + layers + backs, 8), I32(255) + I32(0));
}

// One placed block at (3, 2): its index and record can be found and patched.
class DamagedCells : public StageFile {
 protected:
  void SetUp() override {
    StageFile::SetUp();
    cEdStage st;
    st.m_vBlocks[st.CellIndex(3, 2)] = StageBlock(6, "");
    ASSERT_TRUE(st.Save(Stg("d.stg4_543").c_str()));
    m_bytes = ReadFile(H(Stg("d.stg4_543")));
    m_at = m_bytes.find(I32(67) + I32(18));
    ASSERT_NE(m_at, std::string::npos);
  }
  bool LoadPatched(size_t at, int32_t value) {
    std::string b = m_bytes;
    b.replace(at, 4, I32(value));
    WriteFile(H(Stg("p.stg4_543")), b);
    cEdStage r;
    return r.Load(Stg("p.stg4_543").c_str());
  }
  std::string m_bytes;
  size_t m_at = 0;
};

TEST_F(DamagedCells, CellsOutsideTheStageAreRefused) {
  // index, x, y, count: positions relative to the cell index.
  const size_t xAt = m_at + 4 + 4 + 26 + 4 + 4, yAt = xAt + 2, countAt = m_at - 4;
  struct {
    size_t at;
    int32_t value;
    bool ok;
  } cases[] = {
      {m_at, 67, true},           // unchanged
      {m_at, 20, false},          // column 20 of a 20-wide stage (pitch padding)
      {m_at, 480, false},         // past the layer
      {m_at, -1, false},          // negative
      {m_at, 32 * 14 + 19, true}, // the last cell
      {countAt, 2, false},        // more cells than the file holds
      {countAt, 1000000, false},  // a count larger than the bytes left
      {countAt, -3, false},
  };
  for (auto& c : cases) EXPECT_EQ(LoadPatched(c.at, c.value), c.ok) << c.at << " " << c.value;
  // x and y are 16-bit; patch them inside their 4 bytes.
  std::string b = m_bytes;
  int16_t x = 20;
  b.replace(xAt, 2, reinterpret_cast<const char*>(&x), 2);
  WriteFile(H(Stg("p.stg4_543")), b);
  cEdStage r;
  EXPECT_FALSE(r.Load(Stg("p.stg4_543").c_str()));
  b = m_bytes;
  int16_t y = -1;
  b.replace(yAt, 2, reinterpret_cast<const char*>(&y), 2);
  WriteFile(H(Stg("p.stg4_543")), b);
  EXPECT_FALSE(r.Load(Stg("p.stg4_543").c_str()));
  EXPECT_TRUE(m_rc.HasLineContaining("outside the 20 x 15 stage"));
}

TEST_F(StageFile, StoredSizeOutsideTheSettingsIsRefused) {
  cEdStage st;
  ASSERT_TRUE(st.Save(Stg("s.stg4_543").c_str()));
  std::string bytes = ReadFile(H(Stg("s.stg4_543")));
  // Version, field count, then width.
  ASSERT_EQ(bytes.substr(8, 4), I32(20));
  for (int32_t w : {0, -5, 513, 1 << 30}) {
    std::string b = bytes;
    b.replace(8, 4, I32(w));
    WriteFile(H(Stg("p.stg4_543")), b);
    cEdStage r;
    EXPECT_FALSE(r.Load(Stg("p.stg4_543").c_str())) << w;
  }
}

// A stage written by an older writer (its layout and its lack of the marker).
void SaveAs(cEdStage& st, int version, const std::string& path) {
  SetDataVersion(version, 0);
  ASSERT_TRUE(st.Save(path.c_str()));
  SetDataVersion(DATA_VERSION, 0);
}

TEST_F(StageFile, EndMarkerFromVersion173) {
  struct {
    int version;
    bool marker;
  } cases[] = {{172, false}, {173, true}, {174, true}, {543, true}};
  for (auto& c : cases) {
    cEdStage st;
    st.m_vBlocks[5] = StageBlock(2, "");
    SaveAs(st, c.version, Stg("m.stg4_543"));
    std::string bytes = ReadFile(H(Stg("m.stg4_543")));
    EXPECT_EQ(bytes.substr(bytes.size() - 4) == I32(STAGE_END_MARKER), c.marker) << c.version;
    cEdStage r;
    EXPECT_TRUE(r.Load(Stg("m.stg4_543").c_str())) << c.version;
    EXPECT_EQ(r.m_vBlocks[5].m_sGraphic, 2);
    // Cut short by one int: from 173 on the marker is missing; before, the names are.
    bytes.resize(bytes.size() - 4);
    WriteFile(H(Stg("m.stg4_543")), bytes);
    EXPECT_FALSE(r.Load(Stg("m.stg4_543").c_str())) << c.version;
  }
}

TEST_F(StageFile, Version150FileIsUpgraded) {
  cEdStage st;
  st.m_HeroCharaWalk = {20, 30};
  st.m_EnemyCharaWalk = {22, 33};
  st.m_nHeroBlockColor = 2;
  st.m_vRanking.Reset(3);
  st.m_vRanking.SetAll(1);
  st.m_vCharas[st.CellIndex(1, 1)] = Chara(3, 0, 0);
  SaveAs(st, 150, Stg("o.stg4_150"));
  cEdStage r;
  ASSERT_TRUE(r.Load(Stg("o.stg4_150").c_str()));
  EXPECT_EQ(r.m_HeroCharaFly.w, 20);
  EXPECT_EQ(r.m_EnemyCharaFly.h, 33);
  EXPECT_EQ(r.m_nHeroCharaPos[0], 0);
  EXPECT_EQ(r.m_HeroBlockWalk.h, 24);
  EXPECT_EQ(r.m_EnemyBlockWalk.h, 30);
  EXPECT_EQ(r.m_nHeroBlockColor, 5);
  EXPECT_EQ(r.m_bLoopMusic, 1);
  EXPECT_EQ(r.m_bReadyImage, 0);
  ASSERT_EQ(r.m_vRanking.Size(), 5);
  EXPECT_EQ(r.m_vRanking[RANK_SP_LEFT], 0);
  EXPECT_TRUE(r.GetPlayerPos());
}

TEST_F(StageFile, PaletteWithOneEntryGrowsToTwo) {
  cEdStage st;
  st.m_vPalCharas.Reset(1);
  SaveAs(st, DATA_VERSION, Stg("p1.stg4_543"));  // the write itself grows it
  std::string bytes = ReadFile(H(Stg("p1.stg4_543")));
  cEdStage r;
  r.m_vPalCharas.Reset(5);
  ASSERT_TRUE(r.Load(Stg("p1.stg4_543").c_str()));
  EXPECT_EQ(r.m_vPalCharas.Size(), 2);
  EXPECT_EQ(r.m_vPalCharas[0].m_sGraphic, 0);
}

// A file of version 174 or later that lost its end marker is restored from the
// copy the interrupted save left in the work folder.
TEST_F(StageFile, CutFileIsRestoredFromTheWorkFolder) {
  cEdStage good;
  Populate(good);
  ASSERT_TRUE(good.Save(Stg("c.stg4_543").c_str()));
  fs::copy_file(H(Stg("c.stg4_543")), Work("c.stg4_543"));
  cEdStage changed;
  changed.m_strName.Set("half written");
  ASSERT_TRUE(changed.Save(Stg("c.stg4_543").c_str()));
  std::string cut = ReadFile(H(Stg("c.stg4_543")));
  cut.resize(cut.size() - 4);
  WriteFile(H(Stg("c.stg4_543")), cut);

  EXPECT_EQ(RecoverStageFile(Stg("c.stg4_543").c_str()), 1);
  EXPECT_FALSE(fs::exists(Work("c.stg4_543")));
  cEdStage r;
  ASSERT_TRUE(r.Load(Stg("c.stg4_543").c_str()));
  EXPECT_STREQ(r.m_strName.GetStr(), "ステージ一");
}

}  // namespace
