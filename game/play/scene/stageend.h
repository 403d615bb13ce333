// The end of a stage: the run totals and extra lives, ranking registration, the
// stage-end screen and where the game goes next.
#pragma once

#include <cstdint>

#include "common/cstring.h"
#include "game/data/ranking.h"
#include "game/play/scene/stageendrecord.h"

class cStageScene;

// Start kinds chosen on the title.
enum { START_NEW = 0, START_CONTINUE = 1, START_CHALLENGE = 2, START_FREE = 3, START_REPLAY = 4 };
// Scene kinds CarryOver answers.
enum { NEXT_TITLE = 0, NEXT_WORLD_MAP = 1, NEXT_STAGE_SELECT = 3, NEXT_STAGE = 4 };
enum { EXTRA_LIFE_FRAMES = 30, LIVES_MAX = 99, LIVES_INFINITE = 999999, LEAVE_COUNT = 200 };

void AddStageTotals(cStageScene& scene);
int CarryOver(cStageScene& scene);
// Whether the scene's game mode keeps rankings.
bool ModeHasRankings(const cStageScene& scene);
void RegisterRanking(cStageScene& scene);
// One frame of the stage-end state; answers the state to go on in and moves the
// state's step counter.
int StageEnd(cStageScene& scene, int& nStep);
