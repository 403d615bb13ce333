// The sound effects and the music the main window plays for the game thread.
#pragma once

#include <windows.h>

#include <mutex>

#include "common/win/musicmanager.h"
#include "game/app/win/gamethread.h"
#include "game/platform/dssound.h"

enum { MUSIC_SLOTS = 5, SOUND_ENTRY_SIZE = 284 };

extern DSSOUNDTABLE SoundTable;
extern cMusicManager& MusicManager;
extern char MusicOggNames[MUSIC_SLOTS][MUSIC_OGG_NAME_SIZE];
extern char MusicMidiNames[MUSIC_SLOTS][MUSIC_MIDI_NAME_SIZE];

// Start-up's music: with bOn the players over the project's tunes (MusicOggNames,
// MusicMidiNames), a missing Ogg library told in its box here; then the music thread.
bool StartMusic(int bOn);
// The game thread between frames: a missing Ogg library that the options' switch found,
// not yet told, is shown by the main window (WM_MUSICFAILED) while this thread waits.
// One told before is a report line of the music thread's.
void TellMusicFailure();
// Plays entry n; a number outside the table is reported, closes the game and plays entry 0.
void PlaySoundEntry(int n);
// Scene music of kind nKind; nNumber is the music number of kind 4 (0 stops it).
// MUSIC_RESTART ends the music manager and, with nNumber 1, sets it up again. The
// game thread's state that decides it is taken when the request is made.
enum { MUSIC_RESTART = -1 };
struct MUSICREQUEST {
  int nKind, nNumber;
  int bStageLoop;           // StoryData.m_bBgmLoop
  int nRunning, nPrevious;  // the scene manager's scenes
};
void PlaySceneMusic(const MUSICREQUEST& r);

// The music thread (musicthread.cpp) serves the music requests in order;
// the asking thread never waits for a device. Without the thread requests are dropped.
enum { MUSIC_STALL_MS = 2000 };
bool StartMusicThread();
// Stops the music and the thread; one stuck in a device is left running after nWaitMs with
// a report line, and the manager is then left alone (false). So is the queue when a thread
// left running holds it past nWaitMs.
bool StopMusicThread(DWORD nWaitMs = ThreadStopMs);
// A music thread a stop left running: it keeps its handle and may still run.
bool MusicThreadLeft();
// Test-only: the queue's lock, as a thread inside QueueMusic holds it.
std::timed_mutex& MusicQueueLock();
// Test-only: whether the music thread's routine has returned.
bool MusicThreadEnded();
// MusicManager.Exit, unless the stop left the thread running.
void ExitMusic();
// Test-only: whether ExitMusic leaves the manager alone; the value before.
bool SetMusicAbandoned(bool bAbandoned);
void QueueMusic(const MUSICREQUEST& r);
// The program's music requests as the game thread makes them (cProgram::Music and
// cProgram::RestartMusic).
void QueueSceneMusic(int nKind, int nNumber);
void QueueMusicRestart(int bOn);
// Test-only: waits at most nMs until every request made so far is served, or dropped by
// a stop before the thread took it.
bool WaitMusicServed(DWORD nMs);
// Test-only: how long the oldest request may wait before it is reported (MUSIC_STALL_MS).
void SetMusicStallMs(DWORD nMs);
