#include "common/win/gate.h"

#include "common/hooks.h"
#include "common/win/dialog.h"
#include "common/win/window.h"

namespace {
RefusalSound g_sound = nullptr;

// The window a person answers now: the innermost modal dialog's, none for a box.
HWND AnsweredWindow() {
  const BASE_WINDOW_CLASS* w = static_cast<const BASE_WINDOW_CLASS*>(InnermostModal());
  return w ? w->GetHwnd() : nullptr;
}

// The modal window itself, its controls and pages, and what it owns in turn.
bool PartOf(HWND hWnd, HWND hAnswered) {
  if (!hAnswered) return false;
  for (HWND h = GetAncestor(hWnd, GA_ROOT); h; h = GetWindow(h, GW_OWNER))
    if (h == hAnswered) return true;
  return false;
}

enum { PASS, DROP, REFUSE };
int Kind(UINT uMsg, WPARAM wParam) {
  switch (uMsg) {
    case WM_SYSCOMMAND:
      // Where a window lies is no request of it: the task bar's restore must bring back the
      // window that owns the open box, or it could never be answered.
      switch (wParam & 0xFFF0) {
        case SC_RESTORE:
        case SC_MINIMIZE:
        case SC_MAXIMIZE:
        case SC_MOVE:
        case SC_SIZE:
          return PASS;
      }
      return REFUSE;
    case WM_COMMAND:
    case WM_CLOSE:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_HOTKEY_FROM_HOOK:
    case WM_CONTEXTMENU:
    case WM_MOUSEACTIVATE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
      return REFUSE;
    // The rest of what a refused key or press brings.
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      return DROP;
  }
  return PASS;
}
}  // namespace

namespace {
const char kGateSavedProc[] = "GateSavedProc";

LRESULT CALLBACK GatedProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const WNDPROC saved = reinterpret_cast<WNDPROC>(GetPropA(hWnd, kGateSavedProc));
  if (!saved) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_NCDESTROY) {
    SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
    RemovePropA(hWnd, kGateSavedProc);
  } else {
    LRESULT refused = 0;
    if (GateRefuses(hWnd, uMsg, wParam, lParam, &refused)) return refused;
  }
  return CallWindowProcA(saved, hWnd, uMsg, wParam, lParam);
}
}  // namespace

void GateWindow(HWND hWnd) {
  if (!hWnd || GetPropA(hWnd, kGateSavedProc)) return;
  const LONG_PTR old = SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GatedProc));
  SetPropA(hWnd, kGateSavedProc, reinterpret_cast<HANDLE>(old));
}

RefusalSound SetWindowGate(RefusalSound fn) {
  RefusalSound old = g_sound;
  g_sound = fn;
  return old;
}

int GateShut() { return g_sound && OpenModals() > 0; }

int RefusedByGate() {
  if (!GateShut()) return 0;
  g_sound();
  return 1;
}

int GateRefuses(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* lpResult) {
  if (!GateShut()) return 0;
  const int kind = Kind(uMsg, wParam);
  if (uMsg == WM_COMMAND && lParam && HIWORD(wParam) != BN_CLICKED) return 0;
  if (kind == PASS || PartOf(hWnd, AnsweredWindow())) return 0;
  *lpResult = 0;
  if (uMsg == WM_MOUSEACTIVATE) *lpResult = MA_NOACTIVATEANDEAT;
  if (kind == REFUSE) g_sound();
  return 1;
}
