// A MIDI stream device for tests: it records the calls, keeps the queued buffers in
// order and "plays" one when asked, sending the callbacks a real device sends.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "common/win/midiout.h"

namespace music_test {

struct PlayedEvent {
  DWORD delta;
  DWORD word;
  bool operator==(const PlayedEvent& o) const { return delta == o.delta && word == o.word; }
};

class FakeMidiDevice {
 public:
  FakeMidiDevice();  // installs itself as the MIDI stream calls
  ~FakeMidiDevice();

  // Plays the first queued buffer while the stream runs: its events are recorded, each
  // callback event is announced to the stream thread, then the buffer comes back done.
  // False when nothing could be played. With bDoneLater the buffer stays marked queued
  // until FinishPlayed, as when a driver reports the last event before the buffer.
  bool PlayNext(bool bDoneLater = false);
  void FinishPlayed();

  std::vector<std::string> Calls();
  int CountCalls(const std::string& name);
  int Queued();
  bool Running();
  DWORD TimeDivision();
  std::vector<PlayedEvent> Played();

  MMRESULT openResult = MMSYSERR_NOERROR;

 private:
  friend struct FakeMidiCalls;
  void ReturnAll();

  std::mutex m_lock;
  std::vector<std::string> m_calls;
  std::deque<MIDIHDR*> m_queue;
  std::vector<MIDIHDR*> m_late;
  std::vector<PlayedEvent> m_played;
  DWORD m_dwCallbackThread = 0;
  DWORD m_dwTimeDiv = 0;
  bool m_bRunning = false;
  const MIDIOUTAPI* m_lpOld = nullptr;
};

}  // namespace music_test
