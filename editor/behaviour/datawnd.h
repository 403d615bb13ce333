// The data windows of blocks, characters and items: a modeless sheet whose pages each
// keep a working copy of the edited record, pass it on to the other pages when they
// are left, and write it back through the first page on OK or Apply, by the type of
// the edit target. Cancel writes nothing.
#pragma once

#include <windows.h>

#include <new>
#include <utility>
#include <vector>

#include "common/win/dialogbase.h"
#include "common/win/mesbox.h"
#include "common/win/propsheet.h"
#include "editor/app/entryeditor.h"
#include "editor/behaviour/cond.h"
#include "editor/controls/palettestep.h"
#include "editor/controls/recordlist.h"
#include "editor/core/currentstage.h"
#include "editor/core/datatarget.h"
#include "editor/core/editstate.h"
#include "model/palette_common.h"

class cBlockDataWnd;
class cCharaDataWnd;
class cItemDataWnd;

// Controls every data page has.
enum {
  IDC_DATA_HEADER = 1006,
  IDC_DATA_PREV = 1021,  // "←"
  IDC_DATA_NEXT = 1022,  // "→"
  IDC_DATA_NO = 1023     // "No.%d"
};

// The open data window of a kind becomes the active editor; the other two are cleared.
void SetActiveDataWnd(EditState& st, cBlockDataWnd* lpWnd);
void SetActiveDataWnd(EditState& st, cCharaDataWnd* lpWnd);
void SetActiveDataWnd(EditState& st, cItemDataWnd* lpWnd);
// A window that goes stops being the active editor (a newer one stays).
void ClearActiveDataWnd(EditState& st, const void* lpWnd);

// The record an opener named in the editing record.
inline cEdBlock* EditedRecord(EditState& st, const cEdBlock*) { return st.lpEditBlock; }
inline cEdChara* EditedRecord(EditState& st, const cEdChara*) { return st.lpEditChara; }
inline cEdItem* EditedRecord(EditState& st, const cEdItem*) { return st.lpEditItem; }

UINT DataPageNotifyCode(LPARAM lParam);
// The condition list of a data page ("出現条件" and the like): "挿入" puts a new condition
// at the current row and opens the chooser on it (cancelled, the row goes again; confirmed,
// the next row becomes current); "編集" opens the chooser on the current condition.
// Non-zero when a condition was added or changed.
int InsertCondInChooser(cRecordListCtrl<cEdCond>* lpList, cWindowList* lpWindows);
int EditCondInChooser(cRecordListCtrl<cEdCond>* lpList, cWindowList* lpWindows);

// After the data window wrote its target: the stage window's view, and for a cell its
// undo buttons and menu, follow.
void ShowStageAfterWrite(int nTarget);

// What the window sees of each of its pages.
template <class T>
class cDataPageLink {
 public:
  virtual ~cDataPageLink() = default;
  T& Working() { return m_Work; }
  const T& Working() const { return m_Work; }
  // The record into the working copy, the page's set-up records bound to it (the
  // controls attached again once the page is initialised).
  virtual void SetData(const T* lpRec) = 0;
  virtual DLG_CLASS* Dialog() = 0;
  // Another page was left with rec: this page's copy becomes it.
  virtual void Receive(const T& rec) { m_Work = rec; }

 protected:
  T m_Work;
};

template <class T>
class cDataWnd : public cPropertySheet, public cCellEditor {
 public:
  // Reads the edit target from the editing record; registers under *lplpSlot.
  cDataWnd(DLG_CLASS* lpParent, cWindowList* lpList, cPropertySheet** lplpSlot)
      : cPropertySheet(1, lpParent, lpList) {
    EditState& st = GetEditState();
    m_nTarget = st.nEditTarget;
    m_lpTarget = EditedRecord(st, static_cast<const T*>(nullptr));
    m_nIndex = st.nPickedIndex;
    if (cCheckedVector<T>* pal = TargetPalette<T>(GetCurrentStage(), GetCommonPalette(), m_nTarget)) {
      m_vPaletteWork = *pal;
      // A palette entry outside the palette is no entry: the first one is edited.
      if (m_nIndex < 1 || m_nIndex >= m_vPaletteWork.Size()) m_nIndex = 1;
      if (m_vPaletteWork.Size() < 2) m_vPaletteWork.Reset(2);
      m_lpTarget = &m_vPaletteWork[m_nIndex];
    }
    if (!m_lpTarget) m_lpTarget = &m_Spare;
    if (m_nTarget == EDIT_TARGET_CELL) m_Cell = FindEditCell(GetCurrentStage(), m_lpTarget);
    Register(lplpSlot);
  }
  ~cDataWnd() override {
    m_bTearingDown = 1;
    ClearActiveDataWnd(GetEditState(), this);
    DestroyWindow();
    m_pages.clear();
    for (cDataPageLink<T>* p : m_links) delete p;
  }

