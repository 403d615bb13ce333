/*
 * Keeps the table through which the stream player reaches winmm: MidiOut hands out the current
 * one, and SetMidiOutApi swaps it and returns the previous one for putting back later.
 */
#include "common/win/midiout.h"

namespace {
const MIDIOUTAPI kWinmm = {midiStreamOpen, midiStreamProperty, midiOutPrepareHeader, midiOutUnprepareHeader,
                           midiStreamOut,  midiStreamRestart,  midiStreamStop,       midiStreamPause,
                           midiOutReset,   midiStreamClose,    midiOutGetNumDevs};
const MIDIOUTAPI* g_lpApi = &kWinmm;
}  // namespace

const MIDIOUTAPI& MidiOut() { return *g_lpApi; }

const MIDIOUTAPI* SetMidiOutApi(const MIDIOUTAPI* lpApi) {
  const MIDIOUTAPI* old = g_lpApi;
  g_lpApi = lpApi ? lpApi : &kWinmm;
  return old;
}
