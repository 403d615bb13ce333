// The worker thread stage files are read on (cProgram::RunOnLoadThread, game/seam/program.h).
#pragma once

#include "game/app/win/gamethread.h"

#include <functional>

// Belongs to the thread waiting in ReadOnLoadThread: that thread alone ends it and closes
// its handle, and a close reaches the read only through that thread's quit.
extern cGameThread thLoad;
// Runs read() on thLoad while this thread dispatches its own messages; the read's
// result, or LOADRUN_QUIT or LOADRUN_NO_THREAD.
int ReadOnLoadThread(const std::function<int()>& read);
// The close's part, once the game thread is gone (no load starts any more): a read left
// behind by its waiting thread (ended by force) is asked to stop and thLoad stopped here.
// A read whose waiting thread is still there, this one further up its stack say, is left
// to that wait.
void StopLoadThreadLeft();
