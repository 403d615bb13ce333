// The scene manager and the frame driver: one frame is pacing, restoring lost
// DirectDraw surfaces, input, the scene switch, the running scene's step, the frame
// rate text and the present.
#pragma once

#include <cstdint>

#include "common/checked.h"
#include "game/app/scene.h"
#include "game/data/story.h"

class cInput;

// Title menu rows as the title choice keeps them.
enum TitleChoice {
  TITLE_NEW = 0,
  TITLE_CONTINUE = 1,
  TITLE_CHALLENGE = 2,
  TITLE_FREE = 3,
  TITLE_REPLAY = 4,
  TITLE_OPTIONS = 5,
  TITLE_QUIT = 6
};

enum { FPS_RING = 16, FPS_TEXT_X = 495, FPS_TEXT_Y = 463 };

// One constructor per scene kind; a kind without one runs no scene. A constructor
// that cannot allocate returns null.
typedef cScene* (*SceneFactory)();
extern SceneFactory SceneFactories[SCENE_KINDS];

// The surface lists the DirectDraw restore brings back after the primary surface,
// in this order; each returns false on the first surface it cannot restore.
enum {
  RESTORE_CHARA_BITMAPS,
  RESTORE_EFFECTS,
  RESTORE_SWORDS,
  RESTORE_STAGE,
  RESTORE_SCENES,
  RESTORE_EXTRA,
  RESTORE_FONT_DIGITS,
  RESTORE_LISTS
};
typedef bool (*SurfaceRestorer)();
extern SurfaceRestorer SurfaceRestorers[RESTORE_LISTS];

class cSceneManager {
 public:
  cSceneManager() = default;
  ~cSceneManager() { DestroyAll(); }
  cSceneManager(const cSceneManager&) = delete;
  cSceneManager& operator=(const cSceneManager&) = delete;

  // 1 after a frame, 0 when a lost display could not be restored.
  int Frame();
  void SwitchScene(int nKind);
  void DestroyAll();
  void ReadInput(cCheckedVector<cInput, CLOSE_POST>& inputs);
  bool RestoreSurfaces();
  void Present();

  cScene* Scene(int nKind) const { return IsKind(nKind) ? m_lpScenes[nKind] : nullptr; }
  static bool IsKind(int nKind) { return nKind >= 0 && nKind < SCENE_KINDS; }

  int m_nRunning = SCENE_TITLE;
  int m_nNext = 0;
  int m_nPrevious = 0;
  int m_nTitleChoice = 0;
  int m_nGameMode = GAME_STORY;
  int m_nSelectWorld = 0;  // kept for the stage select between its visits
  int m_nSelectStage = 0;
  int m_bRanking = 0;
  int m_nFrameRate = 0;
  int m_nFadeLength = 0;
  // Test-only: runs on the finished back buffer just before each present.
  void (*m_lpBeforePresent)() = nullptr;

  // Frame rate measurement.
  uint32_t m_dwFrameTimes[FPS_RING] = {};
  int m_nFrameTimePos = 0;
  uint32_t m_dwShownFrameTime = 0;
  int m_nLastSecondFrames = 0;  // handed to the stage play scene

 private:
  void DrawFps(int nFrames, uint32_t dwFrameTime);

  cScene* m_lpScenes[SCENE_KINDS] = {};
};

extern cSceneManager SceneManager;

// Blocks until the next frame is due at the manager's frame rate.
void WaitFrame();
