/*
 * Plays the sound a combo has selected, through a player function installed from outside. The
 * combo's value is an index into the sound database; its file name is copied into a local buffer
 * and passed to the player. Until SetSoundPreviewPlayer has been called, a valid element ends in
 * the error message, while PlaySoundPreviewFile just returns 0.
 */
#include "editor/controls/combosound.h"

#include <cstdio>

#include "common/win/mesbox.h"
#include "model/database_set.h"

namespace {
SOUNDPREVIEWPLAYER g_lpSoundPreviewPlayer = nullptr;

int PlaySoundElement(HWND hNotify, int nValue) {
  if (nValue <= 0 || nValue >= Database.m_vSound.Size()) return 0;  // element 0 is "none"
  char path[MAX_PATH];
  const cString& file = Database.m_vSound.At(nValue).m_strFile;
  // A cut name would play another file; the player may rewrite the extension in place.
  const bool fits = std::snprintf(path, sizeof path, "%s", file.GetStr()) < static_cast<int>(sizeof path);
  if (!fits || !g_lpSoundPreviewPlayer || !g_lpSoundPreviewPlayer(hNotify, path)) {
    ErrorMesBoxF("読み込み失敗！");
    return 0;
  }
  return 1;
}
}  // namespace

// Returns the previous player so that a caller can put it back; null removes the player.
SOUNDPREVIEWPLAYER SetSoundPreviewPlayer(SOUNDPREVIEWPLAYER fn) {
  SOUNDPREVIEWPLAYER old = g_lpSoundPreviewPlayer;
  g_lpSoundPreviewPlayer = fn;
  return old;
}

int PlaySoundPreviewFile(HWND hNotify, char* lpPath) {
  return g_lpSoundPreviewPlayer && g_lpSoundPreviewPlayer(hNotify, lpPath);
}

template <class TValue>
int PlayComboSound(HWND hNotify, cCtrlGroupVector<cComboCtrl<TValue>>& groups, WORD wId) {
  cCtrlGroup<cComboCtrl<TValue>>* g = FindCtrl(groups, wId);
  if (!g) return 0;
  return PlaySoundElement(hNotify, static_cast<int>(g->m_Ctrl.GetCurData()));
}

// The template's body is visible only in this source file, so a combo of another value type needs
// its own line here to link.
template int PlayComboSound<short>(HWND, cCtrlGroupVector<cComboCtrl<short>>&, WORD);
template int PlayComboSound<int>(HWND, cCtrlGroupVector<cComboCtrl<int>>&, WORD);
