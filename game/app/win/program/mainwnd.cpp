// The main window: the game's window messages and the services the game thread asks for.
#include "common/report.h"
#include "common/threadpark.h"
#include "common/win/filedlg.h"
#include "common/win/mainwindow.h"
#include "common/win/mesbox.h"
#include "common/win/voxplayer.h"
#include "game/app/scenemanager.h"
#include "game/app/win/loadthread.h"
#include "game/app/win/program/gamewin.h"
#include "game/app/win/program/media.h"
#include "game/app/win/services.h"
#include "game/data/globals.h"
#include "game/platform/ddlayer.h"
#include "game/seam/graphics.h"

namespace {
// Requests of a drawing thread being served on this thread: that thread waits, so
// the back buffer is still. It draws again once answered.
int g_nServing = 0;
// A close that came while a service's box was open (its modal loop hands this window
// the messages): the window and the threads go once the asking thread has its answer.
bool g_bCloseAsked = false;
// Once a close has come the game is ending: a service asked from then on answers
// "cancelled" without a box, so no thread waits on a player while it is being stopped.
bool AnsweredForTheClose(std::atomic<int>& done) {
  if (!Closing()) return false;
  WriteErrorLog("service cancelled by the close");
  ServiceResult = 0;
  done = 1;
  return true;
}
struct cServing {
  cServing() { ++g_nServing; }
  ~cServing() {
    DDHandOver();
    if (--g_nServing == 0 && g_bCloseAsked) {
      g_bCloseAsked = false;
      PostMessageA(GetMainWindow(), WM_CLOSE, 0, 0);
    }
  }
};

bool DirectDrawActive() { return DDState.bInitialised && DDState.nBackEnd == 0; }

void ResetPaletteOnPrimary() {
  if (DirectDrawActive() && sdPrimary.lpDD && sdPrimary.lpDD->lpSurface && DDState.lpPalette)
    sdPrimary.lpDD->lpSurface->SetPalette(DDState.lpPalette);
}

void StageFileService(HWND hWnd) {
  if (AnsweredForTheClose(ServiceDone)) return;
  cServing serving;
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
  if (AnsweredForTheClose(ServiceDone)) return;
  cServing serving;
  char szFailed[MAX_PATH] = "";
  DDSetDialogMode(1);
  const int r = bSave ? ServiceSaveReplay(hWnd, nSlot, szFailed) : ServiceOpenReplay(hWnd, szFailed);
  // A file that could not be read or written is named; the game goes on either way. The
  // report keeps the text too: a box opened over the running game may show blank.
  if (r == REPLAY_FAILED) {
    char szText[MESBOX_TEXT_SIZE];
    FormatBounded(szText, MESBOX_TEXT_SIZE, "%s の%sに失敗しました！", szFailed, bSave ? "保存" : "読み込み");
    ReportF("%s", szText);
    ErrorMesBox(szText);
  }
  DDSetDialogMode(0);
  ServiceResult = r == 1 ? 1 : 0;
  ServiceDone = 1;
}

// The options' switch found the Ogg library missing; the music plays MIDI only.
void MusicFailureService() {
  ReportF("%s", VoxFailureText);
  // A box opened now would hold the asking thread while the close stops it.
  if (Closing()) return;
  cServing serving;
  ErrorMesBox(VoxFailureText);
}

void NameEntryService(cString* lpName) {
  // The name stays as it was.
  if (AnsweredForTheClose(NameEntryDone)) return;
  cServing serving;
  DDSetDialogMode(1);
  // The other threads stop at their next point between frames or record lists,
  // none inside a lock this window needs; the asking thread waits for the answer.
  ParkThreads();
  RunNameEntryWindow(GetMainWindow(), nullptr, SceneManager.m_nTitleChoice, lpName);
  DDSetDialogMode(0);
  ReleaseThreads();
  // A close that came while the window was open ends the game: whatever the window
  // answered then is not the player's answer to a game that goes on.
  ServiceResult = Closing() ? 0 : 1;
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
  // A frame being drawn is shown whole by its own present; while a request is
  // served here its thread waits and has handed over. Between frames the buffer is
  // shown once the game thread has handed it over: when it has not, it does so and
  // the window is painted again.
  const bool bOwned = g_nServing == 0 && TakeBackBufferForPaint();
  if (GameInitialised && (g_nServing > 0 || (bOwned && BackBufferHandedOver()))) DDBltToClient(0);
  if (bOwned) ReturnBackBufferFromPaint();
  // In the background no present follows the frame (a hand-over) that holds the
  // buffer, and BeginPaint has validated the window: that frame's end paints it again.
  if (GameInitialised && g_nServing == 0 && !bOwned && !GameActive) PaintAfterFrame();
  EndPaint(hWnd, &ps);
}

void cGameWindow::OnClose() {
  // Before any look at the loop threads: a loop the game thread starts once the service
  // has answered would never get the quit.
  BeginClosing();
  if (g_nServing > 0) {
    // Stopping the asking thread now would leave it waiting for this answer.
    WriteErrorLog("WM_CLOSE after the service");
    g_bCloseAsked = true;
    // A file the service reads (this close came in the read's wait) is stopped as the game
    // thread's read is, on the one stop clock: the close never waits for it without end.
    StopLoad();
    return;
  }
  // One under way already (this close was sent while it waits) finishes the window.
  if (!CloseGame()) return;
  DestroyWindow(m_hWnd);
}

LRESULT cGameWindow::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  m_hWnd = hWnd;
  UpdateMouse(0, 7);
  switch (uMsg) {
    case WM_CREATE:
      m_bInitialised = 1;
      g_bCloseAsked = false;
      OpenClosing();
      OpenLoads();
      OpenGameClose();
      return 0;
    case WM_DESTROY:
      WriteErrorLog("WM_DESTROY");
      if (StartedByEditor) NotifyEditor(1);
      SetMainWindow(nullptr);
      m_hWnd = nullptr;
      PostQuitMessage(0);
      return 0;
    case WM_MOVE:
      DDMoveClient(hWnd);
      return 0;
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
    case WM_MUSICFAILED:
      MusicFailureService();
      return 0;
    case WM_SOUNDVOLUME:
      for (DSSOUNDDATA& sound : SoundTable) DS_SetVolume(&sound, 0, static_cast<int>(lParam), 0);
      return 0;
    case WM_DDRESTORE:
      DDRestoreSurface();
      DDHandOver();
      return 0;
  }
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
