// A combo that picks a Sound database element: the chosen sound played once as a preview.
#pragma once

#include <windows.h>

#include "common/win/ctrlgroup.h"
#include "editor/controls/combo.h"

// Plays one file for a preview in the editor's player; 0 when it cannot be played. The
// file's extension may be rewritten in place. The editor registers its own at start-up.
typedef int (*SOUNDPREVIEWPLAYER)(HWND hNotify, char* lpPath);
// Returns the old one; null leaves nothing to play with.
SOUNDPREVIEWPLAYER SetSoundPreviewPlayer(SOUNDPREVIEWPLAYER fn);

// Plays a file through the player set above: 0 when there is none or it cannot play
// the file. The extension may be rewritten in place.
int PlaySoundPreviewFile(HWND hNotify, char* lpPath);

// Plays the Sound element chosen in the combo found by id: 1 when it plays. Element 0 and
// values outside the database play nothing; a file that cannot be played is said so in a
// box. A missing id is reported by FindCtrl.
template <class TValue>
int PlayComboSound(HWND hNotify, cCtrlGroupVector<cComboCtrl<TValue>>& groups, WORD wId);

extern template int PlayComboSound<short>(HWND, cCtrlGroupVector<cComboCtrl<short>>&, WORD);
extern template int PlayComboSound<int>(HWND, cCtrlGroupVector<cComboCtrl<int>>&, WORD);
