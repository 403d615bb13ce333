/*
 * Opens a dialog template as a modal or modeless window, sets the other listed windows aside
 * meanwhile and hands messages on to the bound controls. WM_INITDIALOG leads through DefaultProc
 * to OnInitDialog, which subclasses the window, lists a modeless one and attaches the scroll bars.
 * The controls are held as plain pointers in m_ctrls, which the loops here walk. Close brings the
 * other windows back before its own window goes, and ReturnActivation follows once it is gone.
 * m_nCreateFlags and m_lpKey record what is still to be undone, so that the several ways a dialog
 * can end do not undo it twice.
 */
#include "common/win/dialog.h"

#include "common/hooks.h"
#include "common/win/mesbox.h"
#include "common/win/windowlist.h"

namespace {
// Key of the window property that leads SubclassProc from a window handle back to its object.
const char kDialogProp[] = "DLG_CLASS";
}

WORD DLG_CLASS::s_wHScrollId = 1008;
WORD DLG_CLASS::s_wVScrollId = 1009;

DLG_CLASS::DLG_CLASS(WORD wTemplateId, DLG_CLASS* lpParent, int nKind, cWindowList* lpList)
    : BASE_WINDOW_CLASS(nKind), m_bModeless(0), m_nCreateFlags(0), m_lpfnSavedProc(nullptr), m_nResult(0),
      m_lpParentDlg(nullptr), m_lpSheet(nullptr), m_lpCanvas(nullptr) {
  Init(nKind);
  Setup(wTemplateId, lpParent, lpList);
}

DLG_CLASS::DLG_CLASS(WORD wTemplateId, DLG_CLASS* lpParent, int nKind, cWindowList* lpList, CTRL_CLASS* lpAnchor,
                     int bCentre)
    : DLG_CLASS(wTemplateId, lpParent, nKind, lpList) {
  SetAnchor(lpAnchor, nullptr, bCentre);
}

DLG_CLASS::DLG_CLASS(WORD wTemplateId, DLG_CLASS* lpParent, int nKind, cWindowList* lpList,
                     BASE_WINDOW_CLASS* lpAnchor, int bCentre)
    : DLG_CLASS(wTemplateId, lpParent, nKind, lpList) {
  SetAnchor(nullptr, lpAnchor, bCentre);
}

DLG_CLASS::~DLG_CLASS() {
  // Nothing may point at the object once it is gone: not its window-list entry, not the
  // subclass and property of its window, and no modeless window of its own.
  if (m_hWnd && IsWindow(m_hWnd)) {
    // The property shows that the window is still subclassed for this object. The old procedure
    // goes back before DestroyWindow, so the messages that call sends no longer pass through
    // SubclassProc.
    if (GetPropA(m_hWnd, kDialogProp) == this) {
      SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpfnSavedProc));
      RemovePropA(m_hWnd, kDialogProp);
      m_lpfnSavedProc = nullptr;
    }
    if (m_bModeless) DestroyWindow(m_hWnd);
  }
  // m_lpKey is set while the object stands in the window list; a dialog that was never listed
  // skips the removal.
  if (m_lpKey && m_lpWindowList) m_lpWindowList->Remove(this);
  m_lpKey = nullptr;
  m_ctrls.clear();
}

void DLG_CLASS::Init(int nKind) {
  m_nKind = nKind;
  m_bInitialised = 0;
  m_bModeless = 0;
  m_nCreateFlags = 0;
}

void DLG_CLASS::Setup(WORD wTemplateId, DLG_CLASS* lpParent, cWindowList* lpList) {
  m_hParent = lpParent ? lpParent->GetHwnd() : nullptr;
  m_lpParentDlg = lpParent;
  m_lpfnSavedProc = nullptr;
  BASE_WINDOW_CLASS::Setup(wTemplateId, m_hParent, lpList);
}

