// Stream events (the Windows MIDIEVENT layout) built from a converted MIDI image, one
// buffer at a time.
#pragma once

#include <vector>

#include "common/wintypes.h"

enum {
  MIDI_STREAM_BUFFER_SIZE = 24000,  // 2000 short events
  MIDI_SHORT_EVENT_SIZE = 12        // delta, stream id, event word
};

// Event-word parts as the Windows stream layout defines them.
const DWORD MIDIEV_CALLBACK = 0x40000000;
const DWORD MIDIEV_LONG = 0x80000000;
const DWORD MIDIEV_TEMPO = 0x01000000;
const DWORD MIDIEV_END_OF_PIECE = 0x002FFF;  // the bytes FF 2F 00 as a short message

struct MIDIFILLRESULT {
  DWORD dwConsumed;  // image bytes behind the last event written
  DWORD dwUsed;      // buffer bytes written
  int nDropped;      // exclusive messages too large for any buffer, left out
};

// Offset one past the image's last event (22 + the track length), bounded by its size.
DWORD MidiImageEnd(const std::vector<BYTE>& image);

// Zeroes the buffer and fills it with the events from dwPos on. Meta events other than
// tempo and the end are not sent; their delta goes to the next event sent. The end of
// the piece ends the buffer; so does an event that does not fit, after the callback flag
// is set on the event written last. What is consumed stops right behind the last event
// written, so skipped events before one that did not fit are read again next time.
MIDIFILLRESULT FillMidiStreamBuffer(const std::vector<BYTE>& image, DWORD dwPos, BYTE* lpBuffer, DWORD dwBufferSize);

// Whether the event that starts at dwOffset of a filled buffer is the end of the piece.
bool IsEndOfPieceAt(const BYTE* lpBuffer, DWORD dwUsed, DWORD dwOffset);
