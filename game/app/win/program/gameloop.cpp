// The game thread: frames while the program is active, until WM_QUIT.
#include <atomic>

#include "common/report.h"
#include "common/threadpark.h"
#include "common/win/mainwindow.h"
#include "game/app/scenemanager.h"
#include "game/app/win/program/gamewin.h"
#include "game/app/win/program/media.h"
#include "game/app/win/loadthread.h"
#include "game/platform/ddlayer.h"

void (*BackgroundIdleHook)() = nullptr;

int GameLoop() {
  for (;;) {
    // Between frames: where name entry parks the game thread.
    ParkPoint();
    TellMusicFailure();
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        WriteErrorLog("GameLoop WM_QUIT!");
        return 1;
      }
      continue;
    }
    // In the background the game stands still where it is.
    if (!GameActive) {
      HandOverForPaint();
      if (BackgroundIdleHook) BackgroundIdleHook();
      Sleep(1);
      continue;
    }
    BeginFrameDraw();
    const int bGoOn = SceneManager.Frame();
    EndFrameDraw();
    if (!bGoOn) {
      PostMessageA(GetMainWindow(), WM_CLOSE, 0, 0);
      return 1;
    }
  }
}

namespace {
// Frames drawing (the game thread's and the pause and ranking loops' inside it), or
// -1 while the main window shows the back buffer.
std::atomic<int> g_nBackBuffer{0};
// Start-up hands its drawing over before the game thread starts.
std::atomic<bool> g_bHandedOver{true};
std::atomic<bool> g_bPaintWaits{false};
}  // namespace

void BeginFrameDraw() {
  for (;;) {
    int n = g_nBackBuffer.load();
    if (n >= 0 && g_nBackBuffer.compare_exchange_weak(n, n + 1)) break;
    // The main window's blit is short and never waits for this thread.
    Sleep(0);
  }
  g_bHandedOver = false;
}

void EndFrameDraw() {
  // Under Wine each thread draws through a context of its own: the main window would
  // show a buffer this thread has not finished.
  const bool bPaintWaits = g_bPaintWaits.exchange(false);
  if (bPaintWaits) {
    DDHandOver();
    g_bHandedOver = true;
  }
  --g_nBackBuffer;
  // Only once the buffer is given back: a paint coming before would find it taken.
  if (bPaintWaits) InvalidateRect(GetMainWindow(), nullptr, FALSE);
}

void HandOverForPaint() {
  if (!g_bPaintWaits) return;
  BeginFrameDraw();
  EndFrameDraw();
}

bool TakeBackBufferForPaint() {
  int n = 0;
  return g_nBackBuffer.compare_exchange_strong(n, -1);
}

void PaintAfterFrame() { g_bPaintWaits = true; }

void PaintForLoop() {
  if (!g_bPaintWaits.exchange(false)) return;
  // What the loop drew last is finished before it is shown.
  DDHandOver();
  if (GameInitialised && DDState.bInitialised && DDState.nBackEnd == 0) DDBltToClient(0);
}

void ReturnBackBufferFromPaint() { g_nBackBuffer = 0; }

bool BackBufferHandedOver() {
  if (g_bHandedOver) return true;
  g_bPaintWaits = true;
  return false;
}
