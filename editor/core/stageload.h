// Reading a stage file without harm to the stage it is meant for: the file is
// read into a stage of its own, which takes the place of the target's content
// only when it was read whole. Every stage loader of the editor goes through it.
#pragma once

#include <functional>

#include "model/stage_document.h"

// What a runner of the read returns.
enum { STAGEREAD_FAILED = 0, STAGEREAD_DONE = 1, STAGEREAD_ABANDONED = 2 };
// Runs read() (at once by default; the threaded loader on its worker thread).
// ABANDONED: the read was stopped by force, and its stage is never touched again.
typedef std::function<int(const std::function<int()>& read)> STAGEREADRUNNER;

// 1 when lpPath (a project path) was read whole into stage; the stage is
// untouched otherwise.
int LoadStageInto(cEdStage& stage, const char* lpPath, const STAGEREADRUNNER& run = nullptr);

// Test hook: the routine that reads the file into the fresh stage
// (cFieldRecord::Load by default).
typedef int (*STAGEREADROUTINE)(cEdStage& stage, const char* lpPath);
STAGEREADROUTINE SetStageReadRoutine(STAGEREADROUTINE fn);
