/*
 * Holds the parts of the database pages that do not depend on the element type: the table of page
 * differences, the name that follows a file path, the file pick, the count dialog and the change
 * notice to the sheet. The cDatabasePage template and its pages call these with their own dialog
 * and control ids.
 */
#include "editor/databases/dbpage.h"

#include <cstring>

#include "common/paths.h"
#include "common/win/filedlg.h"
#include "common/win/propsheet.h"
#include "editor/app/inputdlg.h"

// Indexed by eDatabasePage, so the rows must keep its order. With nFirst 1, element 0 exists but
// is not listed; nMinSize is nFirst + 1, so that SetCurrent can fall back on a listed element.
const DBPAGEINFO DatabasePages[DBPAGE_COUNT] = {
    {IDD_DB_ANIMESET, IDC_DB_LIST_ANIMESET, 0, 1, 999},
    {IDD_DB_ANIME, IDC_DB_LIST_ANIME, 1, 2, 999},
    {IDD_DB_BMPCHARAEXC, IDC_DB_LIST_BMPCHARAEXC, 1, 2, 999},
    {IDD_DB_SWORDTYPE, IDC_DB_LIST_SWORDTYPE, 0, 1, 99},
    {IDD_DB_EFFECT, IDC_DB_LIST_EFFECT, 1, 2, 999},
    {IDD_DB_CHARAEFFECT, IDC_DB_LIST_CHARAEFFECT, 1, 2, 999},
    {IDD_DB_SCREFFECT, IDC_DB_LIST_SCREFFECT, 1, 2, 999},
    {IDD_DB_PICTURE, IDC_DB_LIST_PICTURE, 1, 2, 999},
    {IDD_DB_SOUND, IDC_DB_LIST_SOUND, 1, 2, 999},
    {IDD_DB_BGM, IDC_DB_LIST_BGM, 1, 2, 999},
};

LISTSETTINGS DatabasePageListSettings(const DBPAGEINFO& info) {
  LISTSETTINGS s = DatabaseListSettings;
  s.nFirst = info.nFirst;
  s.nMax = info.nMaxCount;
  return s;
}

// For example, "bmp\a\hero.bmp" gives the name "hero". Unchecking only enables the edit again and
// leaves its text.
void ApplyNameRule(DLG_CLASS* lpPage, WORD wPathId) {
  HWND hPage = lpPage->GetHwnd();
  const int bFollow = IsDlgButtonChecked(hPage, IDC_DB_SAMEASFILE) == BST_CHECKED;
  lpPage->EnableCtrl(IDC_DB_NAME, !bFollow);
  if (!bFollow) return;
  cString name;
  GetDlgItemString(hPage, wPathId, &name, MAX_PATH);
  StripDirectory(name);
  if (!RemoveExtension(name)) return;
  cString shown;
  GetDlgItemString(hPage, IDC_DB_NAME, &shown, MAX_PATH);
  // Setting the same text again would come back here through its change notice.
  if (strcmp(shown.GetStr(), name.GetStr()) == 0) return;
  auto* edit = static_cast<CTRL_TEXT_CLASS*>(lpPage->FindCtrl(IDC_DB_NAME));
  if (edit) edit->SetValue(name);
}

namespace {
int RunOpenDialog(HWND hOwner, char* lpBuffer, DWORD dwSize, const FILEPICKSPEC& spec) {
  return OpenFileDialog(hOwner, lpBuffer, dwSize, spec.lpFolder, spec.lpTitle, spec.lpFilter, spec.lpDefExt, 0,
                        nullptr);
}
DBFILEPICKER g_lpfnDbFilePicker = RunOpenDialog;
}  // namespace

DBFILEPICKER SetDatabaseFilePicker(DBFILEPICKER fn) {
  DBFILEPICKER old = g_lpfnDbFilePicker;
  g_lpfnDbFilePicker = fn ? fn : RunOpenDialog;
  return old;
}

// Returns 0 with the edit untouched when the dialog is cancelled, the path cannot be made relative
// or the page lacks the edit.
int PickFileInto(DLG_CLASS* lpPage, WORD wPathId, const FILEPICKSPEC& spec) {
  char buffer[MAX_PATH] = {};
  if (!g_lpfnDbFilePicker(lpPage->GetHwnd(), buffer, sizeof buffer, spec)) return 0;
  // Another drive has no relative path: the pick is not taken, as the page has no
  // place for a full one.
  if (!MakeRelativePath(buffer)) return 0;
  auto* edit = static_cast<CTRL_TEXT_CLASS*>(lpPage->FindCtrl(wPathId));
  if (!edit) return 0;
  edit->SetValue(cString(buffer));
  return 1;
}

int AskElementCount(DLG_CLASS* lpPage, cWindowList* lpWindows, cListCtrlBase* lpList, int nElements,
                    const DBPAGEINFO& info) {
  // The dialog counts listed elements: 10 elements with nFirst 1 show as 9.
  int count = nElements - info.nFirst;
  if (!ShowValueInputDlg(lpPage, lpWindows, &count, 1, info.nMaxCount, "データ数",
                         lpPage->FindCtrl(IDC_DB_COUNT), 1))
    return 0;
  return lpList->SetCount(count);
}

void NotifySheetChanged(DLG_CLASS* lpPage, WPARAM wParam, LPARAM lParam) {
  HWND hPage = lpPage->GetHwnd();
  HWND hSheet = hPage ? GetParent(hPage) : nullptr;
  // Without a window, or when the parent is not the page's recorded sheet, nothing is sent.
  if (hSheet && lpPage->GetSheetWnd() == hSheet) TellSheetChanged(hPage, wParam, lParam);
}
