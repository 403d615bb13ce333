// The editor started once on a sample copy per test: every file it writes, made
// read-only in turn, fails aloud and keeps the work; the state a stage window rebuild,
// a failed open and the stage settings leave behind.
#include <gtest/gtest.h>

#include <prsht.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/win/propsheet.h"
#include "common/win/resid.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/inputresid.h"
#include "editor/app/stagewnd.h"
#include "editor/app/stagewnd_hosts.h"
#include "editor/behaviour/varrename.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/stagesave.h"
#include "editor/core/varrename.h"
#include "editor/databases/databasewnd.h"
#include "editor/databases/prjoptionwnd.h"
#include "editor/databases/syssettingwnd.h"
#include "editor/databases/worldmapresid.h"
#include "editor/program/program.h"
#include "model/database_set.h"
#include "model/project_paths.h"
#include "tests/editor_app_win/session.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

namespace fs = std::filesystem;

namespace {

const char kTrustStage[] = "data\\stg4\\c01-1.stg4_543";
const char kTrustPalette[] = "data\\plt4\\ro.plt4";

// The stage window's file dialogs answer with these (cancelled when empty).
std::string g_trustSaveAs = kTrustPalette;
std::string g_trustOpen;
int TrustFileDialog(HWND, int bSave, std::string& path, const FILEDIALOGSPEC&) {
  path = bSave ? g_trustSaveAs : g_trustOpen;
  return path.empty() ? 0 : 1;
}

// The editor on a copy of the sample with its first stage open.
class EditorTrust : public ::testing::Test {
 protected:
  void SetUp() override {
    m_project.RememberStage(kTrustStage);
    RegisterEditorWindows();
    RegisterFrameClass(GetModuleHandleA(nullptr));
    ASSERT_TRUE(InitEditor());
    ASSERT_NE(pCurStageWnd, nullptr);
    m_oldDialog = SetStageFileDialog(TrustFileDialog);
  }
  void TearDown() override {
    SetStageFileDialog(m_oldDialog);
    editor_test::TakeDownEditor();
  }
  HWND Stage() { return pCurStageWnd->GetHwnd(); }
  void Command(int nCommand) {
    SendMessageA(Stage(), WM_COMMAND, static_cast<WPARAM>(nCommand), 0);
    editor_test::PumpEditor();
  }
  static void PressOk(cPropertySheet* lpSheet) {
    ASSERT_NE(lpSheet, nullptr);
    HWND h = lpSheet->GetHwnd();
    SendMessageA(h, PSM_PRESSBUTTON, PSBTN_OK, 0);
    PostMessageA(h, WM_NULL, 0, 0);
    editor_test::PumpEditor();
  }
  void WriteFailureTable();
  // A failed open and the stage settings leave the history's steps; a loaded stage
  // palette and every rebuild of the stage window leave each unsaved change marked, to be
  // asked about. Last: it closes the stage.
  void HistoryAndFlags();
  size_t ReportLinesNaming(const char* lpFile) const {
    size_t n = 0;
    for (const std::string& l : m_report.Lines()) n += l.find(lpFile) != std::string::npos;
    return n;
  }

