// What game code asks of the running program. The game thread may not play sounds or
// music itself: on Windows each request is a message sent to the main window, which
// returns once it is done; native builds link the null back end's recorder.
//
// Two more services are the common library's own: closing the game is
// CloseMainWindow(CLOSE_POST) (common/hooks.h), and the millisecond clock is the frame
// clock (common/frametimer.h, GetFrameTime; tests replace it with SetFrameClock).
#pragma once

#include <functional>

#include "common/wintypes.h"
class cString;

// Sound table: entries 0 to 16 are the system sounds; project sound b is entry b + 16.
enum { PROJECT_SOUND_BASE = 16 };

// Scene music kinds.
enum { MUSIC_TITLE = 0, MUSIC_WORLDMAP = 1, MUSIC_STAGESELECT = 2, MUSIC_OPTIONS = 3, MUSIC_STAGE = 4 };

// Plays sound table entry n.
void RequestSound(int n);
// Starts the music of a scene kind; MUSIC_STAGE plays music number nNumber (0 stops it).
void RequestMusic(int nKind, int nNumber);
// The name entry window (the main thread shows it modally) over the name the title
// choice edits; returns once it has closed.
void RequestNameEntry();
// The stage file dialog and the free-play preparation; 1 when a stage is ready to play.
int RequestStageFileDialog();
// The cursor sound n once for each of the axes (1 across, 2 along) the input moves on.
void DS_PlayCursorSound(DWORD dwInput, int nAxes, int n);
// Every sound effect's first buffer at this volume (hundredths of a decibel).
void SetSoundEffectVolume(int nVolume);
// Ends the music and, with bOn, starts it again with the title's music.
void RestartMusic(int bOn);
// Resets the Direct3D device after the present reported it lost.
void RequestDeviceReset();

// The project's sound n; 0 plays nothing.
inline void RequestProjectSound(int n) {
  if (n != 0) RequestSound(n + PROJECT_SOUND_BASE);
}

// Results of RunOnLoadThread besides the read's own.
enum { LOADRUN_QUIT = -1, LOADRUN_NO_THREAD = -2 };
// Runs read() on the stage loader thread while this thread dispatches its own
// messages, and returns its result. LOADRUN_QUIT: WM_QUIT arrived; the read was
// asked to stop and waited for, and its result is dropped. LOADRUN_NO_THREAD:
// the thread could not be started.
int RunOnLoadThread(const std::function<int()>& read);

// Runs loop() on the pause thread (the ranking thread) while this thread waits for its
// end, and returns its result; the start is posted until the thread takes it.
int RunOnPauseThread(const std::function<int()>& loop);
int RunOnRankingThread(const std::function<int()>& loop);
// Shows the name entry window over lpName and returns once it has closed; lpName then
// holds what was entered.
void RequestNameEntry(cString* lpName);
