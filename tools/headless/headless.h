// The stage scene run frame by frame without a window: the null back end draws and
// plays nothing, and the frame clock stands still so that runs seed alike.
#pragma once

#include <cstdint>

#include "common/frametimer.h"

class cStageScene;

namespace headless {

// Player 1's words of one frame.
struct INPUTFRAME {
  uint16_t wDirs;
  uint16_t wButtons;
};

// The frame clock held at one time while this lives: a recording seeds from the clock.
class cStillClock {
 public:
  explicit cStillClock(uint32_t nTime = 12345);
  ~cStillClock();
  cStillClock(const cStillClock&) = delete;
  cStillClock& operator=(const cStillClock&) = delete;

 private:
  FrameClock m_old;
};

// Runs the scene until it plays (state 2); false when it does not within nLimit frames.
bool EnterPlay(cStageScene& scene, int nLimit = 400);
// One frame of the scene with player 1's words.
void RunFrame(cStageScene& scene, const INPUTFRAME& frame);

}  // namespace headless
