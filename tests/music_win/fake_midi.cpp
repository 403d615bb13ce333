/*
 * Stands in for the system's MIDI stream functions. The constructor installs a table of static
 * functions through SetMidiOutApi, and these reach the live device through g_device. They log
 * their name, check their arguments and keep the buffer flags; buffers given to Out wait in a
 * queue until a test calls PlayNext. Completion goes back as messages to the thread named when the
 * stream was opened. Stream thread and test thread both come in here, so m_lock guards the shared
 * state, and the device must outlive any stream that uses it.
 */
#include "tests/music_win/fake_midi.h"

#include <algorithm>

namespace music_test {

namespace {
// The table's functions get no object to work on, so they find it here. That allows one device at
// a time.
FakeMidiDevice* g_device = nullptr;
// An arbitrary value that is compared and passed back, never dereferenced.
HMIDISTRM const kHandle = reinterpret_cast<HMIDISTRM>(0x5150);

DWORD Le32(const char* p) {
  const BYTE* b = reinterpret_cast<const BYTE*>(p);
  return DWORD(b[0]) | DWORD(b[1]) << 8 | DWORD(b[2]) << 16 | DWORD(b[3]) << 24;
}
}  // namespace

// A named struct outside the anonymous namespace, because the header declares it a friend to give
// these functions the private members.
struct FakeMidiCalls {
  static FakeMidiDevice& D() { return *g_device; }
  static void Record(const char* name) { D().m_calls.push_back(name); }

