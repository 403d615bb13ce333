// The shape every page of the database window shares: a working copy of one database, the
// edit buffer its fields are bound to, the element list, and the command order that keeps
// the working copy equal to what the fields show. A page adds its own fields and commands
// through the hooks of cDatabasePage.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include "common/win/buttonctrl.h"
#include "common/win/dialogbase.h"
#include "common/win/textedit.h"
#include "editor/controls/combo.h"
#include "editor/controls/datacycle.h"
#include "editor/controls/pagesetups.h"
#include "editor/databases/databaseresid.h"

// Pages in tab order, which is also the order of the databases in cDatabaseSet.
enum eDatabasePage {
  DBPAGE_ANIMESET = 0,
  DBPAGE_ANIME,
  DBPAGE_BMPCHARAEXC,
  DBPAGE_SWORDTYPE,
  DBPAGE_EFFECT,
  DBPAGE_CHARAEFFECT,
  DBPAGE_SCREFFECT,
  DBPAGE_PICTURE,
  DBPAGE_SOUND,
  DBPAGE_BGM,
  DBPAGE_COUNT
};

// What differs between the pages' lists.
struct DBPAGEINFO {
  WORD wTemplate;
  WORD wList;
  int nFirst;     // first listed element
  int nMinSize;   // the database grows to this when the page is made
  int nMaxCount;  // listed elements, also the count dialog's maximum
};
extern const DBPAGEINFO DatabasePages[DBPAGE_COUNT];
// The database list settings with the page's first element and maximum.
LISTSETTINGS DatabasePageListSettings(const DBPAGEINFO& info);

// What the database window asks of every page, whatever its element type.
class cDatabasePageOps {
 public:
  virtual ~cDatabasePageOps() = default;
  virtual DLG_CLASS* Dialog() = 0;
  // The working copy into the database, only when the page's window was made.
  virtual void ApplyToDatabase() = 0;
  // The window's per-frame work while this page is the current one.
  virtual void FramePage(int nStep) { Dialog()->OnPaint(); }
};

// "ファイル名と同じ" checked: the name follows the file named in wPathId (folders and
// extension removed; a path without an extension leaves the name), and cannot be typed.
void ApplyNameRule(DLG_CLASS* lpPage, WORD wPathId);

// The open dialog of a "参照" button; its result goes into edit wPathId as a path relative
// to the current folder. 1 when the edit was set.
struct FILEPICKSPEC {
  const char* lpFolder;
  const char* lpTitle;
  const char* lpFilter;  // "text\0pattern\0"
  const char* lpDefExt;
};
int PickFileInto(DLG_CLASS* lpPage, WORD wPathId, const FILEPICKSPEC& spec);
// Test hook: what stands in for the open dialog (the chosen path into the buffer, 1 when
// one was chosen). Returns the previous one; null restores the dialog.
typedef int (*DBFILEPICKER)(HWND hOwner, char* lpBuffer, DWORD dwSize, const FILEPICKSPEC& spec);
DBFILEPICKER SetDatabaseFilePicker(DBFILEPICKER fn);

// The "データ数" dialog over the number of listed elements; on OK the list takes the new
// count. 1 when the list changed.
int AskElementCount(DLG_CLASS* lpPage, cWindowList* lpWindows, cListCtrlBase* lpList, int nElements,
                    const DBPAGEINFO& info);

// Tells the sheet that the command (wParam, lParam) may have changed data: its Apply
// button becomes usable. A focus notice does not.
void NotifySheetChanged(DLG_CLASS* lpPage, WPARAM wParam, LPARAM lParam);

