// Into the game: on a copy of the sample project, a flow of the player gets "C1 = 7"
// through the chooser and the code dialog, the editor saves the stage, and the game's
// stage scene, run without a window, plays it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/behaviour/cmdsoundresid.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/stageload.h"
#include "editor/core/stagesave.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/data/startup.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/program.h"
#include "model/database_set.h"
#include "model/placeable_palette.h"
#include "model/project_paths.h"
#include "tests/editor_behaviour_win/cmdrun.h"
#include "tests/support/test_support.h"
#include "tools/headless/headless.h"

namespace fs = std::filesystem;

namespace {

const char kStage[] = "data\\stg4\\c01-1.stg4_543";

// Saves over the open file; never asked for another.
class cOverwriteUI : public cStageFileUI {
 public:
  int OpenFileDialog(std::string&, const FILEDIALOGSPEC&) override { return 0; }
  int SaveFileDialog(std::string&, const FILEDIALOGSPEC&) override { return 0; }
  int ReadStage(const char*) override { return 0; }
};

// The globals both halves fill put back as a fresh test finds them.
struct cGameScope {
  ~cGameScope() {
    SetDataVersion(DATA_VERSION, 0);
    Database.Init();
    SetDatabaseLimits(nullptr);
    SetCommonPalette(PALETTEVECTORS());
    SetStagePalette(PALETTEVECTORS());
    SetNoStage();
    GetCurrentStage().Init();
    GetEditState().bStageModified = 0;
  }
};

TEST(CmdIntoTheGame, ACodeCommandMadeInItsDialogSetsACommonVariableInPlay) {
  testing_support::InTempFolder folder;
  cGameScope scope;
  fs::copy(fs::path(testing_support::WinPath(KORVANE_SAMPLE_DIR)), fs::path(folder.Path()),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);

  // The editor's half: the stage opened, the player given a flow made in the dialogs.
  cEdStage& stage = GetCurrentStage();
  ASSERT_EQ(LoadStageInto(stage, kStage), 1);
  SetStageFile(kStage, 0);
  cEdChara* player = nullptr;
  for (cEdChara& c : stage.m_vCharas)
    if (c.m_sGraphic && c.m_cControl == 0) player = &c;
  ASSERT_NE(player, nullptr);
  cEdCommand cmd;
  const cmdtest::ChooserRun run = cmdtest::RunNew(&cmd, CMD_RUN_CODE, [](HWND h) {
    windriver::Paste(h, IDC_CSN_CODE, "C1 = 7");
    windriver::Click(h, IDC_OK);
  });
  ASSERT_EQ(run.nResult, 1);
  ASSERT_STREQ(cmd.m_strText.GetStr(), "C1 = 7");
  cEdFlow flow;  // "常時", no conditions
  flow.m_vCommands.push_back(cmd);
  // The cell's own flows, no longer taken from a palette entry.
  player->m_cInheritSrc = LINK_NONE;
  player->m_sInheritIdx = 0;
  player->m_vFlows.push_back(flow);
  GetEditState().bStageModified = 1;
  cOverwriteUI ui;
  ASSERT_EQ(SaveStage(1, ui), 1);
  ASSERT_EQ(GetEditState().bStageModified, 0);

  // The game's half: its start-up steps, the stage read by its loader and played.
  SetGameDataMode();
  ASSERT_EQ(PrepareDataFolder(), 1);
  ASSERT_EQ(LoadGameDatabases(), 1);
  BuildDatabaseTables();
  ASSERT_EQ(LoadGameSystemData(0), 1);
  ASSERT_EQ(LoadWorldMapAndCommonPalette(), 1);
  StoryData.Init();
  ASSERT_TRUE(LoadStageFile(kStage, 0, &StageStart));
  ASSERT_GT(StoryData.m_anCommonVar.Size(), 1);
  EXPECT_EQ(StoryData.m_anCommonVar.At(1), 0);
  {
    const headless::cStillClock clock;
    cStageScene scene(LoadedStage, SystemData, StoryData.m_anCommonVar, Program());
    ASSERT_TRUE(headless::EnterPlay(scene));
    for (int i = 0; i < 30; ++i) headless::RunFrame(scene, {0, 0});
  }
  EXPECT_EQ(StoryData.m_anCommonVar.At(1), 7);
}

}  // namespace
