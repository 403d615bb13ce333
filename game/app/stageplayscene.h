// The stage play scene as the scene manager runs it: the portable scene does the work,
// this wrapper hands it the manager's state each frame and takes its requests back.
#pragma once

#include "game/app/scene.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/program.h"

// The running program as the stage sees it: every request goes on to the program, and
// the game's scene gives the stage's screen (fades, surfaces, flashing colours, the
// colour tables) and the replay-save keys.
class cStagePlayProgram : public cProgram {
 public:
  explicit cStagePlayProgram(cProgram& base) : m_Base(base) {}

  void Sound(int n) override;
  int SoundEntries() override;
  void Music(int nKind, int nNumber) override;
  void CursorSound(DWORD dwInput, int nAxes, int n) override;
  void SetSoundEffectVolume(int nVolume) override;
  void RestartMusic(int bOn) override;
  bool NameEntry(cString* lpName) override;
  int StageFileDialog() override;
  int NewGameFromStageFile() override;
  int OpenReplay() override;
  int SaveReplay(int nSlot) override;
  void DeviceReset() override;
  int RunOnLoadThread(const std::function<int()>& read) override;
  int RunOnPauseThread(const std::function<int()>& loop) override;
  int RunOnRankingThread(const std::function<int()>& loop) override;
  cLoopServices* Loops() override;

  bool FadeStep(int bToBlack, int nLength) override;
  bool ReplaySaveKeys() override;
  bool CreateStageSurfaces(int bBackgroundsOnly) override;
  bool ColourPair(int nEntry, int* lpPair) override;
  const PALETTEENTRY* BasePalette() override;
  PALETTEENTRY* ShownPalette() override;
  void CycleColours() override;

 private:
  cProgram& m_Base;
};

class cStagePlayScene : public cScene {
 public:
  cStagePlayScene();

  void Run() override;
  // The program is closing while a loop of the stage holds the game thread.

  cStageScene& Stage() { return m_Stage; }

 private:
  cStagePlayProgram m_Program;
  cStageScene m_Stage;
};

// The factory registered for SCENE_STAGE.
cScene* MakeStagePlayScene();
