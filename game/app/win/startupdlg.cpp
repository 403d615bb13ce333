/*
 * Shows the modal start-up dialog that picks the display back end and whether to ask again. The
 * constructor places the window and binds each button to a field of the caller's BOOTDATA.
 * OnInitDialog attaches those bindings and fills the controls. The start button copies the
 * controls back, saves the record and closes with IDOK.
 */
#include "game/app/win/startupdlg.h"

#include "common/safewrite.h"
#include "common/win/mesbox.h"
#include "common/win/windowlist.h"
#include "game/app/bootdata.h"
#include "game/app/win/dialogids.h"
#include "game/app/win/services.h"

void cRadioEntry::DataToCtrl() {
  CheckDlgButton(m_hOwner, m_wId, *m_lpValue == m_nValue ? BST_CHECKED : BST_UNCHECKED);
}

// An unchecked button writes nothing, since both radios share one field: with Direct3D checked its
// entry stores 1 and the DirectDraw entry must not overwrite that.
void cRadioEntry::CtrlToData() {
  if (IsDlgButtonChecked(m_hOwner, m_wId) == BST_CHECKED) *m_lpValue = m_nValue;
}

void cCheckEntry::DataToCtrl() { CheckDlgButton(m_hOwner, m_wId, *m_lpValue ? BST_CHECKED : BST_UNCHECKED); }

void cCheckEntry::CtrlToData() { *m_lpValue = IsDlgButtonChecked(m_hOwner, m_wId) == BST_CHECKED ? 1 : 0; }

StartupDialog::StartupDialog(HWND hMain, cWindowList* lpList, BOOTDATA* lpBoot, const char* lpBootPath,
                             const char* lpTitle)
    : cDlgBase(IDD_STARTUP, nullptr, 1, lpList), m_lpBoot(lpBoot), m_lpBootPath(lpBootPath), m_lpTitle(lpTitle) {
  m_hParent = hMain;
  SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
  RECT rc = {0, 0, 0, 0};
  if (hMain) GetWindowRect(hMain, &rc);
  // 374 x 272 pixels over the middle of the 640 x 480 game window.
  m_ptPos = {rc.left + 320 - 187, rc.top + 240 - 136};
  // The cursor rests on the start button.
  SetCursorPos(static_cast<int>(m_ptPos.x + 181.9), static_cast<int>(m_ptPos.y + 198.9));
  m_vRadios.push_back(cRadioEntry(IDC_USE_D3D, &lpBoot->m_bUseDirect3D, 1));
  m_vRadios.push_back(cRadioEntry(IDC_USE_DDRAW, &lpBoot->m_bUseDirect3D, 0));
  m_vChecks.push_back(cCheckEntry(IDC_NO_SHOW_AGAIN, &lpBoot->m_bNoShowAgain));
}

StartupDialog::~StartupDialog() {
  if (m_hWnd) {
    Close(0);
    // A key with no list to remove it from is reported just like a refused removal.
    if (m_lpKey && (!m_lpWindowList || !m_lpWindowList->Remove(this))) ErrorMesBoxF("ウインドウの破棄に失敗！");
    m_lpKey = nullptr;
  }
  m_vRadios.clear();
  m_vChecks.clear();
}

void StartupDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  SetWindowPos(m_hWnd, nullptr, m_ptPos.x, m_ptPos.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  if (m_lpTitle) SetWindowTextA(m_hWnd, m_lpTitle);
  // AddControl gets the address of an element inside the vector, so the vectors are filled in the
  // constructor and must not grow from here on.
  for (cRadioEntry& r : m_vRadios) {
    r.Attach(this, r.SetupId());
    AddControl(&r);
  }
  for (cCheckEntry& c : m_vChecks) {
    c.Attach(this, c.SetupId());
    AddControl(&c);
  }
  DataToControls();
}

void StartupDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_START:
      // Must come before the save, which writes the record and not the controls. The stop button
      // skips both, so the caller's record keeps its old choice.
      ControlsToData();
      // Written beside the old file first; a failure is not shown, the game starts anyway.
      SaveSafely(*m_lpBoot, m_lpBootPath);
      Close(IDOK);
      break;
    case IDC_STOP:
      Close(0);
      break;
  }
}

int RunStartupDialog(HWND hMain, cWindowList* lpList, BOOTDATA& boot, const char* lpBootPath, const char* lpTitle) {
  StartupDialog dlg(hMain, lpList, &boot, lpBootPath ? lpBootPath : BOOTDATA_PATH, lpTitle);
  return dlg.DoModal(0);
}
