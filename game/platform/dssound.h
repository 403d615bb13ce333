// The sound effects player: one DirectSound static buffer per sound plus duplicates,
// played round-robin so a sound can overlap itself. Every call but DS_Init does
// nothing (and answers success) while DirectSound is not open, so a game without
// sound runs on.
#pragma once

#include <windows.h>
#include <mmsystem.h>  // WAVEFORMATEX, which the lean Windows header leaves out
#include <dsound.h>

#include "common/checked.h"
#include "game/seam/sounddef.h"

struct DSSOUNDDATA {
  char szName[DSSOUND_NAME_SIZE];
  IDirectSoundBuffer** lplpBuffers;  // the loaded buffer first, then its duplicates
  int nCount;
  int nNext;  // the buffer the next play takes
};

struct WAVDATA {
  WAVEFORMATEX Format;
  BYTE* lpData;
  DWORD dwSize;
};

typedef cCheckedVector<DSSOUNDDATA, CLOSE_POST> DSSOUNDTABLE;
typedef cCheckedVector<DSSOUNDDEF, CLOSE_POST> DSSOUNDLIST;

struct DSSTATE {
  IDirectSound* lpDS;  // null while DirectSound is not open
  IDirectSoundBuffer* lpPrimary;
  HWND hWnd;
  DSSOUNDTABLE* lpTable;      // from DS_LoadSounds
  const DSSOUNDLIST* lpList;
};
extern DSSTATE DSState;

bool DS_Init(HWND hWnd, int nSamplesPerSec, int nBitsPerSample, int nChannels);
bool DS_LoadSounds(DSSOUNDTABLE* lpTable, const DSSOUNDLIST* lpList, int nMasterVolume);
bool DS_CreateSound(DSSOUNDDATA* lpSound, const char* lpPath, int nCount, int nVolume);
bool DS_LoadWave(IDirectSoundBuffer** lplpBuffer, const char* lpPath);
bool DS_DuplicateBuffer(IDirectSoundBuffer** lplpBuffer, IDirectSoundBuffer* lpSource);
void DS_Play(DSSOUNDDATA* lpSound, DWORD dwFlags);
// The volume set (clamped to -10000 .. 0); 0 when there is no buffer at the index.
int DS_SetVolume(DSSOUNDDATA* lpSound, int nIndex, int nVolume, int bRelative);
int DS_GetVolume(DSSOUNDDATA* lpSound, int nIndex);
// Sound n for a cursor move along the axes asked (bit 1 across, bit 2 up and down).
void DS_PlayCursorSound(DWORD dwInput, int nAxes, int n);
void DS_ReleaseSound(DSSOUNDDATA* lpSound);
void DS_Release();

bool ReadWaveFile(const char* lpPath, WAVDATA* lpWave);
void FreeWaveData(WAVDATA* lpWave);
