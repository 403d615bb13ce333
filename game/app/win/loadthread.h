// The worker thread stage files are read on (RunOnLoadThread, game/seam/program.h);
// the main window stops it when it closes.
#pragma once

#include "game/app/win/gamethread.h"

extern cGameThread thLoad;
