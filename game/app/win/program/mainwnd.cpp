// The main window: the game's window messages and the services the game thread asks for.
#include "common/report.h"
#include "common/win/filedlg.h"
#include "common/win/mainwindow.h"
#include "common/win/mesbox.h"
#include "game/app/scenemanager.h"
#include "game/app/win/loadthread.h"
#include "game/app/win/program/gamewin.h"
#include "game/app/win/program/media.h"
#include "game/app/win/services.h"
#include "game/data/globals.h"
#include "game/platform/ddlayer.h"

namespace {
bool DirectDrawActive() { return DDState.bInitialised && DDState.nBackEnd == 0; }

void ResetPaletteOnPrimary() {
  if (DirectDrawActive() && sdPrimary.lpDD && sdPrimary.lpDD->lpSurface && DDState.lpPalette)
    sdPrimary.lpDD->lpSurface->SetPalette(DDState.lpPalette);
}

void StageFileService(HWND hWnd) {
  char szPath[MAX_PATH] = "";
  DDSetDialogMode(1);
  const int bChosen = OpenFileDialog(hWnd, szPath, sizeof szPath, "data\\stg4\\", "ステージファイルの選択",
                                     "StageFile ( *.stg4_*;*.rpl4_* )\0*.stg4_*;*.rpl4_*\0\0", "stg4", 0, nullptr);
  DDSetDialogMode(0);
  int nResult = 0;
  if (bChosen) {
    // A stage that did not load must not be entered: the caller would play nothing.
    nResult = PrepareTestPlay(szPath, 0);
    if (!nResult) PostMessageA(hWnd, WM_CLOSE, 0, 0);
  }
  ServiceResult = nResult;
  ServiceDone = 1;
}

void ReplayService(HWND hWnd, bool bSave, int nSlot) {
  char szFailed[MAX_PATH] = "";
  DDSetDialogMode(1);
  const int r = bSave ? ServiceSaveReplay(hWnd, nSlot, szFailed) : ServiceOpenReplay(hWnd, szFailed);
  // A file that could not be read or written is named; the game goes on either way.
  if (r == REPLAY_FAILED) ErrorMesBoxF("%s の%sに失敗しました！", szFailed, bSave ? "保存" : "読み込み");
  DDSetDialogMode(0);
  ServiceResult = r == 1 ? 1 : 0;
  ServiceDone = 1;
}

void NameEntryService(cString* lpName) {
  DDSetDialogMode(1);
  SuspendGameThreads();
  RunNameEntryWindow(GetMainWindow(), nullptr, SceneManager.m_nTitleChoice, lpName);
  DDSetDialogMode(0);
  ResumeGameThreads();
  NameEntryDone = 1;
}
}  // namespace

LRESULT CALLBACK MainWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return MainWindow.WndProc(hWnd, uMsg, wParam, lParam);
}

void cGameWindow::OnPaintMessage(HWND hWnd) {
  if (!DirectDrawActive()) {
    // Left unvalidated, the window would be sent WM_PAINT without end.
    ValidateRect(hWnd, nullptr);
    return;
  }
  PAINTSTRUCT ps;
  BeginPaint(hWnd, &ps);
  if (GameInitialised && sdPrimary.lpDD && sdPrimary.lpDD->lpSurface && sdBackBuffer.lpDD &&
      sdBackBuffer.lpDD->lpSurface)
    sdPrimary.lpDD->lpSurface->Blt(&DDState.rcClient, sdBackBuffer.lpDD->lpSurface, nullptr, DDBLT_WAIT, nullptr);
  EndPaint(hWnd, &ps);
}

void cGameWindow::OnClose() {
  if (thPause.Running() && !thPause.Ended()) {
    WriteErrorLog("WM_CLOSE thPause.m_hThread");
    if (cScene* lpStage = SceneManager.m_lpLastStage) lpStage->RequestQuit();
    PostThreadMessageA(thPause.ThreadId(), WM_QUIT, 0, 0);
    return;
  }
  WriteErrorLog("WM_CLOSE 成功！");
  StopMusicThread();
  thLoad.ExitAnswering("thLoad");
  thPause.ExitAnswering("thPause");
  thRanking.ExitAnswering("thRanking");
  WriteErrorLog("thPause.Exit()");
  thGame.ExitAnswering("thGame");
  WriteErrorLog("thGame.Exit()");
  DestroyWindow(m_hWnd);
}

LRESULT cGameWindow::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  m_hWnd = hWnd;
  UpdateMouse(0, 7);
  switch (uMsg) {
    case WM_CREATE:
      m_bInitialised = 1;
      return 0;
    case WM_DESTROY:
      WriteErrorLog("WM_DESTROY");
      if (StartedByEditor) NotifyEditor(1);
      SetMainWindow(nullptr);
      m_hWnd = nullptr;
      PostQuitMessage(0);
      return 0;
    case WM_MOVE: {
      RECT rc;
      ::GetClientRect(hWnd, &rc);
      ClientToScreen(hWnd, reinterpret_cast<POINT*>(&rc.left));
      ClientToScreen(hWnd, reinterpret_cast<POINT*>(&rc.right));
      DDState.rcClient = rc;
      return 0;
    }
    case WM_SIZE:
      RefreshLayout();
      return 0;
    case WM_PAINT:
      OnPaintMessage(hWnd);
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_ACTIVATEAPP:
      GameActive = static_cast<int>(wParam);
      return 0;
    case WM_GETMINMAXINFO:
      GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) PostMessageA(hWnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_COMMAND:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      return 0;
    case WM_PALETTECHANGED:
      if (reinterpret_cast<HWND>(wParam) != hWnd) ResetPaletteOnPrimary();
      return 0;
    case WM_QUERYNEWPALETTE:
      ResetPaletteOnPrimary();
      return 0;
    case WM_NAMEENTRY:
      NameEntryService(reinterpret_cast<cString*>(lParam));
      return 0;
    case WM_STAGEFILE:
      StageFileService(hWnd);
      return 0;
    case WM_REPLAYOPEN:
      ReplayService(hWnd, false, 0);
      return 0;
    case WM_REPLAYSAVE:
      ReplayService(hWnd, true, static_cast<int>(wParam));
      return 0;
    case WM_PLAYSOUND:
      PlaySoundEntry(static_cast<int>(wParam));
      return 0;
    case WM_DDRESTORE:
      DDRestoreSurface();
      return 0;
  }
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
