// The editor's current stage and the stage window's save of it.
#pragma once

#include "common/cstring.h"
#include "model/stage_document.h"

// The one stage the editor edits; its palettes are the stage palette that
// links resolve against.
cEdStage& GetCurrentStage();

// Asks for the file a stage without a numbered file is saved to; 0 when cancelled.
typedef int (*STAGESAVENAME)(cString& strPath);

// The stage window's save: warns when no player is placed and goes on, keeps
// only the last player, then writes a modified stage over its numbered file
// (SaveStageSafely), or asks for a new file when the path has no numbered
// extension. *lpbModified is cleared only when the stage was written; a failed
// write is reported and the stage stays modified. 1 when nothing is left to save.
int SaveStage(cEdStage& stage, cString& strPath, int* lpbModified, STAGESAVENAME lpAskName);