int DLG_CLASS::DoModal(int nFlags) {
  // A dialog that is already open is not opened a second time; the caller gets 0.
  if (m_hWnd) return 0;
  // With no window yet, this just empties the control list and sets the result to 0, which is what
  // DoModal returns if the template cannot be opened.
  Close(0);
  m_bModeless = 0;
  m_nCreateFlags = nFlags;
  // Read before the other windows are hidden or disabled, since that can itself move the
  // activation.
  m_hActiveBefore = nFlags & (DLG_HIDE_OTHERS | DLG_DISABLE_OTHERS) ? GetActiveWindow() : nullptr;
  if (m_lpWindowList && (nFlags & DLG_HIDE_OTHERS)) m_lpWindowList->ShowAll(0);
  if (m_lpWindowList && (nFlags & DLG_DISABLE_OTHERS)) m_lpWindowList->EnableAll(0);
  EnterModal(this);
  DialogBoxParamA(m_hInstance, MAKEINTRESOURCEA(m_wTemplateId), m_hParent, GetStaticProc(), 0);
  LeaveModal();
  // DialogBoxParamA returns after the modal window is gone, so the handle is stale by now.
  m_hWnd = nullptr;
  // Does nothing when Close has already restored them, but covers a dialog that ended or failed
  // without it.
  RestoreOthers();
  ReturnActivation();
  return m_nResult;
}

void DLG_CLASS::Create(int nFlags, int bShow) {
  Close(0);
  // A window still there after Close, such as a modal one that has only been told to end, keeps a
  // second one from being created.
  if (m_hWnd) return;
  m_bModeless = 1;
  m_nCreateFlags = nFlags;
  m_hActiveBefore = nFlags & (DLG_HIDE_OTHERS | DLG_DISABLE_OTHERS) ? GetActiveWindow() : nullptr;
  if (m_lpWindowList && (nFlags & DLG_HIDE_OTHERS)) m_lpWindowList->ShowAll(0);
  if (m_lpWindowList && (nFlags & DLG_DISABLE_OTHERS)) m_lpWindowList->EnableAll(0);
  HWND hWnd = CreateDialogParamA(m_hInstance, MAKEINTRESOURCEA(m_wTemplateId), m_hParent, GetStaticProc(), 0);
  if (!hWnd) {
    // No window came up to restore the others later, so they must come back before the error exit.
    RestoreOthers();
    ResourceShortageExit();
    return;
  }
  m_hWnd = hWnd;
  Show(bShow);
}

void DLG_CLASS::Close(int nResult) {
  m_nResult = nResult;
  // Emptied before the window goes, so messages sent while it is being destroyed reach no bound
  // control.
  m_ctrls.clear();
  if (!m_hWnd) return;
  // The others come back before this window goes: the system gives the activation of a
  // window that goes only to a window it may activate, and with all of them still
  // disabled it went to the hidden frame window, where no key of the editor works.
  RestoreOthers();
  // DestroyWindow finishes before it returns, so the activation can go back at once. EndDialog
  // only marks the dialog to end; DoModal returns the activation after its loop has stopped.
  if (m_bModeless) {
    DestroyWindow(m_hWnd);
    ReturnActivation();
  } else {
    EndDialog(m_hWnd, nResult);
  }
}

void DLG_CLASS::Destroy() {
  if (!m_bModeless) return;
  // Noted beforehand because m_hWnd may no longer be set after Close.
  bool bHadWindow = m_hWnd != nullptr;
  if (bHadWindow) Close(0);
  // A page whose sheet window is already gone has no window but is still listed.
  if (m_lpKey || bHadWindow) {
    if (!m_lpWindowList || !m_lpWindowList->Remove(this)) ErrorMesBoxF("ウインドウの破棄に失敗！");
    m_lpKey = nullptr;
  }
}