// TPage may define (all optional):
//   void AttachPageCtrls();             groups beyond the list, name, path, check, buttons
//   void OpenPage();                    after the main list selected row 0 (sub-lists)
//   int OnPageCommand(WORD id, WORD code, WPARAM wParam);  1 when it was a list operation
//                                       that succeeded (the fields then reload)
//   void UpdatePage();                  enables, ranges, the name rule
//   void AfterCommand(WPARAM wParam);   last step of every command
//   void BufferToFields();              fields bound outside the buffer take its values
//   void FieldsToBuffer();              and give them back before it is stored
//   LRESULT OnPageMessage(UINT, WPARAM, LPARAM, int* lpHandled);  notifications
//   static constexpr bool kUpdateOnOpen  false skips UpdatePage when the page opens
template <class TPage, class T>
class cDatabasePage : public cDlgBase<TPage>, public cDatabasePageOps {
 public:
  typedef cDatabasePage Base;
  typedef typename LISTSETUP<T>::RowTextFn RowTextFn;

  cDatabasePage(int nPage, cCheckedVector<T>* lpDatabase, DLG_CLASS* lpParent, int nMode, cWindowList* lpList,
                RowTextFn lpfnRow = NameRowText<T>)
      : cDlgBase<TPage>(DatabasePages[nPage].wTemplate, lpParent, nMode, lpList),
        m_info(DatabasePages[nPage]),
        m_settings(DatabasePageListSettings(DatabasePages[nPage])),
        m_lpDatabase(lpDatabase) {
    // The database itself grows, even when the window is then cancelled.
    EnsureElements(lpDatabase, m_info.nMinSize);
    m_vWork = *lpDatabase;
    m_list.m_Setup = MakeListSetup<T>(m_info.wList, lpDatabase, &m_vWork, &m_buf, lpfnRow, m_settings);
    SetupGroups(&m_texts, {TextSetup(IDC_DB_NAME, &m_buf.m_strName, 12, 1)});
    SetupGroups(&m_buttons, {{IDC_DB_NEW}, {IDC_DB_CLEAR}, {IDC_DB_COUNT}});
  }
  ~cDatabasePage() override { this->Destroy(); }

  DLG_CLASS* Dialog() override { return this; }

  void ApplyToDatabase() override {
    if (this->GetHwnd()) m_list.m_Ctrl.CtrlToData();
  }

