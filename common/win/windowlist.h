// Registry of the open modeless dialogs and property sheets: the main loop gives it
// every message first, for accelerators, dialog keys and the closing of sheets.
#pragma once

#include <windows.h>

#include <functional>
#include <list>
#include <map>

class BASE_WINDOW_CLASS;
class DLG_CLASS;
class cPropertySheet;

class cWindowList {
 public:
  struct SHEETENTRY {
    cPropertySheet* lpSheet;
    cPropertySheet** lplpOwner;  // the owner's pointer, nulled when the sheet is deleted
  };

  void Add(DLG_CLASS* lpDlg) { m_dialogs.push_back(lpDlg); }
  int Remove(DLG_CLASS* lpDlg);
  void AddSheet(cPropertySheet* lpSheet, cPropertySheet** lplpOwner) { m_sheets.push_back({lpSheet, lplpOwner}); }
  int RemoveSheet(const cPropertySheet* lpSheet);
  int PreTranslateMessage(MSG* lpMsg);
  // Destroys and deletes the first sheet whose OK, Cancel or close button has ended it;
  // 1 when there was one.
  int EndClosedSheet();
  // Hiding and disabling nest: ShowAll(1) and EnableAll(1) undo one ShowAll(0) or
  // EnableAll(0) each, and a window comes back only when the last one that held it is
  // undone, and only as it was before the first (one hidden or disabled before stays so).
  void ShowAll(int bShow);
  void EnableAll(int bEnable);
  // A window that a ShowAll(0) still holds hidden is not shown by its own Show(1): 1, and
  // what it asked for is what it comes back to when the hold ends.
  int KeepsHidden(const BASE_WINDOW_CLASS* lpWnd, int bShow);
  // The editor's idle tick: OnFrame of every registered dialog.
  void FrameAll();

  const std::list<DLG_CLASS*>& Dialogs() const { return m_dialogs; }
  const std::list<SHEETENTRY>& Sheets() const { return m_sheets; }

 private:
  std::list<DLG_CLASS*> m_dialogs;
  std::list<SHEETENTRY> m_sheets;

  // What the hiding and disabling of the others did to one listed window.
  struct HOLD {
    int nHidden = 0, bWasVisible = 0;
    int nDisabled = 0, bWasEnabled = 0;
  };
  // Takes (bRelease 0) or gives back one hiding (bHide 1) or disabling (bHide 0) of a
  // window; set(0) hides or disables it, set(1) brings it back.
  void Hold(const void* lpKey, HWND hWnd, int bRelease, int bHide, const std::function<void(int)>& set);
  std::map<const void*, HOLD> m_holds;  // by the dialog's or the sheet's address
};
