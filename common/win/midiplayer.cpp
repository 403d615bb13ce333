/*
 * Plays a MIDI file by turning its image piece by piece into stream buffers and cycling two of
 * them through the device. FillAndQueue converts and queues the next piece; the device posts to
 * the stream's own thread when a buffer reaches its last event or comes back, and OnPosition or
 * OnDone queues more, OnPosition also rewinding at the end. Caller and thread share position,
 * buffers and state under m_lock, which PlayLocked, StopLocked and FillAndQueue expect to be held.
 * cMidiPlayer keeps a player's open stream and reloads it for the next file.
 */
#include "common/win/midiplayer.h"

#include <process.h>

#include "common/midistreambuf.h"
#include "common/paths.h"
#include "common/report.h"
#include "common/win/midiout.h"

namespace {
HMIDIOUT Out(HMIDISTRM h) { return reinterpret_cast<HMIDIOUT>(h); }
}  // namespace

cMidiStream::cMidiStream(const char* lpFileName) : cMidiFile(lpFileName) {
  // Without an image nothing is opened and m_lpHeaders stays null, which is how the destructor
  // knows there is nothing to undo.
  if (HasImage()) Open();
}

cMidiStream::~cMidiStream() {
  // A reload that failed leaves no image but the device and thread still open.
  if (!m_lpHeaders) return;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    // Set under the lock, so a callback already waiting for it returns at once when it gets in.
    // The block ends before the wait below, since a callback blocked on a held lock would never
    // let the thread finish.
    m_bClosing = true;
    if (m_hStream) {
      Check(MidiOut().OutReset(Out(m_hStream)), "Reset");
      for (int i = 0; i < m_nBufferCount; ++i)
        Check(MidiOut().UnprepareHeader(Out(m_hStream), &m_lpHeaders[i], sizeof(MIDIHDR)), "Unprepare");
      Check(MidiOut().StreamClose(m_hStream), "Close");
      m_hStream = nullptr;
    }
  }
  // The thread must be gone before the buffers it refills are freed.
  if (m_hThread) {
    while (!PostThreadMessageA(m_dwThreadId, WM_QUIT, 0, 0) && WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT)
      Sleep(1);
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
  }
  for (int i = 0; i < m_nBufferCount; ++i) delete[] m_lpHeaders[i].lpData;
  delete[] m_lpHeaders;
  m_lpHeaders = nullptr;
}

bool cMidiStream::Check(MMRESULT mr, const char* lpStep) {
  if (mr == MMSYSERR_NOERROR) return true;
  char text[512];
  if (!mciGetErrorStringA(mr, text, sizeof text)) FormatBounded(text, sizeof text, "(%u)", mr);
  ReportAndErrorLogF("Midi %s %s %s", m_strFileName.c_str(), lpStep, text);
  return false;
}

void cMidiStream::Open() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_nCurrent = 0;
  m_dwBufferSize = MIDI_STREAM_BUFFER_SIZE;
  m_dwEnd = MidiImageEnd(m_image);
  m_lpHeaders = new MIDIHDR[m_nBufferCount]();
  for (int i = 0; i < m_nBufferCount; ++i) {
    m_lpHeaders[i].lpData = reinterpret_cast<LPSTR>(new BYTE[m_dwBufferSize]());
    m_lpHeaders[i].dwBufferLength = m_dwBufferSize;
    m_lpHeaders[i].dwUser = static_cast<DWORD_PTR>(i);
  }
  // The thread comes before the stream, because StreamOpen below needs its id as the target of the
  // callbacks.
  unsigned id = 0;
  uintptr_t h = _beginthreadex(nullptr, 0, ThreadProc, this, 0, &id);
  if (h) {
    m_hThread = reinterpret_cast<HANDLE>(h);
    m_dwThreadId = id;
    // The callback messages need the thread's queue to exist; a thread that ended
    // first never makes one.
    while (!PostThreadMessageA(m_dwThreadId, WM_APP, 0, 0) && WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT)
      Sleep(1);
  }
  UINT device = MIDI_MAPPER;
  // Without an output device there is nothing to map to; Wine's mapper opens anyway
  // and then reads past its empty port table.
  if (MidiOut().GetNumDevs && MidiOut().GetNumDevs() == 0) {
    ReportAndErrorLogF("Midi %s Open MIDI 出力デバイスがない", m_strFileName.c_str());
    m_hStream = nullptr;
  } else if (!Check(MidiOut().StreamOpen(&m_hStream, &device, 1, m_dwThreadId, 0, CALLBACK_THREAD), "Open")) {
    m_hStream = nullptr;
  }
  if (m_hStream) {
    // The time division is stored high byte first: 0x01 0xE0 gives 480. The device accepts it only
    // while stopped, so it is set before the first Restart.
    MIDIPROPTIMEDIV div = {sizeof div, (DWORD(m_image[12]) << 8) | m_image[13]};
    Check(MidiOut().StreamProperty(m_hStream, reinterpret_cast<LPBYTE>(&div), MIDIPROP_SET | MIDIPROP_TIMEDIV),
          "Property");
  }
  m_dwPosition = MIDI_IMAGE_HEAD_SIZE;
  m_nState = STOPPED;
  FillAndQueue();
}

