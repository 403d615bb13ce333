/*
 * Turns a standard MIDI file of format 0 or 1 into a single-track image in memory and works out
 * its playing time. Load reads the whole file and hands it to Convert, which checks the header,
 * gathers the events of each track through ReadTrack, sorts them by time, sums the seconds over
 * the tempo changes and writes the merged track. Events refer to the file's bytes by offset, so
 * those bytes must outlive the conversion. A failure is reported and leaves the image empty and
 * the length 0.
 */
#include "common/midifile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/files.h"
#include "common/paths.h"
#include "common/report.h"

namespace {

DWORD Be32(const BYTE* p) {
  // Each byte is widened before its shift; as a plain int, a first byte of 0x80 or more would not
  // fit.
  return (DWORD(p[0]) << 24) | (DWORD(p[1]) << 16) | (DWORD(p[2]) << 8) | DWORD(p[3]);
}
DWORD Be16(const BYTE* p) { return (DWORD(p[0]) << 8) | DWORD(p[1]); }

void PutBe32(BYTE* p, DWORD v) {
  p[0] = BYTE(v >> 24);
  p[1] = BYTE(v >> 16);
  p[2] = BYTE(v >> 8);
  p[3] = BYTE(v);
}

// One source event; its data stays in the file's bytes until the image is built.
struct SourceEvent {
  // Ticks from the start of the track, not the delta the file holds, so that events of different
  // tracks can be compared.
  DWORD dwTime;
  BYTE byStatus;
  BYTE byMetaType;
  DWORD dwData;  // offset of the data in the file
  DWORD dwLength;
};

enum eTrackResult { TRACK_OK, TRACK_SHORT, TRACK_NO_STATUS, TRACK_TOO_LONG };

// Reads one track's events up to its end-of-track event, never past lpEnd (the chunk's
// end, which the caller has already bounded by the file's end).
eTrackResult ReadTrack(const BYTE* lpFile, DWORD dwPos, DWORD dwEnd, std::vector<SourceEvent>& events,
                       DWORD* lpEndTime) {
  DWORD time = 0;
  BYTE running = 0;
  while (true) {
    DWORD delta = 0;
    if (dwPos >= dwEnd) return TRACK_SHORT;
    int k = ReadVarLen(lpFile + dwPos, dwEnd - dwPos, &delta);
    if (k == 0) return TRACK_SHORT;
    dwPos += k;
    // Absolute times beyond four varlen bytes could not be written back as deltas.
    if (delta > MIDI_MAX_VARLEN - time) return TRACK_TOO_LONG;
    // The test above keeps time within MIDI_MAX_VARLEN, so its subtraction cannot wrap on the next
    // round.
    time += delta;
    if (dwPos >= dwEnd) return TRACK_SHORT;
    BYTE status;
    if (lpFile[dwPos] & 0x80) {
      status = lpFile[dwPos++];
    } else {
      // A data byte here means the event reuses the last status, which the first event of a track
      // does not have.
      if (running == 0) return TRACK_NO_STATUS;
      status = running;
    }
    running = status;
    SourceEvent ev = {time, status, 0, 0, 0};
    if (status == 0xFF) {
      if (dwPos >= dwEnd) return TRACK_SHORT;
      ev.byMetaType = lpFile[dwPos++];
    }
    DWORD count;
    // These events carry their own length; for the others the status decides it.
    if (status == 0xFF || status == 0xF0 || status == 0xF7) {
      k = ReadVarLen(lpFile + dwPos, dwEnd - dwPos, &count);
      if (k == 0) return TRACK_SHORT;
      dwPos += k;
    } else {
      count = (status >= 0xC0 && status <= 0xDF) ? 1 : 2;
    }
    // Compared with what is left, since dwPos + count could wrap. dwPos never passes dwEnd, so the
    // difference is sound.
    if (count > dwEnd - dwPos) return TRACK_SHORT;
    ev.dwData = dwPos;
    ev.dwLength = count;
    dwPos += count;
    // The end event is not stored: only its time goes back, and Convert writes one end for the
    // merged track.
    if (status == 0xFF && ev.byMetaType == 0x2F) {
      *lpEndTime = time;
      return TRACK_OK;
    }
    events.push_back(ev);
  }
}

}  // namespace

