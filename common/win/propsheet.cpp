/*
 * Builds a modeless property sheet from page dialogs and drives it afterwards through its window
 * handle. m_pages must be filled before Show, which prepares the pages, wraps each in a system
 * page handle and creates the sheet; the later calls work on m_hSheet and do nothing while it is
 * null. Register enters the sheet in the window list, and the destructor takes it out again.
 * TellSheetChanged lets a page report an edit to its sheet, with IsFocusNotice filtering out mere
 * focus moves.
 */
#include "common/win/propsheet.h"

#include <commctrl.h>

#include "common/win/dialog.h"
#include "common/win/gate.h"
#include "common/win/mesbox.h"
#include "common/win/window.h"
#include "common/win/windowlist.h"

bool IsFocusNotice(WORD wCode, HWND hCtrl) {
  // The code alone is not enough, since classes reuse numbers: 5 is LBN_KILLFOCUS from a list box
  // but CBN_EDITCHANGE, a real edit, from a combo box.
  char cls[16] = "";
  GetClassNameA(hCtrl, cls, sizeof cls);
  if (lstrcmpiA(cls, "Edit") == 0) return wCode == EN_SETFOCUS || wCode == EN_KILLFOCUS;
  if (lstrcmpiA(cls, "ComboBox") == 0)
    return wCode == CBN_SETFOCUS || wCode == CBN_KILLFOCUS || wCode == CBN_DROPDOWN || wCode == CBN_CLOSEUP;
  if (lstrcmpiA(cls, "ListBox") == 0) return wCode == LBN_SETFOCUS || wCode == LBN_KILLFOCUS;
  if (lstrcmpiA(cls, "Button") == 0) return wCode == BN_SETFOCUS || wCode == BN_KILLFOCUS;
  return false;
}

void TellSheetChanged(HWND hPage, WPARAM wParam, LPARAM lParam) {
  // A null lParam means a menu or accelerator, not a control, and counts as a change.
  if (lParam && IsFocusNotice(HIWORD(wParam), reinterpret_cast<HWND>(lParam))) return;
  if (HWND hSheet = GetParent(hPage)) SendMessageA(hSheet, PSM_CHANGED, reinterpret_cast<WPARAM>(hPage), 0);
}

cPropertySheet::cPropertySheet(int bModeless, DLG_CLASS* lpParent, cWindowList* lpList)
    : m_bModeless(bModeless), m_hParent(lpParent ? lpParent->GetHwnd() : nullptr), m_lpParent(lpParent),
      m_lpKey(nullptr), m_lpWindowList(lpList), m_hSheet(nullptr), m_nSpare(0) {}

cPropertySheet::~cPropertySheet() {
  m_handles.clear();
  // m_lpKey is null for a sheet that never registered, and then there is nothing to remove.
  if (m_lpKey && (!m_lpWindowList || !m_lpWindowList->RemoveSheet(this))) ErrorMesBoxF("ウインドウの破棄に失敗！");
  m_pages.clear();
}

void cPropertySheet::Register(cPropertySheet** lplpOwner) {
  m_lpKey = this;
  if (m_lpWindowList) m_lpWindowList->AddSheet(this, lplpOwner);
}

int CALLBACK cPropertySheet::SheetCallback(HWND hWnd, UINT uMsg, LPARAM lParam) {
  if (uMsg == PSCB_INITIALIZED) {
    LONG_PTR ex = GetWindowLongPtrA(hWnd, GWL_EXSTYLE);
    SetWindowLongPtrA(hWnd, GWL_EXSTYLE, ex & ~static_cast<LONG_PTR>(WS_EX_CONTEXTHELP));
    // Its OK, Cancel and close are asked of the sheet's own procedure.
    GateWindow(hWnd);
  }
  return 0;
}

