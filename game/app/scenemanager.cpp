#include "game/app/scenemanager.h"

#include <new>

#include "common/frametimer.h"
#include "common/report.h"
#include "game/app/displaymode.h"
#include "game/app/sceneerror.h"
#include "game/app/systemini.h"
#include "game/play/input/input.h"
#include "game/play/input/keyconfig.h"
#include "game/seam/graphics.h"
#include "game/seam/program.h"
#include "game/seam/text.h"

cSceneManager SceneManager;

namespace {
const int kJoystickRetryBase = 60;
bool IsDirectDraw() { return DDGetDisplayInfo().nBackEnd == 0; }
}  // namespace

void WaitFrame() {
  // The timer holds the rate on every back end. Where a present waits for a vertical
  // blank of the frame rate, each frame is already due here and nothing is added; a
  // display without a blank (or a faster one) returns at once, and game time counts
  // frames, so play would run fast.
  while (!IsFrameDue(SceneManager.m_nFrameRate)) {
  }
}

int cSceneManager::Frame() {
  WaitFrame();
  GetFrameTime();  // the frame's start, which GetElapsedTime measures from
  if (IsDirectDraw() && !RestoreSurfaces()) return 0;
  ReadInput(Input);
  try {
    SwitchScene(m_nRunning);
  } catch (const char* lpText) {
    CloseWithReason(lpText);
  }
  if (cScene* lpScene = Scene(m_nRunning)) lpScene->Run();

  const int nFrames = CountFps();
  const uint32_t dwFrameTime = static_cast<uint32_t>(GetElapsedTime());
  // The stage play scene reads it for its own display.
  m_nLastSecondFrames = nFrames;
  if (SystemIni.nShowFps) DrawFps(nFrames, dwFrameTime);
  if (m_lpBeforePresent) m_lpBeforePresent();
  Present();
  return 1;
}

void cSceneManager::DrawFps(int nFrames, uint32_t dwFrameTime) {
  m_dwFrameTimes[m_nFrameTimePos] = dwFrameTime;
  if (++m_nFrameTimePos == FPS_RING) {
    m_nFrameTimePos = 0;
    uint32_t dwSum = 0;
    for (uint32_t t : m_dwFrameTimes) dwSum += t;
    m_dwShownFrameTime = dwSum >> 4;
  }
  FontDrawWindowF(FONT_MIDDLE, &sdBackBuffer, FPS_TEXT_X, FPS_TEXT_Y, 0, 0, "FPS%2d(%2d)", nFrames,
                  static_cast<int>(m_dwShownFrameTime));
}

void cSceneManager::SwitchScene(int nKind) {
  for (int k = 0; k < SCENE_KINDS; ++k) {
    if (k == nKind || !m_lpScenes[k]) continue;
    delete m_lpScenes[k];
    m_lpScenes[k] = nullptr;
  }
  if (!IsKind(nKind) || m_lpScenes[nKind] || !SceneFactories[nKind]) return;
  cScene* lpScene = nullptr;
  try {
    lpScene = SceneFactories[nKind]();
  } catch (const std::bad_alloc&) {
    lpScene = nullptr;
  }
  if (!lpScene) {
    OutOfMemoryClose();
    return;
  }
  m_lpScenes[nKind] = lpScene;
}

void cSceneManager::DestroyAll() {
  for (auto& lpScene : m_lpScenes) {
    delete lpScene;
    lpScene = nullptr;
  }
}

void cSceneManager::ReadInput(cCheckedVector<cInput, CLOSE_POST>& inputs) {
  cInput& player = inputs.At(0);
  if (KeyConfig.bUseAssign)
    player.ReadMapped(1, kJoystickRetryBase);
  else
    player.ReadFixed(0, READ_JOYSTICK | READ_KEYBOARD, kJoystickRetryBase);
}

bool cSceneManager::RestoreSurfaces() {
  // Direct3D devices are reset on the main thread instead.
  if (!IsDirectDraw() || !DDIsPrimaryLost()) return true;
  if (!DDRestore()) return false;
  for (SurfaceRestorer fn : SurfaceRestorers)
    if (fn && !fn()) return false;
  return true;
}

void cSceneManager::Present() {
  const DDDISPLAYINFO di = DDGetDisplayInfo();
  if (di.nBackEnd != 0) {
    if (!DDPresent()) Program().DeviceReset();
    return;
  }
  // A stage running faster than 60 frames a second catches up instead of waiting.
  const bool bCatchUp = m_nRunning == SCENE_STAGE && m_lpScenes[SCENE_STAGE] && m_nFrameRate > 60;
  if (di.nWindowMode) {
    DDBltToClient(!bCatchUp);
  } else if (!DisplayState.bTimerPaced && !bCatchUp) {
    DDFlip();
  } else {
    DDBltFast(&sdPrimary, 0, 0, 640, 480, &sdBackBuffer, 0, 0, 0);
  }
}
