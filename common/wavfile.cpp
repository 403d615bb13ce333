#include "common/wavfile.h"

#include <cstring>

#include "common/byteorder.h"

namespace {

bool IsId(const BYTE* p, const char* lpId) { return std::memcmp(p, lpId, 4) == 0; }

// Finds a chunk from pos on, before end, skipping others (each padded to an even size).
// WAVE_OK with its data range, WAVE_CUT_CHUNK when a header or size overruns end,
// or the given missing code.
int FindChunk(const BYTE* lpData, size_t pos, size_t end, const char* lpId, int nMissing, size_t* lpStart,
              size_t* lpSize) {
  while (pos < end) {
    if (end - pos < 8) return WAVE_CUT_CHUNK;
    const size_t nChunk = ReadLe32(lpData + pos + 4);
    if (nChunk > end - pos - 8) return WAVE_CUT_CHUNK;
    if (IsId(lpData + pos, lpId)) {
      *lpStart = pos + 8;
      *lpSize = nChunk;
      return WAVE_OK;
    }
    pos += 8 + nChunk + (nChunk & 1);
  }
  return nMissing;
}

}  // namespace

int ParseWave(const BYTE* lpData, size_t nSize, WAVEPARSE* lpWave) {
  if (nSize < 12 || !IsId(lpData, "RIFF") || !IsId(lpData + 8, "WAVE")) return WAVE_NOT_RIFF;
  const size_t nRiff = ReadLe32(lpData + 4);
  if (nRiff < 4 || nRiff > nSize - 8) return WAVE_CUT_CHUNK;
  const size_t end = 8 + nRiff;
  size_t fmt = 0, nFmt = 0;
  int r = FindChunk(lpData, 12, end, "fmt ", WAVE_NO_FORMAT, &fmt, &nFmt);
  if (r != WAVE_OK) return r;
  if (nFmt < 16) return WAVE_NO_FORMAT;
  BYTE raw[18] = {};
  std::memcpy(raw, lpData + fmt, nFmt < sizeof raw ? nFmt : sizeof raw);
  WAVEFORMATINFO& f = lpWave->format;
  f.wFormatTag = static_cast<WORD>(raw[0] | raw[1] << 8);
  f.nChannels = static_cast<WORD>(raw[2] | raw[3] << 8);
  f.nSamplesPerSec = ReadLe32(raw + 4);
  f.nAvgBytesPerSec = ReadLe32(raw + 8);
  f.nBlockAlign = static_cast<WORD>(raw[12] | raw[13] << 8);
  f.wBitsPerSample = static_cast<WORD>(raw[14] | raw[15] << 8);
  f.cbSize = static_cast<WORD>(raw[16] | raw[17] << 8);
  if (f.wFormatTag != 1) return WAVE_NOT_PCM;
  // The samples come after the format, as a reader that walks the file in order finds them.
  r = FindChunk(lpData, fmt + nFmt + (nFmt & 1), end, "data", WAVE_NO_DATA, &lpWave->nDataOffset,
                &lpWave->nDataSize);
  return r;
}

const char* WaveParseErrorText(int nResult) {
  switch (nResult) {
    case WAVE_OK:
      return "ok";
    case WAVE_NOT_RIFF:
      return "not a RIFF WAVE file";
    case WAVE_CUT_CHUNK:
      return "a chunk is larger than the file holds";
    case WAVE_NO_FORMAT:
      return "no PCM format chunk";
    case WAVE_NOT_PCM:
      return "not PCM";
    case WAVE_NO_DATA:
      return "no data chunk after the format";
  }
  return "unknown";
}