  static MMRESULT WINAPI Open(LPHMIDISTRM ph, LPUINT, DWORD, DWORD_PTR cb, DWORD_PTR, DWORD flags) {
    std::lock_guard<std::mutex> g(D().m_lock);
    // Logged before the result is decided, so refused calls are counted too.
    Record("Open");
    if (D().openResult != MMSYSERR_NOERROR) return D().openResult;
    if (flags != CALLBACK_THREAD || cb == 0) return MMSYSERR_INVALPARAM;
    // With CALLBACK_THREAD the callback argument is a thread id, the target of the messages posted
    // later.
    D().m_dwCallbackThread = static_cast<DWORD>(cb);
    *ph = kHandle;
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI Property(HMIDISTRM h, LPBYTE data, DWORD flags) {
    std::lock_guard<std::mutex> g(D().m_lock);
    Record("Property");
    if (h != kHandle || flags != (MIDIPROP_SET | MIDIPROP_TIMEDIV)) return MMSYSERR_INVALPARAM;
    D().m_dwTimeDiv = reinterpret_cast<MIDIPROPTIMEDIV*>(data)->dwTimeDiv;
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI Prepare(HMIDIOUT h, LPMIDIHDR hdr, UINT) {
    std::lock_guard<std::mutex> g(D().m_lock);
    Record("Prepare");
    if (reinterpret_cast<HMIDISTRM>(h) != kHandle) return MMSYSERR_INVALHANDLE;
    hdr->dwFlags |= MHDR_PREPARED;
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI Unprepare(HMIDIOUT h, LPMIDIHDR hdr, UINT) {
    std::lock_guard<std::mutex> g(D().m_lock);
    Record("Unprepare");
    if (reinterpret_cast<HMIDISTRM>(h) != kHandle) return MMSYSERR_INVALHANDLE;
    // A buffer still marked queued cannot be unprepared, so a caller has to get its buffers back
    // first, by Stop or Reset for example.
    if (hdr->dwFlags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
    hdr->dwFlags &= ~MHDR_PREPARED;
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI Out(HMIDISTRM h, LPMIDIHDR hdr, UINT) {
    std::lock_guard<std::mutex> g(D().m_lock);
    Record("Out");
    if (h != kHandle) return MMSYSERR_INVALHANDLE;
    if (!(hdr->dwFlags & MHDR_PREPARED)) return MIDIERR_UNPREPARED;
    if (hdr->dwFlags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
    // Clearing the done flag matters when a buffer is used again: it would otherwise look finished
    // while it waits.
    hdr->dwFlags = (hdr->dwFlags | MHDR_INQUEUE) & ~MHDR_DONE;
    D().m_queue.push_back(hdr);
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI Restart(HMIDISTRM) {
    std::lock_guard<std::mutex> g(D().m_lock);
    Record("Restart");
    D().m_bRunning = true;
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI Stop(HMIDISTRM) {
    std::lock_guard<std::mutex> g(D().m_lock);
    Record("Stop");
    D().m_bRunning = false;
    D().ReturnAll();
    return MMSYSERR_NOERROR;
  }
  // Unlike Stop and Reset, this keeps the queue, so Restart goes on with the same buffers.
  static MMRESULT WINAPI Pause(HMIDISTRM) {
    std::lock_guard<std::mutex> g(D().m_lock);
    Record("Pause");
    D().m_bRunning = false;
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI Reset(HMIDIOUT) {
    std::lock_guard<std::mutex> g(D().m_lock);
    Record("Reset");
    D().m_bRunning = false;
    D().ReturnAll();
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI Close(HMIDISTRM h) {
    std::lock_guard<std::mutex> g(D().m_lock);
    Record("Close");
    return h == kHandle ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
  }
};

namespace {
// Filled by position, so the order must follow the members of MIDIOUTAPI.
const MIDIOUTAPI kFakeApi = {FakeMidiCalls::Open,  FakeMidiCalls::Property, FakeMidiCalls::Prepare,
                             FakeMidiCalls::Unprepare, FakeMidiCalls::Out,  FakeMidiCalls::Restart,
                             FakeMidiCalls::Stop,  FakeMidiCalls::Pause,    FakeMidiCalls::Reset,
                             FakeMidiCalls::Close};
}  // namespace

FakeMidiDevice::FakeMidiDevice() {
  g_device = this;
  m_lpOld = SetMidiOutApi(&kFakeApi);
}

FakeMidiDevice::~FakeMidiDevice() {
  SetMidiOutApi(m_lpOld);
  g_device = nullptr;
}

// The caller must already hold m_lock, which is not recursive. Flags change before the message is
// posted, so the receiver finds the buffer free to refill.
void FakeMidiDevice::ReturnAll() {
  for (MIDIHDR* hdr : m_queue) {
    hdr->dwFlags = (hdr->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
    PostThreadMessageA(m_dwCallbackThread, MM_MOM_DONE, reinterpret_cast<WPARAM>(kHandle),
                       reinterpret_cast<LPARAM>(hdr));
  }
  m_queue.clear();
}

bool FakeMidiDevice::PlayNext(bool bDoneLater) {
  std::lock_guard<std::mutex> g(m_lock);
  if (!m_bRunning || m_queue.empty()) return false;
  MIDIHDR* hdr = m_queue.front();
  m_queue.pop_front();
  // A short event takes 12 bytes: delta time, stream id and event word, the word at offset 8. The
  // bound stops at a tail too short for a whole event.
  for (DWORD at = 0; at + 12 <= hdr->dwBytesRecorded;) {
    DWORD word = Le32(hdr->lpData + at + 8);
    m_played.push_back({Le32(hdr->lpData + at), word});
    if (word & MEVT_F_CALLBACK) {
      // Set before posting, since the message carries just the header and the receiver needs the
      // offset to find the event.
      hdr->dwOffset = at;
      PostThreadMessageA(m_dwCallbackThread, MM_MOM_POSITIONCB, reinterpret_cast<WPARAM>(kHandle),
                         reinterpret_cast<LPARAM>(hdr));
    }
    // A long event has its data length in the low 24 bits, padded to a multiple of four: 5 bytes
    // of data take 8, so the next event starts 20 bytes on.
    at += 12 + ((word & MEVT_F_LONG) ? ((word & 0xFFFFFF) + 3) & ~3u : 0);
  }
  if (bDoneLater) {
    // The buffer has left m_queue, so Queued no longer counts it, but its flag still says queued
    // and Out or Unprepare would refuse it.
    m_late.push_back(hdr);
    return true;
  }
  hdr->dwFlags = (hdr->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
  PostThreadMessageA(m_dwCallbackThread, MM_MOM_DONE, reinterpret_cast<WPARAM>(kHandle),
                     reinterpret_cast<LPARAM>(hdr));
  return true;
}

void FakeMidiDevice::FinishPlayed() {
  std::lock_guard<std::mutex> g(m_lock);
  for (MIDIHDR* hdr : m_late) {
    hdr->dwFlags = (hdr->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
    PostThreadMessageA(m_dwCallbackThread, MM_MOM_DONE, reinterpret_cast<WPARAM>(kHandle),
                       reinterpret_cast<LPARAM>(hdr));
  }
  m_late.clear();
}

// Returns a copy made under the lock, so a test can look through it while the stream thread goes
// on logging.
std::vector<std::string> FakeMidiDevice::Calls() {
  std::lock_guard<std::mutex> g(m_lock);
  return m_calls;
}
int FakeMidiDevice::CountCalls(const std::string& name) {
  std::lock_guard<std::mutex> g(m_lock);
  return static_cast<int>(std::count(m_calls.begin(), m_calls.end(), name));
}
int FakeMidiDevice::Queued() {
  std::lock_guard<std::mutex> g(m_lock);
  return static_cast<int>(m_queue.size());
}
bool FakeMidiDevice::Running() {
  std::lock_guard<std::mutex> g(m_lock);
  return m_bRunning;
}
DWORD FakeMidiDevice::TimeDivision() {
  std::lock_guard<std::mutex> g(m_lock);
  return m_dwTimeDiv;
}
std::vector<PlayedEvent> FakeMidiDevice::Played() {
  std::lock_guard<std::mutex> g(m_lock);
  return m_played;
}

}  // namespace music_test