bool cMidiStream::Reload(const char* lpFileName) {
  std::lock_guard<std::mutex> guard(m_lock);
  // The stop frees both buffers, so the fill below finds the current one out of the queue
  // whichever of the two it is.
  if (m_hStream) Check(MidiOut().StreamStop(m_hStream), "Stop");
  Load(lpFileName);
  m_nState = STOPPED;
  m_bDropReported = false;
  m_dwPosition = MIDI_IMAGE_HEAD_SIZE;
  // With an end of 0 the position is already past it, so FillAndQueue queues nothing until a later
  // Reload succeeds.
  m_dwEnd = HasImage() ? MidiImageEnd(m_image) : 0;
  if (!HasImage()) return false;
  if (m_hStream) {
    MIDIPROPTIMEDIV div = {sizeof div, (DWORD(m_image[12]) << 8) | m_image[13]};
    Check(MidiOut().StreamProperty(m_hStream, reinterpret_cast<LPBYTE>(&div), MIDIPROP_SET | MIDIPROP_TIMEDIV),
          "Property");
  }
  FillAndQueue();
  return true;
}

void cMidiStream::FillAndQueue() {
  if (m_dwPosition >= m_dwEnd || !m_hStream) return;
  MIDIHDR& hdr = m_lpHeaders[m_nCurrent];
  // The device still owns a queued buffer. Position and index stay as they are, so a later
  // callback repeats the attempt.
  if (hdr.dwFlags & MHDR_INQUEUE) return;
  if (hdr.dwFlags & MHDR_PREPARED) MidiOut().UnprepareHeader(Out(m_hStream), &hdr, sizeof hdr);
  MIDIFILLRESULT r =
      FillMidiStreamBuffer(m_image, m_dwPosition, reinterpret_cast<BYTE*>(hdr.lpData), m_dwBufferSize);
  if (r.nDropped && !m_bDropReported) {
    m_bDropReported = true;
    ReportAndErrorLogF("Midi %s Out バッファより大きいエクスクルーシブを省いた", m_strFileName.c_str());
  }
  m_dwPosition += r.dwConsumed;
  hdr.dwBytesRecorded = r.dwUsed;
  hdr.dwFlags = 0;
  hdr.lpNext = nullptr;
  hdr.dwOffset = 0;
  for (DWORD_PTR& reserved : hdr.dwReserved) reserved = 0;
  hdr.reserved = 0;
  Check(MidiOut().PrepareHeader(Out(m_hStream), &hdr, sizeof hdr), "Prepare");
  Check(MidiOut().StreamOut(m_hStream, &hdr, sizeof hdr), "Out");
  m_nCurrent = (m_nCurrent + 1) % m_nBufferCount;
}

void cMidiStream::Play(int bLoop) {
  if (!HasImage()) return;
  std::lock_guard<std::mutex> guard(m_lock);
  PlayLocked(bLoop);
}

void cMidiStream::PlayLocked(int bLoop) {
  m_bLoop = bLoop;
  if (m_nState == PLAYING) return;
  if (m_hStream) Check(MidiOut().StreamRestart(m_hStream), "Restart");
  bool wasStopped = m_nState == STOPPED;
  m_nState = PLAYING;
  // A stopped stream has one buffer queued by Open, Reload or StopLocked; this adds the second.
  // After a pause the buffers are still in the queue.
  if (wasStopped && m_dwPosition < m_dwEnd) FillAndQueue();
}

void cMidiStream::Stop(int bPause) {
  if (!HasImage()) return;
  std::lock_guard<std::mutex> guard(m_lock);
  StopLocked(bPause);
}

