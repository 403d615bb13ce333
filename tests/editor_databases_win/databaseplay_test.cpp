// What the database window writes reaches the game: on a copy of the sample project a
// frame time and a sound file are changed and the window closed with OK; the game's own
// load then reads all ten files and sees both changes.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <string>

#include "common/win/musicmanager.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/stagewnd.h"
#include "editor/databases/bgmpage.h"
#include "editor/databases/databasewnd.h"
#include "editor/databases/effectpages.h"
#include "editor/databases/effectresid.h"
#include "editor/databases/soundpage.h"
#include "model/database_set.h"
#include "tests/editor_app_win/session.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

namespace {

void PumpEditor() { PumpAllThrough(EditorWindows()); }

HWND ShowDatabasePage(int nPage) {
  CurrentDatabaseWnd()->SetCurPage(nPage);
  PumpEditor();
  return CurrentDatabaseWnd()->Page(nPage)->Dialog()->GetHwnd();
}

}  // namespace

TEST(DatabaseToGameTest, FrameTimeAndSoundFileReachTheGamesLoad) {
  editor_test::cProjectFolder project;
  editor_test::cBoxScript boxes;
  RegisterFrameClass(GetModuleHandleA(nullptr));
  ASSERT_TRUE(InitEditor());
  ASSERT_NE(nullptr, pCurStageWnd);
  SubWindowCreators()[SUBWND_DATABASE] = RunDatabaseWnd;
  SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_DATABASE, 0);
  PumpEditor();
  ASSERT_NE(nullptr, CurrentDatabaseWnd());

  // Effect element 1, a new first frame shown for 7 tenths.
  HWND effect = ShowDatabasePage(DBPAGE_EFFECT);
  auto* effectPage = static_cast<cEffectPage*>(CurrentDatabaseWnd()->Page(DBPAGE_EFFECT));
  const int framesBefore = effectPage->Work().At(1).m_vFrame.Size();
  SelectRows(effect, IDC_DB_LIST_EFFECT, {0}, 0);
  SelectRows(effect, IDC_EFFECT_FRAMES, {0}, 0);
  cWhenOpen frame([&] { return effectPage->FrameDlg() ? effectPage->FrameDlg()->GetHwnd() : nullptr; },
                  [](HWND w) {
                    Paste(w, IDC_EFFECT_FRAME_CELL, "2");
                    Paste(w, IDC_EFFECT_FRAME_TIME, "7");
                    Click(w, IDC_OK);
                  });
  Click(effect, IDC_EFFECT_INSERT);
  ASSERT_TRUE(frame.Ran());

  // Sound element 1 plays another file.
  HWND sound = ShowDatabasePage(DBPAGE_SOUND);
  SelectRows(sound, IDC_DB_LIST_SOUND, {0}, 0);
  Paste(sound, IDC_DB_PATH, "wave\\Boom.wav");

  SendMessageA(CurrentDatabaseWnd()->GetHwnd(), PSM_PRESSBUTTON, PSBTN_OK, 0);
  PumpEditor();
  EXPECT_EQ(nullptr, CurrentDatabaseWnd());

  cDatabaseSet game;
  ASSERT_EQ(1, game.LoadForPlay());
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front();
  ASSERT_EQ(framesBefore + 1, game.m_vEffect.At(1).m_vFrame.Size());
  EXPECT_EQ(2, game.m_vEffect.At(1).m_vFrame.At(0).m_nFrame);
  EXPECT_EQ(7, game.m_vEffect.At(1).m_vFrame.At(0).m_nTime);
  EXPECT_STREQ("wave\\Boom.wav", game.m_vSound.At(1).m_strFile.GetStr());
  // Every database came through: the game holds what the editor holds.
  EXPECT_EQ(Database.m_vAnimeSet.Size(), game.m_vAnimeSet.Size());
  EXPECT_EQ(Database.m_vSwordType.Size(), game.m_vSwordType.Size());
  EXPECT_EQ(Database.m_vBgm.Size(), game.m_vBgm.Size());
}

// The music page's test play through the editor's own music, as the program sets it up:
// each press plays the file from its start (a forced play; the manager's own tests show
// that a forced play restarts), and closing the window stops it.
TEST(DatabaseToGameTest, MusicTestPlayUsesTheEditorsMusicAndClosingStopsIt) {
  editor_test::cProjectFolder project;
  editor_test::cBoxScript boxes;
  RegisterFrameClass(GetModuleHandleA(nullptr));
  ASSERT_TRUE(InitEditor());
  SubWindowCreators()[SUBWND_DATABASE] = RunDatabaseWnd;
  SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_DATABASE, 0);
  PumpEditor();
  ASSERT_NE(nullptr, CurrentDatabaseWnd());
  HWND bgm = ShowDatabasePage(DBPAGE_BGM);
  SelectRows(bgm, IDC_DB_LIST_BGM, {0}, 0);
  Paste(bgm, IDC_DB_PATH, "bgm\\Title.ogg");
  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE(press);
    Click(bgm, IDC_DB_PLAY);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(0, EditorMusic().CurrentSlot());
    EXPECT_EQ(MUSIC_OGG, EditorMusic().PlayingKind(0));
  }
  Paste(bgm, IDC_DB_PATH, "bgm\\Missing.ogg");
  Click(bgm, IDC_DB_PLAY);
  EXPECT_TRUE(boxes.Shown("読み込み失敗！"));
  SendMessageA(CurrentDatabaseWnd()->GetHwnd(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  PumpEditor();
  EXPECT_EQ(0, EditorMusic().PlayingKind(0));
}