  int Target() const { return m_nTarget; }
  cWindowList* WindowList() const { return m_lpWindowList; }
  int Index() const { return m_nIndex; }
  T* TargetRecord() { return m_lpTarget; }
  cCheckedVector<T>& PaletteWork() { return m_vPaletteWork; }
  int PageCount() const { return static_cast<int>(m_links.size()); }
  cDataPageLink<T>* Page(int n) { return n >= 0 && n < PageCount() ? m_links[static_cast<size_t>(n)] : nullptr; }
  // The page the next window of this kind opens at.
  static int& RememberedPage() {
    static int s_nPage = 0;
    return s_nPage;
  }

  // Gives the record of page nFrom to the working copies of the other pages.
  void Propagate(const T& rec, int nFrom) {
    if (nFrom < 0 || nFrom >= PageCount()) return;
    for (int i = 0; i < PageCount(); ++i)
      if (i != nFrom) m_links[static_cast<size_t>(i)]->Receive(rec);
  }

  // OK or Apply, once every page has stored its controls: page 0's copy reaches the target.
  int WriteBack() {
    RememberPage();
    cDataPageLink<T>* first = Page(0);
    if (!first) return 0;
    int written = WriteBackRecord(GetEditState(), GetCurrentStage(), GetCommonPalette(), m_nTarget, m_lpTarget,
                                  m_Cell, m_nIndex, first->Working(), m_vPaletteWork);
    if (written) ShowStageAfterWrite(m_nTarget);
    return written;
  }
  int CellGone() override {
    return m_nTarget == EDIT_TARGET_CELL && !EditCellExists<T>(GetCurrentStage(), m_Cell);
  }
  void RememberPage() {
    int n = GetCurPage();
    if (n >= 0 && n < PageCount()) RememberedPage() = n;
  }

  // "←"/"→" from a page: the page's copy stays in the palette working copy, the
  // neighbour entry (wrapping, entry 0 never) is loaded. 0 for a cell or the default.
  template <class TPage>
  int StepEntry(TPage* lpPage, int nStep) {
    if (m_nTarget != EDIT_TARGET_STAGE_PALETTE && m_nTarget != EDIT_TARGET_COMMON_PALETTE) return 0;
    if (m_vPaletteWork.Size() < 2) return 0;
    StepPaletteEntry<T, TPage>(&m_lpTarget, &m_nIndex, nStep, lpPage);
    EditState& st = GetEditState();
    st.nPickedIndex = m_nIndex;
    return 1;
  }

  // The same for a page that steps by itself: current goes into the palette working copy
  // and the neighbour entry is returned (null for a cell or the default).
  T* StepWith(const T& current, int nStep) {
    if (m_nTarget != EDIT_TARGET_STAGE_PALETTE && m_nTarget != EDIT_TARGET_COMMON_PALETTE) return nullptr;
    if (m_nIndex < 1 || m_nIndex >= m_vPaletteWork.Size()) return nullptr;
    m_vPaletteWork[m_nIndex] = current;
    StepWrap(&m_nIndex, nStep, 1, m_vPaletteWork.Size() - 1);
    m_lpTarget = &m_vPaletteWork[m_nIndex];
    GetEditState().nPickedIndex = m_nIndex;
    return m_lpTarget;
  }

  // The first page's window went: the sheet was closed (not deleted by its owner).
  void OnFirstPageDestroyed() {
    if (!m_bTearingDown) OnClosed();
  }

 protected:
  // Pages in tab order; the window owns them.
  void AddPage(cDataPageLink<T>* lpPage) {
    m_links.push_back(lpPage);
    m_pages.push_back(lpPage->Dialog());
  }
  // A new page added in tab order; null (after the out-of-memory exit) when it could not be made.
  template <class TPage, class... TArgs>
  TPage* AddNewPage(TArgs&&... args) {
    TPage* lpPage = new (std::nothrow) TPage(std::forward<TArgs>(args)...);
    if (!lpPage) {
      OutOfMemoryExit();
      return nullptr;
    }
    AddPage(lpPage);
    return lpPage;
  }
  // Shows the sheet with its title, at the remembered page.
  void ShowSheet(const char* lpTitle) {
    cPropertySheet::Show();
    if (!m_hSheet) return;
    SetWindowTextA(m_hSheet, lpTitle);
    int n = RememberedPage();
    if (n > 0 && n < PageCount()) SetCurPage(n);
  }
  // The sheet was closed by OK, Cancel or its close box.
  virtual void OnClosed() {}

  int m_nTarget = EDIT_TARGET_CELL;
  T* m_lpTarget = nullptr;
  EDITCELL m_Cell;  // the placed cell edited, for a cell target
  int m_nIndex = 0;
  cCheckedVector<T> m_vPaletteWork;
  std::vector<cDataPageLink<T>*> m_links;
  T m_Spare;
  int m_bTearingDown = 0;
};

// A page of a data window: template wTemplate, page nIndex of the window. The derived
// page binds its controls to m_Work in SetData and attaches them in AttachControls.
template <class TPage, class T>
class cDataPage : public cDlgBase<TPage>, public cDataPageLink<T> {
 public:
  cDataPage(WORD wTemplate, DLG_CLASS* lpParent, cDataWnd<T>* lpWnd, int nIndex)
      : cDlgBase<TPage>(wTemplate, lpParent, 2, nullptr), m_lpWnd(lpWnd), m_nIndex(nIndex) {}

