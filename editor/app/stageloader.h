// Loading a stage file on a worker thread while the main thread keeps its
// message queue drained.
#pragma once

#include "common/win/workerthread.h"
#include "model/stage_document.h"

// The thread stage files are read on. It is the read's alone: the wait in
// LoadStageThreaded starts it and stops it, also when the quit message, a close or a
// log-off ends the read (a close is carried out after it; a log-off is answered once the
// reader has ended).
cWorkerThread& StageLoaderThread();

// Loads a stage file into the current stage: with bNumbered the newest
// numbered file of lpPath's name, else lpPath itself. A file cut short by an
// interrupted save is first restored from the work folder. The current stage
// and its state (path, numbered flag, loaded) change only when the file was
// read without fault. With lpTarget, the loaded settings are also copied into
// it (its cells and palettes emptied).
// 1 on success; 0 when no file is found, the read fails or WM_QUIT, a close or a log-off
// stops it.
int LoadStageThreaded(const char* lpPath, int bNumbered, cEdStage* lpTarget);