void cPropertySheet::Show() {
  // Set whatever the constructor was given, because DestroyWindow acts only on a modeless sheet.
  m_bModeless = 1;
  for (int i = 0; i < m_pages.Size(); ++i) {
    DLG_CLASS* page = m_pages.At(i);
    page->SetModeless(1);
    page->SetSheet(this);
    page->SetParentDlg(m_lpParent);
    if (!page->GetWindowList()) page->SetWindowList(m_lpWindowList);
  }
  m_handles.assign(static_cast<size_t>(m_pages.Size()), nullptr);
  HINSTANCE hInstance = m_lpParent ? m_lpParent->GetInstance() : GetModuleHandleA(nullptr);
  for (int i = 0; i < m_pages.Size(); ++i) {
    DLG_CLASS* page = m_pages.At(i);
    PROPSHEETPAGEA psp = {};
    psp.dwSize = PROPSHEETPAGEA_V1_SIZE;
    psp.dwFlags = PSP_DEFAULT;
    psp.hInstance = page->GetInstance();
    psp.pszTemplate = MAKEINTRESOURCEA(page->GetTemplateId());
    psp.pfnDlgProc = page->GetStaticProc();
    m_handles[static_cast<size_t>(i)] = CreatePropertySheetPageA(&psp);
  }
  PROPSHEETHEADERA psh = {};
  psh.dwSize = PROPSHEETHEADERA_V1_SIZE;
  // PSH_MODELESS makes PropertySheetA return the sheet's window at once, hence the cast below.
  // Without PSH_PROPSHEETPAGE, phpage is read as handles.
  psh.dwFlags = PSH_MODELESS | PSH_USECALLBACK;
  psh.hwndParent = m_hParent;
  psh.hInstance = hInstance;
  psh.nPages = static_cast<UINT>(m_pages.Size());
  psh.nStartPage = 0;
  psh.phpage = m_handles.data();
  psh.pfnCallback = SheetCallback;
  m_hSheet = reinterpret_cast<HWND>(PropertySheetA(&psh));
  // The first page's dialog is created inside PropertySheetA, so its initialisation runs before it
  // is given the sheet's window.
  for (int i = 0; i < m_pages.Size(); ++i) m_pages.At(i)->SetSheetWnd(m_hSheet);
  // The system opens a sheet at its owner, which may stand at the desktop's edge.
  KeepInWorkArea(m_hSheet);
  if (!m_hSheet) {
    ErrorMesBox("ウインドウの生成に失敗！");
    // Posted rather than sent, so Show returns before the owner handles it.
    if (m_hParent) PostMessageA(m_hParent, WM_CLOSE, 0, 0);
  }
}

void cPropertySheet::SetCurPage(int nIndex) {
  if (m_hSheet) SendMessageA(m_hSheet, PSM_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
}

int cPropertySheet::GetCurPage() {
  if (!m_hSheet) return -1;
  HWND hTab = reinterpret_cast<HWND>(SendMessageA(m_hSheet, PSM_GETTABCONTROL, 0, 0));
  return hTab ? static_cast<int>(SendMessageA(hTab, TCM_GETCURSEL, 0, 0)) : -1;
}

void cPropertySheet::PaintCurrentPage() {
  int n = GetCurPage();
  if (n >= 0 && n < m_pages.Size()) m_pages.At(n)->OnPaint();
}

void cPropertySheet::DestroyWindow() {
  if (m_bModeless && m_hSheet) {
    ::DestroyWindow(m_hSheet);
    // Cleared so that a second call, and the methods that test the handle, do nothing.
    m_hSheet = nullptr;
  }
}

void cPropertySheet::AddStyle(DWORD dwBits) {
  if (!m_hSheet) return;
  SetWindowLongPtrA(m_hSheet, GWL_STYLE, GetWindowLongPtrA(m_hSheet, GWL_STYLE) | static_cast<LONG_PTR>(dwBits));
}

void cPropertySheet::RemoveStyle(DWORD dwBits) {
  if (!m_hSheet) return;
  SetWindowLongPtrA(m_hSheet, GWL_STYLE, GetWindowLongPtrA(m_hSheet, GWL_STYLE) & ~static_cast<LONG_PTR>(dwBits));
}
