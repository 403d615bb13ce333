/*
 * Runs the stage as one scene of the scene manager and lends it the game's screen. Each frame Run
 * copies the manager's state into the stage's context, lets the stage run, then takes its frame
 * rate, next scene and state back. Meanwhile the stage makes its requests through
 * cStagePlayProgram, which passes sound, dialog and thread requests to the program it wraps and
 * answers those for fades, surfaces, palettes and replay keys from the game's own helpers and
 * globals.
 */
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
// Row numbers in the surface table; the count passed with them in CreateStageSurfaces must match
// this array's length.
const int kBackgroundRows[] = {55, 56, 57, 58, 59, 60, 61, 62};
}  // namespace

void cStagePlayProgram::Sound(int n) { m_Base.Sound(n); }
int cStagePlayProgram::SoundEntries() { return m_Base.SoundEntries(); }
void cStagePlayProgram::Music(int nKind, int nNumber) { m_Base.Music(nKind, nNumber); }
void cStagePlayProgram::CursorSound(DWORD dwInput, int nAxes, int n) { m_Base.CursorSound(dwInput, nAxes, n); }
void cStagePlayProgram::SetSoundEffectVolume(int nVolume) { m_Base.SetSoundEffectVolume(nVolume); }
void cStagePlayProgram::RestartMusic(int bOn) { m_Base.RestartMusic(bOn); }
bool cStagePlayProgram::NameEntry(cString* lpName) { return m_Base.NameEntry(lpName); }
int cStagePlayProgram::StageFileDialog() { return m_Base.StageFileDialog(); }
int cStagePlayProgram::NewGameFromStageFile() { return m_Base.NewGameFromStageFile(); }
int cStagePlayProgram::OpenReplay() { return m_Base.OpenReplay(); }
int cStagePlayProgram::SaveReplay(int nSlot) { return m_Base.SaveReplay(nSlot); }
void cStagePlayProgram::DeviceReset() { m_Base.DeviceReset(); }
int cStagePlayProgram::RunOnLoadThread(const std::function<int()>& read) { return m_Base.RunOnLoadThread(read); }
int cStagePlayProgram::RunOnPauseThread(const std::function<int()>& loop) { return m_Base.RunOnPauseThread(loop); }
int cStagePlayProgram::RunOnRankingThread(const std::function<int()>& loop) {
  return m_Base.RunOnRankingThread(loop);
}
cLoopServices* cStagePlayProgram::Loops() { return m_Base.Loops(); }

// The length the stage passes is ignored; the scene helpers step the fade.
bool cStagePlayProgram::FadeStep(int bToBlack, int) { return bToBlack ? SceneFadeOut() : SceneFadeIn(); }

bool cStagePlayProgram::ReplaySaveKeys() { return CheckReplaySaveKeys() != 0; }

bool cStagePlayProgram::CreateStageSurfaces(int bBackgroundsOnly) {
  if (bBackgroundsOnly) return DDCreateTableSurfaces(DDTableSurface(0), kBackgroundRows, 8);
  return CreateSceneSurfaces(StageSurfaces);
}

// Entry 0 is refused like one past the end, and lpPair is then left untouched.
bool cStagePlayProgram::ColourPair(int nEntry, int* lpPair) {
  if (nEntry < 1 || nEntry >= FLASH_ENTRIES) return false;
  lpPair[0] = static_cast<int>(FlashTable.Colors[nEntry].dwColor);
  lpPair[1] = static_cast<int>(FlashTable.Colors[nEntry].dwOp);
  return true;
}

const PALETTEENTRY* cStagePlayProgram::BasePalette() { return LoadedPalette; }
PALETTEENTRY* cStagePlayProgram::ShownPalette() { return CurrentPalette; }
void cStagePlayProgram::CycleColours() { UpdateFlashColors(SystemData); }

// m_Stage is handed m_Program, so m_Program must stay declared before it in the class.
cStagePlayScene::cStagePlayScene()
    : cScene(SCENE_STAGE), m_Program(Program()), m_Stage(LoadedStage, SystemData, StoryData.m_anCommonVar, m_Program) {}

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
  // Passed in as well as out, so a frame that asks for nothing leaves the manager's choice as it
  // was.
  ctx.nNextScene = sm.m_nNext;
  // Cleared each frame, so that only a request made in this frame ends the scene.
  ctx.bLeave = 0;
  m_Stage.m_nMeasuredFrameRate = sm.m_nLastSecondFrames;

  m_Stage.Run();

  sm.m_nFrameRate = ctx.nFrameRate;
  sm.m_nNext = ctx.nNextScene;
  m_nState = m_Stage.m_nState;
  // m_nNext must already hold the stage's choice here, since it becomes the running scene.
  if (ctx.bLeave) {
    sm.m_nRunning = sm.m_nNext;
    sm.m_nPrevious = SCENE_STAGE;
  }
}

cScene* MakeStagePlayScene() { return new cStagePlayScene(); }
