// The worker thread stage files are read on (cProgram::RunOnLoadThread, game/seam/program.h);
// the main window stops it when it closes.
#pragma once

#include "game/app/win/gamethread.h"

#include <functional>

extern cGameThread thLoad;
// Runs read() on thLoad while this thread dispatches its own messages; the read's
// result, or LOADRUN_QUIT or LOADRUN_NO_THREAD.
int ReadOnLoadThread(const std::function<int()>& read);
