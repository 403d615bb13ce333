// DirectSound: opening the device, sounds from WAV files with their duplicates, play,
// volume and release.
#include "game/platform/dssound.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "common/bmpfile.h"
#include "common/report.h"
#include "common/wavfile.h"

// Opens DirectSound, fills a table of sounds from WAV files and plays them through this one shared
// state. DS_Init comes first, then DS_LoadSounds, which remembers the caller's table; DS_Play and
// the volume calls then work on single sounds, and DS_Release undoes it all. A null lpDS is what
// turns the playing and loading calls into no-ops. The table is borrowed, not owned: DS_Release
// walks it, so it must outlive the sounds.
DSSTATE DSState = {};

namespace {

void ClearSound(DSSOUNDDATA* lpSound) {
  lpSound->szName[0] = '\0';
  lpSound->lplpBuffers = nullptr;
  lpSound->nCount = 0;
  lpSound->nNext = 0;
}

// With nCount 3 the valid indexes are 0 to 2. The answer can be null even inside that range, when
// loading stopped before the slot was filled, so callers test it.
IDirectSoundBuffer* BufferAt(DSSOUNDDATA* lpSound, int nIndex) {
  if (!lpSound || !lpSound->lplpBuffers || nIndex < 0 || nIndex >= lpSound->nCount) return nullptr;
  return lpSound->lplpBuffers[nIndex];
}

}  // namespace

bool DS_Init(HWND hWnd, int nSamplesPerSec, int nBitsPerSample, int nChannels) {
  // Closing first lets the device be opened again without leaking the old one. It also releases
  // the sounds of the remembered table, so they have to be loaded again afterwards.
  DS_Release();
  if (FAILED(DirectSoundCreate(nullptr, &DSState.lpDS, nullptr))) {
    DSState.lpDS = nullptr;
    WriteErrorLog("DIRECTSOUNDCREATE_ERR!");
    return false;
  }
  if (FAILED(DSState.lpDS->SetCooperativeLevel(hWnd, DSSCL_PRIORITY))) {
    WriteErrorLog("SETCOOPERATIVELEVEL_ERR!");
    return false;
  }
  DSBUFFERDESC desc = {};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN;
  if (FAILED(DSState.lpDS->CreateSoundBuffer(&desc, &DSState.lpPrimary, nullptr))) {
    DSState.lpPrimary = nullptr;
    WriteErrorLog("CREATESOUNDBUFFER_ERR!");
    return false;
  }
  WAVEFORMATEX wf = {};
  wf.wFormatTag = WAVE_FORMAT_PCM;
  wf.nChannels = static_cast<WORD>(nChannels);
  wf.nSamplesPerSec = static_cast<DWORD>(nSamplesPerSec);
  // For 16 bits and 2 channels this is 16 / 8 * 2 = 4 bytes a sample frame; at 44100 frames a
  // second the next line gives 176400 bytes.
  wf.nBlockAlign = static_cast<WORD>(nBitsPerSample / 8 * nChannels);
  wf.nAvgBytesPerSec = wf.nSamplesPerSec * wf.nBlockAlign;
  wf.wBitsPerSample = static_cast<WORD>(nBitsPerSample);
  wf.cbSize = 18;
  DSState.lpPrimary->SetFormat(&wf);
  DSState.hWnd = hWnd;
  DSState.lpTable = nullptr;
  DSState.lpList = nullptr;
  return true;
}

// A list shorter than the table leaves the rest of the table silent, with a report line.
bool DS_LoadSounds(DSSOUNDTABLE* lpTable, const DSSOUNDLIST* lpList, int nMasterVolume) {
  // Stored ahead of the checks below, so DS_Release finds the table whatever happens here.
  DSState.lpTable = lpTable;
  DSState.lpList = lpList;
  if (!DSState.lpDS || !lpTable || !lpList) return true;
  for (int i = 0; i < lpTable->Size(); ++i) {
    DSSOUNDDATA& sound = (*lpTable)[i];
    // A sound that already has buffers is kept, so a second call fills only the gaps. Entries must
    // therefore start with a null lplpBuffers.
    if (sound.lplpBuffers) continue;
    if (i >= lpList->Size()) {
      ReportF("sound %d has no entry in the sound list of %d", i, lpList->Size());
      continue;
    }
    const DSSOUNDDEF& def = (*lpList)[i];
    char szPath[DSSOUND_NAME_SIZE];
    FormatBounded(szPath, sizeof szPath, "%.*s", DSSOUND_NAME_SIZE - 1, def.szName);  // a stored name may lack its end
    // A master volume other than 0 replaces the entry's own volume instead of scaling it: master
    // -600 with entry -300 gives -600. The result is not looked at, so one sound that fails does
    // not stop the rest.
    DS_CreateSound(&sound, szPath, def.nCount, nMasterVolume != 0 ? nMasterVolume : def.nVolume);
  }
  return true;
}

