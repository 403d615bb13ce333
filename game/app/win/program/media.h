// The sound effects and the music the main window plays for the game thread.
#pragma once

#include "common/win/musicmanager.h"
#include "game/platform/dssound.h"

enum { MUSIC_SLOTS = 5, SOUND_ENTRY_SIZE = 284 };

extern DSSOUNDTABLE SoundTable;
extern cMusicManager MusicManager;
extern char MusicOggNames[MUSIC_SLOTS][MUSIC_OGG_NAME_SIZE];
extern char MusicMidiNames[MUSIC_SLOTS][MUSIC_MIDI_NAME_SIZE];

// Plays entry n; a number outside the table is reported, closes the game and plays entry 0.
void PlaySoundEntry(int n);
// Scene music of kind nKind; nNumber is the music number of kind 4 (0 stops it).
// MUSIC_RESTART stops the music and, with nNumber 1, starts the title's again.
enum { MUSIC_RESTART = -1 };
void PlaySceneMusic(int nKind, int nNumber);
