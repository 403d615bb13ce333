// Page 3 of the database window: sword types, each with a bitmap per facing and the
// positions of its swing.
#pragma once

#include "editor/databases/dbpage.h"
#include "editor/databases/swordposdlg.h"
#include "model/database_sword.h"

class cSwordTypePage : public cDatabasePage<cSwordTypePage, cEdSwordType> {
 public:
  cSwordTypePage(cCheckedVector<cEdSwordType>* lpDatabase, DLG_CLASS* lpParent, int nMode, cWindowList* lpList);

  void AttachPageCtrls();
  void OpenPage();
  int OnPageCommand(WORD wId, WORD wCode, WPARAM wParam);
  void UpdatePage();

  cRecordListCtrl<cEdSwordPos>& Positions() { return m_positions.m_Ctrl; }
  // The open position dialog, while one runs.
  cSwordPosDlg* PosDlg() const { return m_lpPosDlg; }

 protected:
  void OnContextMenu(HWND hFrom, LPARAM lParam) override;

 private:
  cCtrlGroup<cRecordListCtrl<cEdSwordPos>> m_positions;
  cSwordPosDlg* m_lpPosDlg = nullptr;
};

// Both "参照" buttons of the page.
extern const FILEPICKSPEC SwordFilePick;

// The database window's makers of these pages, over the project's databases.
cDatabasePageOps* MakeSwordTypePage(DLG_CLASS* lpParent, cWindowList* lpList);
