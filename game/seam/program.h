// What game code asks of the running program, as one object. The game thread may not
// play sounds or music itself: on Windows each request is a message sent to the main
// window, which returns once it is done (game/app/win/program/); native builds install
// the null back end's recording program (game/seam/null/).
//
// Two more services are the common library's own: closing the game is
// CloseMainWindow(CLOSE_POST) (common/hooks.h), and the millisecond clock is the frame
// clock (common/frametimer.h, GetFrameTime; tests replace it with SetFrameClock).
#pragma once

#include <cstdint>
#include <functional>
#include <set>

#include "common/checked.h"
#include "common/wintypes.h"
class cInput;
class cString;

// Sound table: entries 0 to 16 are the system sounds; project sound b is entry b + 16.
enum { PROJECT_SOUND_BASE = 16 };

// Scene music kinds.
enum { MUSIC_TITLE = 0, MUSIC_WORLDMAP = 1, MUSIC_STAGESELECT = 2, MUSIC_OPTIONS = 3, MUSIC_STAGE = 4 };

// Results of RunOnLoadThread besides the read's own.
enum { LOADRUN_QUIT = -1, LOADRUN_NO_THREAD = -2 };

// What TakeMessage found.
enum { LOOP_NO_MESSAGE = 0, LOOP_OTHER_MESSAGE = 1, LOOP_QUIT_MESSAGE = 2 };

// What the stage's own frame loops (the waits and the ranking screen, on the pause and
// ranking threads) ask of the program between frames.
class cLoopServices {
 public:
  virtual ~cLoopServices() = default;
  // Takes one waiting message of the loop's thread.
  virtual int TakeMessage() = 0;
  // The game's active flag; off, the call first waits a while for a message (a loop in
  // the background takes no processor).
  virtual bool IsActive() = 0;
  // Returns once the game is active again (1 ms sleeps on Windows).
  virtual void WaitUntilActive() = 0;
  virtual void PaceFrame() = 0;
  // False when a lost surface could not be restored.
  virtual bool RestoreSurfaces() = 0;
  virtual void ReadInput(cCheckedVector<cInput, CLOSE_POST>& inputs) = 0;
  // True when the replay-save keys acted this frame.
  virtual bool CheckReplaySaveKeys() = 0;
  virtual void Present() = 0;
  // WM_QUIT to the loop's own thread.
  virtual void PostQuit() = 0;
  virtual uint32_t Now() = 0;  // milliseconds
};

class cProgram {
 public:
  virtual ~cProgram() = default;

  // ---- sounds and music ----
  // Plays sound table entry n.
  virtual void Sound(int n) = 0;
  // Starts the music of a scene kind; MUSIC_STAGE plays music number nNumber (0 stops it).
  virtual void Music(int nKind, int nNumber) = 0;
  // The cursor sound n once for each of the axes (1 across, 2 along) the input moves on.
  virtual void CursorSound(DWORD dwInput, int nAxes, int n) = 0;
  // Every sound effect's first buffer at this volume (hundredths of a decibel).
  virtual void SetSoundEffectVolume(int nVolume) = 0;
  // Ends the music players and, with bOn, sets them up again for the next scene's music.
  virtual void RestartMusic(int bOn) = 0;
  // The sound table's size: the system sounds and the project's.
  virtual int SoundEntries() = 0;
  // The project's sound whose number is n's low 16 bits (a sound number's width). 0 plays
  // nothing; so does a number the table has no sound for, reported once per number.
  void ProjectSound(int n);

  // ---- requests to the main window ----
  // The name entry window (the main thread shows it modally) over lpName, or with none
  // over the name the title choice edits; returns once it has closed, lpName then
  // holding what was entered. False when the close answered in the player's place: the
  // name is as it was and nothing may be taken from it.
  virtual bool NameEntry(cString* lpName) = 0;
  // The stage file dialog and the free-play preparation; 1 when a stage is ready to play.
  virtual int StageFileDialog() = 0;
  // A new game from the stage file played last (free play goes round its stage again);
  // 1 when the stage was read again.
  virtual int NewGameFromStageFile() = 0;
  // The replay open dialog and the read into slot 1; 1 when a replay was chosen and read.
  virtual int OpenReplay() = 0;
  // The save dialog and the write of slot nSlot (0: slot 1, 1: slot 2); 1 when written.
  virtual int SaveReplay(int nSlot) = 0;
  // Resets the Direct3D device after the present reported it lost.
  virtual void DeviceReset() = 0;

  // ---- worker threads ----
  // Runs read() on the stage loader thread while this thread dispatches its own
  // messages, and returns its result. LOADRUN_QUIT: WM_QUIT arrived; the read was
  // asked to stop and waited for, and its result is dropped. LOADRUN_NO_THREAD:
  // the thread could not be started.
  virtual int RunOnLoadThread(const std::function<int()>& read) = 0;
  // Runs loop() on the pause thread (the ranking thread) while this thread waits for its
  // end, and returns its result; the start is posted until the thread takes it.
  virtual int RunOnPauseThread(const std::function<int()>& loop) = 0;
  virtual int RunOnRankingThread(const std::function<int()>& loop) = 0;

  // ---- frame loops ----
  // What the stage's own loops use; null when the program runs none (headless), and a
  // wait then ends at once.
  virtual cLoopServices* Loops() = 0;

  // ---- the stage's screen ----
  // The game's scene around a stage gives these; a program without one answers as a
  // headless stage needs: fades end at once, surfaces need no making, no colours flash.
  // One step of the screen fade of nLength frames; true when finished.
  virtual bool FadeStep(int bToBlack, int nLength) {
    (void)bToBlack, (void)nLength;
    return true;
  }
  // True when the replay-save keys acted this frame.
  virtual bool ReplaySaveKeys() { return false; }
  // Creates the stage surfaces (all, or the 8 backgrounds); false on a failure.
  virtual bool CreateStageSurfaces(int bBackgroundsOnly) {
    (void)bBackgroundsOnly;
    return true;
  }
  // Entry n of the game's flashing colours as {diffuse colour, colour operation};
  // false for an entry it does not have, and invincible bodies then draw plain.
  virtual bool ColourPair(int nEntry, int* lpPair) {
    (void)nEntry, (void)lpPair;
    return false;
  }
  // The game's colour tables (8-bit DirectDraw): the loaded colours and the shown copy
  // that the screen colour fades; without them that mode only counts.
  virtual const PALETTEENTRY* BasePalette() { return nullptr; }
  virtual PALETTEENTRY* ShownPalette() { return nullptr; }
  // The game's per-frame colour cycling.
  virtual void CycleColours() {}

 private:
  std::set<int> m_ReportedSounds;
};

// The running program: the one installed last. Game.exe installs its own at start-up;
// native programs get the null back end's recording program when they load.
cProgram& Program();
// Installs lpProgram and returns the one it replaces.
cProgram* InstallProgram(cProgram* lpProgram);
