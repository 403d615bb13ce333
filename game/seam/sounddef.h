// One entry of the game's sound list, as the sound effects player reads it: the WAV
// path, the number of buffers (so the sound can overlap itself) and its volume in
// hundredths of a decibel (0 full). The third int is the game's own; the player does
// not read it.
#pragma once

#include <cstdint>

enum { DSSOUND_NAME_SIZE = 260 };

struct DSSOUNDDEF {
  char szName[DSSOUND_NAME_SIZE];
  int32_t nCount;
  int32_t nVolume;
  int32_t nFlag;
};
