// The editor's real start-up on sample copies: what it registers, makes and refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "common/hooks.h"
#include "common/safewrite.h"
#include "common/win/dib.h"
#include "common/win/mainwindow.h"
#include "editor/app/bmpconvertwnd.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/framewnd.h"
#include "editor/app/stagehooks.h"
#include "editor/app/stagesettingwnd.h"
#include "editor/app/stagewnd.h"
#include "editor/controls/combosound.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/undohistory.h"
#include "editor/databases/databasewnd.h"
#include "editor/databases/editoptiondlg.h"
#include "editor/databases/prjoptionwnd.h"
#include "editor/databases/stageoptiondlg.h"
#include "editor/databases/syssettingwnd.h"
#include "editor/databases/worldmapwnd.h"
#include "editor/program/program.h"
#include "tests/editor_app_win/session.h"
#include "tests/support/test_support.h"
#include "tests/support/win/mcirecorder.h"
#include "tests/support/win/windriver.h"

using editor_test::cBoxScript;
using editor_test::cProjectFolder;
namespace fs = std::filesystem;

namespace {

const char* const kMadeFolders[] = {
    "e_data", "e_bmp", "user_data", "user_data\\story", "user_data\\challenge", "user_data\\free", "user_data\\rpl4",
    "data", "data\\database", "data\\stg4", "data\\stg4\\old_ver", "data\\work", "data\\plt4", "bmp", "bmp\\back",
    "bmp\\chara_sp", "bmp\\effect", "bmp\\picture", "bmp\\sword", "bmp\\convert", "bmp\\plt", "bmp\\hbt", "wave",
    "bgm"};

TEST(EditorStartUp, TheProgramRunsUntilQuitWithEveryRegistrationPointFilled) {
  cProjectFolder project;
  project.RememberStage("data\\stg4\\c01-1.stg4_543");
  // Removed first so that the test sees the start-up make them.
  fs::remove_all("user_data");
  fs::remove_all("data\\work");
  // The configuration as a save cut off before its last step leaves it: only the new file,
  // complete, in the save's folder. The start-up reads it and puts it in place.
  fs::create_directory("e_data\\EditConfig.dat.saving");
  testing_support::WriteFile("e_data\\EditConfig.dat.saving\\hold", "");
  fs::rename("e_data\\EditConfig.dat", "e_data\\EditConfig.dat.saving\\EditConfig.dat");
  EditConfig() = cEdEditConfig();
  PostQuitMessage(0);
  ASSERT_EQ(EditorProgramMain(GetModuleHandleA(nullptr)), 0);

  // The registration points hold the program's own services, not the defaults.
  CloseMainWindowHook close = SetCloseMainWindowHook(nullptr);
  MessageBoxHook box = SetMessageBoxHook(nullptr);
  EXPECT_NE(close, nullptr);
  EXPECT_NE(box, nullptr);
  SetCloseMainWindowHook(close);
  SetMessageBoxHook(box);
  FREEMEMORYSOURCE free = SetFreeMemorySource(nullptr);
  ASSERT_NE(free, nullptr);
  // 64-bit figures: a machine with more than 4 GB free does not wrap to a small number.
  EXPECT_GT(free(), 16ull << 20);
  SetFreeMemorySource(free);
  const STAGEHOOKS hooks = SetStageHooks(STAGEHOOKS());
  EXPECT_NE(hooks.lpResetUndo, nullptr);
  SetStageHooks(hooks);
  EXPECT_EQ(SubWindowCreators()[SUBWND_BMPCONVERT], &RunBmpConvertWnd);
  EXPECT_EQ(SubWindowCreators()[SUBWND_STAGE_SETTINGS], &RunStageSettingWnd);
  EXPECT_EQ(SubWindowCreators()[SUBWND_WORLDMAP], &RunWorldMapWnd);
  EXPECT_EQ(SubWindowCreators()[SUBWND_DATABASE], &RunDatabaseWnd);
  EXPECT_EQ(SubWindowCreators()[SUBWND_EDIT_OPTIONS], &RunEditOptionDlg);
  EXPECT_EQ(SubWindowCreators()[SUBWND_STAGE_OPTIONS], &RunStageOptionDlg);
  EXPECT_EQ(SubWindowCreators()[SUBWND_SYSTEM], &RunSystemSettingWnd);
  EXPECT_EQ(SubWindowCreators()[SUBWND_PRJOPTION], &RunPrjOptionWnd);
  const IDLEANIMATION* idle = SetIdleAnimation(nullptr);
  EXPECT_EQ(idle, &DatabaseIdleAnimation);
  SetIdleAnimation(idle);
  const SOUNDPREVIEWPLAYER player = SetSoundPreviewPlayer(nullptr);
  EXPECT_NE(player, nullptr);
  SetSoundPreviewPlayer(player);
  EXPECT_EQ(GetMainWindow(), hMainWnd);
  EXPECT_EQ(FindWindowA("Korvane", "Korvane"), hMainWnd);
  // Shut-down took the stage window down, and with it the placement it stores.
  EXPECT_EQ(pCurStageWnd, nullptr);
  EXPECT_EQ(FrameWindow().StageWnd(), nullptr);

  // The sample's palette: entry 0 is the transparent colour, and the first black one,
  // entry 15, is opaque in the masks.
  EXPECT_EQ(GetTransparentIndex(), 0);
  EXPECT_EQ(GetMaskIndex(), 15);

  for (const char* f : kMadeFolders) EXPECT_TRUE(fs::is_directory(f)) << f;
  const std::string report = testing_support::ReadFile("Report_Editor.txt");
  EXPECT_NE(report.find("App : ver 543"), std::string::npos);
  // The remembered stage opened with its undo history; shut-down kept it for the next start.
  EXPECT_TRUE(GetStageState().bStageLoaded);
  EXPECT_GT(GetEditState().Undo.Capacity(), 0);
  cEdEditConfig cfg;
  ASSERT_TRUE(cfg.Load("e_data\\EditConfig.dat"));
  EXPECT_STREQ(cfg.m_strLastStage.GetStr(), "data\\stg4\\c01-1.stg4_543");
  EXPECT_TRUE(cfg.m_WndPos[WND_STAGE].m_bSaved);
}

TEST(EditorStartUp, WithoutDataNorDefaultItEndsAtOnceWithoutABox) {
  cProjectFolder empty(false);
  cBoxScript boxes;
  RegisterFrameClass(GetModuleHandleA(nullptr));
  EXPECT_FALSE(InitEditor());
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(hMainWnd, nullptr);
  EXPECT_FALSE(fs::exists("data"));
}

// A palette or a shared bitmap missing stops the load with its own box, then the start-up's.
TEST(EditorStartUp, AFailedProjectLoadForgetsTheRememberedStage) {
  const struct {
    const char* lpMissing;
    const char* lpBox;  // the load's own box
  } cases[] = {
      {"bmp\\Block.bmp", "bmp\\Block.bmp が読み込めません！"},
      {"bmp\\plt\\Palette.bmp", "エラー|パレットの生成に失敗！\nbmp\\plt\\Palette.bmp が見つかりません！"},
      {"bmp\\plt\\Palette2.bmp", "エラー|パレットの生成に失敗！\nbmp\\plt\\Palette2.bmp が見つかりません！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpMissing);
    cProjectFolder project;
    project.RememberStage("data\\stg4\\c01-1.stg4_543");
    ASSERT_TRUE(fs::remove(c.lpMissing));
    cBoxScript boxes;
    RegisterFrameClass(GetModuleHandleA(nullptr));
    EXPECT_FALSE(InitEditor());
    EXPECT_TRUE(boxes.Shown(c.lpBox)) << (boxes.Boxes().empty() ? "" : boxes.Boxes().front());
    EXPECT_TRUE(boxes.Shown("プロジェクトのロードに失敗しました！"));
    EXPECT_EQ(hMainWnd, nullptr);
    cEdEditConfig cfg;
    ASSERT_TRUE(cfg.Load("e_data\\EditConfig.dat"));
    EXPECT_STREQ(cfg.m_strLastStage.GetStr(), "");
  }
}

TEST(EditorStartUp, ASecondEditorSaysSoAndEnds) {
  cProjectFolder project;
  HANDLE first = CreateMutexA(nullptr, FALSE, "エディター");
  ASSERT_NE(first, nullptr);
  std::string caption;
  // The box is the system's own: it is read and closed from inside its loop.
  windriver::cWhenOpen close([] { return FindWindowA("#32770", "二重起動"); },
                             [&caption](HWND h) {
                               char text[64] = {};
                               GetWindowTextA(h, text, sizeof text);
                               caption = text;
                               PostMessageA(h, WM_COMMAND, IDOK, 0);
                             });
  EXPECT_EQ(EditorMain(GetModuleHandleA(nullptr)), 0);
  EXPECT_TRUE(close.Ran());
  EXPECT_EQ(caption, "二重起動");
  EXPECT_EQ(hMainWnd, nullptr);
  CloseHandle(first);
}

}  // namespace

TEST(EditorStartUp, TheStagesProgressWindowStandsOverTheStageWindow) {
  cProjectFolder project;
  cBoxScript boxes;
  RegisterFrameClass(GetModuleHandleA(nullptr));
  ASSERT_TRUE(InitEditor());
  ASSERT_NE(pCurStageWnd, nullptr);
  const STAGEHOOKS hooks = SetStageHooks(STAGEHOOKS());
  SetStageHooks(hooks);
  EXPECT_NE(hooks.lpShowProgress, nullptr);
  EXPECT_NE(hooks.lpCloseProgress, nullptr);
  // What the stage commands call.
  ShowProgress("ステージを保存しています...", "ステージの保存");
  HWND hProgress = FindWindowA("#32770", "ステージの保存");
  ASSERT_NE(hProgress, nullptr);
  EXPECT_EQ(windriver::Text(hProgress, 1017), "ステージを保存しています...");
  EXPECT_FALSE(IsWindowEnabled(pCurStageWnd->GetHwnd()));
  CloseProgress();
  EXPECT_FALSE(IsWindow(hProgress));
  EXPECT_TRUE(IsWindowEnabled(pCurStageWnd->GetHwnd()));
}

// A stage file found cut short beside the copy a stopped save kept of it under its own path
// in data\work\: the real start puts the copy back in its place and opens it, and says so.
TEST(EditorStartUp, TheStartRestoresACutStageFromItsOwnCopyInTheWorkFolder) {
  cProjectFolder project;
  const char kStage[] = "data\\stg4\\c01-1.stg4_543";
  const char kCopy[] = "data\\work\\stg4\\c01-1.stg4_543.copy";
  project.RememberStage(kStage);
  const std::string bytes = testing_support::ReadFile(kStage);
  fs::create_directories("data\\work\\stg4");
  fs::copy_file(kStage, kCopy);
  testing_support::WriteFile(kStage, bytes.substr(0, bytes.size() - 4));
  cBoxScript boxes;
  RegisterFrameClass(GetModuleHandleA(nullptr));
  ASSERT_TRUE(InitEditor());
  EXPECT_TRUE(boxes.Shown(std::string("破損ファイル ") + kStage + " を復旧しました！"));
  EXPECT_TRUE(GetStageState().bStageLoaded);
  EXPECT_STREQ(GetStageState().strStagePath.GetStr(), kStage);
  EXPECT_TRUE(testing_support::ReadFile(kStage) == bytes);
  EXPECT_FALSE(fs::exists(kCopy));
  editor_test::TakeDownEditor();
}

TEST(EditorStartUp, SoundPreviewsPlayInSlotZeroOfTheEditorsPlayer) {
  cProjectFolder project;
  cBoxScript boxes;
  testing_support::McIRecorder mci;
  SetSoundPreviewPlayer(nullptr);
  RegisterFrameClass(GetModuleHandleA(nullptr));
  ASSERT_TRUE(InitEditor());
  const SOUNDPREVIEWPLAYER player = SetSoundPreviewPlayer(nullptr);
  SetSoundPreviewPlayer(player);
  ASSERT_NE(player, nullptr);
  // Slot 0 holds the device start-up opened; the preview takes its place.
  const MCIDEVICEID first = mci.next - 1;
  ASSERT_GE(mci.sent.size(), 1u);
  EXPECT_EQ(mci.sent.back().text, "waveaudio:wave\\free.wav");
  mci.sent.clear();
  char path[MAX_PATH] = "wave\\hit.wav";
  EXPECT_EQ(player(hMainWnd, path), 1);
  using testing_support::Sent;
  EXPECT_EQ(mci.sent, (std::vector<Sent>{{first, MCI_CLOSE, 0, ""},
                                         {0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, "waveaudio:wave\\hit.wav"},
                                         {first + 1, MCI_PLAY, MCI_FROM, "0,0"}}));
}
