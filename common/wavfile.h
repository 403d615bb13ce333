// WAV files read into memory: the RIFF chunks that hold the PCM format and the
// samples, each checked against the bytes there are. No Windows calls.
#pragma once

#include <cstddef>

#include "common/wintypes.h"

enum eWaveParse {
  WAVE_OK = 0,
  WAVE_NOT_RIFF,    // no "RIFF" ... "WAVE" header
  WAVE_CUT_CHUNK,   // a chunk, or the RIFF chunk itself, is larger than the bytes left
  WAVE_NO_FORMAT,   // no "fmt " chunk, or one too short for a PCM format
  WAVE_NOT_PCM,     // a format other than plain PCM
  WAVE_NO_DATA      // no "data" chunk after the format
};

// The format of a WAV file, field for field as the system's WAVEFORMATEX.
struct WAVEFORMATINFO {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};

struct WAVEPARSE {
  WAVEFORMATINFO format;  // the fmt chunk up to its size, the rest 0
  size_t nDataOffset;     // where the samples start in the file
  size_t nDataSize;
};

// Finds the format and then the samples inside the RIFF "WAVE" chunk of a whole file.
int ParseWave(const BYTE* lpData, size_t nSize, WAVEPARSE* lpWave);
// Text for a report line.
const char* WaveParseErrorText(int nResult);
