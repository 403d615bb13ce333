#include "editor/app/stagestate.h"

cString strStagePath;
int bStageLoaded = 0;
