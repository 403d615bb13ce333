// MIDI files played through a Windows MIDI stream, two buffers in flight, refilled by a
// thread of the stream's own that the stream wakes at the last event of each buffer.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <mutex>

#include "common/checked.h"
#include "common/midifile.h"

class cMidiStream : public cMidiFile {
 public:
  enum { STOPPED = 0, PLAYING = 1, PAUSED = 2 };

  explicit cMidiStream(const char* lpFileName);
  ~cMidiStream() override;

  void Play(int bLoop);
  void Stop(int bPause);
  // Stops and takes another file on the device already open, queued from its start;
  // false when the file gives no image (the device stays open).
  bool Reload(const char* lpFileName);
  bool IsOpen() const { return m_hStream != nullptr; }

  int State();
  DWORD Position();
  DWORD EndPosition() const { return m_dwEnd; }
  DWORD ThreadId() const { return m_dwThreadId; }

 private:
  void Open();
  void PlayLocked(int bLoop);
  void StopLocked(int bPause);
  void FillAndQueue();
  void OnPosition(const MIDIHDR* lpHeader);
  void OnDone();
  // Logs a failed call as "Midi <file> <step> <error text>"; true when it succeeded.
  bool Check(MMRESULT mr, const char* lpStep);
  static unsigned __stdcall ThreadProc(void* lpArg);

  int m_nCurrent = 0;
  HMIDISTRM m_hStream = nullptr;
  MIDIHDR* m_lpHeaders = nullptr;
  int m_nBufferCount = 2;
  DWORD m_dwBufferSize = 0;
  DWORD m_dwPosition = 0;
  int m_nState = STOPPED;
  HANDLE m_hThread = nullptr;
  int m_bLoop = 0;

  DWORD m_dwThreadId = 0;
  DWORD m_dwEnd = 0;
  bool m_bClosing = false;
  bool m_bDropReported = false;
  // The caller and the stream thread both move the position, the buffers and the state.
  std::mutex m_lock;
};

class cMidiPlayer {
 public:
  cMidiPlayer() = default;
  cMidiPlayer(const cMidiPlayer&) = delete;
  cMidiPlayer& operator=(const cMidiPlayer&) = delete;
  ~cMidiPlayer() { Clear(); }

  // One entry per music player; new entries are empty, surplus streams are deleted.
  void SetCount(int n);
  // Deletes every stream and empties the lists.
  void Clear();
  void Stop(int bPause);
  // At most one stream exists: the others are paused and deleted first; the player's
  // own stream, once its device is open, takes the new file instead. Only a path with
  // the extension "mid" (lower case) is played.
  int Play(int nPlayer, const char* lpPath, int bLoop);

  int Count() const { return m_vStreams.Size(); }
  cMidiStream* Stream(int nPlayer) { return m_vStreams.At(nPlayer); }

 private:
  cCheckedVector<cMidiStream*> m_vStreams;
  cCheckedVector<int> m_vPlayerInts;
};
