// The stage the editor edits and the file it stands for. This is the one
// place that keeps that state; everything else reads it here.
#pragma once

#include "common/cstring.h"
#include "model/stage_document.h"

struct STAGESTATE {
  cString strStagePath;  // the stage file; empty while the open stage has none
  int bNumbered = 0;     // the path was found as the newest of a numbered family
  int bStageLoaded = 0;  // a stage is open (loaded or newly made)
};

// The one stage the editor edits; its palettes are the stage palette that
// links resolve against.
cEdStage& GetCurrentStage();
const STAGESTATE& GetStageState();

// No stage is open: not loaded, empty path.
void SetNoStage();
// The stage read from (or saved to) lpPath is open.
void SetStageFile(const char* lpPath, int bNumbered);
// A new stage that has no file yet is open: a save asks for one.
void SetNewStage();