  DLG_CLASS* Dialog() override { return this; }
  cDataWnd<T>* Window() { return m_lpWnd; }
  int IsReady() const { return m_bReady; }

  // What StepPaletteEntry asks of a page.
  cCheckedVector<T>& Palette() { return m_lpWnd->PaletteWork(); }
  void Load(T* lpRec) { this->SetData(lpRec); }

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    if (HWND h = GetDlgItem(this->m_hWnd, IDC_DATA_HEADER)) ShowWindow(h, SW_HIDE);
    AttachControls();
    const int bPalette = m_lpWnd->Target() == EDIT_TARGET_STAGE_PALETTE ||
                         m_lpWnd->Target() == EDIT_TARGET_COMMON_PALETTE;
    for (WORD id : {IDC_DATA_PREV, IDC_DATA_NEXT, IDC_DATA_NO})
      if (HWND h = GetDlgItem(this->m_hWnd, id)) ShowWindow(h, bPalette ? SW_SHOW : SW_HIDE);
    ShowWorking();
    m_bReady = 1;
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnCommand(wParam, lParam);
    if (!m_bReady || m_bShowing) return;
    const WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
    if ((wId == IDC_DATA_PREV || wId == IDC_DATA_NEXT) && wCode == BN_CLICKED) {
      if (m_lpWnd->StepEntry(static_cast<TPage*>(this), wId == IDC_DATA_PREV ? -1 : 1)) {
        ShowNumber();
        AfterShow();
      }
    } else {
      OnPageCommand(wId, wCode, lParam);
    }
    TellSheetChanged(this->m_hWnd, wParam, lParam);
  }

  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    LRESULT handled = this->DefaultProc(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
      case WM_INITDIALOG:
        return TRUE;
      case WM_CONTEXTMENU:
        if (m_bReady) OnPageContextMenu(wParam, lParam);
        return TRUE;
      case WM_DESTROY:
        OnPageDestroy();
        if (m_nIndex == 0) m_lpWnd->OnFirstPageDestroyed();
        return TRUE;
      case WM_NOTIFY:
        switch (DataPageNotifyCode(lParam)) {
          case PSN_KILLACTIVE:
            this->ControlsToData();
            m_lpWnd->Propagate(this->m_Work, m_nIndex);
            SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, FALSE);
            return TRUE;
          case PSN_SETACTIVE:
            ShowWorking();
            SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, 0);
            return TRUE;
          case PSN_APPLY:
            if (m_nIndex == 0) {
              // Pages left have stored theirs already, and handed them on.
              if (m_lpWnd->GetCurPage() == 0) this->ControlsToData();
              m_lpWnd->WriteBack();
            }
            SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, PSNRET_NOERROR);
            return TRUE;
          case PSN_RESET:
            if (m_nIndex == 0) m_lpWnd->RememberPage();
            return TRUE;
        }
        return OnPageNotify(wParam, lParam);
    }
    return uMsg == WM_COMMAND ? handled : 0;
  }

  // The working copy shown again, "No.", then the page's own rules.
  void ShowWorking() {
    m_bShowing = 1;
    this->DataToControls();
    m_bShowing = 0;
    ShowNumber();
    AfterShow();
  }
  void ShowNumber() {
    if (m_lpWnd->Target() == EDIT_TARGET_STAGE_PALETTE || m_lpWnd->Target() == EDIT_TARGET_COMMON_PALETTE)
      SetNoText(GetDlgItem(this->m_hWnd, IDC_DATA_NO), m_lpWnd->Index());
  }

 protected:
  // Attaches the page's controls (WM_INITDIALOG, before the data is shown).
  virtual void AttachControls() = 0;
  // After the data is shown (opening, page entered, entry stepped): lists to row 0,
  // enable rules, handlers.
  virtual void AfterShow() {}
  // A command of the page once it is initialised, after the bound controls had it.
  virtual void OnPageCommand(WORD wId, WORD wCode, LPARAM lParam) {}
  virtual LRESULT OnPageNotify(WPARAM wParam, LPARAM lParam) { return 0; }
  // A right click: the list it came from opens its popup menu over the row there.
  virtual void OnPageContextMenu(WPARAM wParam, LPARAM lParam) {}
  virtual void OnPageDestroy() {}

  cDataWnd<T>* m_lpWnd;
  int m_nIndex;
  int m_bReady = 0;
  int m_bShowing = 0;  // the page shows data: its controls' notifications are no edits
};

// The opener's part of a data window: made on the edit target, registered under the
// slot, shown. Null when it could not be shown (nothing then waits for it to close).
template <class TWnd>
cPropertySheet* MakeDataWnd(DLG_CLASS& owner, cWindowList* lpList, cPropertySheet** lplpSlot) {
  TWnd* lpWnd = new (std::nothrow) TWnd(&owner, lpList, lplpSlot);
  if (!lpWnd) {
    OutOfMemoryExit();
    return nullptr;
  }
  lpWnd->Create();
  if (!lpWnd->GetHwnd()) {
    ReleaseWindow(lpWnd);
    return nullptr;
  }
  return lpWnd;
}