// Seven bits a byte, highest first, until a byte without the top bit: 0x81 0x48 gives 1 * 128 + 72
// = 200 and returns 2. The fourth byte ends the number whatever its top bit. Returns 0, with
// *lpValue untouched, when the bytes run out.
int ReadVarLen(const BYTE* lpBytes, size_t nAvail, DWORD* lpValue) {
  DWORD value = 0;
  for (int i = 0; i < 4; ++i) {
    if (static_cast<size_t>(i) >= nAvail) return 0;
    value = (value << 7) | (lpBytes[i] & 0x7F);
    if (!(lpBytes[i] & 0x80) || i == 3) {
      *lpValue = value;
      return i + 1;
    }
  }
  return 0;
}

// The reverse of ReadVarLen, in the fewest bytes: 200 needs two, 0x81 0x48. lpDest must have room
// for four; a value too large writes nothing and returns 0.
int WriteVarLen(BYTE* lpDest, DWORD dwValue) {
  if (dwValue > MIDI_MAX_VARLEN) return 0;
  int n = 1;
  while (n < 4 && (dwValue >> (7 * n)) != 0) ++n;
  for (int i = 0; i < n; ++i) {
    BYTE b = BYTE((dwValue >> (7 * (n - 1 - i))) & 0x7F);
    lpDest[i] = (i < n - 1) ? BYTE(b | 0x80) : b;
  }
  return n;
}

cMidiFile::cMidiFile(const char* lpFileName) {
  if (lpFileName) Load(lpFileName);
}

cMidiFile::~cMidiFile() = default;

void cMidiFile::Load(const char* lpFileName) {
  // Cleared before anything can fail, so a failed load does not leave the previous tune behind.
  m_image.clear();
  m_fLength = 0.0f;
  m_fSpare = 0.0f;
  m_strFileName = lpFileName ? lpFileName : "";
  const char* name = m_strFileName.c_str();
  FILE* fp = OpenFileAt(name, "rb");
  std::vector<BYTE> data;
  bool ok = fp != nullptr;
  if (ok && std::fseek(fp, 0, SEEK_END) == 0) {
    long size = std::ftell(fp);
    ok = size >= 0 && std::fseek(fp, 0, SEEK_SET) == 0;
    if (ok) {
      data.resize(static_cast<size_t>(size));
      // A short read counts as a failure, so Convert only sees whole files.
      ok = std::fread(data.data(), 1, data.size(), fp) == data.size();
    }
  } else {
    ok = false;
  }
  if (fp) std::fclose(fp);
  if (!ok) {
    ReportAndErrorLogF("Midi %s Create ファイルが開けません", name);
    return;
  }
  if (!Convert(data.data(), data.size())) m_image.clear();
}

