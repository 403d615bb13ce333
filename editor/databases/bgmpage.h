// Page 9 of the database window: music, with a test play that restarts on every press.
#pragma once

#include "editor/databases/picturepage.h"

class cBgmPage : public cFileElementPage<cBgmPage, cEdBgm> {
 public:
  cBgmPage(cCheckedVector<cEdBgm>* lpDatabase, DLG_CLASS* lpParent, int nMode, cWindowList* lpList);

  int OnPageCommand(WORD wId, WORD wCode, WPARAM wParam);
};

extern const FILEPICKSPEC BgmFilePick;

// Test hook: what plays a file from its start, looping, whether or not it already plays;
// 0 when it cannot. Returns the previous one; null restores the editor's music.
typedef int (*BGMTESTPLAYER)(const char* lpPath);
BGMTESTPLAYER SetBgmTestPlayer(BGMTESTPLAYER fn);

// The database window's makers of these pages, over the project's databases.
cDatabasePageOps* MakeBgmPage(DLG_CLASS* lpParent, cWindowList* lpList);
