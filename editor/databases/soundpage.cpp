/*
 * Builds the sound page on the shared file-element page, adding a play button and storing a picked
 * file without waiting for another edit.
 */
#include "editor/databases/soundpage.h"

#include <new>

#include "common/win/mesbox.h"
#include "editor/controls/combosound.h"
#include "model/database_set.h"

const FILEPICKSPEC SoundFilePick = {"wave", "効果音の選択", "WaveFile ( *.wav )\0*.wav\0", "wav"};

cSoundPage::cSoundPage(cCheckedVector<cEdSound>* lpDatabase, DLG_CLASS* lpParent, int nMode, cWindowList* lpList)
    : cFileElementPage(DBPAGE_SOUND, SoundFilePick, lpDatabase, lpParent, nMode, lpList) {
  SetupGroups(&m_buttons, {{IDC_DB_NEW}, {IDC_DB_CLEAR}, {IDC_DB_COUNT}, {IDC_DB_BROWSE}, {IDC_DB_PLAY}});
}

int cSoundPage::OnPageCommand(WORD wId, WORD wCode, WPARAM wParam) {
  if (wCode == BN_CLICKED && wId == IDC_DB_PLAY) {
    char path[MAX_PATH];
    // CurrentFile refuses an empty name or one of 260 characters or more, and then nothing plays
    // and no box appears; the box is for a file that was tried and failed.
    if (CurrentFile(path) && !PlaySoundPreviewFile(GetHwnd(), path)) ErrorMesBoxF("読み込み失敗！");
    return 0;
  }
  return cFileElementPage::OnPageCommand(wId, wCode, wParam);
}

void cSoundPage::OnFilePicked() { m_list.m_Ctrl.StoreBuffer(); }

cDatabasePageOps* MakeSoundPage(DLG_CLASS* lpParent, cWindowList* lpList) {
  return new (std::nothrow) cSoundPage(&Database.m_vSound, lpParent, 2, lpList);
}