void cMidiStream::StopLocked(int bPause) {
  if (!bPause) {
    if (m_hStream) Check(MidiOut().StreamStop(m_hStream), "Stop");
    m_nState = STOPPED;
    m_dwPosition = MIDI_IMAGE_HEAD_SIZE;
    FillAndQueue();
  } else if (m_nState == PLAYING) {
    if (m_hStream) Check(MidiOut().StreamPause(m_hStream), "Pause");
    m_nState = PAUSED;
  }
}

int cMidiStream::State() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_nState;
}

DWORD cMidiStream::Position() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_dwPosition;
}

void cMidiStream::OnPosition(const MIDIHDR* lpHeader) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_bClosing) return;
  int index = -1;
  for (int i = 0; i < m_nBufferCount; ++i)
    if (lpHeader == &m_lpHeaders[i]) index = i;
  if (index < 0) return;
  // dwOffset is the place in the buffer of the event that called back, which tells the end of the
  // piece from the end of a buffer.
  if (IsEndOfPieceAt(reinterpret_cast<const BYTE*>(lpHeader->lpData), lpHeader->dwBytesRecorded,
                     lpHeader->dwOffset)) {
    StopLocked(0);
    if (m_bLoop) PlayLocked(m_bLoop);
  } else if (m_dwPosition < m_dwEnd) {
    FillAndQueue();
  }
}

// A buffer can come back after its last event's callback was handled; refilling here
// too keeps the stream from running dry when the callback found the buffer still queued.
void cMidiStream::OnDone() {
  std::lock_guard<std::mutex> guard(m_lock);
  // Buffers that a stop gives back arrive here too; refilling for them would move the position
  // past the start just queued.
  if (m_bClosing || m_nState != PLAYING) return;
  FillAndQueue();
}

unsigned __stdcall cMidiStream::ThreadProc(void* lpArg) {
  cMidiStream* self = static_cast<cMidiStream*>(lpArg);
  MSG msg;
  // WM_QUIT makes GetMessageA return 0 and an error -1; both end the thread. The WM_APP from Open
  // matches no branch and is dropped.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == MM_MOM_POSITIONCB)
      self->OnPosition(reinterpret_cast<const MIDIHDR*>(msg.lParam));
    else if (msg.message == MM_MOM_DONE)
      self->OnDone();
  }
  return 0;
}

void cMidiPlayer::SetCount(int n) {
  if (n < 0) n = 0;
  // A dropped stream would keep its device and thread for the rest of the run.
  for (int i = n; i < m_vStreams.Size(); ++i) delete m_vStreams[i];
  m_vStreams.resize(static_cast<size_t>(n), nullptr);
  m_vPlayerInts.Reset(n);
  m_vPlayerInts.SetAll(n);
}

void cMidiPlayer::Clear() {
  for (cMidiStream*& s : m_vStreams) {
    delete s;
    s = nullptr;
  }
  m_vStreams.Reset(0);
  m_vPlayerInts.Reset(0);
}

void cMidiPlayer::Stop(int bPause) {
  for (cMidiStream* s : m_vStreams)
    if (s) s->Stop(bPause);
}

int cMidiPlayer::Play(int nPlayer, const char* lpPath, int bLoop) {
  // A pause is enough: a kept stream is stopped by Reload, and the others are deleted. A full stop
  // would queue the old file's start once more.
  Stop(1);
  const bool bPlayable = lpPath && HasExtension(lpPath, "mid");
  const bool bPlayer = nPlayer >= 0 && nPlayer < m_vStreams.Size();
  // A stream closed and the next opened at once races the system's own stream thread,
  // which may still read the closed one (under Wine that corrupts the heap): the
  // player's open device is kept for the next file.
  for (int i = 0; i < m_vStreams.Size(); ++i) {
    // With three players and nPlayer 1, streams 0 and 2 go and 1 stays if its device is open. An
    // unplayable path or a bad index deletes them all.
    cMidiStream*& s = m_vStreams[i];
    if (bPlayable && i == nPlayer && s && s->IsOpen()) continue;
    delete s;
    s = nullptr;
  }
  if (!bPlayable) return 0;
  if (!bPlayer) {
    if (!m_vStreams.empty()) m_vStreams.At(nPlayer);  // reports the bad index
    return 0;
  }
  cMidiStream*& stream = m_vStreams[nPlayer];
  if (stream) {
    if (!stream->Reload(lpPath)) return 0;
  } else {
    stream = new cMidiStream(lpPath);
    if (!stream->HasImage()) return 0;
  }
  stream->Play(bLoop);
  return 1;
}
