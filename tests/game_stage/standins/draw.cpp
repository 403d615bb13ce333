// Stand-in for the stage end.
#include "tests/game_stage/standins/standins.h"

#include "game/play/stageend.h"

using standin::Calls;

void StageEnd(cStageScene&) {}

