// The winmm MIDI stream calls the stream player makes, behind a table that tests replace
// with a device of their own (Wine has no MIDI synthesiser to hear).
#pragma once

#include <windows.h>
#include <mmsystem.h>

struct MIDIOUTAPI {
  MMRESULT(WINAPI* StreamOpen)(LPHMIDISTRM, LPUINT, DWORD, DWORD_PTR, DWORD_PTR, DWORD);
  MMRESULT(WINAPI* StreamProperty)(HMIDISTRM, LPBYTE, DWORD);
  MMRESULT(WINAPI* PrepareHeader)(HMIDIOUT, LPMIDIHDR, UINT);
  MMRESULT(WINAPI* UnprepareHeader)(HMIDIOUT, LPMIDIHDR, UINT);
  MMRESULT(WINAPI* StreamOut)(HMIDISTRM, LPMIDIHDR, UINT);
  MMRESULT(WINAPI* StreamRestart)(HMIDISTRM);
  MMRESULT(WINAPI* StreamStop)(HMIDISTRM);
  MMRESULT(WINAPI* StreamPause)(HMIDISTRM);
  MMRESULT(WINAPI* OutReset)(HMIDIOUT);
  MMRESULT(WINAPI* StreamClose)(HMIDISTRM);
  // Null in a table that does not count its devices: the stream is opened all the same.
  UINT(WINAPI* GetNumDevs)();
};

// The table in use: winmm's, unless a test has set its own (null puts winmm's back).
const MIDIOUTAPI& MidiOut();
const MIDIOUTAPI* SetMidiOutApi(const MIDIOUTAPI* lpApi);
