// Page 2 of the database window: the character-specific bitmaps, optionally of giant
// characters; applying it rebuilds the editor's bitmaps of them.
#pragma once

#include "editor/databases/picturepage.h"

class cBmpCharaExcPage : public cFileElementPage<cBmpCharaExcPage, cEdBmpCharaExc> {
 public:
  cBmpCharaExcPage(cCheckedVector<cEdBmpCharaExc>* lpDatabase, DLG_CLASS* lpParent, int nMode, cWindowList* lpList);

  void AttachPageCtrls();
  void UpdatePage();
  // The pattern's apply, then the bitmaps are rebuilt from the database whether or not
  // the page was ever shown.
  void ApplyToDatabase() override;

 private:
  cCtrlGroupVector<cComboCtrl<int>> m_giantSize;
};

extern const FILEPICKSPEC BmpCharaFilePick;

// The database window's makers of these pages, over the project's databases.
cDatabasePageOps* MakeBmpCharaExcPage(DLG_CLASS* lpParent, cWindowList* lpList);
