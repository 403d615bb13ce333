// The system settings sheet opened by the stage window's command on a copy of the sample
// project: its music test through the editor's own music, and what its OK writes read by
// the game's start-up.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <string>

#include "common/win/musicmanager.h"
#include "common/win/windowlist.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/stagewnd.h"
#include "editor/core/settingrules.h"
#include "editor/databases/syssettingresid.h"
#include "editor/databases/syssettingwnd.h"
#include "game/data/startup.h"
#include "game/data/systemdata.h"
#include "model/database_set.h"
#include "tests/editor_app_win/session.h"
#include "tests/support/win/windriver.h"

namespace {

// Runs the sheet inside a live editor: SetUp initialises the editor and registers the sheet's
// opener, Open sends the stage window's command, and Tab and Press act on the sheet by
// property-sheet messages. These three end in Pump, so posted messages are handled before a test
// looks at the result. The first test follows the play button into the editor's music player; the
// second takes the editor down after OK and loads the data again with the game's loaders. Database
// and SystemData are global, so both sides work in one process.
class SysSheetInEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterFrameClass(GetModuleHandleA(nullptr));
    ASSERT_TRUE(InitEditor());
    ASSERT_NE(pCurStageWnd, nullptr);
    // The program registers it at start-up (the start-up test shows it).
    SubWindowCreators()[SUBWND_SYSTEM] = RunSystemSettingWnd;
  }
  void Pump() {
    // The null message asks for nothing; it only gives the pump a message for the sheet. The
    // holder is null once the sheet has closed, as after Press.
    if (SystemSettingHolder()) PostMessageA(SystemSettingHolder()->GetHwnd(), WM_NULL, 0, 0);
    editor_test::PumpEditor();
  }
  cSystemSettingWnd* Open() {
    SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_SYSTEM, 0);
    Pump();
    return static_cast<cSystemSettingWnd*>(SystemSettingHolder());
  }
  HWND Tab(cSystemSettingWnd* lpSheet, int nTab) {
    // The page's window is asked for only after the selection, since a property sheet creates a
    // page when it is first shown.
    SendMessageA(lpSheet->GetHwnd(), PSM_SETCURSEL, static_cast<WPARAM>(nTab), 0);
    Pump();
    return PropSheet_GetCurrentPageHwnd(lpSheet->GetHwnd());
  }
  void Press(int nButton) {
    SendMessageA(SystemSettingHolder()->GetHwnd(), PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
    Pump();
  }

  // Members are built before SetUp runs, so the project copy and the box script are in place when
  // InitEditor starts.
  editor_test::cProjectFolder project;
  editor_test::cBoxScript boxes;
};

TEST_F(SysSheetInEditor, MusicPlaysOnlyForAnElementAndStopsWhenTheSheetCloses) {
  // Element 1 a file the copy holds, element 2 one it does not.
  Database.m_vBgm.resize(3);
  // Filled before Open, so that the sheet's list shows them. Its row 0 is "なし", so from there row
  // and element numbers agree.
  Database.m_vBgm.At(1).m_strFile = "bgm\\Title.ogg";
  Database.m_vBgm.At(2).m_strFile = "bgm\\Missing.ogg";
  const int title = 1, missing = 2;
  cMusicManager& music = EditorMusic();
  cSystemSettingWnd* sheet = Open();
  ASSERT_NE(sheet, nullptr);
  HWND h = Tab(sheet, 2);
  ASSERT_EQ(h, sheet->SoundPage()->GetHwnd());
  const WORD combo = static_cast<WORD>(kSysMusicIds[1].nCombo), play = static_cast<WORD>(kSysMusicIds[1].nPlay);
  char first[64] = {};
  SendDlgItemMessageA(h, combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
  EXPECT_STREQ(first, "なし");
  EXPECT_EQ(SendDlgItemMessageA(h, combo, CB_GETCOUNT, 0, 0), Database.m_vBgm.Size());

  windriver::ChooseItem(h, combo, 0);
  windriver::Click(h, play);
  EXPECT_EQ(music.PlayingKind(0), 0);
  EXPECT_EQ(music.Vox().Current(), -1);
  EXPECT_TRUE(boxes.Boxes().empty());

  // A failed load has to show the box and still leave kind 0, as if nothing had been chosen.
  windriver::ChooseItem(h, combo, missing);
  windriver::Click(h, play);
  EXPECT_TRUE(boxes.Shown("読み込み失敗！"));
  EXPECT_EQ(music.PlayingKind(0), 0);

  windriver::ChooseItem(h, combo, title);
  windriver::Click(h, play);
  EXPECT_EQ(music.PlayingKind(0), MUSIC_OGG);
  EXPECT_EQ(music.Vox().Current(), 0);
  Press(PSBTN_CANCEL);
  EXPECT_EQ(SystemSettingHolder(), nullptr);
  // The player holds nothing any more.
  EXPECT_EQ(music.Vox().Current(), -1);
}

TEST_F(SysSheetInEditor, TheGameReadsTheLivesAndTheSoundThatOkWrote) {
  cSystemSettingWnd* sheet = Open();
  ASSERT_NE(sheet, nullptr);
  HWND mode = Tab(sheet, 1);
  windriver::SetCheck(mode, IDC_SYSM_INF0, 0);
  windriver::Paste(mode, IDC_SYSM_LIVES0, "23");
  HWND sound = Tab(sheet, 2);
  windriver::Paste(sound, static_cast<WORD>(kSysSoundIds[5].nEdit), "wave\\mine.wav");
  Press(PSBTN_OK);
  ASSERT_EQ(SystemSettingHolder(), nullptr);
  EXPECT_TRUE(boxes.Boxes().empty());
  editor_test::TakeDownEditor();

  SetGameDataMode();
  ASSERT_EQ(PrepareDataFolder(), 1);
  ASSERT_EQ(LoadGameDatabases(), 1);
  BuildDatabaseTables();
  // Defaults go in before the load, so values left by the editor cannot pass for loaded ones.
  SystemData.SetDefault();
  ASSERT_EQ(LoadGameSystemData(0), 1);
  EXPECT_EQ(SystemData.m_vnInfiniteLives.At(MODE_STORY), 0);
  EXPECT_EQ(SystemData.m_vnLives.At(MODE_STORY), 23);
  EXPECT_STREQ(SystemData.m_vstrSounds.At(5).GetStr(), "wave\\mine.wav");
  // SystemData outlives the test, so the loaded lives and sound are dropped again.
  SystemData.SetDefault();
}

}  // namespace