// A count below 1 is taken as 1: the loaded buffer itself needs its slot.
bool DS_CreateSound(DSSOUNDDATA* lpSound, const char* lpPath, int nCount, int nVolume) {
  if (!DSState.lpDS) return true;
  // The old pointers are overwritten, not released, so a sound in use must go through
  // DS_ReleaseSound first.
  ClearSound(lpSound);
  if (nCount < 1) {
    ReportF("sound %s: buffer count %d taken as 1", lpPath, nCount);
    nCount = 1;
  }
  // The trailing parentheses set every slot to null, which lets a release after a partial load
  // tell filled slots from empty ones.
  lpSound->lplpBuffers = new (std::nothrow) IDirectSoundBuffer*[nCount]();
  if (!lpSound->lplpBuffers) {
    ErrorLogF("%sのメモリ確保失敗！", lpPath);
    return false;
  }
  // Set before anything is loaded, so that DS_ReleaseSound covers the whole array after a failure.
  // If the third of three buffers fails, slots 0 and 1 are still released.
  lpSound->nCount = nCount;
  if (!DS_LoadWave(&lpSound->lplpBuffers[0], lpPath)) return false;
  for (int j = 1; j < nCount; ++j) {
    if (!DS_DuplicateBuffer(&lpSound->lplpBuffers[j], lpSound->lplpBuffers[0])) {
      ErrorLogF("%sのメモリ共用バッファの生成失敗！", lpPath);
      return false;
    }
  }
  FormatBounded(lpSound->szName, sizeof lpSound->szName, "%s", lpPath);
  lpSound->nNext = 0;
  // Volume 0 is full volume in DirectSound, which a new buffer already has. Each duplicate keeps
  // its own volume, hence the loop.
  if (nVolume != 0)
    for (int j = 0; j < nCount; ++j) DS_SetVolume(lpSound, j, nVolume, 0);
  return true;
}

bool DS_LoadWave(IDirectSoundBuffer** lplpBuffer, const char* lpPath) {
  if (!DSState.lpDS) return true;
  WAVDATA wave = {};
  if (!ReadWaveFile(lpPath, &wave)) {
    ErrorLogF("%s読み込み失敗！", lpPath);
    return false;
  }
  DSBUFFERDESC desc = {};
  desc.dwSize = sizeof desc;
  // The volume flag is needed for DS_SetVolume and DS_GetVolume to work on this buffer.
  desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME |
                 DSBCAPS_GETCURRENTPOSITION2;
  desc.dwBufferBytes = wave.dwSize;
  desc.lpwfxFormat = &wave.Format;
  if (FAILED(DSState.lpDS->CreateSoundBuffer(&desc, lplpBuffer, nullptr))) {
    *lplpBuffer = nullptr;
    FreeWaveData(&wave);
    ErrorLogF("%s生成失敗！", lpPath);
    return false;
  }
  void *p1 = nullptr, *p2 = nullptr;
  DWORD n1 = 0, n2 = 0;
  if (SUCCEEDED((*lplpBuffer)->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER))) {
    // The smaller of the two sizes bounds the copy, so neither the locked memory nor the wave data
    // is overrun.
    std::memcpy(p1, wave.lpData, n1 < wave.dwSize ? n1 : wave.dwSize);
    (*lplpBuffer)->Unlock(p1, n1, p2, n2);
  }
  FreeWaveData(&wave);
  return true;
}

// A duplicate shares the sample memory of its source but has its own play position and volume,
// which is what lets one sound overlap itself.
bool DS_DuplicateBuffer(IDirectSoundBuffer** lplpBuffer, IDirectSoundBuffer* lpSource) {
  if (!DSState.lpDS) return true;
  if (!lpSource || FAILED(DSState.lpDS->DuplicateSoundBuffer(lpSource, lplpBuffer))) {
    *lplpBuffer = nullptr;
    return false;
  }
  return true;
}

void DS_Play(DSSOUNDDATA* lpSound, DWORD dwFlags) {
  if (!DSState.lpDS) return;
  IDirectSoundBuffer* lpBuffer = BufferAt(lpSound, lpSound ? lpSound->nNext : 0);
  if (!lpBuffer) return;
  // Play on a buffer that is still sounding would not restart it, so it is stopped and rewound
  // first.
  lpBuffer->Stop();
  lpBuffer->SetCurrentPosition(0);
  lpBuffer->Play(0, 0, dwFlags);
  // With three buffers the plays take 0, 1, 2, 0; a fourth play cuts off the first if that is
  // still sounding.
  lpSound->nNext = (lpSound->nNext + 1) % lpSound->nCount;
}

int DS_SetVolume(DSSOUNDDATA* lpSound, int nIndex, int nVolume, int bRelative) {
  if (!DSState.lpDS) return 0;
  IDirectSoundBuffer* lpBuffer = BufferAt(lpSound, nIndex);
  if (!lpBuffer) return 0;
  // From -300, a relative -200 gives -500. From -9900 it gives -10100, which the clamp below
  // raises to -10000.
  if (bRelative == 1) nVolume += DS_GetVolume(lpSound, nIndex);
  if (nVolume < DSBVOLUME_MIN) nVolume = DSBVOLUME_MIN;
  if (nVolume > DSBVOLUME_MAX) nVolume = DSBVOLUME_MAX;
  lpBuffer->SetVolume(nVolume);
  return nVolume;
}

