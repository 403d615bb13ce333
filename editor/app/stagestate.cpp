/*
 * Holds which stage file is open and mirrors project-load updates into it.
 */
#include "editor/app/stagestate.h"

cString strStagePath;
int bStageLoaded = 0;

void cEditorProjectServices::SetStageState(int bLoaded, const char* lpPath) {
  cModelProjectServices::SetStageState(bLoaded, lpPath);
  bStageLoaded = bLoaded;
  strStagePath.Set(lpPath);
}
