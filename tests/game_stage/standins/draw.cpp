// Stand-ins for the stage drawing and the stage end: drawn frames are counted.
#include "tests/game_stage/standins/standins.h"

#include "game/play/stagedraw.h"
#include "game/play/stageend.h"

using standin::Calls;

void DrawStage(int, int, int, int) { ++Calls.nDraw; }
void StageEnd(cStageScene&) {}

