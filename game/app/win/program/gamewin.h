// The game program's Windows state: the main window, the flags the two threads share
// and the entry, start-up and shut-down routines.
#pragma once

#include <windows.h>

#include <atomic>

#include "common/win/window.h"
#include "game/app/win/gamethread.h"

// Messages the game thread sends the main window.
enum {
  WM_NAMEENTRY = WM_USER + 1,
  WM_STAGEFILE = WM_USER + 2,
  WM_REPLAYOPEN = WM_USER + 3,
  WM_REPLAYSAVE = WM_USER + 4,
  WM_PLAYSOUND = WM_USER + 5,
  WM_SOUNDVOLUME = WM_USER + 7,
  WM_MUSICFAILED = WM_USER + 8
};

class cGameWindow : public WINDOW_CLASS {
 public:
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnClose();
  void OnPaintMessage(HWND hWnd);
};

extern HINSTANCE hGameInstance;
extern std::atomic<int> GameActive;  // last WM_ACTIVATEAPP
extern std::atomic<int> GameInitialised;
extern cGameWindow MainWindow;
extern HANDLE hGameMutex;
extern cGameThread thGame, thPause, thRanking;
// thLoad: game/app/win/loadthread.h

// The services' handshake with the requesting game thread.
extern std::atomic<int> ServiceDone, ServiceResult, NameEntryDone;

LRESULT CALLBACK MainWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The program's entry once its arguments are known; the exit code. A test build hands
// its driver, started once the report is open; the shipped program none.
int GameMain(HINSTANCE hInstance, const char* lpCmdLine, int nShowCmd, void (*lpTestDriver)() = nullptr);
int GameLoop();
// Test-only: called by the game thread each time it stands idle in the background,
// between frames and holding no lock; the shipped program sets none.
extern void (*BackgroundIdleHook)();
// Starts the thread and waits until its loop takes messages; false when it could not
// start or ended before that, and when the game is closing (nothing starts then).
bool StartGameThread(cGameThread& thread, WORKERROUTINE lpRoutine);
// The back buffer is the game threads' while a frame is drawn: the main window
// shows it on WM_PAINT only between frames, or while it serves a request the
// drawing thread waits for.
void BeginFrameDraw();
// A paint that found the frame not handed over has it handed over here, and the
// window is painted again.
void EndFrameDraw();
// The game thread between frames, idle or not: hands over a frame a paint waits for.
void HandOverForPaint();
// The main window's side: false while a frame is drawn.
bool TakeBackBufferForPaint();
// A paint that found the buffer taken: the frame's end paints the window again.
void PaintAfterFrame();
void ReturnBackBufferFromPaint();
// Whether the thread that drew the back buffer last has handed it over; when not, a
// hand-over is asked of it (the paint shows the buffer only after it).
bool BackBufferHandedOver();

// A loop running inside the game thread's frame, idle in the background: a paint that
// found the back buffer held is shown from here, by the thread that holds it.
void PaintForLoop();

// The pause and ranking loops. Once the game is closing (BeginClosing, gamethread.h) no
// loop starts (one asked for returns 0 at once) and a running loop takes its next look at
// its messages as a quit, which its stage takes for the close. StopLoopThreads and
// StopGameThread wait for their threads up to the stop time, then leave them running
// (false then); LoopThreadLeft tells of a loop thread left. PauseLoopRuns: whether a
// pause loop's thread runs.
// A pause or ranking loop in the background waits up to LoopIdleWaitMs for a message at
// each round; LoopIdleWaits counts those waits (for the tests).
extern std::atomic<unsigned> LoopIdleWaits;
extern const DWORD LoopIdleWaitMs;
bool PauseLoopRuns();
bool StopLoopThreads();
bool StopGameThread();
bool LoopThreadLeft();

// The close, in its one order (close.cpp): no new loop or read; the loop threads; the
// read; the game thread; the music. Each thread is waited for up to the stop time, then
// left running; a close that comes while one runs returns at once. False when a close
// was under way already.
bool CloseGame();
// A thread the close left running, which may still run on what the shut-down would free.
bool CloseLeftThreadRunning();
// A new main window has had no close yet.
void OpenGameClose();
// Every way out of a started game passes here before the shut-down: the close, unless
// one has run (a window destroyed outright skips it, as does a start that failed). False
// when a thread was left running: it may run on all the shut-down would free.
bool CloseBeforeShutDown();

// Test-only: opens DirectSound for start-up (DS_Init).
extern bool (*SoundOpener)(HWND hWnd, int nSamplesPerSec, int nBitsPerSample, int nChannels);

bool InitGame(const char* lpCmdLine, int nShowCmd);
void UnInitGame();
int PrepareTestPlay(const char* lpPath, int bSearch);

// Back channel to the editor that started a test play.
void NotifyEditorStarted();
void NotifyEditor(int nValue);
