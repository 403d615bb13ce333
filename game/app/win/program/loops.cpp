// The stage's own frame loops on Windows: the pause and ranking threads run a loop
// while the game thread waits for its end, and the loops reach the program here.
#include <windows.h>

#include <mutex>

#include "common/frametimer.h"
#include "common/report.h"
#include "common/threadpark.h"
#include "common/win/mainwindow.h"
#include "game/app/replayfile.h"
#include "game/app/scenemanager.h"
#include "game/app/win/program/gamewin.h"
#include "game/app/win/program/winprogram.h"
#include "game/platform/ddlayer.h"
#include "game/play/scene/waitloop.h"

namespace {
// Taken by a loop's start and end and by the close: once the close has passed, no loop
// starts, and a loop the close stops is not also closed by its waiting thread.
std::mutex g_loopLock;
bool g_bLoopsClosed = false;

struct LOOPRUN {
  const std::function<int()>* lpLoop;
  int nResult;
};

unsigned __stdcall RunLoop(void* lpArg) {
  LOOPRUN* lpRun = static_cast<LOOPRUN*>(lpArg);
  lpRun->nResult = (*lpRun->lpLoop)();
  DDHandOver();
  return 0;
}

// The loop draws from surfaces this thread drew into (a message's text, a picture):
// they are finished before it starts, and what it drew before this thread goes on.
int RunOn(cGameThread& thread, const char* lpName, const std::function<int()>& loop) {
  LOOPRUN run = {&loop, 0};
  DDHandOver();
  bool bStarted = false;
  {
    std::lock_guard<std::mutex> guard(g_loopLock);
    // The close has stopped the loop threads already and would never reach this one:
    // this thread would wait in it until ended by force.
    if (g_bLoopsClosed) return 0;
    bStarted = thread.Start(RunLoop, &run) != 0;
  }
  if (!bStarted) {
    // Without its thread the loop still runs, here, and takes this thread's quit.
    ReportF("%s could not start; its loop runs on the game thread", lpName);
    return loop();
  }
  for (;;) {
    {
      std::lock_guard<std::mutex> guard(g_loopLock);
      // Stopped by the close (it forgets the thread), or ended by itself.
      if (!thread.Running()) break;
      if (thread.Ended()) {
        thread.Wait();
        break;
      }
    }
    Sleep(1);
  }
  return run.nResult;
}

class cWindowsLoopServices : public cLoopServices {
 public:
  int TakeMessage() override {
    // Between frames: where name entry parks this loop's thread.
    ParkPoint();
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return LOOP_NO_MESSAGE;
    if (msg.message == WM_QUIT) return LOOP_QUIT_MESSAGE;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return LOOP_OTHER_MESSAGE;
  }
  bool IsActive() override { return GameActive != 0; }
  void WaitUntilActive() override {
    while (!GameActive && IsWindow(GetMainWindow())) Sleep(1);
  }
  void PaceFrame() override { WaitFrame(); }
  bool RestoreSurfaces() override { return SceneManager.RestoreSurfaces(); }
  void ReadInput(cCheckedVector<cInput, CLOSE_POST>& inputs) override { SceneManager.ReadInput(inputs); }
  bool CheckReplaySaveKeys() override { return ::CheckReplaySaveKeys() != 0; }
  void Present() override { SceneManager.Present(); }
  void PostQuit() override { PostQuitMessage(0); }
  uint32_t Now() override { return GetFrameTime(); }
};

cWindowsLoopServices WindowsLoopServices;
}  // namespace

int cWindowsProgram::RunOnPauseThread(const std::function<int()>& loop) { return RunOn(thPause, "thPause", loop); }
int cWindowsProgram::RunOnRankingThread(const std::function<int()>& loop) {
  return RunOn(thRanking, "thRanking", loop);
}

cLoopServices* cWindowsProgram::WindowsLoops() { return &WindowsLoopServices; }

void OpenLoops() {
  std::lock_guard<std::mutex> guard(g_loopLock);
  g_bLoopsClosed = false;
}

DWORD CloseLoops() {
  std::lock_guard<std::mutex> guard(g_loopLock);
  g_bLoopsClosed = true;
  return thPause.Running() && !thPause.Ended() ? thPause.ThreadId() : 0;
}

void StopLoopThreads() {
  std::lock_guard<std::mutex> guard(g_loopLock);
  thPause.ExitAnswering("thPause");
  thRanking.ExitAnswering("thRanking");
}

// Waiting for a loop, the game thread takes the lock now and then: ended inside it, it
// would leave the lock taken for good.
void StopGameThread() { thGame.ExitAnswering("thGame", ThreadStopMs, &g_loopLock); }
