/*
 * Gives the settings sheets their shared control enabling, change notice, save report and
 * teardown.
 */
#include "editor/databases/settingpage.h"

#include <commctrl.h>

#include "editor/core/writefailure.h"

void ApplySettingEnables(HWND hPage, const CTRLENABLES& list) {
  for (const CTRLENABLE& e : list) EnableWindow(GetDlgItem(hPage, e.nId), e.bEnable);
}

void SettingPageChanged(DLG_CLASS* lpPage, HWND hPage) {
  // Until the page knows its sheet, its parent window stands in; PSM_CHANGED is what enables the
  // Apply button.
  HWND hSheet = lpPage->GetSheetWnd() ? lpPage->GetSheetWnd() : GetParent(hPage);
  if (hSheet) SendMessageA(hSheet, PSM_CHANGED, reinterpret_cast<WPARAM>(hPage), 0);
}

int SettingSaved(int bSaved, const char* lpPath) {
  if (bSaved) return 1;
  TellWriteFailed(nullptr, lpPath);
  return 0;
}

void EndHeldSheet(cPropertySheet*& holder) {
  if (!holder) return;
  holder->DestroyWindow();
  ReleaseWindow(holder);
}
