// One Vox object plays one Ogg Vorbis file through the wave output, decoding on a thread
// of its own into a ring of buffers and starting over at the end while loops remain.
#include <windows.h>
#include <mmsystem.h>
#include <process.h>

#include <atomic>
#include <new>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "common/win/vox.h"

namespace {

// Four buffers of 4096 frames hold 16384 frames, about 0.37 seconds at 44100 Hz.
const int kBuffers = 4;
std::atomic<LONG> g_nLiveObjects{0};
const int kFramesPerBuffer = 4096;

// The class has no virtual functions, so the table pointer of its base stays the first word of the
// object, as callers expect. Between Play and Stop the decoder and the remaining loop count belong
// to the playing thread, and the owner's methods join that thread before touching them. The atomic
// members are what both sides may use at once.
class cVox : public VOXOBJECT {
 public:
  cVox();
  ~cVox();

  int Load(const char* lpPath);
  int Play();
  int Stop();
  int Reset();
  // Play copies the count, so a change made during playback takes effect at the next Play. A count
  // of 2 plays the file three times.
  int SetLoop(int nLoops) {
    m_nLoops = nLoops;
    return 1;
  }
  void Progress(VOXPROGRESS* p) const;

 private:
  static unsigned __stdcall ThreadProc(void* lpArg);
  void Run();
  // Decodes up to a buffer's frames, going back to the start while loops remain; the
  // frames decoded (0 at the very end).
  int Decode(short* lpOut);

