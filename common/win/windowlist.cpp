/*
 * Does the work that spans all listed dialogs and property sheets: offers them each message, hides
 * or disables them together, and runs the dialogs' frame code. Hiding and disabling nest: m_holds
 * keeps a count of each per window object, and the last release restores the state found at the
 * first hold. Entries are keyed by object address, so removing a window also erases its hold, and
 * a later object at that address starts afresh.
 */
#include "common/win/windowlist.h"

#include <prsht.h>

#include <algorithm>
#include <vector>

#include "common/win/dialog.h"
#include "common/win/propsheet.h"

int cWindowList::Remove(DLG_CLASS* lpDlg) {
  for (auto it = m_dialogs.begin(); it != m_dialogs.end(); ++it) {
    if (*it == lpDlg) {
      m_dialogs.erase(it);
      // The cast gives the same base-class address that ShowAll, EnableAll and KeepsHidden use as
      // the key.
      m_holds.erase(static_cast<const BASE_WINDOW_CLASS*>(lpDlg));
      return 1;
    }
  }
  return 0;
}

int cWindowList::RemoveSheet(const cPropertySheet* lpSheet) {
  for (auto it = m_sheets.begin(); it != m_sheets.end(); ++it) {
    if (it->lpSheet == lpSheet) {
      m_sheets.erase(it);
      m_holds.erase(lpSheet);
      return 1;
    }
  }
  return 0;
}

int cWindowList::PreTranslateMessage(MSG* lpMsg) {
  HWND hActive = GetActiveWindow();
  // Accelerators come before IsDialogMessageA, which could otherwise consume the key.
  for (DLG_CLASS* dlg : m_dialogs) {
    if (!dlg->IsActive(hActive)) continue;
    for (const ACCELENTRY& a : dlg->Accelerators()) {
      if (!a.hAccel) continue;
      // An entry bound to the dialog itself works wherever the focus is; one bound to a control
      // needs the focus exactly there.
      if (a.hFocus != dlg->GetHwnd() && GetFocus() != a.hFocus) continue;
      if (TranslateAcceleratorA(dlg->GetHwnd(), a.hAccel, lpMsg)) return 1;
    }
  }
  if (EndClosedSheet()) return 1;
  for (DLG_CLASS* dlg : m_dialogs)
    if (dlg->GetHwnd() && IsDialogMessageA(dlg->GetHwnd(), lpMsg)) return 1;
  for (const SHEETENTRY& e : m_sheets) {
    HWND hSheet = e.lpSheet->GetHwnd();
    if (hSheet && SendMessageA(hSheet, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(lpMsg))) return 1;
  }
  return 0;
}

int cWindowList::EndClosedSheet() {
  for (auto it = m_sheets.begin(); it != m_sheets.end(); ++it) {
    cPropertySheet* sheet = it->lpSheet;
    HWND hSheet = sheet->GetHwnd();
    if (!hSheet || SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0)) continue;
    // The sheet's OK, Cancel or close button has ended it.
    cPropertySheet** owner = it->lplpOwner;
    sheet->DestroyWindow();
    // The owner's pointer is cleared before the sheet is released, so it is not left pointing at a
    // freed object.
    if (owner) *owner = nullptr;
    ReleaseWindow(sheet);  // its destructor leaves this list
    // Leaves the loop at once, because the sheet's removal from the list invalidates the iterator.
    return 1;
  }
  return 0;
}

void cWindowList::Hold(const void* lpKey, HWND hWnd, int bRelease, int bHide, const std::function<void(int)>& set) {
  int HOLD::*count = bHide ? &HOLD::nHidden : &HOLD::nDisabled;
  int HOLD::*wasOn = bHide ? &HOLD::bWasVisible : &HOLD::bWasEnabled;
  if (!bRelease) {
    // A hold without a window is not counted, so the matching release finds nothing to undo.
    if (!hWnd) return;
    HOLD& h = m_holds[lpKey];
    // Two ShowAll(0) and two ShowAll(1) take the count through 1, 2, 1, 0: the state is recorded
    // at the first and restored at the last. A window hidden beforehand stays hidden.
    if ((h.*count)++ == 0) {
      // Reads the window's own style bit; IsWindowVisible would also depend on its parents.
      const LONG_PTR style = GetWindowLongPtrA(hWnd, GWL_STYLE);
      h.*wasOn = bHide ? (style & WS_VISIBLE) != 0 : (style & WS_DISABLED) == 0;
    }
    set(0);
    return;
  }
  auto it = m_holds.find(lpKey);
  if (it == m_holds.end() || it->second.*count == 0) return;  // no ShowAll(0) or EnableAll(0) holds it
  if (--(it->second.*count) == 0 && it->second.*wasOn && hWnd) set(1);
}

int cWindowList::KeepsHidden(const BASE_WINDOW_CLASS* lpWnd, int bShow) {
  auto it = m_holds.find(lpWnd);
  if (it == m_holds.end() || it->second.nHidden == 0) return 0;
  // The wish is recorded in place of the old state and takes effect when the last hide is
  // released; the result 1 tells the caller that the window stays hidden for now.
  it->second.bWasVisible = bShow != 0;
  return 1;
}

void cWindowList::ShowAll(int bShow) {
  for (DLG_CLASS* dlg : m_dialogs) {
    HWND hWnd = dlg->GetHwnd();
    Hold(static_cast<const BASE_WINDOW_CLASS*>(dlg), hWnd, bShow, 1,
         [hWnd](int b) { ShowWindow(hWnd, b ? SW_SHOW : SW_HIDE); });
  }
  for (const SHEETENTRY& e : m_sheets) {
    HWND hSheet = e.lpSheet->GetHwnd();
    Hold(e.lpSheet, hSheet, bShow, 1, [hSheet](int b) { ShowWindow(hSheet, b ? SW_SHOW : SW_HIDE); });
  }
}

void cWindowList::EnableAll(int bEnable) {
  for (DLG_CLASS* dlg : m_dialogs)
    Hold(static_cast<const BASE_WINDOW_CLASS*>(dlg), dlg->GetHwnd(), bEnable, 0, [dlg](int b) {
      if (b)
        dlg->RemoveStyle(WS_DISABLED);
      else
        dlg->AddStyle(WS_DISABLED);
    });
  for (const SHEETENTRY& e : m_sheets) {
    cPropertySheet* sheet = e.lpSheet;
    Hold(sheet, sheet->GetHwnd(), bEnable, 0, [sheet](int b) {
      if (b)
        sheet->RemoveStyle(WS_DISABLED);
      else
        sheet->AddStyle(WS_DISABLED);
    });
  }
}

void cWindowList::FrameAll() {
  // A window's frame may close itself or others, or open new ones: walk a copy, and skip
  // a window that has left the list meanwhile. One that joins waits for the next tick.
  std::vector<DLG_CLASS*> snapshot(m_dialogs.begin(), m_dialogs.end());
  // Only pointer values are compared before the call, so a dialog freed earlier in this pass is
  // not dereferenced.
  for (DLG_CLASS* dlg : snapshot)
    if (std::find(m_dialogs.begin(), m_dialogs.end(), dlg) != m_dialogs.end()) dlg->OnFrame();
}
