// Every screen of the game is a scene; the scene manager creates the one whose kind
// runs and destroys the others.
#pragma once

#include <functional>

#include "common/checked.h"

enum SceneKind {
  SCENE_TITLE = 0,
  SCENE_WORLDMAP = 1,
  SCENE_MAPMENU = 2,
  SCENE_STAGESELECT = 3,
  SCENE_STAGE = 4,
  SCENE_OPTIONS = 5,
  SCENE_KINDS = 6
};

class cInput;

class cScene {
 public:
  explicit cScene(int nKind) : m_nKind(nKind) { SetHandlers({}); }
  virtual ~cScene() = default;
  cScene(const cScene&) = delete;
  cScene& operator=(const cScene&) = delete;

  virtual void Run() {}
  virtual void Init() {}
  virtual void FadeIn() {}
  virtual void Exit() {}

  int Kind() const { return m_nKind; }
  int State() const { return m_nState; }

  // -1 until Init has run; then the index of the state handler to run.
  int m_nState = -1;

 protected:
  // The handler table: FadeIn first, the scene's own states, Exit last.
  void SetHandlers(std::initializer_list<std::function<void()>> states);
  int ExitState() const { return m_vHandlers.Size() - 1; }
  void RunState() { m_vHandlers.At(m_nState)(); }

  // The menu scenes' frame: repeat and latch on player 1, Init once (a thrown text
  // closes the game), then the current state.
  void RunMenu(cInput& input, int nLatchMask);

  // Leaving: the next kind is taken over when the Exit state has faded out.
  void Leave(int nNextKind);
  void FinishExit();

 private:
  int m_nKind;
  cCheckedVector<std::function<void()>, CLOSE_POST> m_vHandlers;
};
