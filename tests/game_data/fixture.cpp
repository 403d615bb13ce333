/*
 * Puts the game's data globals back to a fresh state and writes the files that data tests load.
 * GameDataTest resets both before and after a test, so the reset also follows a test that stopped
 * at a failed assertion. A cPlayFolder held as a fixture member is built before SetUp runs, so its
 * files are saved first and the globals are reset afterwards.
 */
#include "tests/game_data/fixture.h"

#include "common/files.h"
#include "game/data/documents.h"
#include "game/data/effecttables.h"
#include "game/data/sequences.h"
#include "game/data/stageload.h"
#include "game/data/systemdata.h"
#include "game/seam/null/recorder.h"
#include "model/database_set.h"
#include "model/stage_document.h"

namespace gamedata_test {

void ResetGameData() {
  SetDataVersion(DATA_VERSION, 0);
  bDropTestFlows = 0;
  RequestDataReadStop(0);
  Database.Init();
  SetDatabaseLimits(nullptr);
  SetBgmCountSource(nullptr);
  CharaEffectRev.Reset(0);
  ScrEffectRev.Reset(0);
  AnimeSequenceTable.Reset(0);
  EffectSequenceTable.Reset(0);
  SystemData.SetDefault();
  WorldMap.Init();
  CommonPaletteData.Init();
  LoadedStage.Init();
  StageStart.Init();
  LoadedStagePath.Set("");
  SetCommonPalette(PALETTEVECTORS());
  SetStagePalette(PALETTEVECTORS());
  // Null brings back the game's own stage reading, so a reader installed by one test does not
  // serve the next.
  SetGameStageRead(nullptr);
  nullplatform::ResetRecorder();
}

void GameDataTest::SetUp() { ResetGameData(); }
void GameDataTest::TearDown() { ResetGameData(); }

// m_dir is constructed before this body runs, so the relative paths below fall inside the
// temporary folder.
cPlayFolder::cPlayFolder() {
  for (const char* f : {"data\\database", "data\\stg4", "default\\database"}) MakeFolder(f);
  cDatabaseSet db;
  EXPECT_EQ(db.SaveAll(), 1);
  EXPECT_EQ(cEdSystem().Save("data\\System.dat"), 1);
  EXPECT_EQ(cEdWorldMap().Save("data\\WorldMap.dat"), 1);
  cEdCommonPalette pal;
  EXPECT_EQ(pal.Save("data\\CommonPalette.cplt4"), 1);
}

std::string cPlayFolder::Host(const char* lpPath) { return HostPath(lpPath); }
std::string cPlayFolder::Read(const char* lpPath) { return testing_support::ReadFile(HostPath(lpPath)); }
void cPlayFolder::Write(const char* lpPath, const std::string& bytes) {
  testing_support::WriteFile(HostPath(lpPath), bytes);
}

void SaveEditorStage(const char* lpPath, int w, int h) {
  cEdStage st;
  st.SetSize(w, h, 0, 0);
  cEdChara hero;
  hero.m_sGraphic = 1;
  hero.m_cControl = 0;
  // Cell (1, 2) needs a stage of at least 2 columns and 3 rows.
  st.m_vCharas[st.CellIndex(1, 2)] = hero;
  EXPECT_EQ(st.Save(lpPath), 1);
}

std::string GameStageBytes(cGameStage& st) {
  testing_support::TempDir dir;
  const std::string path = dir.File("g.stg4");
  FILE* fp = OpenSaveFile(path.c_str());
  // ASSERT_NE would not compile here, because it returns no value from a function that must return
  // a string.
  EXPECT_NE(fp, nullptr);
  if (!fp) return "";
  EXPECT_EQ(st.WriteWithSettings(fp, st), 1);
  EXPECT_EQ(CloseDataFile(fp), 1);
  return testing_support::ReadFile(path);
}

}  // namespace gamedata_test
