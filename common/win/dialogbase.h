// What every dialog class needs once: its class-wide instance slot and the static
// procedure the template is created with, plus the group helpers under the names a page
// calls them by.
#pragma once

#include <type_traits>
#include <utility>

#include "common/win/ctrlgroup.h"
#include "common/win/dialog.h"
#include "common/win/gate.h"

// TBase is DLG_CLASS or a family base of its own (the command dialogs), whose WndProc
// then stays the family's.
template <class TDlg, class TBase = DLG_CLASS>
class cDlgBase : public TBase {
 public:
  template <class... A>
  explicit cDlgBase(A&&... args) : TBase(std::forward<A>(args)...) {
    s_lpInstance = this;
    this->SetStaticProc(StaticProc);
  }
  ~cDlgBase() override {
    if (s_lpInstance == this) s_lpInstance = nullptr;
  }

  // The derived procedure's usual shape: the base handling first, then the answers a
  // dialog procedure gives.
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    if constexpr (!std::is_same_v<TBase, DLG_CLASS>) return TBase::WndProc(hWnd, uMsg, wParam, lParam);
    LRESULT result = this->DefaultProc(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
      case WM_INITDIALOG:
        return TRUE;
      case WM_CLOSE:
        this->Close(0);
        return TRUE;
    }
    return uMsg == WM_COMMAND ? result : 0;
  }

  // The object named by the window's property once it has one, so two open dialogs of
  // one class each get their own messages; before that, the instance being created.
  static INT_PTR CALLBACK StaticProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    DLG_CLASS* self = static_cast<DLG_CLASS*>(GetPropA(hWnd, "DLG_CLASS"));
    if (!self && s_lpInstance && (!s_lpInstance->GetHwnd() || s_lpInstance->GetHwnd() == hWnd)) self = s_lpInstance;
    if (!self) return 0;
    LRESULT refused = 0;
    if (GateRefuses(hWnd, uMsg, wParam, lParam, &refused)) {
      SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, refused);
      return TRUE;
    }
    cInWindowProc counted;
    return self->WndProc(hWnd, uMsg, wParam, lParam);
  }
  static cDlgBase* Instance() { return s_lpInstance; }

  using DLG_CLASS::EnableCtrl;
  using DLG_CLASS::FindCtrl;
  template <class TCtrl>
  static cCtrlGroup<TCtrl>* FindCtrl(cCtrlGroupVector<TCtrl>& groups, WORD wId) {
    return ::FindCtrl(groups, wId);
  }
  template <class TCtrl>
  static TCtrl* EnableCtrl(cCtrlGroupVector<TCtrl>& groups, WORD wId, int bEnable) {
    return ::EnableCtrl(groups, wId, bEnable);
  }

 private:
  static inline cDlgBase* s_lpInstance = nullptr;
};
