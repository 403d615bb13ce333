// The stage window's save of the current stage.
#pragma once

#include "common/cstring.h"

// Asks for the file a stage without a numbered file is saved to; 0 when cancelled.
typedef int (*STAGESAVENAME)(cString& strPath);

// Warns when no player is placed and goes on, keeps only the last player,
// then writes a modified current stage over its numbered file
// (SaveStageSafely), or asks for a new file when the current path has no
// numbered extension; that file becomes the current stage's file.
// *lpbModified is cleared only when the stage was written; a failed write is
// reported and the stage stays modified. 1 when nothing is left to save.
int SaveStage(int* lpbModified, STAGESAVENAME lpAskName);
