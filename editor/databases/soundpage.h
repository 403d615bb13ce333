// Page 8 of the database window: sound effects, with a test play.
#pragma once

#include "editor/databases/picturepage.h"

class cSoundPage : public cFileElementPage<cSoundPage, cEdSound> {
 public:
  cSoundPage(cCheckedVector<cEdSound>* lpDatabase, DLG_CLASS* lpParent, int nMode, cWindowList* lpList);

  int OnPageCommand(WORD wId, WORD wCode, WPARAM wParam);
  // A picked file reaches the working copy at once.
  void OnFilePicked();
};

extern const FILEPICKSPEC SoundFilePick;

// The database window's makers of these pages, over the project's databases.
cDatabasePageOps* MakeSoundPage(DLG_CLASS* lpParent, cWindowList* lpList);
