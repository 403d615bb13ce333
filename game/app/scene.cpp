/*
 * Runs a scene as a table of state handlers and hands over to the next scene in two steps: Leave
 * picks the kind, FinishExit makes it the running one.
 */
#include "game/app/scene.h"

#include "game/app/sceneerror.h"
#include "game/app/scenemanager.h"
#include "game/play/input/input.h"

void cScene::SetHandlers(std::initializer_list<std::function<void()>> states) {
  m_vHandlers.clear();
  m_vHandlers.push_back([this] { FadeIn(); });
  for (const auto& s : states) m_vHandlers.push_back(s);
  m_vHandlers.push_back([this] { Exit(); });
}

void cScene::RunMenu(cInput& input, int nLatchMask) {
  input.KeyRepeat();
  input.LatchButtons(nLatchMask);
  if (m_nState == -1) {
    try {
      Init();
    } catch (const char* lpText) {
      CloseWithReason(lpText);
    }
    // Set even after a throw, so Init is not tried again next frame.
    m_nState = 0;
  }
  RunState();
}

void cScene::Leave(int nNextKind) {
  SceneManager.m_nNext = nNextKind;
  m_nState = ExitState();
}

void cScene::FinishExit() {
  SceneManager.m_nRunning = SceneManager.m_nNext;
  SceneManager.m_nPrevious = m_nKind;
}
