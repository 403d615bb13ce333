// A set of page dialogs shown as one modeless Win32 property sheet.
#pragma once

#include <windows.h>
#include <prsht.h>

#include <vector>

#include "common/checked.h"

class DLG_CLASS;
class cWindowList;

// A control's notice that changes no data: the focus moving (as the sheet moves it when it
// shows a page) or a combo's list opening and closing.
bool IsFocusNotice(WORD wCode, HWND hCtrl);
// A page's WM_COMMAND that may have changed data tells its sheet, whose Apply button then
// comes on; a focus notice does not.
void TellSheetChanged(HWND hPage, WPARAM wParam, LPARAM lParam);

class cPropertySheet {
 public:
  cPropertySheet(int bModeless, DLG_CLASS* lpParent, cWindowList* lpList);
  virtual ~cPropertySheet();
  cPropertySheet(const cPropertySheet&) = delete;
  cPropertySheet& operator=(const cPropertySheet&) = delete;

  void Show();
  void SetCurPage(int nIndex);
  int GetCurPage();
  void PaintCurrentPage();
  void DestroyWindow();
  void AddStyle(DWORD dwBits);
  void RemoveStyle(DWORD dwBits);

  HWND GetHwnd() const { return m_hSheet; }
  int IsModeless() const { return m_bModeless; }

 protected:
  // Derived sheets register under their own address with their owner's pointer.
  void Register(cPropertySheet** lplpOwner);

  int m_bModeless;
  HWND m_hParent;
  DLG_CLASS* m_lpParent;
  void* m_lpKey;
  cWindowList* m_lpWindowList;
  cCheckedVector<DLG_CLASS*, CLOSE_POST> m_pages;
  std::vector<HPROPSHEETPAGE> m_handles;
  HWND m_hSheet;
  int m_nSpare;

 private:
  static int CALLBACK SheetCallback(HWND hWnd, UINT uMsg, LPARAM lParam);
};
