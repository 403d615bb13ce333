/*
 * Adds a test play to the shared file page: the play button takes the path from CurrentFile and
 * hands it to a replaceable player function, by default one that loads it into slot 0 of the
 * editor's music manager. Commands other than play go on to the base page.
 */
#include "editor/databases/bgmpage.h"

#include <new>

#include "common/win/mesbox.h"
#include "common/win/musicmanager.h"
#include "editor/app/editormain.h"
#include "model/database_set.h"

const FILEPICKSPEC BgmFilePick = {"bgm\\", "BGMの選択", "BgmFile ( *.mid;*.ogg )\0*.mid;*.ogg\0", "mid;ogg"};

namespace {
int PlayWithEditorMusic(const char* lpPath) {
  cMusicManager& music = EditorMusic();
  // The slot's kind follows the extension; a name it refuses shows in Play's result.
  music.SetFile(0, lpPath);
  return music.Play(0, 0, 1, 0, 1);
}
BGMTESTPLAYER g_lpfnBgmTestPlayer = PlayWithEditorMusic;
}  // namespace

BGMTESTPLAYER SetBgmTestPlayer(BGMTESTPLAYER fn) {
  BGMTESTPLAYER old = g_lpfnBgmTestPlayer;
  // The pointer is never null, so OnPageCommand calls it without a check.
  g_lpfnBgmTestPlayer = fn ? fn : PlayWithEditorMusic;
  return old;
}

cBgmPage::cBgmPage(cCheckedVector<cEdBgm>* lpDatabase, DLG_CLASS* lpParent, int nMode, cWindowList* lpList)
    : cFileElementPage(DBPAGE_BGM, BgmFilePick, lpDatabase, lpParent, nMode, lpList) {
  SetupGroups(&m_buttons, {{IDC_DB_NEW}, {IDC_DB_CLEAR}, {IDC_DB_COUNT}, {IDC_DB_BROWSE}, {IDC_DB_PLAY}});
}

int cBgmPage::OnPageCommand(WORD wId, WORD wCode, WPARAM wParam) {
  if (wCode == BN_CLICKED && wId == IDC_DB_PLAY) {
    char path[MAX_PATH];
    if (CurrentFile(path) && !g_lpfnBgmTestPlayer(path)) ErrorMesBoxF("読み込み失敗！");
    // Playing changes no element; a nonzero result would make OnCommand show the buffer again.
    return 0;
  }
  return cFileElementPage::OnPageCommand(wId, wCode, wParam);
}

cDatabasePageOps* MakeBgmPage(DLG_CLASS* lpParent, cWindowList* lpList) {
  // Null when memory runs out, which cDatabaseWnd::Create checks for.
  return new (std::nothrow) cBgmPage(&Database.m_vBgm, lpParent, 2, lpList);
}
