// Frame loops of their own that hold the stage without running it: waits of the flow
// commands and of the extra-life notice, and the ranking screen. In the game they run
// on the pause and ranking threads while the game thread waits; headless runs call
// them inline. What a loop asks of the program goes through the program's cLoopServices.
#pragma once

#include <cstdint>

#include "common/checked.h"
#include "game/play/input/input.h"
#include "game/seam/program.h"

class cInput;
class cStageScene;

// The wait record of the stage scene.
struct cWaitRecord {
  int32_t nKind = 0;        // 1: a key ends the wait with sound 12, else sound 1
  int32_t nFramesLeft = 0;  // frames shown before counting or waiting for a key
  int32_t bKeyWait = 0;
  int32_t nCount = 0;       // frames shown when not waiting for a key
  int32_t nChain = 0;       // the callers' own
};

// Kinds of the flow commands' waits.
enum { PAUSE_WAIT = 0, PAUSE_MESSAGE = 1, PAUSE_EFFECT = 2, PAUSE_PICTURE = 3 };

// The wait of the scene's wait record over the still stage: 0 when the program runs no
// loops or the stage is quitting, 1 when it ended.
int WaitLoop(cStageScene& scene);
// The ranking screen of the game mode (System.dat slot) nMode after a registration.
int RankingLoop(cStageScene& scene, int nMode);