  editor_test::cProjectFolder m_project;
  testing_support::ReportCapture m_report;
  STAGEFILEDIALOG m_oldDialog = nullptr;
};

// One save of the table: the files it writes, what makes the work to save, the user's
// save, and whether the work is still unsaved (null: the files have no flag of their own).
struct TRUSTWRITE {
  std::vector<std::string> vFiles;
  std::function<void()> change;
  std::function<void()> save;
  std::function<int()> unsaved;
};

// Every file the editor writes fails aloud when read-only and is written once it is not.
void EditorTrust::WriteFailureTable() {
  EditState& es = GetEditState();
  ASSERT_TRUE(MakeFolder("data\\plt4"));
  testing_support::WriteFile(HostPath(kTrustPalette), "a palette file");
  auto renameCommonVariable = [] {
    windriver::cWhenOpen when([] { return FindWindowA("#32770", "変数名の入力"); },
                              [](HWND h) {
                                const std::string now = windriver::Text(h, IDC_INPUT_EDIT);
                                windriver::Paste(h, IDC_INPUT_EDIT, now == "得点" ? "点数" : "得点");
                                windriver::Click(h, IDC_OK);
                              });
    RenameVariable(nullptr, nullptr, VAR_SCOPE_COMMON, 3, VARNAME_SAVE_NOW, nullptr);
  };
  std::vector<TRUSTWRITE> cases = {
      {{kTrustStage}, [&] { es.bStageModified = 1; }, [&] { Command(ID_STAGE_SAVE); },
       [&] { return es.bStageModified; }},
      {{CommonPaletteFile()}, [&] { es.bCommonPaletteModified = 1; }, [&] { Command(ID_STAGE_SAVE_COMMON); },
       [&] { return es.bCommonPaletteModified; }},
      {{kTrustPalette}, [] {}, [&] { Command(ID_STAGE_SAVE_PALETTE); }, nullptr},
      {{ProjectPaths[PP_SYSTEM]}, [&] { Command(ID_STAGE_SYSTEM); }, [] { PressOk(SystemSettingHolder()); },
       [] { return SystemSettingHolder() != nullptr; }},
      {{ProjectPaths[PP_PRJ_OPTION]}, [&] { Command(ID_STAGE_PRJOPTION); }, [] { PressOk(PrjOptionHolder()); },
       [] { return PrjOptionHolder() != nullptr; }},
      {{ProjectPaths[PP_GVAL_INFO]}, [] {}, renameCommonVariable, nullptr},
      {{kEditConfigPath}, [] {}, [&] { Command(ID_STAGE_VIEW_GROUP); }, nullptr},
      {{ProjectPaths[PP_WORLD_MAP]},
       [&] {
         if (!pCurStageWnd->SubWindow(SUBWND_WORLDMAP)) Command(ID_STAGE_WORLDMAP);
         es.bWorldMapModified = 1;
       },
       [&] {
         SendMessageA(pCurStageWnd->SubWindow(SUBWND_WORLDMAP)->GetHwnd(), WM_COMMAND, ID_WM_SAVE, 0);
       },
       [&] { return es.bWorldMapModified; }},
  };
  // The ten databases at once, one OK of the database window writing them all: each with
  // an element renamed, since a database the window holds as its file holds it is not
  // written.
  auto renameLast = [](auto& v) {
    ASSERT_GT(v.Size(), 0);
    auto& name = v.At(v.Size() - 1).m_strName;
    name = (std::string(name.GetStr()) + "改").c_str();
  };
  auto renameEach = [=] {
    renameLast(Database.m_vAnimeSet);
    renameLast(Database.m_vAnime);
    renameLast(Database.m_vBmpCharaExc);
    renameLast(Database.m_vSwordType);
    renameLast(Database.m_vEffect);
    renameLast(Database.m_vCharaEffect);
    renameLast(Database.m_vScrEffect);
    renameLast(Database.m_vPicture);
    renameLast(Database.m_vSound);
    renameLast(Database.m_vBgm);
  };
  TRUSTWRITE databases = {{},
                          [&, renameEach] {
                            renameEach();
                            Command(ID_STAGE_DATABASE);
                          },
                          [] { PressOk(CurrentDatabaseWnd()); }, [] { return CurrentDatabaseWnd() != nullptr; }};
  for (int p : {PP_DB_ANIME_SET, PP_DB_ANIME, PP_DB_BMP_CHARA_EXC, PP_DB_SWORD_TYPE, PP_DB_EFFECT,
                PP_DB_CHARA_EFFECT, PP_DB_SCR_EFFECT, PP_DB_PICTURE, PP_DB_SOUND, PP_DB_BGM})
    databases.vFiles.push_back(ProjectPaths[p]);
  cases.push_back(databases);

  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  for (const TRUSTWRITE& c : cases) {
    SCOPED_TRACE(c.vFiles[0]);
    std::vector<std::string> before;
    std::vector<size_t> lines;
    for (const std::string& f : c.vFiles) {
      ASSERT_TRUE(IsFile(f.c_str()));
      before.push_back(testing_support::ReadFile(f));
      lines.push_back(ReportLinesNaming(f.c_str()));
      fs::permissions(HostPath(f.c_str()), fs::perms::owner_read);
    }
    c.change();
    const size_t boxes = m_report.Boxes().size();
    c.save();
    ASSERT_GT(m_report.Boxes().size(), boxes);
    if (c.unsaved) {
      EXPECT_EQ(c.unsaved(), 1);
    }
    for (size_t i = 0; i < c.vFiles.size(); ++i) {
      const std::string& f = c.vFiles[i];
      EXPECT_NE(m_report.Boxes().back().find(f), std::string::npos) << f << " in " << m_report.Boxes().back();
      EXPECT_GT(ReportLinesNaming(f.c_str()), lines[i]) << f;
      EXPECT_EQ(testing_support::ReadFile(f), before[i]) << f;
      fs::permissions(HostPath(f.c_str()), fs::perms::owner_write, fs::perm_options::add);
      fs::last_write_time(HostPath(f.c_str()), old);
    }

    const size_t shown = m_report.Boxes().size();
    c.save();
    EXPECT_EQ(m_report.Boxes().size(), shown) << m_report.Boxes().back();
    if (c.unsaved) {
      EXPECT_EQ(c.unsaved(), 0);
    }
    for (const std::string& f : c.vFiles) EXPECT_GT(fs::last_write_time(HostPath(f.c_str())), old) << f << " written";
  }
  if (DLG_CLASS* map = pCurStageWnd->SubWindow(SUBWND_WORLDMAP)) {
    SendMessageA(map->GetHwnd(), WM_COMMAND, ID_WM_EXIT, 0);
    editor_test::PumpEditor();
  }
}

bool Asked(const std::vector<std::string>& boxes, const std::string& text) {
  for (const std::string& b : boxes)
    if (b.find(text) != std::string::npos) return true;
  return false;
}

void EditorTrust::HistoryAndFlags() {
  EditState& es = GetEditState();
  ASSERT_GT(es.Undo.Capacity(), 0);
  pCurStageWnd->PushUndo(LAYER_FLAG_BLOCK);
  const int steps = es.Undo.UndoCount();
  ASSERT_GT(steps, 0);

  g_trustOpen = "data\\stg4\\none.stg4_543";
  Command(ID_STAGE_OPEN);
  EXPECT_STREQ(GetStageState().strStagePath.GetStr(), kTrustStage);
  EXPECT_EQ(es.Undo.UndoCount(), steps) << "a failed open";

  for (int button : {PSBTN_CANCEL, PSBTN_OK}) {
    Command(ID_STAGE_SETTINGS);
    cPropertySheet* sheet = pCurStageWnd->SettingSheet();
    ASSERT_NE(sheet, nullptr);
    editor_test::CloseSheet(sheet->GetHwnd(), [button](HWND h) { SendMessageA(h, PSM_PRESSBUTTON, button, 0); });
    EXPECT_EQ(pCurStageWnd->SettingSheet(), nullptr);
    EXPECT_EQ(es.Undo.UndoCount(), steps) << "the stage settings closed, its size kept, by " << button;
  }

  g_trustSaveAs = "data\\plt4\\mine.plt4";
  Command(ID_STAGE_SAVE_PALETTE);
  es.bStageModified = 0;
  es.bCommonPaletteModified = es.bWorldMapModified = 1;
  g_trustOpen = g_trustSaveAs;
  HWND before = Stage();
  Command(ID_STAGE_LOAD_PALETTE);
  ASSERT_NE(pCurStageWnd, nullptr);
  EXPECT_FALSE(IsWindow(before)) << "rebuilt";
  EXPECT_EQ(es.bStageModified, 1);
  EXPECT_EQ(es.bCommonPaletteModified, 1);
  EXPECT_EQ(es.bWorldMapModified, 1);
  EXPECT_TRUE(pCurStageWnd->ConfirmSave());  // the recorder answers neither yes nor cancel
  EXPECT_TRUE(Asked(m_report.Boxes(), "保存確認|ステージが変更された可能性があります。"));
  EXPECT_TRUE(Asked(m_report.Boxes(), "保存確認|コモンパレットが変更された可能性があります。"));

  Command(ID_STAGE_CLOSE);
  ASSERT_NE(pCurStageWnd, nullptr);
  EXPECT_FALSE(GetStageState().bStageLoaded);
  EXPECT_EQ(es.bCommonPaletteModified, 1) << "the common palette is still unsaved";
  EXPECT_EQ(es.bWorldMapModified, 1);
  g_trustSaveAs = kTrustPalette;
  g_trustOpen.clear();
}

// One start of the editor for both.
TEST_F(EditorTrust, SavesThatFailAloudAndStateThatOutlivesWhatDoesNotChangeIt) {
  {
    SCOPED_TRACE("write failures");
    WriteFailureTable();
  }
  SCOPED_TRACE("history and flags");
  HistoryAndFlags();
}

}  // namespace
