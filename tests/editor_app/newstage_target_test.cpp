// The new-stage dialog on the editor's own documents, in a project folder made
// by the project load's built-in defaults.
#include "editor/app/newstagetarget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/hooks.h"
#include "common/files.h"
#include "editor/app/stagehooks.h"
#include "model/palette_common.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/palettegrid.h"
#include "editor/core/projectload.h"
#include "model/project_paths.h"
#include "tests/editor_app/dialog_driver.h"
#include "tests/support/test_support.h"

using driver::ChoosePalette;
using driver::Click;
using driver::GetText;
using driver::SetText;
using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::TempDir;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

// Filled by the Log functions below. SetUp empties it after the project load, so what a test reads
// comes from its own dialog runs.
std::vector<std::string> g_log;  // progress window, undo and message boxes, in order
// What LogBox answers. IDYES lets the creation go on when a stage is open and the dialog asks
// before discarding it.
int g_nBoxAnswer = IDYES;

void LogShow(const char* t, const char* c) { g_log.push_back(std::string("progress:") + t + "|" + c); }
void LogClose() { g_log.push_back("close-progress"); }
void LogUndo() { g_log.push_back("reset-undo"); }
// The caption is logged before the text, the reverse of LogShow: the confirmation reads
// "box:新規作成の確認|現在の...", while the progress entry starts with its text.
int LogBox(const char* t, const char* c, unsigned) {
  g_log.push_back(std::string("box:") + c + "|" + t);
  return g_nBoxAnswer;
}

const char kTemplate540[] = "data\\stg4\\t.stg4_540";
const char kTemplate543[] = "data\\stg4\\t.stg4_543";
const char kPaletteFile[] = "data\\plt4\\p.plt4";

// Entry 0 is listed too, so the expected lists in the tests start with the empty name that
// NamePalette leaves there.
template <class T>
std::vector<std::string> Names(const cCheckedVector<T>& v) {
  std::vector<std::string> out;
  for (const T& r : v) out.push_back(r.m_strName.GetStr());
  return out;
}

// Makes n entries and names all but entry 0. For n = 3 and the prefix "tpl-b" the names are "",
// "tpl-b1" and "tpl-b2".
template <class T>
void NamePalette(cCheckedVector<T>& v, int n, const std::string& prefix) {
  v.Reset(n);
  for (int i = 1; i < n; ++i) v[i].m_strName.Set((prefix + std::to_string(i)).c_str());
}

// Every path in these tests is relative, so SetUp makes the temporary folder the current one
// before it creates folders or loads the project. The current stage, the stage state and the hooks
// are global: SetUp gives them known values, and TearDown puts the hooks and the folder back.
class NewStageProject : public ::testing::Test {
 protected:
  void SetUp() override {
    m_old = fs::current_path();
    fs::current_path(m_dir.Path());
    for (const char* f : {"data", "data\\stg4", "data\\plt4", "data\\database", "data\\work", "e_data"})
      fs::create_directories(f);
    // A stale state is planted first, so the two assertions after the load show that the load
    // itself clears it.
    SetStageFile("left over", 1);
    ASSERT_EQ(LoadProject(m_data, m_services), 1);
    // No stage is open after the project load.
    ASSERT_EQ(GetStageState().bStageLoaded, 0);
    ASSERT_STREQ(GetStageState().strStagePath.GetStr(), "");
    // The hooks go in after the project load, and the log is emptied after them, so nothing from
    // the load is recorded.
    m_oldHooks = SetStageHooks({LogShow, LogClose, LogUndo});
    m_oldBox = SetMessageBoxHook(LogBox);
    g_log.clear();
    g_nBoxAnswer = IDYES;
    cEdStage& st = GetCurrentStage();
    st.Init();
    // The name is a marker: a test sees from it whether the current stage was replaced. The stage
    // state still says that no stage is open, so the dialog asks nothing unless a test calls
    // SetStageFile first.
    st.m_strName.Set("current");
    st.Adjust();
  }
  void TearDown() override {
    SetMessageBoxHook(m_oldBox);
    SetStageHooks(m_oldHooks);
    // The folder has to be left here, before m_dir is destroyed with the fixture, because Windows
    // does not remove a process's current folder.
    fs::current_path(m_old);
  }

