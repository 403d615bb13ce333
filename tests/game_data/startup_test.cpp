/*
 * Runs the start-up steps that read the game's data and checks what they leave in the globals.
 * RunSteps chains the steps and stops at the first that fails; the tests then look at SystemData,
 * WorldMap, CommonPaletteData and the installed palettes. The steps read from disk, so a test
 * saves the files it cares about before it calls RunSteps. The globals outlive a run, which is why
 * the table of failures resets them before each case.
 */
#include "game/data/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files.h"
#include "game/data/documents.h"
#include "game/data/effecttables.h"
#include "game/data/sequences.h"
#include "game/data/stageload.h"
#include "game/data/systemdata.h"
#include "model/database_set.h"
#include "tests/game_data/fixture.h"
#include "tests/support/bytes.h"

using gamedata_test::cPlayFolder;
using gamedata_test::GameDataTest;
using testing_support::I32;
using testing_support::ReportCapture;

namespace {

class Startup : public GameDataTest {
 protected:
  // The steps in start-up order, as far as the data goes; 0 at the first failure.
  static int RunSteps(int bStartedByEditor = 0) {
    SetGameDataMode();
    if (!PrepareDataFolder() || !LoadGameDatabases()) return 0;
    BuildDatabaseTables();
    // The order matters: the system data step sets bDropTestFlows, and the common palette read
    // after it drops or keeps its test play flows by that flag.
    return LoadGameSystemData(bStartedByEditor) && LoadWorldMapAndCommonPalette();
  }

  // A common palette of three blocks and one chara whose second flow is for test play only.
  static void SaveCommonPalette() {
    cEdCommonPalette pal;
    pal.m_vBlocks.resize(3);
    pal.m_vBlocks[2].m_strName.Set("third");
    pal.m_vCharas.resize(2);
    // A reference into m_vCharas, which must not be resized while flows is in use.
    cCheckedVector<cEdFlow>& flows = pal.m_vCharas[1].m_vFlows;
    flows.resize(2);
    for (cEdFlow& f : flows) f.m_vConds.resize(1);
    flows[1].m_bTestPlayOnly = 1;
    ASSERT_EQ(pal.Save("data\\CommonPalette.cplt4"), 1);
  }

  cPlayFolder m_folder;
};

}  // namespace

TEST_F(Startup, TheDataOfAProjectLoadsAndIsInstalled) {
  SaveCommonPalette();
  cEdSystem sys;
  sys.m_vnMusic = {1, 2, 7, -1};  // a BGM database of 2 entries: 0, 1, 0, 0
  ASSERT_EQ(sys.Save("data\\System.dat"), 1);
  ReportCapture cap;
  ASSERT_EQ(RunSteps(), 1);
  EXPECT_TRUE(cap.Boxes().empty());
  EXPECT_TRUE(cap.Lines().empty());
  EXPECT_EQ(bStripCR, 1);
  EXPECT_EQ(nWriteVersion, DATA_VERSION);
  // What start-up installs for the rest of the run.
  EXPECT_EQ(GetDatabaseLimits(), &Database);
  // With two BGM entries only 0 and 1 are valid: 1 stays, while 2, 7 and -1 each become 0.
  EXPECT_EQ(SystemData.m_vnMusic, (cIntList{1, 0, 0, 0}));
  // Compared by address: the palettes installed are the loaded objects themselves, not copies.
  EXPECT_EQ(BlockPalette(LINK_COMMON), &CommonPaletteData.m_vBlocks);
  EXPECT_EQ(CharaPalette(LINK_STAGE), &LoadedStage.m_vPalCharas);
  EXPECT_EQ(bDropTestFlows, 1);
  ASSERT_EQ(CommonPaletteData.m_vCharas.Size(), 2);
  // Two flows were saved; the one marked for test play is dropped on a normal start.
  EXPECT_EQ(CommonPaletteData.m_vCharas[1].m_vFlows.Size(), 1);
  EXPECT_EQ(CommonPaletteData.m_vBlocks.Size(), 3);
  EXPECT_EQ(AnimeSequenceTable.Size(), Database.m_vAnime.Size());
  EXPECT_EQ(CharaEffectRev.Size(), Database.m_vCharaEffect.Size());
}

TEST_F(Startup, TestPlayFlowsStayWhenTheEditorStartedTheGame) {
  // The argument 1 stands for a start by the editor, which leaves bDropTestFlows at 0.
  SaveCommonPalette();
  ASSERT_EQ(RunSteps(1), 1);
  EXPECT_EQ(bDropTestFlows, 0);
  EXPECT_EQ(CommonPaletteData.m_vCharas[1].m_vFlows.Size(), 2);
}

