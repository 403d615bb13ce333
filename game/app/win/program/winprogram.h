// The game program's services to game code on Windows: sounds, dialogs and the device
// reset are messages sent to the main window, music goes to the music thread, and the
// stage's own loops run on the pause and ranking threads.
#pragma once

#include "game/seam/program.h"

class cWindowsProgram : public cProgram {
 public:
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
  cLoopServices* Loops() override { return m_lpLoops; }

  // Test-only: null makes the stage's waits end at once instead of waiting for a key.
  cLoopServices* m_lpLoops = WindowsLoops();

 private:
  static cLoopServices* WindowsLoops();
};

// The one start-up installs.
cWindowsProgram& WindowsProgram();
