#include "game/app/stageplayscene.h"

#include "game/app/palette.h"
#include "game/app/replayfile.h"
#include "game/app/scenemanager.h"
#include "game/app/scenes/scenecommon.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/data/surfacedefs.h"
#include "game/seam/program.h"
#include "game/seam/surfaces.h"

namespace {
bool FadeStep(int bToBlack, int) { return bToBlack ? SceneFadeOut() : SceneFadeIn(); }

bool ReplaySaveKeys() { return CheckReplaySaveKeys() != 0; }

bool ColourPair(int nEntry, int* lpPair) {
  if (nEntry < 1 || nEntry >= FLASH_ENTRIES) return false;
  lpPair[0] = static_cast<int>(FlashTable.Colors[nEntry].dwColor);
  lpPair[1] = static_cast<int>(FlashTable.Colors[nEntry].dwOp);
  return true;
}

void CycleFlashColours() { UpdateFlashColors(SystemData); }

const int kBackgroundRows[] = {55, 56, 57, 58, 59, 60, 61, 62};

bool CreateStageSurfaces(int bBackgroundsOnly) {
  if (bBackgroundsOnly) return DDCreateTableSurfaces(DDTableSurface(0), kBackgroundRows, 8);
  return CreateSceneSurfaces(StageSurfaces);
}
}  // namespace

cStagePlayScene::cStagePlayScene() : cScene(SCENE_STAGE), m_Stage(LoadedStage, SystemData, StoryData.m_anCommonVar, Program()) {
  cStageContext& ctx = m_Stage.m_Context;
  ctx.lpFadeStep = FadeStep;
  ctx.lpReplaySaveKeys = ReplaySaveKeys;
  ctx.lpCreateSurfaces = CreateStageSurfaces;
  ctx.lpColourPair = ColourPair;
  ctx.lpBasePalette = LoadedPalette;
  ctx.lpShownPalette = CurrentPalette;
  ctx.lpCycleColours = CycleFlashColours;
}

void cStagePlayScene::Run() {
  cSceneManager& sm = SceneManager;
  cStageContext& ctx = m_Stage.m_Context;
  ctx.nGameMode = sm.m_nGameMode;
  ctx.nStartKind = sm.m_nTitleChoice;
  ctx.bTestPlay = StageTestPlay;
  ctx.bStartedByEditor = StartedByEditor;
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
