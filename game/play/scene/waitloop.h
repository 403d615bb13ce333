// Frame loops of their own that hold the stage without running it: waits of the flow
// commands and of the extra-life notice, and the ranking screen. In the game they run
// on the pause and ranking threads while the game thread waits; headless runs call
// them inline. What a loop asks of the program goes through cLoopServices.
#pragma once

#include <cstdint>

#include "common/checked.h"
#include "game/play/input/input.h"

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
enum { LOOP_NO_MESSAGE = 0, LOOP_OTHER_MESSAGE = 1, LOOP_QUIT_MESSAGE = 2 };

class cLoopServices {
 public:
  virtual ~cLoopServices() = default;
  // Takes one waiting message of the loop's thread.
  virtual int TakeMessage() = 0;
  // The game's active flag.
  virtual bool IsActive() = 0;
  // Returns once the game is active again (1 ms sleeps on Windows).
  virtual void WaitUntilActive() = 0;
  virtual void PaceFrame() = 0;
  // False when a lost surface could not be restored.
  virtual bool RestoreSurfaces() = 0;
  virtual void ReadInput(cCheckedVector<cInput, CLOSE_POST>& inputs) = 0;
  // True when the replay-save keys acted this frame.
  virtual bool CheckReplaySaveKeys() = 0;
  virtual void Present() = 0;
  // WM_QUIT to the loop's own thread.
  virtual void PostQuit() = 0;
  virtual uint32_t Now() = 0;  // milliseconds
};


// when it ended.
int WaitLoop(cStageScene& scene);
// The ranking screen of the game mode (System.dat slot) nMode after a registration.
int RankingLoop(cStageScene& scene, int nMode);
