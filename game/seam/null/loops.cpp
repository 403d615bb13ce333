// The stage's own frame loops and the name entry window with no threads or windows:
// loops run inline, names come from the recorder's script.
#include "common/cstring.h"
#include "game/seam/null/recorder.h"
#include "game/seam/program.h"

using nullplatform::RecordCall;
using nullplatform::Recorder;

// Headless runs drive the stage's own loops inline.
int RunOnPauseThread(const std::function<int()>& loop) {
  RecordCall("RunOnPauseThread()");
  return loop();
}

int RunOnRankingThread(const std::function<int()>& loop) {
  RecordCall("RunOnRankingThread()");
  return loop();
}

void RequestNameEntry(cString* lpName) {
  RecordCall("RequestNameEntry(%s)", lpName->GetStr());
  std::vector<std::string>& names = Recorder().NameEntries;
  if (names.empty()) return;
  lpName->Set(names.front().c_str());
  names.erase(names.begin());
}
