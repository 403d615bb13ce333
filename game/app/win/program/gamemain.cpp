// The program's entry: one instance, the report, the main window, start-up, the game
// thread and the message loop until WM_QUIT.
#include "common/paths.h"
#include "common/report.h"
#include "common/win/gamelog.h"
#include "common/win/mainwindow.h"
#include "common/win/mesbox.h"
#include "common/win/sysinfo.h"
#include "game/app/win/program/gamewin.h"
#include "game/app/win/program/startsteps.h"
#include "game/data/globals.h"
#include "game/platform/ddlayer.h"

namespace {
const int kIconId = 101;

unsigned __stdcall GameLoopThread(void*) { return static_cast<unsigned>(GameLoop()); }

// A thread the close left running may still run on all the shut-down would free: nothing
// is safe then but to end here.
void StopThreadsBeforeShutDown() {
  if (!CloseBeforeShutDown()) {
    ReportF("a thread did not stop; the game ends without its shut-down");
    TerminateProcess(GetCurrentProcess(), 1);
  }
}

int StopBeforeRunning(int nEditorResult) {
  if (hGameMutex) {
    ReleaseMutex(hGameMutex);
    CloseHandle(hGameMutex);
    hGameMutex = nullptr;
  }
  if (nEditorResult >= 0 && StartedByEditor) NotifyEditor(nEditorResult);
  return 0;
}
}  // namespace

bool StartGameThread(cGameThread& thread, WORKERROUTINE lpRoutine) {
  // Start-up drew the fonts' digits; the game thread draws from here on.
  DDHandOver();
  {
    // A close at start-up (a box there takes the player's Esc) would never stop it.
    std::lock_guard<std::mutex> guard(WorkerStateLock());
    if (Closing() || !thread.Start(lpRoutine, nullptr)) return false;
  }
  // The thread has its message queue once a post to it succeeds; one that ended
  // first never will.
  while (!PostThreadMessageA(thread.ThreadId(), WM_APP, 0, 0)) {
    if (thread.Ended()) {
      thread.Wait();
      return false;
    }
    Sleep(0);
  }
  return true;
}

int GameMain(HINSTANCE hInstance, const char* lpCmdLine, int nShowCmd, void (*lpTestDriver)()) {
  MarkStartStep("process start");
  InitErrorLog(0, "EC_Game.txt");
  char szReport[MAX_PATH] = "Report_Game.txt";
  MakeFullPath(szReport);
  if (!InitReport(szReport)) return 0;
  ReportF("App : ver %s", "543");
  WriteSystemInfoReport();
  MarkStartStep("system report");
  InstallWindowsHooks();
  if (lpTestDriver) lpTestDriver();

  hGameInstance = hInstance;
  StartedByEditor = nShowCmd == SW_SHOW ? 1 : 0;

  hGameMutex = CreateMutexA(nullptr, FALSE, "ゲーム");
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    MessageBoxA(nullptr, "既に起動しています", "二重起動", MB_OK);
    return StopBeforeRunning(-1);
  }

  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = MainWndProc;
  wc.hInstance = hInstance;
  wc.hIcon = LoadIconA(hInstance, MAKEINTRESOURCEA(kIconId));
  wc.hIconSm = wc.hIcon;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = "Korvane";
  if (!RegisterClassExA(&wc)) return StopBeforeRunning(-1);

  const DWORD dwStyle = WS_POPUPWINDOW | WS_DLGFRAME | WS_MINIMIZEBOX;
  MainWindow.SetLayout(640, 480, 100, 100, 640, 480, dwStyle, 0, 0, 0, 0, 0);
  RECT rcOuter = {0, 0, 640, 480};
  AdjustWindowRectEx(&rcOuter, dwStyle, FALSE, 0);
  const int w = rcOuter.right - rcOuter.left, h = rcOuter.bottom - rcOuter.top;
  HWND hWnd = CreateWindowExA(0, "Korvane", "", dwStyle, 100, 100, w, h, nullptr, nullptr, hInstance, nullptr);
  if (!hWnd) {
    ErrorMesBox("ウインドウが生成出来ません！");
    return StopBeforeRunning(-1);
  }
  SetMainWindow(hWnd);
  MainWindow.CenterOnDesktop();

  // "G" to "J", then the marks after the shut-down: the error log's start-up marks, part
  // of its format.
  WriteErrorLog("G");
  if (StartedByEditor) NotifyEditorStarted();
  WriteErrorLog("H");
  MarkStartStep("window");

  if (!InitGame(lpCmdLine ? lpCmdLine : "", nShowCmd)) {
    StopThreadsBeforeShutDown();
    UnInitGame();
    return StopBeforeRunning(0);
  }
  GameInitialised = 1;
  WriteErrorLog("I");

  // Closed at start-up: the window has gone and its quit ends the loop below at once.
  if (!StartGameThread(thGame, GameLoopThread) && !Closing()) {
    ReportErrorBoxF("ゲームスレッドを開始できません！");
    StopThreadsBeforeShutDown();
    UnInitGame();
    return StopBeforeRunning(0);
  }
  WriteErrorLog("J");
  MarkStartStep("game thread");

  MSG msg = {};
  for (;;) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    } else if (!GameActive) {
      WaitMessage();
    } else {
      Sleep(0);
    }
  }
  StopThreadsBeforeShutDown();
  UnInitGame();
  WriteErrorLog("UnInitGame後");
  StopBeforeRunning(-1);
  WriteErrorLog("ReleaseMutex後");
  return static_cast<int>(msg.wParam);
}