void DLG_CLASS::RestoreOthers() {
  if (!m_lpWindowList) return;
  if (m_nCreateFlags & DLG_HIDE_OTHERS) m_lpWindowList->ShowAll(1);
  if (m_nCreateFlags & DLG_DISABLE_OTHERS) m_lpWindowList->EnableAll(1);
  // Clearing the two bits makes a repeated call harmless: flags of 6 restore both visibility and
  // enabling and leave 0, so the calls from Close, WM_DESTROY and DoModal act once between them.
  m_nCreateFlags &= ~(DLG_HIDE_OTHERS | DLG_DISABLE_OTHERS);
}

void DLG_CLASS::ReturnActivation() {
  HWND hBefore = m_hActiveBefore;
  // Forgotten before the checks, so the activation is given back at most once for each opening.
  m_hActiveBefore = nullptr;
  if (!hBefore || !IsWindow(hBefore) || !IsWindowVisible(hBefore) || !IsWindowEnabled(hBefore)) return;
  if (GetActiveWindow() != hBefore) SetActiveWindow(hBefore);
}

void DLG_CLASS::DataToControls() {
  for (int i = 0; i < m_ctrls.Size(); ++i) m_ctrls.At(i)->DataToCtrl();
}

void DLG_CLASS::ControlsToData() {
  for (int i = 0; i < m_ctrls.Size(); ++i) m_ctrls.At(i)->CtrlToData();
}

// Compares ids rather than pointers, so any control sharing the id of lpCtrl is left out as well.
// lpCtrl must not be null.
void DLG_CLASS::UpdateControlsExcept(const CTRL_CLASS* lpCtrl) {
  for (int i = 0; i < m_ctrls.Size(); ++i)
    if (m_ctrls.At(i)->GetId() != lpCtrl->GetId()) m_ctrls.At(i)->DataToCtrl();
}

void DLG_CLASS::RefreshLists() {
  for (int i = 0; i < m_ctrls.Size(); ++i)
    if (m_ctrls.At(i)->GetKind() == CTRL_KIND_RECORDLIST) m_ctrls.At(i)->Redraw();
}

LRESULT DLG_CLASS::GetControlCommand(WPARAM wParam) {
  WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
  for (int i = 0; i < m_ctrls.Size(); ++i) {
    CTRL_CLASS* c = m_ctrls.At(i);
    if (c->GetId() != wId) continue;
    switch (c->GetKind()) {
      // Code 0 is BN_CLICKED. A code that does not count leaves the switch and the search goes on,
      // so a later control with the same id can still match.
      case CTRL_KIND_BUTTON: if (wCode == 0) return wId; break;
      case CTRL_KIND_EDITVALUE:
      case CTRL_KIND_TEXT: if (wCode == EN_UPDATE) return wId; break;
      case CTRL_KIND_CHECK: return wId;
      case CTRL_KIND_COMBO: if (wCode == CBN_SELCHANGE) return wId; break;
    }
  }
  return 0;
}

CTRL_CLASS* DLG_CLASS::FindCtrl(WORD wId) {
  for (int i = 0; i < m_ctrls.Size(); ++i)
    if (m_ctrls.At(i)->GetId() == wId) return m_ctrls.At(i);
  return nullptr;
}

void DLG_CLASS::EnableCtrl(WORD wId, int bEnable) {
  CTRL_CLASS* c = FindCtrl(wId);
  if (c) c->Enable(bEnable);
}

void DLG_CLASS::OnCommand(WPARAM wParam, LPARAM lParam) {
  WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
  for (int i = 0; i < m_ctrls.Size(); ++i) {
    CTRL_CLASS* c = m_ctrls.At(i);
    if (c->GetId() != wId) continue;
    int kind = c->GetKind();
    if (kind == CTRL_KIND_EDITVALUE || kind == CTRL_KIND_TEXT) {
      // These breaks leave the loop over the controls: the first one that takes the notification
      // ends the search.
      if (wCode == EN_UPDATE) { c->OnChange(); break; }
      if (wCode == EN_KILLFOCUS) { c->OnKillFocus(); break; }
    } else if (kind == CTRL_KIND_COMBO) {
      if (wCode == CBN_SELCHANGE) { c->OnChange(); break; }
    } else if (kind == CTRL_KIND_RECORDLIST) {
      if (wCode == LBN_SELCHANGE) { c->OnChange(); break; }
      if (wCode == LBN_KILLFOCUS) { c->OnKillFocus(); break; }
    }
  }
  // Runs after every command, whichever control sent it. Drawing is switched off here and not on
  // again, which leaves that to the list's EndUpdate.
  for (int i = 0; i < m_ctrls.Size(); ++i) {
    CTRL_CLASS* c = m_ctrls.At(i);
    if (c->GetKind() != CTRL_KIND_RECORDLIST) continue;
    if (c->GetHwnd()) SendMessageA(c->GetHwnd(), WM_SETREDRAW, FALSE, 0);
    c->EndUpdate();
  }
}

