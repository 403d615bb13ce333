/*
 * Packs events of a MIDI image into a stream buffer, with exclusive bytes stored behind the
 * 12-byte event. The fill loop keeps two positions: one runs ahead with the decoder, the other
 * moves only when an event is written. Adding dwConsumed to dwPos gives the start of the next
 * call, so dwPos must stand on an event's delta, the first of which follows the 22-byte head.
 */
#include "common/midistreambuf.h"

#include <cstring>

#include "common/byteorder.h"
#include "common/midifile.h"

namespace {

// One image event as it goes into a buffer.
struct StreamEvent {
  DWORD dwDelta;
  bool bSend;  // false: a meta event that is not sent
  bool bEnd;
  DWORD dwWord;
  BYTE byStatus;
  const BYTE* lpBytes;  // long events: the exclusive bytes that follow the status byte
  DWORD dwCount;
  DWORD dwSize;  // bytes in the buffer
};

// Reads the event at pos (never past end); false when the image is cut short.
bool ReadStreamEvent(const std::vector<BYTE>& image, DWORD& pos, DWORD end, StreamEvent& ev) {
  const BYTE* p = image.data();
  int k = ReadVarLen(p + pos, end - pos, &ev.dwDelta);
  if (k == 0) return false;
  pos += k;
  if (pos >= end) return false;
  BYTE status = p[pos++];
  ev.bSend = true;
  ev.bEnd = false;
  ev.byStatus = status;
  ev.lpBytes = nullptr;
  ev.dwCount = 0;
  ev.dwSize = MIDI_SHORT_EVENT_SIZE;
  if (status == 0xFF || status == 0xF0 || status == 0xF7) {
    BYTE type = 0;
    if (status == 0xFF) {
      if (pos >= end) return false;
      type = p[pos++];
    }
    DWORD count = 0;
    k = ReadVarLen(p + pos, end - pos, &count);
    // k is at most end - pos, so the subtraction cannot wrap, and testing what remains avoids an
    // overflow in pos + count.
    if (k == 0 || count > end - pos - k) return false;
    const BYTE* data = p + pos + k;
    if (status != 0xFF) {
      // The status byte counts as data: 5 bytes after F0 give length 6, padded to 8, so 20 bytes
      // in the buffer.
      ev.dwWord = MIDIEV_LONG | (count + 1);
      ev.lpBytes = data;
      ev.dwCount = count;
      ev.dwSize = MIDI_SHORT_EVENT_SIZE + ((count + 1 + 3) & ~3u);
    } else if (type == 0x2F) {
      ev.dwWord = MIDIEV_END_OF_PIECE | MIDIEV_CALLBACK;
      ev.bEnd = true;
    } else if (type == 0x51 && count == 3) {
      // The bytes 07 A1 20 become 0x0107A120, 500000 microseconds per quarter note.
      ev.dwWord = MIDIEV_TEMPO | (DWORD(data[0]) << 16) | (DWORD(data[1]) << 8) | data[2];
    } else {
      ev.bSend = false;
    }
    pos += k + count;
    return true;
  }
  // Program change and channel pressure carry one data byte, the others two: 90 3C 64 packs to
  // 0x00643C90.
  DWORD n = (status >= 0xC0 && status <= 0xDF) ? 1 : 2;
  if (n > end - pos) return false;
  ev.dwWord = status | (DWORD(p[pos]) << 8);
  if (n == 2) ev.dwWord |= DWORD(p[pos + 1]) << 16;
  pos += n;
  return true;
}

}  // namespace

DWORD MidiImageEnd(const std::vector<BYTE>& image) {
  if (image.size() < MIDI_IMAGE_HEAD_SIZE) return static_cast<DWORD>(image.size());
  const BYTE* p = image.data() + 18;
  DWORD length = (DWORD(p[0]) << 24) | (DWORD(p[1]) << 16) | (DWORD(p[2]) << 8) | p[3];
  DWORD room = static_cast<DWORD>(image.size()) - MIDI_IMAGE_HEAD_SIZE;
  // A length of 200 in a 100-byte image is cut to the 78 bytes behind the head, so the end is 100.
  return MIDI_IMAGE_HEAD_SIZE + (length < room ? length : room);
}

MIDIFILLRESULT FillMidiStreamBuffer(const std::vector<BYTE>& image, DWORD dwPos, BYTE* lpBuffer, DWORD dwBufferSize) {
  MIDIFILLRESULT result = {0, 0, 0};
  std::memset(lpBuffer, 0, dwBufferSize);
  const DWORD end = MidiImageEnd(image);
  DWORD pos = dwPos;
  DWORD consumedTo = dwPos;
  DWORD pendingDelta = 0;
  DWORD lastWritten = 0;
  bool wroteAny = false;
  StreamEvent ev;
  while (pos < end && ReadStreamEvent(image, pos, end, ev)) {
    if (!ev.bSend || ev.dwSize > dwBufferSize) {
      // An exclusive message larger than a whole buffer could never be sent and would
      // stall the stream; it is left out like an unsent meta event.
      if (ev.bSend) ++result.nDropped;
      // An unsent delta of 10 before a note with delta 5 is written as 15, which keeps the note on
      // time.
      pendingDelta += ev.dwDelta;
      continue;
    }
    if (result.dwUsed + ev.dwSize > dwBufferSize) {
      if (wroteAny) {
        BYTE* word = lpBuffer + lastWritten + 8;
        WriteLe32(word, ReadLe32(word) | MIDIEV_CALLBACK);
      }
      break;
    }
    BYTE* out = lpBuffer + result.dwUsed;
    WriteLe32(out, ev.dwDelta + pendingDelta);
    WriteLe32(out + 4, 0);
    WriteLe32(out + 8, ev.dwWord);
    if (ev.dwWord & MIDIEV_LONG) {
      out[12] = ev.byStatus;
      if (ev.dwCount) std::memcpy(out + 13, ev.lpBytes, ev.dwCount);
    }
    lastWritten = result.dwUsed;
    wroteAny = true;
    result.dwUsed += ev.dwSize;
    pendingDelta = 0;
    consumedTo = pos;
    if (ev.bEnd) break;
  }
  result.dwConsumed = consumedTo - dwPos;
  return result;
}

bool IsEndOfPieceAt(const BYTE* lpBuffer, DWORD dwUsed, DWORD dwOffset) {
  if (dwOffset > dwUsed || dwUsed - dwOffset < MIDI_SHORT_EVENT_SIZE) return false;
  // The end event is built with the callback flag set, so the flag is masked out before comparing.
  return (ReadLe32(lpBuffer + dwOffset + 8) & ~MIDIEV_CALLBACK) == MIDIEV_END_OF_PIECE;
}
