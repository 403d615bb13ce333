// The stage's own frame loops on Windows: the pause and ranking threads run a loop
// while the game thread waits for its end, and the loops reach the program here.
#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "common/frametimer.h"
#include "common/report.h"
#include "common/sharedjob.h"
#include "common/threadpark.h"
#include "common/win/mainwindow.h"
#include "game/app/replayfile.h"
#include "game/app/scenemanager.h"
#include "game/app/win/program/gamewin.h"
#include "game/app/win/program/winprogram.h"
#include "game/platform/ddlayer.h"
#include "game/play/scene/waitloop.h"

std::atomic<unsigned> LoopIdleWaits{0};
// How long a loop in the background waits between its looks at the active flag: a
// paint or the return to the foreground is seen within it.
const DWORD LoopIdleWaitMs = 10;

namespace {
unsigned __stdcall RunLoop(void* lpShare) {
  cSharedJob::RunThreadShare(lpShare);
  DDHandOver();
  return 0;
}

// The loop draws from surfaces this thread drew into (a message's text, a picture):
// they are finished before it starts, and what it drew before this thread goes on.
int RunOn(cGameThread& thread, const char* lpName, const std::function<int()>& loop) {
  const auto run = std::make_shared<cSharedJob>(loop);
  DDHandOver();
  bool bStarted = false;
  {
    std::lock_guard<std::mutex> guard(WorkerStateLock());
    // The close has stopped the loop threads already and would never reach this one:
    // this thread would wait in it for good.
    if (Closing()) return 0;
    void* lpShare = cSharedJob::ShareForThread(run);
    bStarted = thread.Start(RunLoop, lpShare) != 0;
    if (!bStarted) cSharedJob::DropThreadShare(lpShare);
  }
  if (!bStarted) {
    // Without its thread the loop still runs, here, and takes this thread's quit.
    ReportF("%s could not start; its loop runs on the game thread", lpName);
    return loop();
  }
  // The close waits on a handle of its own and never closes this one: this thread does.
  while (!thread.Ended()) Sleep(1);
  {
    std::lock_guard<std::mutex> guard(WorkerStateLock());
    thread.Wait();
  }
  return run->Finished() ? run->Result() : 0;
}

class cWindowsLoopServices : public cLoopServices {
 public:
  int TakeMessage() override {
    // Between frames: where name entry parks this loop's thread.
    ParkPoint();
    // The close's quit, also for a loop that had no queue yet when it came.
    if (Closing()) return LOOP_QUIT_MESSAGE;
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return LOOP_NO_MESSAGE;
    if (msg.message == WM_QUIT) return LOOP_QUIT_MESSAGE;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return LOOP_OTHER_MESSAGE;
  }
  bool IsActive() override {
    if (GameActive) return true;
    // Idle in the background inside the game thread's frame, the loop holds the back
    // buffer: a paint that found it held is made good here.
    PaintForLoop();
    // Then it waits for a message (the close's quit) or a while, so that a loop in the
    // background takes no processor of its own.
    MsgWaitForMultipleObjectsEx(0, nullptr, LoopIdleWaitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    ++LoopIdleWaits;
    return false;
  }
  void WaitUntilActive() override {
    // Still inside the frame that holds the back buffer, as the loops are.
    while (!GameActive && !Closing() && IsWindow(GetMainWindow())) {
      PaintForLoop();
      Sleep(1);
    }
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

bool PauseLoopRuns() {
  std::lock_guard<std::mutex> guard(WorkerStateLock());
  return thPause.Running() && !thPause.Ended();
}

namespace {
eThreadStop StopLoop(cGameThread& thread, const char* lpName) {
  HANDLE hOwn = nullptr;
  DWORD dwId = 0;
  {
    std::lock_guard<std::mutex> guard(WorkerStateLock());
    hOwn = thread.DuplicateOwnHandle();
    dwId = thread.ThreadId();
  }
  if (!hOwn) return THREAD_STOPPED;
  const eThreadStop stop = StopThread(hOwn, dwId, lpName, ThreadStopMs);
  CloseHandle(hOwn);
  return stop;
}
}  // namespace

bool StopLoopThreads() {
  const eThreadStop pause = StopLoop(thPause, "thPause");
  const eThreadStop ranking = StopLoop(thRanking, "thRanking");
  return pause == THREAD_STOPPED && ranking == THREAD_STOPPED;
}

bool LoopThreadLeft() {
  std::lock_guard<std::mutex> guard(WorkerStateLock());
  return !thPause.Ended() || !thRanking.Ended();
}

bool StopGameThread() { return thGame.ExitAnswering("thGame", ThreadStopMs); }