LRESULT CALLBACK DLG_CLASS::SubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  DLG_CLASS* self = static_cast<DLG_CLASS*>(GetPropA(hWnd, kDialogProp));
  if (!self) return DefDlgProcA(hWnd, uMsg, wParam, lParam);
  // Read before the branch below clears the member, since WM_NCDESTROY itself must still reach the
  // old procedure.
  WNDPROC saved = self->m_lpfnSavedProc;
  if (uMsg == WM_NCDESTROY) {
    // The object may open a new window later; that one is subclassed afresh.
    SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
    RemovePropA(hWnd, kDialogProp);
    self->m_lpfnSavedProc = nullptr;
  }
  return CallWindowProcA(saved, hWnd, uMsg, wParam, lParam);
}

void DLG_CLASS::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  m_ctrls.clear();
  if (m_bModeless && m_lpWindowList && m_lpKey != this) {  // a re-created window is listed once
    m_lpKey = this;
    m_lpWindowList->Add(this);
  }
  // Subclassing twice would store SubclassProc as the saved procedure, and it would then call
  // itself without end. SubclassProc clears the member at WM_NCDESTROY, so a new window passes
  // this test.
  if (!m_lpfnSavedProc) {
    SetPropA(m_hWnd, kDialogProp, this);
    m_lpfnSavedProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
  }
  RefreshLayout();
  if (m_rcInitClient.right || m_rcInitClient.bottom) SetClientSize(m_rcInitClient.right, m_rcInitClient.bottom);
  // Bit 1 asks for the horizontal bar and bit 2 for the vertical one, so 3 gives both. They enter
  // the emptied list first, ahead of controls a page adds afterwards.
  if (m_nScrollFlags & 1) {
    m_hscroll.m_Setup = SCROLLSETUP{s_wHScrollId, nullptr, SB_HORZ, 0, 0, 0, 0, 0};
    m_hscroll.m_Ctrl.Attach(this, &m_hscroll.m_Setup);
    m_ctrls.push_back(&m_hscroll.m_Ctrl);
  }
  if (m_nScrollFlags & 2) {
    m_vscroll.m_Setup = SCROLLSETUP{s_wVScrollId, nullptr, SB_VERT, 0, 0, 0, 0, 0};
    m_vscroll.m_Ctrl.Attach(this, &m_vscroll.m_Setup);
    m_ctrls.push_back(&m_vscroll.m_Ctrl);
  }
  PlaceScrollBars();
  // Scrolls each bar by the negative of its position to bring it back to 0: one at 40 is moved by
  // -40.
  for (CTRL_SCROLL_CLASS* bar : {&m_hscroll.m_Ctrl, &m_vscroll.m_Ctrl})
    if (bar->GetHwnd()) bar->Scroll(-bar->GetPos());
  Place();
  if (!m_hook.KeyboardHook(m_hWnd, m_bModeless)) ErrorMesBoxF("KeyboardHookに失敗!");
  UpdateMouse(0, 7);
  m_mouseAtInit = m_mouse;
  // A right button already held down while the dialog opens leaves this at 0, so that press can be
  // told from one begun inside the dialog.
  m_bContextArmed = !IsMouseButtonDown(VK_RBUTTON);
}