  stb_vorbis* m_pFile = nullptr;
  int m_nChannels = 0;
  int m_nRate = 0;
  int m_nLoops = 0;
  int m_nLoopsLeft = 0;
  HANDLE m_hThread = nullptr;
  HANDLE m_hStop = nullptr;
  std::atomic<int> m_bPlaying{0};
  std::atomic<int> m_bDeviceOpen{0};
  std::atomic<LONG> m_nLoopsDone{0};
  std::atomic<LONG> m_nFramesQueued{0};
  std::atomic<LONG> m_nFramesPlayed{0};
};

cVox* Self(VOXOBJECT* p) { return static_cast<cVox*>(p); }

int __stdcall OpLoad(VOXOBJECT* p, const char* lpPath) { return Self(p)->Load(lpPath); }
int __stdcall OpPlay(VOXOBJECT* p) { return Self(p)->Play(); }
int __stdcall OpStop(VOXOBJECT* p) { return Self(p)->Stop(); }
int __stdcall OpReset(VOXOBJECT* p) { return Self(p)->Reset(); }
int __stdcall OpSetLoop(VOXOBJECT* p, int n) { return Self(p)->SetLoop(n); }
int __stdcall OpNothing(VOXOBJECT*) { return 0; }
// The delete needs the cVox type, since the base has no virtual destructor. It waits for a running
// thread to end.
int __stdcall OpRelease(VOXOBJECT* p) {
  delete Self(p);
  return 0;
}

const VOXTABLE kTable = {OpLoad, OpPlay, OpStop, OpReset, OpSetLoop,
                         {OpNothing, OpNothing, OpNothing, OpNothing}, OpRelease};

cVox::cVox() {
  lpTable = &kTable;
  ++g_nLiveObjects;
  // Manual reset: once set, the stop request stays up until the next Play clears it.
  m_hStop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

cVox::~cVox() {
  Reset();
  if (m_hStop) CloseHandle(m_hStop);
  --g_nLiveObjects;
}

int cVox::Load(const char* lpPath) {
  // The former file is gone even when the new one fails to load.
  Reset();
  if (!lpPath || !*lpPath) return 0;
  int error = 0;
  m_pFile = stb_vorbis_open_filename(lpPath, &error, nullptr);
  if (!m_pFile) return 0;
  stb_vorbis_info info = stb_vorbis_get_info(m_pFile);
  // More than two channels are mixed down to two by the decoder.
  m_nChannels = info.channels >= 2 ? 2 : 1;
  m_nRate = static_cast<int>(info.sample_rate);
  if (info.channels < 1 || m_nRate <= 0) {
    // Closes the file just opened, so a failed load leaves the object empty.
    Reset();
    return 0;
  }
  return 1;
}

// Starts from the beginning each time. Stop comes first because the old thread may still be
// decoding from the same file. The progress counters are not cleared here and add up over several
// plays until Reset.
int cVox::Play() {
  Stop();
  if (!m_pFile || !m_hStop) return 0;
  stb_vorbis_seek_start(m_pFile);
  m_nLoopsLeft = m_nLoops;
  ResetEvent(m_hStop);
  // Set before the thread exists: set afterwards, it could overwrite the 0 of a thread that had
  // already ended.
  m_bPlaying = 1;
  uintptr_t h = _beginthreadex(nullptr, 0, ThreadProc, this, 0, nullptr);
  if (h == 0) {
    m_bPlaying = 0;
    return 0;
  }
  m_hThread = reinterpret_cast<HANDLE>(h);
  return 1;
}

int cVox::Stop() {
  // A thread that finished by itself still leaves its handle, so this goes on to close it; without
  // a handle there is nothing to do.
  if (!m_hThread) return 1;
  SetEvent(m_hStop);
  WaitForSingleObject(m_hThread, INFINITE);
  CloseHandle(m_hThread);
  m_hThread = nullptr;
  return 1;
}

// The thread must have ended before the file it decodes from is closed.
int cVox::Reset() {
  Stop();
  if (m_pFile) stb_vorbis_close(m_pFile);
  m_pFile = nullptr;
  m_nChannels = 0;
  m_nRate = 0;
  m_nLoopsDone = 0;
  m_nFramesQueued = 0;
  m_nFramesPlayed = 0;
  return 1;
}

void cVox::Progress(VOXPROGRESS* p) const {
  p->bLoaded = m_pFile != nullptr;
  p->bPlaying = m_bPlaying;
  p->bDeviceOpen = m_bDeviceOpen;
  p->nChannels = m_nChannels;
  p->nSampleRate = m_nRate;
  p->nLoopsDone = m_nLoopsDone;
  p->nFramesQueued = m_nFramesQueued;
  p->nFramesPlayed = m_nFramesPlayed;
}

unsigned __stdcall cVox::ThreadProc(void* lpArg) {
  static_cast<cVox*>(lpArg)->Run();
  return 0;
}

int cVox::Decode(short* lpOut) {
  int got = 0;
  bool restarted = false;
  while (got < kFramesPerBuffer) {
    // The decoder returns frames but takes its room in single samples: in stereo with 1000 frames
    // done, it writes at offset 2000 and has room for 3096 * 2 = 6192. Filling goes on across a
    // restart, so a loop leaves no gap in the buffer.
    int n = stb_vorbis_get_samples_short_interleaved(m_pFile, m_nChannels, lpOut + got * m_nChannels,
                                                     (kFramesPerBuffer - got) * m_nChannels);
    if (n > 0) {
      got += n;
      restarted = false;
      continue;
    }
    // A file that yields nothing right after a restart would loop here for ever.
    if (m_nLoopsLeft <= 0 || restarted) break;
    // The endless value is never counted down.
    if (m_nLoopsLeft != VOX_LOOP_FOREVER) --m_nLoopsLeft;
    stb_vorbis_seek_start(m_pFile);
    ++m_nLoopsDone;
    restarted = true;
  }
  return got;
}

void cVox::Run() {
  // Auto reset: each successful wait clears it, ready for the next finished buffer.
  HANDLE done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  WAVEFORMATEX fmt = {};
  fmt.wFormatTag = WAVE_FORMAT_PCM;
  fmt.nChannels = static_cast<WORD>(m_nChannels);
  fmt.nSamplesPerSec = static_cast<DWORD>(m_nRate);
  fmt.wBitsPerSample = 16;
  // Two bytes per sample: stereo gives 4 bytes a frame, so 44100 Hz needs 176400 bytes a second.
  fmt.nBlockAlign = static_cast<WORD>(fmt.nChannels * 2);
  fmt.nAvgBytesPerSec = fmt.nSamplesPerSec * fmt.nBlockAlign;
  HWAVEOUT wave = nullptr;
  if (!done || waveOutOpen(&wave, WAVE_MAPPER, &fmt, reinterpret_cast<DWORD_PTR>(done), 0, CALLBACK_EVENT) !=
                   MMSYSERR_NOERROR) {
    if (done) CloseHandle(done);
    m_bPlaying = 0;
    return;
  }
  m_bDeviceOpen = 1;
  // Sized for two channels even when the file is mono, so slot i starts at i * 8192 in both cases.
  short* samples = new (std::nothrow) short[kBuffers * kFramesPerBuffer * 2];
  WAVEHDR headers[kBuffers] = {};
  bool queued[kBuffers] = {};
  // With no memory nothing gets queued, and the loop below leaves at once for the common clean-up.
  bool ended = samples == nullptr;
  // Decodes the next stretch into slot i and queues it. Once ended is set no slot is filled again,
  // and the buffers already queued play out.
  auto refill = [&](int i) {
    if (ended) return;
    int frames = Decode(samples + i * kFramesPerBuffer * 2);
    if (frames == 0) {
      ended = true;
      return;
    }
    WAVEHDR& h = headers[i];
    // Clears the flags of the last use, WHDR_DONE among them.
    h = WAVEHDR{};
    h.lpData = reinterpret_cast<LPSTR>(samples + i * kFramesPerBuffer * 2);
    h.dwBufferLength = static_cast<DWORD>(frames * fmt.nBlockAlign);
    // Keeps the frame count with the buffer, to be added to the played total when it comes back.
    h.dwUser = static_cast<DWORD_PTR>(frames);
    if (waveOutPrepareHeader(wave, &h, sizeof h) != MMSYSERR_NOERROR ||
        waveOutWrite(wave, &h, sizeof h) != MMSYSERR_NOERROR) {
      ended = true;
      return;
    }
    queued[i] = true;
    m_nFramesQueued += frames;
  };
  for (int i = 0; i < kBuffers; ++i) refill(i);
  HANDLE waits[2] = {m_hStop, done};
  while (true) {
    bool any = false;
    for (int i = 0; i < kBuffers; ++i) any = any || queued[i];
    if (!any) break;
    // The stop event is first in the array and wins when both are set. A failed wait leaves the
    // loop too.
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) break;
    // One wake-up may stand for several finished buffers, so all are checked. Decoding and
    // queueing happen in the same order, so the sound stays in sequence whichever slot is refilled
    // first.
    for (int i = 0; i < kBuffers; ++i) {
      if (!queued[i] || !(headers[i].dwFlags & WHDR_DONE)) continue;
      waveOutUnprepareHeader(wave, &headers[i], sizeof headers[i]);
      queued[i] = false;
      m_nFramesPlayed += static_cast<LONG>(headers[i].dwUser);
      refill(i);
    }
  }
  // Hands back buffers still queued after a stop; they can't be unprepared, nor the device closed,
  // while it holds them.
  waveOutReset(wave);
  for (int i = 0; i < kBuffers; ++i)
    if (queued[i]) waveOutUnprepareHeader(wave, &headers[i], sizeof headers[i]);
  waveOutClose(wave);
  CloseHandle(done);
  // Freed only after the close, since the device reads straight from this memory.
  delete[] samples;
  m_bDeviceOpen = 0;
  m_bPlaying = 0;
}

}  // namespace

// Returns null when memory runs out. The object is destroyed through the Release entry of its
// table.
extern "C" __declspec(dllexport) VOXOBJECT* __cdecl CreateVox() { return new (std::nothrow) cVox; }

// For tests: what the object has loaded and played so far.
extern "C" __declspec(dllexport) int __cdecl VoxGetProgress(VOXOBJECT* lpVox, VOXPROGRESS* lpOut) {
  if (!lpVox || !lpOut) return 0;
  static_cast<const cVox*>(lpVox)->Progress(lpOut);
  return 1;
}

// For tests: how many objects exist, so a release that is missed shows.
extern "C" __declspec(dllexport) LONG __cdecl VoxLiveObjects() { return g_nLiveObjects; }