  // A stage file made by the stage's own writer: a block at (4, 3) and three
  // named entries in each palette.
  static void SaveStageFile(const char* lpName, const char* lpPath) {
    // The file is built on a local stage, so the current stage keeps its content. A failed ASSERT
    // ends only this helper and not the test that called it.
    cEdStage st;
    st.m_strName.Set(lpName);
    st.m_vBlocks[st.CellIndex(4, 3)].m_sGraphic = 9;
    NamePalette(st.m_vPalBlocks, 3, std::string(lpName) + "-b");
    NamePalette(st.m_vPalCharas, 3, std::string(lpName) + "-c");
    NamePalette(st.m_vPalItems, 3, std::string(lpName) + "-i");
    ASSERT_EQ(st.Save(lpPath), 1);
  }

  // Runs the dialog on the real target and the current stage, with act working the controls, and
  // gives back the dialog's result. What a test puts in m_cfg beforehand is what the dialog opens
  // with. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
  // value.
  int Run(const std::function<void(HWND)>& act) {
    cEditorNewStage target(GetCurrentStage(), m_cfg, ProjectPaths[PP_EDIT_CONFIG], m_data.PrjOption);
    int result = driver::RunDialog(NewStageChoices(m_cfg), &target, act);
    EXPECT_NE(driver::g_hSeen, nullptr) << "the dialog never opened";
    return result;
  }

  // The configuration as the next editor start reads it.
  cEdEditConfig SavedConfig() {
    // A fresh object is read from disk, so the tests check what was written and not what m_cfg
    // holds in memory.
    cEdEditConfig cfg;
    EXPECT_EQ(LoadEditConfig(cfg, ProjectPaths[PP_EDIT_CONFIG]), 1);
    return cfg;
  }

  ReportCapture m_rc;
  TempDir m_dir;
  fs::path m_old;
  // Its PrjOption goes to the target in each Run; EachPaletteSource changes the inherit sources in
  // it between runs.
  cProjectData m_data;
  cProjectServices m_services;
  // Lives as long as the test, so a second Run in the same test works on the configuration the
  // first one left.
  cEdEditConfig m_cfg;
  STAGEHOOKS m_oldHooks;
  MessageBoxHook m_oldBox = nullptr;
};

// The log of a creation that succeeds with no stage open. With a stage open the confirmation box
// comes in front of these three entries.
const std::vector<std::string> kMadeLog = {"progress:ステージを作成しています...|ステージの新規作成", "reset-undo",
                                           "close-progress"};

