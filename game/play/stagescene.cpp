/*
 * Keeps the scene state that play objects reach through the global StageScene: step rates passed
 * on from the settings, automatic scroll, the current character with its flow and command, and the
 * record of a pause. SetAutoScroll stores a speed that AutoStep later hands out.
 */
#include "game/play/stagescene.h"

#include "model/stage_settings.h"

cStageScene* StageScene = nullptr;

cStageScene::cStageScene(cEdStageSettings& settings, const cEdSystem& system, std::vector<int32_t>& commonVars)
    : m_Settings(settings), m_System(system), m_vCommonVars(commonVars), m_vStageVars(STAGE_VARIABLES) {
  m_Scroll[0].m_nAxis = 0;
  m_Scroll[1].m_nAxis = 1;
  StageScene = this;
}

cStageScene::~cStageScene() {
  // A scene built later may have taken the pointer over, and it must keep it.
  if (StageScene == this) StageScene = nullptr;
}

int cStageScene::Steps() const { return m_Settings.m_nSteps; }
double cStageScene::DSteps() const { return m_Settings.m_dSteps; }
double cStageScene::GravityPerStep() const { return m_Settings.m_dGravityPerStep; }
double cStageScene::MaxSpeedPerStep() const { return m_Settings.m_dSpeedLimitPerStep; }

double cStageScene::AutoStep(int nAxis) const {
  const cScrollAxis& a = m_Scroll[nAxis];
  // At a limit the stored speed is kept and only withheld, so scrolling resumes once the flag
  // clears.
  return m_bAutoScroll[nAxis] && !a.m_bAtLimit ? a.m_dAutoSpeed : 0.0;
}

void cStageScene::SetAutoScroll(int nAxis, int bOn, int nSpeed) {
  if (nAxis < 0 || nAxis > 1) return;
  m_bAutoScroll[nAxis] = bOn ? 1 : 0;
  // The stored speed is per tenth of a second, which lasts 6 x G steps.
  const int nTenth = m_Settings.m_nSixSteps > 0 ? m_Settings.m_nSixSteps : 6;
  // A speed of 30 with 12 steps gives 3.0 / 12 = 0.25 dots per step.
  m_Scroll[nAxis].m_dAutoSpeed = bOn ? nSpeed * 0.1 / nTenth : 0.0;
}

void cStageScene::ClearCurrent() {
  m_lpCurChara = nullptr;
  m_lpCurFlow = nullptr;
  m_lpCurCommand = nullptr;
}

void cStageScene::SetPause(int nKind, int bKeyWait, int nTime, int nChain) {
  m_Wait.nKind = nKind;
  m_Wait.bKeyWait = bKeyWait;
  m_Wait.nCount = nTime;
  // A conversation's first message waits a little before the key counts.
  m_Wait.nFramesLeft = bKeyWait && nKind == PAUSE_MESSAGE && nChain == 0 ? 10 : 0;
}
