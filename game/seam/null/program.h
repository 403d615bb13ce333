// The program of native builds: every request recorded in the recorder, answers taken
// from it, worker threads run inline. It is installed when the null back end loads;
// a test that needs other answers installs its own through a cProgramScope.
#pragma once

#include "game/seam/program.h"

namespace nullplatform {

class cRecordingProgram : public cProgram {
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

  // The stage's own loops run on these; none by default, so a wait ends at once.
  cLoopServices* m_lpLoops = nullptr;
};

// The one the null back end installs.
cRecordingProgram& RecordingProgram();

// Installs a program for its own lifetime and puts the one before it back, also when a
// test's assertion ends the test early.
class cProgramScope {
 public:
  explicit cProgramScope(cProgram& program) : m_lpPrevious(InstallProgram(&program)) {}
  ~cProgramScope() { InstallProgram(m_lpPrevious); }
  cProgramScope(const cProgramScope&) = delete;
  cProgramScope& operator=(const cProgramScope&) = delete;

 private:
  cProgram* m_lpPrevious;
};

// Gives the recording program loop services for its own lifetime.
class cLoopScope {
 public:
  explicit cLoopScope(cLoopServices* lpLoops, cRecordingProgram& program = RecordingProgram())
      : m_Program(program), m_lpPrevious(program.m_lpLoops) {
    program.m_lpLoops = lpLoops;
  }
  ~cLoopScope() { m_Program.m_lpLoops = m_lpPrevious; }
  cLoopScope(const cLoopScope&) = delete;
  cLoopScope& operator=(const cLoopScope&) = delete;

 private:
  cRecordingProgram& m_Program;
  cLoopServices* m_lpPrevious;
};

}  // namespace nullplatform