TEST_F(NewStageProject, TemplateChosenByBrowsingLoadsItsNewestNumberedFile) {
  SaveStageFile("older", kTemplate540);
  SaveStageFile("newest", kTemplate543);
  // Marks a stage as open so that the confirmation is asked. Only the state is set; no file of
  // that name is written.
  SetStageFile("data\\stg4\\current.stg4_543", 1);
  std::string shown;
  bool found = false;
  int result = Run([&](HWND h) {
    {
      // The helper has to exist before the click, because the click opens a modal file dialog that
      // something else must answer. It is given an absolute path, so the relative one checked
      // below is the dialog's own doing.
      driver::cFileDialogUser user("ステージの選択", (fs::current_path() / "data" / "stg4" / "t.stg4_540").string());
      Click(h, IDC_NEWSTAGE_BASE_BROWSE);
      found = user.Found();
    }
    shown = GetText(h, IDC_NEWSTAGE_BASE);
    ChoosePalette(h, NEWSTAGE_PALETTE_TEMPLATE);
    Click(h, IDC_OK);
  });
  EXPECT_TRUE(found);
  EXPECT_EQ(result, IDOK);
  // Relative to the project folder, as the configuration keeps it.
  EXPECT_EQ(shown, ".\\data\\stg4\\t.stg4_540");

  cEdStage& st = GetCurrentStage();
  // The _540 file was picked, but the name comes from the _543 file: the load went to the highest
  // number. The box and the configuration still keep the path as picked.
  EXPECT_STREQ(st.m_strName.GetStr(), "newest");
  EXPECT_EQ(st.m_vBlocks[st.CellIndex(4, 3)].m_sGraphic, 9);
  EXPECT_EQ(Names(st.m_vPalBlocks), (std::vector<std::string>{"", "newest-b1", "newest-b2"}));
  EXPECT_EQ(Names(st.m_vPalItems), (std::vector<std::string>{"", "newest-i1", "newest-i2"}));
  // The new stage is open and has no file yet.
  EXPECT_EQ(GetStageState().bStageLoaded, 1);
  EXPECT_STREQ(GetStageState().strStagePath.GetStr(), "");
  EXPECT_EQ(GetStageState().bNumbered, 0);

  std::vector<std::string> want = {"box:新規作成の確認|現在のステージは破棄されます。\n新規作成しますか？\n"};
  want.insert(want.end(), kMadeLog.begin(), kMadeLog.end());
  EXPECT_EQ(g_log, want);
  cEdEditConfig saved = SavedConfig();
  EXPECT_STREQ(saved.m_strNewStageBase.GetStr(), ".\\data\\stg4\\t.stg4_540");
  EXPECT_EQ(saved.m_nNewStagePalette, NEWSTAGE_PALETTE_TEMPLATE);
}