// An answer of 0 can mean full volume or no buffer at all.
int DS_GetVolume(DSSOUNDDATA* lpSound, int nIndex) {
  IDirectSoundBuffer* lpBuffer = DSState.lpDS ? BufferAt(lpSound, nIndex) : nullptr;
  LONG nVolume = 0;
  if (lpBuffer) lpBuffer->GetVolume(&nVolume);
  return static_cast<int>(nVolume);
}

// A sound number outside the table is a report line, not the end of the game.
void DS_PlayCursorSound(DWORD dwInput, int nAxes, int n) {
  if (!DSState.lpDS) return;
  // The two low bits of dwInput count as across and the next two as along. With nAxes 3 and
  // dwInput 5 both hold and the sound is played twice, on successive buffers if it has them.
  const bool bAcross = (nAxes & 1) && (dwInput & 3);
  const bool bAlong = (nAxes & 2) && (dwInput & 12);
  // Leaving before the range check keeps a bad sound number from being reported when there is no
  // move to sound.
  if (!bAcross && !bAlong) return;
  if (!DSState.lpTable || n < 0 || n >= DSState.lpTable->Size()) {
    ReportF("cursor sound %d is outside the sound table of %d", n, DSState.lpTable ? DSState.lpTable->Size() : 0);
    return;
  }
  DSSOUNDDATA* lpSound = &(*DSState.lpTable)[n];
  if (bAcross) DS_Play(lpSound, 0);
  if (bAlong) DS_Play(lpSound, 0);
}

void DS_ReleaseSound(DSSOUNDDATA* lpSound) {
  if (!lpSound || !lpSound->lplpBuffers) return;
  // Duplicates go from the last to the first, and the loaded buffer they were made from goes after
  // them.
  for (int j = lpSound->nCount - 1; j >= 1; --j)
    if (lpSound->lplpBuffers[j]) lpSound->lplpBuffers[j]->Release();
  if (lpSound->nCount > 0 && lpSound->lplpBuffers[0]) lpSound->lplpBuffers[0]->Release();
  delete[] lpSound->lplpBuffers;
  // Clearing the record makes a second release do nothing.
  ClearSound(lpSound);
}

// Sounds go first, then the primary buffer, then the device that made them. Only sounds in the
// remembered table are covered; one created outside it needs its own DS_ReleaseSound.
void DS_Release() {
  if (DSState.lpTable)
    for (int i = 0; i < DSState.lpTable->Size(); ++i) DS_ReleaseSound(&(*DSState.lpTable)[i]);
  if (DSState.lpPrimary) DSState.lpPrimary->Release();
  DSState.lpPrimary = nullptr;
  if (DSState.lpDS) DSState.lpDS->Release();
  DSState.lpDS = nullptr;
  DSState.lpTable = nullptr;
  DSState.lpList = nullptr;
}

// On success the caller owns lpData and hands it back through FreeWaveData. On failure lpData
// stays null, since the record is emptied first.
bool ReadWaveFile(const char* lpPath, WAVDATA* lpWave) {
  *lpWave = WAVDATA();
  std::string bytes;
  if (!lpPath || !ReadWholeFile(lpPath, &bytes)) return false;
  WAVEPARSE parse = {};
  const int nResult = ParseWave(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), &parse);
  if (nResult != WAVE_OK) {
    ReportF("damaged WAV file %s: %s", lpPath, WaveParseErrorText(nResult));
    return false;
  }
  const WAVEFORMATINFO& f = parse.format;
  lpWave->Format.wFormatTag = f.wFormatTag;
  lpWave->Format.nChannels = f.nChannels;
  lpWave->Format.nSamplesPerSec = f.nSamplesPerSec;
  lpWave->Format.nAvgBytesPerSec = f.nAvgBytesPerSec;
  lpWave->Format.nBlockAlign = f.nBlockAlign;
  lpWave->Format.wBitsPerSample = f.wBitsPerSample;
  lpWave->Format.cbSize = f.cbSize;
  // A file with no sample data still gets one byte, while dwSize stays 0.
  lpWave->lpData = new (std::nothrow) BYTE[parse.nDataSize ? parse.nDataSize : 1];
  if (!lpWave->lpData) return false;
  // The samples are copied out because the file's bytes are gone once this function returns.
  std::memcpy(lpWave->lpData, bytes.data() + parse.nDataOffset, parse.nDataSize);
  lpWave->dwSize = static_cast<DWORD>(parse.nDataSize);
  return true;
}

void FreeWaveData(WAVDATA* lpWave) {
  delete[] lpWave->lpData;
  lpWave->lpData = nullptr;
  lpWave->dwSize = 0;
}
