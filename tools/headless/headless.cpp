/*
 * Drives a stage scene by calling its Run directly, with input words stored just before each frame
 * and a clock that can be frozen.
 */
#include "tools/headless/headless.h"

#include "game/play/input/input.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"

namespace headless {

namespace {
uint32_t g_nStillTime = 0;
}  // namespace

cStillClock::cStillClock(uint32_t nTime) {
  g_nStillTime = nTime;
  // The lambda captures nothing, so the time it returns has to live in g_nStillTime.
  m_old = SetFrameClock([]() -> uint32_t { return g_nStillTime; });
}

cStillClock::~cStillClock() { SetFrameClock(m_old); }

bool EnterPlay(cStageScene& scene, int nLimit) {
  for (int i = 0; i < nLimit && scene.m_nState != STAGE_PLAYFRAME; ++i) scene.Run();
  return scene.m_nState == STAGE_PLAYFRAME;
}

void RunFrame(cStageScene& scene, const INPUTFRAME& frame) {
  cInput& in = Input.At(0);
  in.m_wDirs = frame.wDirs;
  in.m_wButtons = frame.wButtons;
  scene.Run();
}

}  // namespace headless
