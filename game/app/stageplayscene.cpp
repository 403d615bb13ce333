#include "game/app/stageplayscene.h"

#include "game/app/scenemanager.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"

cStagePlayScene::cStagePlayScene() : cScene(SCENE_STAGE), m_Stage(LoadedStage, SystemData, StoryData.m_anCommonVar) {}

void cStagePlayScene::Run() {
  cSceneManager& sm = SceneManager;
  cStageContext& ctx = m_Stage.m_Context;
  ctx.nGameMode = sm.m_nGameMode;
  ctx.nStartKind = sm.m_nTitleChoice;
  ctx.nPreviousKind = sm.m_nPrevious;
  ctx.nFadeLength = sm.m_nFadeLength;
  ctx.nFrameRate = sm.m_nFrameRate;
  ctx.nNextScene = sm.m_nNext;
  ctx.bLeave = 0;
  m_Stage.m_nMeasuredFrameRate = sm.m_nLastSecondFrames;
  sm.m_lpLastStage = this;

  m_Stage.Run();

  sm.m_nFrameRate = ctx.nFrameRate;
  sm.m_nNext = ctx.nNextScene;
  m_nState = m_Stage.m_nState;
  if (ctx.bLeave) {
    sm.m_nRunning = sm.m_nNext;
    sm.m_nPrevious = SCENE_STAGE;
  }
}

cScene* MakeStagePlayScene() { return new cStagePlayScene(); }
