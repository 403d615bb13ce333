// Dialog-template windows: modal, modeless or property-sheet pages, with bound controls.
#pragma once

#include <windows.h>

#include "common/checked.h"
#include "common/win/hook.h"
#include "common/win/scrollctrl.h"
#include "common/win/window.h"

class cPropertySheet;

enum eDlgCreateFlags {
  DLG_HIDE_OTHERS = 2,    // hide every other registered window while open
  DLG_DISABLE_OTHERS = 4  // disable them
};

// Private message of the keyboard hook for hot keys: wParam key, lParam the key's lParam.
enum { WM_HOTKEY_FROM_HOOK = WM_USER + 1000 };

class DLG_CLASS : public BASE_WINDOW_CLASS {
 public:
  DLG_CLASS(WORD wTemplateId, DLG_CLASS* lpParent, int nKind, cWindowList* lpList);
  DLG_CLASS(WORD wTemplateId, DLG_CLASS* lpParent, int nKind, cWindowList* lpList, CTRL_CLASS* lpAnchor,
            int bCentre);
  DLG_CLASS(WORD wTemplateId, DLG_CLASS* lpParent, int nKind, cWindowList* lpList, BASE_WINDOW_CLASS* lpAnchor,
            int bCentre);
  ~DLG_CLASS() override;

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT DefaultProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void RefreshLists() override;
  virtual void OnInitDialog(WPARAM wParam, LPARAM lParam);
  // Asked before the program ends with this window open: a window holding unsaved work
  // asks the user; 0 (cancelled) keeps the program.
  virtual int QueryEnd() { return 1; }

  int DoModal(int nFlags);
  void Create(int nFlags, int bShow);
  void Close(int nResult);
  void Destroy();
  void RestoreOthers();
  // Once this window is gone: the window it took the activation from gets it back, as
  // an owner would, rather than whichever window the system picks next.
  void ReturnActivation();

  void DataToControls();
  void ControlsToData();
  void UpdateControlsExcept(const CTRL_CLASS* lpCtrl);
  // The id of the bound control whose data the command changed (a button's click,
  // EN_UPDATE of an edit, any notice of a check box, CBN_SELCHANGE of a combo), else 0.
  // A page's command bindings match otherwise (CTRLCOMMAND::Match): they run on the
  // edit's EN_CHANGE and the check box's click alone.
  LRESULT GetControlCommand(WPARAM wParam);
  void AddControl(CTRL_CLASS* lpCtrl) { m_ctrls.push_back(lpCtrl); }
  // Attaches a drawing control group (a control and its set-up record) as the canvas:
  // focus that lands on one of the dialog's scroll bars is given back to it.
  template <class G>
  void AddCanvas(G* lpGroup) {
    lpGroup->m_Ctrl.Attach(this, &lpGroup->m_Setup);
    m_lpCanvas = &lpGroup->m_Ctrl;
    AddControl(&lpGroup->m_Ctrl);
  }
  // A group (a control and its set-up record): attached, then appended to the bound controls.
  template <class G>
  void AddCtrl(G* lpGroup) {
    lpGroup->m_Ctrl.Attach(this, &lpGroup->m_Setup);
    AddControl(&lpGroup->m_Ctrl);
  }
  // Every group of a vector, in index order; returns their number.
  template <class V>
  int AddCtrls(V& groups) {
    for (int i = 0; i < groups.Size(); ++i) AddCtrl(&groups.At(i));
    return groups.Size();
  }
  // Attached only: such groups take no part in the data cycle, the page drives them.
  template <class V>
  int BindCtrls(V& groups) {
    for (int i = 0; i < groups.Size(); ++i) groups.At(i).m_Ctrl.Attach(this, &groups.At(i).m_Setup);
    return groups.Size();
  }
  CTRL_CLASS* FindCtrl(WORD wId);
  void EnableCtrl(WORD wId, int bEnable);
  void AutoScroll(int* lpOutX, int* lpOutY);

  int IsModeless() const { return m_bModeless; }
  void SetModeless(int bModeless) { m_bModeless = bModeless; }
  int GetResult() const { return m_nResult; }
  void SetSheet(cPropertySheet* lpSheet) { m_lpSheet = lpSheet; }
  void SetParentDlg(DLG_CLASS* lpParent) { m_lpParentDlg = lpParent; }
  // The static procedure the template is created with.
  DLGPROC GetStaticProc() const { return reinterpret_cast<DLGPROC>(m_lpfnStatic); }
  void SetStaticProc(DLGPROC lpfn) { m_lpfnStatic = reinterpret_cast<void*>(lpfn); }
  WORD GetTemplateId() const { return m_wTemplateId; }
  CTRL_SCROLL_CLASS& HScroll() { return m_hscroll.m_Ctrl; }
  CTRL_SCROLL_CLASS& VScroll() { return m_vscroll.m_Ctrl; }
  const cCheckedVector<CTRL_CLASS*, CLOSE_POST>& Controls() const { return m_ctrls; }

  // Dialog-item ids of the two scroll bars (the editor's 1008 and 1009).
  static WORD s_wHScrollId;
  static WORD s_wVScrollId;

 protected:
  void Init(int nKind);
  void Setup(WORD wTemplateId, DLG_CLASS* lpParent, cWindowList* lpList);
  void PlaceScrollBars();
  void ScrollByCode(CTRL_SCROLL_CLASS* lpBar, int nCode);

  int m_bModeless;
  int m_nCreateFlags;
  // The window that was active when this one set the others aside, given the activation
  // back when this one goes.
  HWND m_hActiveBefore = nullptr;
  WNDPROC m_lpfnSavedProc;
  int m_nResult;
  cHook m_hook;
  DLG_CLASS* m_lpParentDlg;
  cPropertySheet* m_lpSheet;
  CTRL_CLASS* m_lpCanvas;
  cCtrlGroup<CTRL_SCROLL_CLASS> m_hscroll;
  cCtrlGroup<CTRL_SCROLL_CLASS> m_vscroll;
  cCheckedVector<CTRL_CLASS*, CLOSE_POST> m_ctrls;

 private:
  static LRESULT CALLBACK SubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
};