LRESULT DLG_CLASS::DefaultProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // The base class handles the message first, and its result is returned whatever the cases below
  // do.
  LRESULT result = BASE_WINDOW_CLASS::DefaultProc(hWnd, uMsg, wParam, lParam);
  // With a canvas, focus resting on a scroll bar is handed back after any message, so the bar does
  // not keep the keyboard.
  if (m_bInitialised && m_lpCanvas && m_lpCanvas->GetHwnd()) {
    HWND hFocus = GetFocus();
    if (hFocus && (hFocus == m_hscroll.m_Ctrl.GetHwnd() || hFocus == m_vscroll.m_Ctrl.GetHwnd()))
      SetFocus(m_lpCanvas->GetHwnd());
  }
  switch (uMsg) {
    case WM_DESTROY:
      // Covers a window destroyed by other means than Close, which would leave the other windows
      // hidden or disabled.
      RestoreOthers();
      break;
    case WM_SIZE:
      PlaceScrollBars();
      break;
    case WM_NOTIFY:
      for (int i = 0; i < m_ctrls.Size(); ++i)
        if (m_ctrls.At(i)->OnNotify(wParam, lParam)) break;
      break;
    case WM_KEYDOWN: {
      UINT scrollMsg = 0;
      int code = 0;
      // Up, Down, Page Up and Page Down scroll vertically; Left, Right, Home and End horizontally,
      // the last two by a page.
      switch (wParam) {
        case VK_PRIOR: scrollMsg = WM_VSCROLL; code = SB_PAGEUP; break;
        case VK_NEXT: scrollMsg = WM_VSCROLL; code = SB_PAGEDOWN; break;
        case VK_HOME: scrollMsg = WM_HSCROLL; code = SB_PAGEUP; break;
        case VK_END: scrollMsg = WM_HSCROLL; code = SB_PAGEDOWN; break;
        case VK_LEFT: scrollMsg = WM_HSCROLL; code = SB_LINEUP; break;
        case VK_RIGHT: scrollMsg = WM_HSCROLL; code = SB_LINEDOWN; break;
        case VK_UP: scrollMsg = WM_VSCROLL; code = SB_LINEUP; break;
        case VK_DOWN: scrollMsg = WM_VSCROLL; code = SB_LINEDOWN; break;
      }
      if (scrollMsg) {
        HWND hBar = (scrollMsg == WM_HSCROLL ? m_hscroll : m_vscroll).m_Ctrl.GetHwnd();
        // The bar's handle goes along as lParam because the scroll case below compares it. Without
        // such a bar it is null, and that case then scrolls nothing.
        PostMessageA(hWnd, scrollMsg, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(hBar));
      }
      // Controls get key presses from here in a modal dialog only.
      if (!m_bModeless)
        for (int i = 0; i < m_ctrls.Size(); ++i)
          m_ctrls.At(i)->OnKeyDown(static_cast<int>(wParam), lParam, cHook::IsCtrlHeld());
      break;
    }
    case WM_INITDIALOG:
      OnInitDialog(wParam, lParam);
      break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      CTRL_SCROLL_CLASS& bar = (uMsg == WM_HSCROLL ? m_hscroll : m_vscroll).m_Ctrl;
      // Only messages naming this dialog's own bar move it; the loop after it offers every scroll
      // message to the controls until one takes it.
      if (lParam && reinterpret_cast<HWND>(lParam) == bar.GetHwnd()) ScrollByCode(&bar, LOWORD(wParam));
      for (int i = 0; i < m_ctrls.Size(); ++i)
        if (m_ctrls.At(i)->OnScroll(wParam, lParam)) break;
      break;
    }
    case WM_HOTKEY_FROM_HOOK:
      // Sent through the window procedure again, so a hot key from the hook takes the same path as
      // a key pressed in the dialog itself.
      SendMessageA(hWnd, WM_KEYDOWN, wParam, lParam);
      break;
  }
  return result;
}
