#include "editor/app/framewnd.h"

#include "common/hooks.h"
#include "common/win/filedlg.h"
#include "common/win/gate.h"
#include "common/win/mainwindow.h"
#include "common/win/threadpump.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/stagewnd.h"
#include "editor/controls/refusal.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"

LRESULT CALLBACK FrameWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT refused = 0;
  if (GateRefuses(hWnd, uMsg, wParam, lParam, &refused)) return refused;
  // Counted with the dialogs: the frame's close calls into the stage window.
  cInWindowProc counted;
  return FrameWindow().WndProc(hWnd, uMsg, wParam, lParam);
}

cFrameWnd::~cFrameWnd() { DeleteStageWnd(); }

void cFrameWnd::OnCreate(WPARAM, LPARAM) { m_bInitialised = 1; }

void cFrameWnd::Setup(cWindowList* lpList) {
  WINDOW_CLASS::Setup(0, nullptr, lpList);
  m_lpfnStatic = reinterpret_cast<void*>(FrameWndProc);
}

void cFrameWnd::DeleteStageWnd() {
  if (pCurStageWnd == m_pStageWnd) pCurStageWnd = nullptr;
  ReleaseWindow(m_pStageWnd);
}

void cFrameWnd::CreateStageWnd() {
  DeleteStageWnd();
  m_pStageWnd = new cStageWnd(IDD_STAGE, nullptr, 1, m_lpWindowList);
  // Owned by the frame: the editor has the frame's one taskbar button, and the stage
  // window goes with the frame.
  m_pStageWnd->SetOwnerWindow(m_hWnd);
  m_pStageWnd->Create(0, 1);
}

LRESULT cFrameWnd::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DefaultProc(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_DESTROY:
      // Not the stage loader: it is the read's, whose wait, further up this stack while a
      // read runs, stops it once the quit comes (and leaves it when it does not answer).
      PostQuitMessage(0);
      return 0;
    case WM_CLOSE:
      // During a threaded stage read: kept, and carried out once the read has ended.
      if (KeepCloseForPumpedJob(hWnd, uMsg, wParam, lParam)) return 0;
      if (ConfirmExit(hWnd) && (!m_pStageWnd || m_pStageWnd->ConfirmLeave())) DestroyWindow(hWnd);
      return 0;
    case WM_QUERYENDSESSION:
      // Logging off ends the editor as closing it would: unsaved work is asked about first,
      // and an open box or dialog is answered first. A stage read under way is stopped
      // first: nothing the log-off does runs beside its reader.
      if (GateShut()) return FALSE;
      EndPumpedJobFirst();
      return !m_pStageWnd || m_pStageWnd->ConfirmLeave();
    case WM_ENDSESSION:
      // The process may be ended as soon as this returns: the exit's own saves come now.
      // It comes inside whatever box or dialog is open, so no window is destroyed or
      // freed here: one of them may have its code on the stack under this message.
      if (wParam) {
        EndPumpedJobFirst();
        SaveEditorState();
      }
      return 0;
    case WM_ACTIVATEAPP:
      OnActivateApp(wParam, lParam);
      return 0;
    case WM_WINDOWPOSCHANGING:
      SendMessageA(hWnd, WM_ACTIVATEAPP, 1, 0);
      return 0;
    case WM_COPYDATA:
      OnGameMessage(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) PostMessageA(hWnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_SYSCOMMAND:
      if (m_pStageWnd && m_pStageWnd->GetHwnd() && (wParam & 0xFFF0) == SC_RESTORE) RestoreWindows();
      return 0;
    case WM_USER:
      // Frees the stage window and its windows: after every window's code has returned.
      WhenUnwound([this, wParam] { Rebuild(wParam); });
      return 0;
    case WM_MOVE:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      return 0;
  }
  return result ? 0 : DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

void cFrameWnd::OnActivateApp(WPARAM wParam, LPARAM lParam) {
  bAppActive = static_cast<int>(wParam);
  if (!m_pStageWnd || !m_pStageWnd->GetHwnd() || lParam == 0) return;
  if (wParam) {
    RestoreWindows();
    return;
  }
  if (nEditMode == 0 && m_pStageWnd->IsInitialised() && m_pStageWnd->IsMinimized()) {
    m_pStageWnd->HidePaletteWindows();
    ShowWindow(hMainWnd, SW_MINIMIZE);
  }
}

void cFrameWnd::RestoreWindows() {
  ShowWindow(hMainWnd, SW_RESTORE);
  bFocusRestore = 1;
  if (nEditMode == 0 && m_pStageWnd && m_pStageWnd->GetHwnd() && m_pStageWnd->IsInitialised() &&
      m_pStageWnd->IsMinimized()) {
    m_pStageWnd->ShowPaletteWindows();
    m_pStageWnd->SetMinimized(0);
  }
}

void cFrameWnd::OnGameMessage(const COPYDATASTRUCT* lpData) {
  // The reply comes from another process: only a payload of the agreed size is read.
  if (!lpData || !lpData->lpData || lpData->cbData < sizeof(int32_t)) return;
  if (lpData->dwData != 0) return;
  if (m_pStageWnd) m_pStageWnd->OnGameEnded();
}

void cFrameWnd::Rebuild(WPARAM wParam) {
  Sleep(100);
  DeleteStageWnd();
  if (wParam != 1) return;
  GetEditState().ResetForRebuild();
  CreateStageWnd();
  pCurStageWnd = m_pStageWnd;
  m_pStageWnd->CreatePaletteWindows();
  SetFocus(m_pStageWnd->GetHwnd());
  // Painted now: a paint waits behind every other message, and the windows stood blank
  // until enough of them had come.
  if (m_lpWindowList)
    for (DLG_CLASS* d : m_lpWindowList->Dialogs())
      if (d->GetHwnd() && IsWindowVisible(d->GetHwnd()))
        RedrawWindow(d->GetHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}
