/*
 * Shows the modal window for a ranking name and writes the typed text to the string
 * NameEntryTarget chose. RunNameEntryWindow builds the window, whose constructor works out its
 * place and ties the edit box to the string; OnInitDialog then moves it there and adds the
 * controls. Only the OK button copies the text back, so cancelling or closing does not store what
 * was typed.
 */
#include "game/app/win/nameentry.h"

#include "common/win/windowlist.h"
#include "game/app/displaymode.h"
#include "game/app/scenemanager.h"
#include "game/app/win/dialogids.h"
#include "game/app/win/services.h"
#include "game/data/globals.h"

enum { NAME_LIMIT = 3 };

cString* NameEntryTarget(int nTitleChoice, cString* lpStageName) {
  return nTitleChoice == TITLE_OPTIONS ? &OptionData.m_strName : lpStageName;
}

NameEntryWindow::NameEntryWindow(HWND hMain, cWindowList* lpList, cString* lpName, int bWindowed)
    : cDlgBase(IDD_NAMEENTRY, nullptr, 0, lpList) {
  m_hParent = hMain;
  // The template gives the size; 640 x 480 only bounds it.
  SetLayout(0, 0, 0, 0, 640, 480, 0, 0, 0, 0, 0, 0);
  POINT origin = {0, 0};
  // Full screen keeps the origin at 0, 0. With a client corner at 100, 100 the window goes to 340,
  // 320 and the cursor to 420, 385.
  if (bWindowed && hMain) ClientToScreen(hMain, &origin);
  m_ptPos = {origin.x + 240, origin.y + 220};
  SetCursorPos(m_ptPos.x + 80, m_ptPos.y + 65);
  // Buffer 4, limit 3, one line; a double-byte character counts as one.
  if (lpName) SetupGroups(&m_vTexts, {TextSetup(IDC_NAME_EDIT, lpName, NAME_LIMIT, 1)});
}

NameEntryWindow::~NameEntryWindow() {
  // Only a modeless window that still exists has to be closed and taken off the list here.
  if (m_hWnd && m_bModeless) {
    Close(0);
    if (!m_lpWindowList || !m_lpWindowList->Remove(this)) ErrorMesBoxF("ウインドウの破棄に失敗！");
    m_lpKey = nullptr;
  }
  m_ctrls.clear();
  m_vTexts.clear();
}

void NameEntryWindow::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  SetWindowPos(m_hWnd, nullptr, m_ptPos.x, m_ptPos.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  AddCtrls(m_vTexts);
  HWND hEdit = GetDlgItem(m_hWnd, IDC_NAME_EDIT);
  SetFocus(hEdit);
  // Typing replaces the whole name.
  SendMessageA(hEdit, EM_SETSEL, 0, -1);
}

LRESULT NameEntryWindow::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = DefaultProc(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_INITDIALOG:
      return FALSE;  // the focus is set
    case WM_DESTROY:
      return 1;
    case WM_CLOSE:
      Close(0);
      return TRUE;
  }
  // The default handling has run for each message by now; only WM_COMMAND hands its result on.
  return uMsg == WM_COMMAND ? result : 0;
}

void NameEntryWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_NAME_OK:
      // Before Close, while the edit box still exists to be read.
      ControlsToData();
      Close(IDOK);
      break;
    case IDC_NAME_CANCEL:
      Close(0);
      break;
  }
}

int RunNameEntryWindow(HWND hMain, cWindowList* lpList, int nTitleChoice, cString* lpStageName) {
  NameEntryWindow dlg(hMain, lpList, NameEntryTarget(nTitleChoice, lpStageName), !DisplayState.bWindowed ? 0 : 1);
  return dlg.DoModal(0);
}
