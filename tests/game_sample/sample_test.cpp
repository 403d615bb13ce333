// The generated sample project read by the game's start-up and its stage reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/wavfile.h"
#include "game/data/documents.h"
#include "game/data/stageload.h"
#include "game/data/startup.h"
#include "game/data/surfacedefs.h"
#include "game/data/systemdata.h"
#include "model/database_set.h"
#include "model/project_paths.h"
#include "model/stage_files.h"
#include "tests/support/test_support.h"
#include "tools/samplegen/lib/generate.h"

using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files[fs::relative(e.path(), root).generic_string()] = ReadFile(e.path().string());
  return files;
}

class GameOnSample : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = new TempDir;
    s_root = s_dir->File("sample");
    std::string error;
    s_made = GenerateSampleProject(KORVANE_DATA_DIR, s_root, &error);
    s_error = error;
  }
  static void TearDownTestSuite() {
    delete s_dir;
    s_dir = nullptr;
  }
  // The game runs in its project folder.
  void SetUp() override {
    ASSERT_TRUE(s_made) << s_error;
    m_old = fs::current_path();
    fs::current_path(s_root);
  }
  void TearDown() override {
    fs::current_path(m_old);
    SetDataVersion(DATA_VERSION, 0);
    bDropTestFlows = 0;
    Database.Init();
    SetDatabaseLimits(nullptr);
    SetBgmCountSource(nullptr);
    SetCommonPalette(PALETTEVECTORS());
    SetStagePalette(PALETTEVECTORS());
  }

  // Start-up's data steps in order; 0 at the first that fails.
  static int StartUp() {
    SetGameDataMode();
    if (!PrepareDataFolder() || !LoadGameDatabases()) return 0;
    BuildDatabaseTables();
    return LoadGameSystemData(0) && LoadWorldMapAndCommonPalette();
  }

  static TempDir* s_dir;
  static std::string s_root;
  static int s_made;
  static std::string s_error;
  fs::path m_old;
};
TempDir* GameOnSample::s_dir = nullptr;
std::string GameOnSample::s_root;
int GameOnSample::s_made = 0;
std::string GameOnSample::s_error;

}  // namespace

TEST_F(GameOnSample, StartUpReadsTheDataWithoutAReportLine) {
  const auto before = Snapshot(s_root);
  ReportCapture cap;
  ASSERT_EQ(StartUp(), 1);
  EXPECT_TRUE(cap.Lines().empty()) << cap.Lines().front();
  EXPECT_TRUE(cap.Boxes().empty());
  EXPECT_FALSE(SystemData.m_strTitle.IsEmpty());
  EXPECT_EQ(Database.m_vSound.Size(), 8);
  EXPECT_GE(WorldMap.m_vEvents.Size(), 3);
  EXPECT_GE(CommonPaletteData.m_vCharas.Size(), 7);  // blank entry and six characters
  EXPECT_EQ(Snapshot(s_root), before);  // the game writes no project file
}

TEST_F(GameOnSample, EveryStageLoadsForPlay) {
  ASSERT_EQ(StartUp(), 1);
  ReportCapture cap;
  // The stage-select names, then the series step of world 1.
  const int worlds = SystemData.m_nChallengeWorlds;
  ASSERT_EQ(worlds, 3);
  for (int n = 1; n <= worlds + 1; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%02d-1.%s", ProjectPaths[PP_STAGE_C], n, STAGE_EXTENSION);
    SCOPED_TRACE(name);
    LoadedStage.Init();
    EXPECT_EQ(LoadStageFile(name, 1, &StageStart), n <= worlds);
    if (n > worlds) continue;
    EXPECT_TRUE(LoadedStage.HasPlayer());
    EXPECT_TRUE(CheckStageFileEnd(LoadedStagePath.GetStr()));
    EXPECT_FALSE(StageStart.m_strName.IsEmpty());
  }
  char next[64];
  std::snprintf(next, sizeof next, "%s-%d.%s", "data\\stg4\\c01", 2, STAGE_EXTENSION);
  EXPECT_TRUE(LoadStageFile(next, 1, &StageStart));
  EXPECT_TRUE(LoadedStage.HasPlayer());
  // Every stage a world event names.
  int named = 0;
  for (const cEdWorldEvent& ev : WorldMap.m_vEvents)
    for (const cEdWorldEventEntry& e : ev.m_vEntries) {
      if (e.m_strStage.IsEmpty()) continue;
      ++named;
      EXPECT_TRUE(LoadStageFile(e.m_strStage.GetStr(), 1, &StageStart)) << e.m_strStage.GetStr();
    }
  EXPECT_GE(named, 3);
  EXPECT_TRUE(cap.Lines().empty()) << cap.Lines().front();
  EXPECT_TRUE(cap.Boxes().empty());
}

// Every bitmap the surface table names is in the sample, so that no scene's start
// reports a missing one; the stage names its background rows itself.
TEST_F(GameOnSample, EveryBitmapOfTheSurfaceTableIsThere) {
  DDSURFACEDEF table[SURFACE_COUNT];
  BuildSurfaceTable(table);
  int files = 0;
  for (int i = 0; i < SURFACE_COUNT; ++i) {
    if ((i >= SURFACE_STAGE_BACK_FIRST && i <= SURFACE_STAGE_BACK_LAST) ||
        std::string(table[i].szPath) == DD_EMPTY_SURFACE_PATH)
      continue;
    ++files;
    EXPECT_EQ(IsFile(table[i].szPath), 1) << "row " << i << ": " << table[i].szPath;
  }
  EXPECT_GT(files, 50);
}

// The sound table start-up builds: the 17 system sounds, then sound database
// element k (from 1) as entry 16 + k; every file a whole PCM WAV.
TEST_F(GameOnSample, EverySoundOfTheStartUpTableIsAWave) {
  ASSERT_EQ(StartUp(), 1);
  std::vector<std::string> table;
  for (const cString& s : SystemData.m_vstrSounds) table.push_back(s.GetStr());
  for (int k = 1; k < Database.m_vSound.Size(); ++k) table.push_back(Database.m_vSound[k].m_strFile.GetStr());
  ASSERT_EQ(table.size(), 16u + 8u);
  for (const std::string& name : table) {
    ASSERT_FALSE(name.empty());
    const std::string bytes = ReadFile(HostPath(name.c_str()));
    WAVEPARSE wave = {};
    EXPECT_EQ(ParseWave(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), &wave), WAVE_OK) << name;
    EXPECT_GT(wave.nDataSize, 0u) << name;
  }
}
