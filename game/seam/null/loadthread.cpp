// The stage loader thread with no threads: the read runs at once, or the
// answer a test scripted comes back. An object of its own, so that a Windows
// test may take the real loader and the null drawing.
#include "game/seam/null/recorder.h"
#include "game/seam/program.h"

using nullplatform::RecordCall;
using nullplatform::Recorder;

int RunOnLoadThread(const std::function<int()>& read) {
  RecordCall("RunOnLoadThread()");
  const int scripted = Recorder().nLoadThread;
  if (scripted == LOADRUN_QUIT) WriteErrorLog("msg.message == WM_QUIT");
  if (scripted != 0) return scripted;
  return read();
}