TEST_F(NewStageProject, DefaultStageWithoutATemplate) {
  // A leftover choice that the emptied edit box must override, in the run as well as in the saved
  // configuration.
  m_cfg.m_strNewStageBase.Set("data\\stg4\\left.stg4_543");
  cEdStage& st = GetCurrentStage();
  // A size and a palette unlike the defaults, so that 20 x 15 and two entries can only come from a
  // new default stage.
  st.SetSize(40, 30, 0, 0);
  st.m_vPalBlocks.Reset(6);
  int result = Run([](HWND h) {
    SetText(h, IDC_NEWSTAGE_BASE, "");
    ChoosePalette(h, NEWSTAGE_PALETTE_TEMPLATE);
    Click(h, IDC_OK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(st.m_nWidth, 20);
  EXPECT_EQ(st.m_nHeight, 15);
  EXPECT_STRNE(st.m_strName.GetStr(), "current");
  // Two entries are the unused entry 0 and the default entry 1. With no template to take a palette
  // from, the template source leaves the default one.
  EXPECT_EQ(st.m_vPalBlocks.Size(), 2);
  EXPECT_EQ(st.m_vPalCharas.Size(), 2);
  EXPECT_EQ(st.m_vPalItems.Size(), 2);
  EXPECT_EQ(g_log, kMadeLog);  // no stage was open: nothing asked
  EXPECT_EQ(GetStageState().bStageLoaded, 1);
  EXPECT_STREQ(SavedConfig().m_strNewStageBase.GetStr(), "");
}

// Every palette source on the same template: the stage palette it leaves.
TEST_F(NewStageProject, EachPaletteSource) {
  SaveStageFile("tpl", kTemplate543);
  {
    // The three sources have different block counts, 3 in the template, 4 in the file and 5 in the
    // common palette, so a mix-up shows in the size as well as in the names.
    cEdStage pal;
    NamePalette(pal.m_vPalBlocks, 4, "file-b");
    NamePalette(pal.m_vPalCharas, 2, "file-c");
    NamePalette(pal.m_vPalItems, 3, "file-i");
    ASSERT_EQ(pal.WritePaletteFile(kPaletteFile), 1);
  }
  cEdCommonPalette& common = GetCommonPalette();
  NamePalette(common.m_vBlocks, 5, "common-b");
  NamePalette(common.m_vCharas, 3, "common-c");
  NamePalette(common.m_vItems, 2, "common-i");

  struct Case {
    int source;
    // Applied to characters as well as blocks in the loop below.
    int srcNewBlock;  // the project's inherit source for new stage-palette blocks
    std::vector<std::string> blocks, charas;
    // Compared only for the common source; the other rows carry it without a check.
    int linkSource;  // of block entries 1 on
  } cases[] = {
      {NEWSTAGE_PALETTE_TEMPLATE, LINK_COMMON, {"", "tpl-b1", "tpl-b2"}, {"", "tpl-c1", "tpl-c2"}, LINK_NONE},
      // Emptied to one entry; the adjustment gives the default entry 1 back.
      {NEWSTAGE_PALETTE_EMPTY, LINK_COMMON, {"", ""}, {"", ""}, LINK_NONE},
      {NEWSTAGE_PALETTE_COMMON, LINK_COMMON, {"", "common-b1", "common-b2", "common-b3", "common-b4"},
       {"", "common-c1", "common-c2"}, LINK_COMMON},
      {NEWSTAGE_PALETTE_COMMON, LINK_NONE, {"", "common-b1", "common-b2", "common-b3", "common-b4"},
       {"", "common-c1", "common-c2"}, LINK_NONE},
      {NEWSTAGE_PALETTE_FILE, LINK_COMMON, {"", "file-b1", "file-b2", "file-b3"}, {"", "file-c1"}, LINK_NONE},
  };
  // From the second case on, the stage made by the case before is open, so the dialog asks first
  // and g_nBoxAnswer lets it go on. The template is loaded anew each time, so no palette carries
  // over.
  for (const Case& c : cases) {
    SCOPED_TRACE("source " + std::to_string(c.source) + ", new blocks link " + std::to_string(c.srcNewBlock));
    m_data.PrjOption.m_nSrcNewBlock = c.srcNewBlock;
    m_data.PrjOption.m_nSrcNewChara = c.srcNewBlock;
    // The expected lists start with an empty name, so a named entry 0 shows that it does not reach
    // the stage. The check after the loop shows that the common palette still has it.
    common.m_vBlocks[0].m_strName.Set("common entry 0");
    // Without this, SavedConfig could read the file of the case before. On the first round there
    // is nothing to remove, which fs::remove accepts.
    fs::remove(ProjectPaths[PP_EDIT_CONFIG]);
    int result = Run([&](HWND h) {
      SetText(h, IDC_NEWSTAGE_BASE, kTemplate543);
      ChoosePalette(h, c.source);
      // The browse button is enabled only for the file source, so the source has to be chosen
      // before the click.
      if (c.source == NEWSTAGE_PALETTE_FILE) {
        driver::cFileDialogUser user("ステージパレットの選択", (fs::current_path() / "data" / "plt4" / "p.plt4").string());
        Click(h, IDC_NEWSTAGE_PALETTE_BROWSE);
      }
      Click(h, IDC_OK);
    });
    ASSERT_EQ(result, IDOK);
    cEdStage& st = GetCurrentStage();
    EXPECT_STREQ(st.m_strName.GetStr(), "tpl");
    EXPECT_EQ(Names(st.m_vPalBlocks), c.blocks);
    EXPECT_EQ(Names(st.m_vPalCharas), c.charas);
    // The second half of the condition skips the loop for the other sources. With LINK_COMMON,
    // stage entry 2 must link to common entry 2; with LINK_NONE the index is left unchecked.
    for (int i = 1; i < st.m_vPalBlocks.Size() && c.source == NEWSTAGE_PALETTE_COMMON; ++i) {
      EXPECT_EQ(st.m_vPalBlocks[i].m_cInheritSrc, c.linkSource) << "entry " << i;
      if (c.linkSource == LINK_COMMON) {
        EXPECT_EQ(st.m_vPalBlocks[i].m_sInheritIdx, i) << "entry " << i;
      }
      // The inherit bits come from the project option whether the entry is linked or not.
      EXPECT_EQ(st.m_vPalBlocks[i].m_bbInherit, m_data.PrjOption.m_bbNewBlock);
    }
    cEdEditConfig saved = SavedConfig();
    EXPECT_EQ(saved.m_nNewStagePalette, c.source);
    if (c.source == NEWSTAGE_PALETTE_FILE) {
      EXPECT_STREQ(saved.m_strNewStagePaletteFile.GetStr(), ".\\data\\plt4\\p.plt4");
    }
  }
  // The common palette itself is left as it was.
  EXPECT_EQ(GetCommonPalette().m_vBlocks.Size(), 5);
  EXPECT_STREQ(GetCommonPalette().m_vBlocks[0].m_strName.GetStr(), "common entry 0");
}

// A template that cannot be used leaves the current stage, the stage state and
// the configuration file as they were.
TEST_F(NewStageProject, MissingOrDamagedTemplateKeepsTheCurrentStage) {
  SaveStageFile("whole", kTemplate543);
  std::string bytes = ReadFile(kTemplate543);
  // Half of a valid file: it exists and starts correctly but ends too early. The dialog reports it
  // with the same words as a file that is missing.
  WriteFile("data\\stg4\\cut.stg4_543", bytes.substr(0, bytes.size() / 2));
  cEdStage& st = GetCurrentStage();
  // A marker cell that would be lost if a failing load wrote into the current stage.
  st.m_vBlocks[st.CellIndex(1, 1)].m_sGraphic = 5;
  SetStageFile("data\\stg4\\current.stg4_543", 1);
  for (const char* path : {"data\\stg4\\none.stg4_543", "data\\stg4\\cut.stg4_543"}) {
    SCOPED_TRACE(path);
    g_log.clear();
    int result = Run([&](HWND h) {
      SetText(h, IDC_NEWSTAGE_BASE, path);
      ChoosePalette(h, NEWSTAGE_PALETTE_COMMON);
      Click(h, IDC_OK);
    });
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(st.m_strName.GetStr(), "current");
    EXPECT_EQ(st.m_vBlocks[st.CellIndex(1, 1)].m_sGraphic, 5);
    ASSERT_FALSE(g_log.empty());
    // The box is the last entry, so the progress window is already closed when the user sees the
    // error.
    EXPECT_EQ(g_log.back(), std::string("box:エラー|ステージファイル ") + path + " が見つかりません！");
    EXPECT_EQ(GetStageState().bStageLoaded, 1);
    EXPECT_EQ(GetStageState().bNumbered, 1);
    EXPECT_STREQ(GetStageState().strStagePath.GetStr(), "data\\stg4\\current.stg4_543");
    // The project load made no configuration file, so one found here would mean that the failed
    // run had stored its choices.
    EXPECT_FALSE(PathExists(ProjectPaths[PP_EDIT_CONFIG]));
  }
}

// The start stage of the project load sets the editor's stage state.
TEST_F(NewStageProject, StartStageSetsTheStageState) {
  SaveStageFile("start", kTemplate543);
  EXPECT_EQ(LoadStartStage(m_services, kTemplate543), 1);
  EXPECT_EQ(GetStageState().bStageLoaded, 1);
  EXPECT_STREQ(GetStageState().strStagePath.GetStr(), kTemplate543);
  // The good load before this matters: a failed one must clear the state it left, and not merely
  // leave an empty state empty.
  EXPECT_EQ(LoadStartStage(m_services, "data\\stg4\\gone.stg4_543"), 0);
  EXPECT_EQ(GetStageState().bStageLoaded, 0);
  EXPECT_STREQ(GetStageState().strStagePath.GetStr(), "");
}

// A palette file that exists but cannot be read leaves the open stage as it was.
TEST_F(NewStageProject, UnreadablePaletteFileLeavesTheOpenStage) {
  // One byte is enough for the file to be found, so the failure comes from reading it and not from
  // the check that it exists.
  WriteFile(kPaletteFile, "x");
  cEdStage& st = GetCurrentStage();
  st.SetSize(40, 30, 0, 0);
  st.m_vBlocks[st.CellIndex(7, 7)].m_sGraphic = 5;
  m_cfg.m_strNewStageBase.Set("");
  // The choices come in through m_cfg, so the dialog needs only OK. The empty base asks for a
  // default stage, which would be 20 wide: a width still at 40 shows that the default was never
  // made.
  m_cfg.m_nNewStagePalette = NEWSTAGE_PALETTE_FILE;
  m_cfg.m_strNewStagePaletteFile.Set(kPaletteFile);
  EXPECT_EQ(Run([](HWND h) { Click(h, IDC_OK); }), 0);
  EXPECT_EQ(m_rc.CloseCalls(), 0);
  EXPECT_EQ(g_log.back(), std::string("box:エラー|ステージパレットファイル ") + kPaletteFile + " の読み込みに失敗しました！");
  EXPECT_EQ(g_log[g_log.size() - 2], "close-progress");
  EXPECT_EQ(st.m_nWidth, 40);
  EXPECT_EQ(st.m_vBlocks[st.CellIndex(7, 7)].m_sGraphic, 5);
  EXPECT_FALSE(PathExists(ProjectPaths[PP_EDIT_CONFIG]));
}

}  // namespace

namespace {

// A new user's first stage: on a copy of the sample project, with the choices its editor
// configuration brings, New stage offered as the dialog opens, its stage palette's first
// character picked and placed as the pen places it. The stage then has a player, so it
// can be saved without the warning and test-played.
TEST(SampleNewStage, TheFirstCharacterOfTheNewStagesPaletteIsAPlayer) {
  testing_support::InTempFolder dir;
  ReportCapture rc;
  fs::copy(fs::path(testing_support::WinPath(KORVANE_SAMPLE_DIR)), fs::path(dir.Path()),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  cProjectData data;
  cProjectServices services;
  ASSERT_EQ(LoadProject(data, services), 1);
  cEdEditConfig cfg;
  ASSERT_EQ(LoadEditConfig(cfg, ProjectPaths[PP_EDIT_CONFIG]), 1);
  GetCurrentStage().Init();
  // With no stage open the dialog goes ahead without asking.
  SetNoStage();
  const STAGEHOOKS oldHooks = SetStageHooks({LogShow, LogClose, LogUndo});
  const MessageBoxHook oldBox = SetMessageBoxHook(LogBox);
  int result = 0;
  {
    cEditorNewStage target(GetCurrentStage(), cfg, ProjectPaths[PP_EDIT_CONFIG], data.PrjOption);
    result = driver::RunDialog(NewStageChoices(cfg), &target, [](HWND h) { Click(h, IDC_OK); });
  }
  // The hooks are put back before the ASSERT on the result, since a failing ASSERT leaves the test
  // at once and would keep them in place for later tests.
  SetMessageBoxHook(oldBox);
  SetStageHooks(oldHooks);
  ASSERT_EQ(result, IDOK);

  cEdStage& st = GetCurrentStage();
  // Entry 1 is picked below, so the palette needs at least two entries.
  ASSERT_GE(st.m_vPalCharas.Size(), 2);
  EditState es;
  es.nPickedSource = PALETTE_STAGE;
  es.nPickedIndex = 1;
  // Turns the pick into the pen's contents, as a click in the palette would. The character placed
  // on the stage is the pen's first one, not the palette entry itself.
  ApplyPalettePick(es, data.PrjOption, PALETTE_STAGE, st.m_vPalCharas);
  st.PlaceChara(st.CellIndex(2, 2), es.vPenCharas.At(0));
  EXPECT_TRUE(st.FindPlayer(nullptr, nullptr))
      << "placed: graphic " << es.vPenCharas.At(0).m_sGraphic << ", control " << int(es.vPenCharas.At(0).m_cControl);
  // The current stage and its state are global, so they are emptied for the tests that run after
  // this one.
  SetNoStage();
  st.Init();
}

}  // namespace