  // The current element (the first listed one when no element row is current) into the
  // edit buffer.
  void SetCurrent() {
    int index = this->GetHwnd() ? m_list.m_Ctrl.GetCurIndex() : -1;
    if (index < 0 || index >= m_vWork.Size()) index = m_info.nFirst;
    if (index < m_vWork.Size()) m_buf = m_vWork.At(index);
  }

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    m_bShowing = 1;
    this->AddCtrl(&m_list);
    this->AddCtrls(m_texts);
    this->AddCtrls(m_checks);
    this->AddCtrls(m_buttons);
    Self()->AttachPageCtrls();
    ApplyCommandSet(&m_list.m_Ctrl, m_settings);
    SetCurrent();
    m_list.m_Ctrl.SetCurSel(0, 1);
    Self()->OpenPage();
    Self()->BufferToFields();
    this->DataToControls();
    if (TPage::kUpdateOnOpen) Self()->UpdatePage();
    m_bShowing = 0;
    this->m_bInitialised = 1;
  }

  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    LRESULT result = this->DefaultProc(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
      case WM_INITDIALOG:
        return TRUE;
      case WM_CONTEXTMENU:
        OnContextMenu(reinterpret_cast<HWND>(wParam), lParam);
        return TRUE;
      case WM_NOTIFY: {
        int handled = 0;
        LRESULT answer = Self()->OnPageMessage(uMsg, wParam, lParam, &handled);
        if (handled) return answer;
        if (reinterpret_cast<const NMHDR*>(lParam)->code == PSN_SETACTIVE) {
          SetCurrent();
          if (this->m_bInitialised) ShowBuffer();
        }
        return 0;
      }
      case WM_DESTROY: {
        int handled = 0;
        Self()->OnPageMessage(uMsg, wParam, lParam, &handled);
        return TRUE;
      }
    }
    return uMsg == WM_COMMAND ? result : 0;
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    this->AcceptCommand(wParam, lParam);
    DLG_CLASS::OnCommand(wParam, lParam);
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    cRecordListCtrl<T>& list = m_list.m_Ctrl;
    int changed = 0;
    if (code == BN_CLICKED && id == IDC_DB_NEW)
      changed = list.AddNew();
    else if (code == BN_CLICKED && id == IDC_DB_CLEAR)
      changed = list.ClearData();
    else if (code == BN_CLICKED && id == IDC_DB_COUNT)
      changed = AskElementCount(this, this->m_lpWindowList, &list, m_vWork.Size(), m_info);
    else if (id == m_info.wList && code == LBN_SELCHANGE)
      changed = (list.OnSelChange(), 1);
    else
      changed = Self()->OnPageCommand(id, code, wParam);
    if (changed) ShowBuffer();
    if (ListCommand(&list, wParam)) ShowBuffer();
    if (this->m_bInitialised) {
      Self()->UpdatePage();
      StoreFields(wParam);
    }
    this->RefreshLists();
    Self()->AfterCommand(wParam);
    // What the page writes into its fields to show an element, and a mere choice of
    // another element, change no data.
    if (!m_bShowing && code != LBN_SELCHANGE) NotifySheetChanged(this, wParam, lParam);
  }

  // Default hooks.
  static constexpr bool kUpdateOnOpen = true;
  void AttachPageCtrls() {}
  void OpenPage() {}
  int OnPageCommand(WORD, WORD, WPARAM) { return 0; }
  void UpdatePage() {}
  void AfterCommand(WPARAM) {}
  void BufferToFields() {}
  void FieldsToBuffer() {}
  LRESULT OnPageMessage(UINT, WPARAM, LPARAM, int*) { return 0; }

  // For the window and for tests.
  cCheckedVector<T>& Work() { return m_vWork; }
  T& Buffer() { return m_buf; }
  cRecordListCtrl<T>& List() { return m_list.m_Ctrl; }

 protected:
  TPage* Self() { return static_cast<TPage*>(this); }

  // Every field but the lists shows the edit buffer.
  void ShowBuffer() {
    Showing([this] {
      Self()->BufferToFields();
      this->UpdateControlsExcept(&m_list.m_Ctrl);
    });
  }
  // What show() writes into the fields shows data: it tells the sheet of no change.
  template <class F>
  void Showing(F show) {
    const int showing = m_bShowing;
    m_bShowing = 1;
    show();
    m_bShowing = showing;
  }
  // A bound field reported a change: every field that is not a list writes its value, and
  // the buffer goes into the current element.
  void StoreFields(WPARAM wParam) {
    if (!LOWORD(this->GetControlCommand(wParam))) return;
    const auto& ctrls = this->Controls();
    for (int i = 0; i < ctrls.Size(); ++i)
      if (ctrls.At(i)->GetKind() != CTRL_KIND_RECORDLIST) ctrls.At(i)->CtrlToData();
    Self()->FieldsToBuffer();
    m_list.m_Ctrl.StoreBuffer();
  }

  // A right click on a list that has a popup menu opens it there.
  virtual void OnContextMenu(HWND hFrom, LPARAM lParam) {
    if (hFrom != m_list.m_Ctrl.GetHwnd() || !m_list.m_Ctrl.GetPopupMenu()) return;
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    m_list.m_Ctrl.PopupAt(pt);
  }

  const DBPAGEINFO& m_info;
  LISTSETTINGS m_settings;
  cCheckedVector<T>* m_lpDatabase;
  cCheckedVector<T> m_vWork;
  T m_buf;
  cCtrlGroup<cRecordListCtrl<T>> m_list;
  cCtrlGroupVector<CTRL_TEXT_CLASS> m_texts;
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  cCtrlGroupVector<cButtonCtrl> m_buttons;
  int m_bShowing = 0;
};
