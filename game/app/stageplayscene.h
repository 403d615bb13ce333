// The stage play scene as the scene manager runs it: the portable scene does the work,
// this wrapper hands it the manager's state each frame and takes its requests back.
#pragma once

#include "game/app/scene.h"
#include "game/play/scene/stagescene.h"

class cStagePlayScene : public cScene {
 public:
  cStagePlayScene();

  void Run() override;
  // The program is closing while a loop of the stage holds the game thread.
  void RequestQuit() override { m_Stage.m_bQuit = 1; }

  cStageScene& Stage() { return m_Stage; }

 private:
  cStageScene m_Stage;
};

// The factory registered for SCENE_STAGE.
cScene* MakeStagePlayScene();