bool cMidiFile::Convert(const BYTE* p, size_t nSize) {
  const char* name = m_strFileName.c_str();
  // The size is tested first here and below, so no check reads past the end; an empty file stops
  // at this one.
  if (nSize < 4 || std::memcmp(p, "MThd", 4) != 0) {
    ReportAndErrorLogF("Midi %s Init 標準MIDIでない(4)", name);
    return false;
  }
  if (nSize < 8 || Be32(p + 4) != 6) {
    ReportAndErrorLogF("Midi %s Init 標準MIDIでない(6)", name);
    return false;
  }
  if (nSize < 14) {
    ReportAndErrorLogF("Midi %s Init ヘッダが途中で切れている", name);
    return false;
  }
  DWORD format = Be16(p + 8);
  if (format == 2) {
    ReportAndErrorLogF("Midi %s Init 対応フォーマットが2でない", name);
    return false;
  }
  if (format > 2) {
    ReportAndErrorLogF("Midi %s Init 対応フォーマットが0または1でない", name);
    return false;
  }
  if (nSize < 18 || std::memcmp(p + 14, "MTrk", 4) != 0) {
    ReportAndErrorLogF("Midi %s Init 標準MIDIでない(4)", name);
    return false;
  }
  DWORD tracks = Be16(p + 10);
  DWORD division = Be16(p + 12);
  if (tracks == 0) {
    ReportAndErrorLogF("Midi %s Init トラックがない", name);
    return false;
  }
  if (division == 0) {
    ReportAndErrorLogF("Midi %s Init 分解能が0", name);
    return false;
  }
  // Files are far below 4 GB; anything larger cannot be a MIDI file we could stream.
  if (nSize > 0x7FFFFFFFu) {
    ReportAndErrorLogF("Midi %s Init ファイルが大きすぎる", name);
    return false;
  }
  // The limit above makes this cast exact and keeps the offsets below from wrapping.
  const DWORD size = static_cast<DWORD>(nSize);

  std::vector<SourceEvent> events;
  DWORD endTime = 0;
  DWORD pos = 14;
  for (int t = 0; t < static_cast<int>(tracks); ++t) {
    // pos never exceeds size, because each chunk length is checked before it is added.
    if (size - pos < 8) {
      ReportAndErrorLogF("Midi %s Init トラック%d が途中で切れている", name, t);
      return false;
    }
    if (std::memcmp(p + pos, "MTrk", 4) != 0) {
      ReportAndErrorLogF("Midi %s Init 標準MIDIでない(4)", name);
      return false;
    }
    DWORD length = Be32(p + pos + 4);
    pos += 8;
    if (length > size - pos) {
      ReportAndErrorLogF("Midi %s Init トラック%d が途中で切れている", name, t);
      return false;
    }
    DWORD trackEnd = 0;
    switch (ReadTrack(p, pos, pos + length, events, &trackEnd)) {
      case TRACK_OK:
        break;
      case TRACK_SHORT:
        ReportAndErrorLogF("Midi %s Init トラック%d が途中で切れている", name, t);
        return false;
      case TRACK_NO_STATUS:
        ReportAndErrorLogF("Midi %s Init トラック%d の最初のイベントにステータスがない", name, t);
        return false;
      case TRACK_TOO_LONG:
        ReportAndErrorLogF("Midi %s Init トラック%d の時間が長すぎる", name, t);
        return false;
    }
    // The longest track sets the end of the piece, even when its last stretch is silent.
    endTime = std::max(endTime, trackEnd);
    // Moves by the chunk's stated length, not to where ReadTrack stopped, so bytes after an end
    // event are skipped.
    pos += length;
  }

  // Concatenated in track order, a stable sort by time is the merge in which the
  // lowest-numbered track wins ties.
  std::stable_sort(events.begin(), events.end(),
                   [](const SourceEvent& a, const SourceEvent& b) { return a.dwTime < b.dwTime; });

  double seconds = 0.0;
  // Microseconds per quarter note, the MIDI default of 120 beats a minute until a tempo event
  // comes.
  double tempo = 500000.0;
  DWORD tempoTick = 0;
  // Run over the merged events, so a tempo change in one track counts for them all. Each stretch
  // is charged at the tempo before the change: 960 ticks at 500000 with division 480 last 960 *
  // 0.5 / 480 = 1 second.
  for (const SourceEvent& ev : events) {
    if (ev.byStatus == 0xFF && ev.byMetaType == 0x51 && ev.dwLength == 3) {
      seconds += (ev.dwTime - tempoTick) * tempo * 1e-6 / division;
      tempoTick = ev.dwTime;
      const BYTE* t = p + ev.dwData;
      tempo = double((DWORD(t[0]) << 16) | (DWORD(t[1]) << 8) | t[2]);
    }
  }
  // The stretch from the last tempo change to the end has no event to close it.
  seconds += (endTime - tempoTick) * tempo * 1e-6 / division;

  std::vector<BYTE> image(MIDI_IMAGE_HEAD_SIZE);
  std::memcpy(&image[0], "MThd\0\0\0\6\0\0\0\1", 12);
  // The division is copied unchanged, so tick times keep their meaning in the new image.
  image[12] = p[12];
  image[13] = p[13];
  std::memcpy(&image[14], "MTrk", 4);
  DWORD previous = 0;
  BYTE buf[8];
  auto putDelta = [&](DWORD time) {
    // Sorted times never fall below previous and stay within MIDI_MAX_VARLEN, so WriteVarLen
    // cannot refuse the delta.
    int n = WriteVarLen(buf, time - previous);
    image.insert(image.end(), buf, buf + n);
    previous = time;
  };
  for (const SourceEvent& ev : events) {
    putDelta(ev.dwTime);
    // The status is written for each event, even if the source left it out: after the merge, the
    // event before it may come from another track.
    image.push_back(ev.byStatus);
    if (ev.byStatus == 0xFF) image.push_back(ev.byMetaType);
    if (ev.byStatus == 0xFF || ev.byStatus == 0xF0 || ev.byStatus == 0xF7) {
      int n = WriteVarLen(buf, ev.dwLength);
      image.insert(image.end(), buf, buf + n);
    }
    image.insert(image.end(), p + ev.dwData, p + ev.dwData + ev.dwLength);
  }
  // No event lies after endTime, since each track's end is at or after its own events.
  putDelta(endTime);
  static const BYTE kEnd[3] = {0xFF, 0x2F, 0x00};
  image.insert(image.end(), kEnd, kEnd + 3);
  // The track length is known only now; its place in the head was left as zeros.
  PutBe32(&image[18], static_cast<DWORD>(image.size() - MIDI_IMAGE_HEAD_SIZE));

  // The members change only after the whole image is built.
  m_image.swap(image);
  m_fLength = static_cast<float>(seconds);
  return true;
}