// Each failing step: its message, and no file after the one that failed is read.
TEST_F(Startup, AFailingStepShowsItsMessageAndReadsNothingAfter) {
  SaveCommonPalette();
  // Begins with a data version as a whole file does, but ends after eight bytes.
  const std::string damaged = I32(543) + I32(1000);
  struct Case {
    const char* what;
    const char* file;   // removed, or given the damaged bytes
    bool remove;
    const char* box;    // the last box
    const char* report; // a report line that names the fault
    // Which files had taken effect when the steps stopped. A damaged world map gives true, false,
    // false: the system data was in place and the palette was not reached.
    bool systemRead, worldRead, paletteRead;
  } cases[] = {
      {"System.dat missing", "data\\System.dat", true, "エラー|data\\System.dat の読み込みに失敗…",
       "data\\System.dat の読み込みに失敗…", false, false, false},
      {"System.dat damaged", "data\\System.dat", false, "エラー|data\\System.dat の読み込みに失敗…",
       "damaged data file data\\System.dat", false, false, false},
      {"world map missing", "data\\WorldMap.dat", true, "エラー|data\\WorldMap.dat のロードに失敗！",
       "data\\WorldMap.dat のロードに失敗！", true, false, false},
      {"world map damaged", "data\\WorldMap.dat", false, "エラー|data\\WorldMap.dat のロードに失敗！",
       "damaged data file data\\WorldMap.dat", true, false, false},
      {"common palette damaged", "data\\CommonPalette.cplt4", false,
       "エラー|data\\CommonPalette.cplt4 のロードに失敗！", "damaged data file data\\CommonPalette.cplt4", true, true,
       false},
  };
  cEdSystem sys;
  // The title, the map width of 40 and the palette's three blocks are the marks by which the
  // checks below tell whether each file was loaded.
  sys.m_strTitle.Set("title");
  ASSERT_EQ(sys.Save("data\\System.dat"), 1);
  cEdWorldMap map;
  map.SetSize(40, 10);
  ASSERT_EQ(map.Save("data\\WorldMap.dat"), 1);
  const std::string good[3] = {cPlayFolder::Read("data\\System.dat"), cPlayFolder::Read("data\\WorldMap.dat"),
                               cPlayFolder::Read("data\\CommonPalette.cplt4")};
  for (const Case& c : cases) {
    // Without the reset, data loaded by the case before would still be in the globals and look as
    // if this case had read it.
    gamedata_test::ResetGameData();
    cPlayFolder::Write("data\\System.dat", good[0]);
    cPlayFolder::Write("data\\WorldMap.dat", good[1]);
    cPlayFolder::Write("data\\CommonPalette.cplt4", good[2]);
    if (c.remove)
      RemoveFile(c.file);
    else
      cPlayFolder::Write(c.file, damaged);
    ReportCapture cap;
    EXPECT_EQ(RunSteps(), 0) << c.what;
    // An ASSERT, because back() below must not be called on an empty list.
    ASSERT_FALSE(cap.Boxes().empty()) << c.what;
    EXPECT_EQ(cap.Boxes().back(), c.box) << c.what;
    EXPECT_EQ(cap.Boxes().size(), 1u) << c.what;
    EXPECT_TRUE(cap.HasLineContaining(c.report)) << c.what;
    EXPECT_EQ(SystemData.m_strTitle.Equals("title"), c.systemRead) << c.what;
    EXPECT_EQ(WorldMap.m_nWidth == 40, c.worldRead) << c.what;
    EXPECT_EQ(CommonPaletteData.m_vBlocks.Size() == 3, c.paletteRead) << c.what;
    EXPECT_EQ(bDropTestFlows, c.systemRead ? 1 : 0) << c.what;
    // The common palette is installed only when its step succeeds, so after each of these failures
    // there is none.
    EXPECT_EQ(BlockPalette(LINK_COMMON), nullptr) << c.what;
  }
}

TEST_F(Startup, WithoutDataNorDefaultTheGameCannotStart) {
  // Moves the test out of the fixture's folder into one with neither a data nor a default folder
  // to start from.
  testing_support::InTempFolder empty;
  ReportCapture cap;
  EXPECT_EQ(PrepareDataFolder(), 0);
  EXPECT_EQ(cap.Boxes(),
            (std::vector<std::string>{"エラー|「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。"}));
  EXPECT_TRUE(cap.HasLineContaining("「data」フォルダの作成に失敗…"));
}
