/*
 * Checks how the converted one-track image is turned into buffers of Windows MIDI stream events.
 * Each test builds a file, lets Converted load it and calls FillMidiStreamBuffer with a position
 * in the image; dwConsumed says how far to move that position, dwUsed how many bytes of the buffer
 * were filled. Events then decodes the buffer, so that deltas, event words and long data can be
 * compared with a wanted list. Ticks of events that are not sent must reach the next event that
 * is.
 */
#include "common/midistreambuf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/midifile.h"
#include "tests/support/midi_maker.h"
#include "tests/support/test_support.h"

using namespace testing_support;

namespace {

// The stream id has no field here because Events checks that it is 0.
struct Ev {
  DWORD delta;
  DWORD word;
  std::string data;  // long events only, padded
  bool operator==(const Ev& o) const { return delta == o.delta && word == o.word && data == o.data; }
};

std::ostream& operator<<(std::ostream& os, const Ev& e) {
  os << "{" << e.delta << ", 0x" << std::hex << e.word << std::dec;
  if (!e.data.empty()) os << ", " << e.data.size() << " bytes";
  return os << "}";
}

// Put together byte by byte, so neither alignment nor the byte order of the host matters.
DWORD Le32(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }

// Reads back a filled buffer; every event must sit inside the used bytes.
std::vector<Ev> Events(const std::vector<BYTE>& buf, DWORD used, std::vector<DWORD>* offsets = nullptr) {
  std::vector<Ev> out;
  for (DWORD at = 0; at < used;) {
    EXPECT_LE(at + 12, used);
    // The EXPECT above only records a failure, so this stops the loop before it reads past the
    // used bytes.
    if (at + 12 > used) break;
    Ev e{Le32(&buf[at]), Le32(&buf[at + 8]), ""};
    EXPECT_EQ(Le32(&buf[at + 4]), 0u);  // stream id
    DWORD size = 12;
    if (e.word & MIDIEV_LONG) {
      // The low 24 bits hold the data length, and the data is padded to a multiple of four: 6
      // bytes take 8. The padding is kept in data, which lets a test check that it is zero.
      DWORD padded = ((e.word & 0xFFFFFF) + 3) & ~3u;
      EXPECT_LE(at + 12 + padded, used);
      e.data.assign(reinterpret_cast<const char*>(&buf[at + 12]), padded);
      size += padded;
    }
    if (offsets) offsets->push_back(at);
    out.push_back(e);
    at += size;
  }
  return out;
}

// A file written to a temp folder and converted.
struct Converted {
  TempDir dir;
  cMidiFile file;
  // A failed load is not reported here, so a test has to ask HasImage before it uses the image.
  explicit Converted(const std::string& bytes) {
    std::string path = dir.File("t.mid");
    WriteFile(path, bytes);
    file.Load(path.c_str());
  }
};

std::string Notes(int count) {
  // Note i (from 1) sounds when i is even, is released when odd.
  std::string ev = Bytes({0x00, 0x90, 0x3C, 0x40});
  // Running status leaves three bytes per event, and velocity 0 is the release. With the first
  // note this makes count events before the end event.
  for (int i = 1; i < count; ++i) ev += Bytes({0x01, 0x3C, i & 1 ? 0x00 : 0x40});
  return ev + EndOfTrack(0);
}

}  // namespace

TEST(MidiStreamBuffer, FormatOneFileBecomesStreamEvents) {
  std::string tempo = Tempo(0, 500000) + Bytes({0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08}) +
                      Tempo(192, 250000) + EndOfTrack(192);
  std::string notes1 = Bytes({0x00, 0x90, 0x3C, 0x64, 0x60, 0x3C, 0x00, 0x60, 0x40, 0x64}) + VarLen(192) +
                       Bytes({0x80, 0x40, 0x00}) + EndOfTrack(0);
  std::string notes2 = Bytes({0x00, 0xC1, 0x05, 0x00, 0x91, 0x30, 0x50}) + VarLen(192) + Bytes({0x30, 0x00}) +
                       EndOfTrack(288);
  Converted c(MidiHeader(1, 3, 96) + MidiTrack(tempo) + MidiTrack(notes1) + MidiTrack(notes2));
  ASSERT_TRUE(c.file.HasImage());
  // Filled with 0xCC so that the zeroing of the unused rest shows.
  std::vector<BYTE> buf(MIDI_STREAM_BUFFER_SIZE, 0xCC);
  MIDIFILLRESULT r = FillMidiStreamBuffer(c.file.Image(), MIDI_IMAGE_HEAD_SIZE, buf.data(), DWORD(buf.size()));
  EXPECT_EQ(r.dwConsumed, MidiImageEnd(c.file.Image()) - MIDI_IMAGE_HEAD_SIZE);
  // Eleven events in the image less the time signature, at 12 bytes each.
  EXPECT_EQ(r.dwUsed, 10u * 12);
  EXPECT_EQ(r.nDropped, 0);
  // In a short event the status is the lowest byte: 0x90 0x3C 0x64 becomes 0x00643C90. A top byte
  // of 0x01 marks a tempo, with the microseconds per quarter note below it, 0x07A120 = 500000. The
  // end is 0xFF 0x2F with the callback bit 0x40000000 set.
  std::vector<DWORD> at;
  EXPECT_EQ(Events(buf, r.dwUsed, &at), (std::vector<Ev>{{0, 0x0107A120, ""},  // the time signature is not sent
                                                          {0, 0x00643C90, ""},
                                                          {0, 0x000005C1, ""},
                                                          {0, 0x00503091, ""},
                                                          {96, 0x00003C90, ""},
                                                          {96, 0x0103D090, ""},
                                                          {0, 0x00644090, ""},
                                                          {0, 0x00003091, ""},
                                                          {192, 0x00004080, ""},
                                                          {96, 0x40002FFF, ""}}));
  EXPECT_TRUE(IsEndOfPieceAt(buf.data(), r.dwUsed, at.back()));
  for (size_t i = 0; i + 1 < at.size(); ++i) EXPECT_FALSE(IsEndOfPieceAt(buf.data(), r.dwUsed, at[i])) << i;
  // The rest of the buffer is zeroed.
  for (size_t i = r.dwUsed; i < buf.size(); ++i) ASSERT_EQ(buf[i], 0) << i;
}

TEST(MidiStreamBuffer, LongEventsAndUnsentMetaDeltas) {
  std::string events = Bytes({0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7,  // exclusive of 5 bytes
                              0x60, 0xFF, 0x01, 0x03, 'a', 'b', 'c',            // text, 96 ticks
                              0x00, 0x90, 0x3C, 0x40,                           // sounds 96 ticks later
                              0x00, 0xF7, 0x02, 0x43, 0x10}) +                  // escape, 2 bytes
                       EndOfTrack(5);
  Converted c(MidiHeader(0, 1, 96) + MidiTrack(events));
  ASSERT_TRUE(c.file.HasImage());
  std::vector<BYTE> buf(MIDI_STREAM_BUFFER_SIZE);
  MIDIFILLRESULT r = FillMidiStreamBuffer(c.file.Image(), MIDI_IMAGE_HEAD_SIZE, buf.data(), DWORD(buf.size()));
  // The exclusive is 0xF0 and 5 bytes, padded from 6 to 8 behind a 12-byte head, so 20. The escape
  // keeps its 0xF7: 3 bytes padded to 4 give 16. The text takes no room, but its 96 ticks go to
  // the note after it.
  EXPECT_EQ(r.dwUsed, 20u + 12 + 16 + 12);
  EXPECT_EQ(Events(buf, r.dwUsed),
            (std::vector<Ev>{{0, 0x80000006, Bytes({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0, 0})},
                             {96, 0x00403C90, ""},
                             {0, 0x80000003, Bytes({0xF7, 0x43, 0x10, 0})},
                             {5, 0x40002FFF, ""}}));
}

TEST(MidiStreamBuffer, SplitsIntoBuffersAndStartsAgainFromTheHead) {
  // 2500 short events: the first buffer takes 2000, the callback marks its last.
  Converted c(MidiHeader(0, 1, 96) + MidiTrack(Notes(2500)));
  ASSERT_TRUE(c.file.HasImage());
  const std::vector<BYTE>& image = c.file.Image();
  const DWORD end = MidiImageEnd(image);
  std::vector<BYTE> buf(MIDI_STREAM_BUFFER_SIZE);
  DWORD pos = MIDI_IMAGE_HEAD_SIZE;
  std::vector<std::vector<Ev>> buffers;
  while (pos < end) {
    MIDIFILLRESULT r = FillMidiStreamBuffer(image, pos, buf.data(), DWORD(buf.size()));
    // A fill that consumed nothing would leave pos where it is and loop forever.
    ASSERT_GT(r.dwConsumed, 0u);
    pos += r.dwConsumed;
    buffers.push_back(Events(buf, r.dwUsed));
    ASSERT_LE(buffers.size(), 3u);
  }
  EXPECT_EQ(pos, end);
  ASSERT_EQ(buffers.size(), 2u);
  ASSERT_EQ(buffers[0].size(), 2000u);
  // 2500 notes and the end make 2501 events, so 501 are left after the first 2000.
  ASSERT_EQ(buffers[1].size(), 501u);
  // Only the last event of the first buffer, at index 1999, carries the callback bit.
  for (size_t i = 0; i < buffers[0].size(); ++i)
    ASSERT_EQ(buffers[0][i].word & MIDIEV_CALLBACK, i == 1999 ? MIDIEV_CALLBACK : 0u) << i;
  EXPECT_EQ(buffers[0][1999], (Ev{1, MIDIEV_CALLBACK | 0x00003C90, ""}));
  EXPECT_EQ(buffers[1][0], (Ev{1, 0x00403C90, ""}));
  EXPECT_EQ(buffers[1].back(), (Ev{0, 0x40002FFF, ""}));
  // The loop point is the head of the events: filling from there again gives the first buffer.
  MIDIFILLRESULT again = FillMidiStreamBuffer(image, MIDI_IMAGE_HEAD_SIZE, buf.data(), DWORD(buf.size()));
  EXPECT_EQ(Events(buf, again.dwUsed), buffers[0]);
}

TEST(MidiStreamBuffer, SkippedMetaBeforeAnEventThatDoesNotFitIsReadAgain) {
  // Room for three short events: the text before the fourth note is consumed only with it.
  std::string events = Bytes({0x00, 0x90, 0x3C, 0x40, 0x0A, 0x3E, 0x40, 0x0A, 0x40, 0x40,  //
                              0x05, 0xFF, 0x01, 0x01, 'x',                                //
                              0x07, 0x90, 0x41, 0x40}) +
                       EndOfTrack(0);
  Converted c(MidiHeader(0, 1, 96) + MidiTrack(events));
  ASSERT_TRUE(c.file.HasImage());
  const std::vector<BYTE>& image = c.file.Image();
  std::vector<BYTE> buf(36);
  MIDIFILLRESULT r1 = FillMidiStreamBuffer(image, MIDI_IMAGE_HEAD_SIZE, buf.data(), 36);
  EXPECT_EQ(Events(buf, r1.dwUsed),
            (std::vector<Ev>{{0, 0x00403C90, ""}, {10, 0x00403E90, ""}, {10, MIDIEV_CALLBACK | 0x00404090, ""}}));
  // The text was not counted in the first dwConsumed, so this fill meets it again and adds its 5
  // ticks to the 7 of the note, giving 12. Had the first fill taken it, the note would come 5
  // ticks early.
  MIDIFILLRESULT r2 = FillMidiStreamBuffer(image, MIDI_IMAGE_HEAD_SIZE + r1.dwConsumed, buf.data(), 36);
  EXPECT_EQ(Events(buf, r2.dwUsed), (std::vector<Ev>{{12, 0x00404190, ""}, {0, 0x40002FFF, ""}}));
  EXPECT_EQ(MIDI_IMAGE_HEAD_SIZE + r1.dwConsumed + r2.dwConsumed, MidiImageEnd(image));
}

TEST(MidiStreamBuffer, ExclusiveLargerThanAnyBufferIsLeftOut) {
  std::string big(30000, '\x11');
  // After an exclusive the running status is the exclusive's, so the last note says 0x90 again.
  std::string events = Bytes({0x00, 0x90, 0x3C, 0x40, 0x20, 0xF0}) + VarLen(uint32_t(big.size())) + big +
           Bytes({0x10, 0x90, 0x3C, 0x00}) + EndOfTrack(0);
  Converted c(MidiHeader(0, 1, 96) + MidiTrack(events));
  ASSERT_TRUE(c.file.HasImage());
  std::vector<BYTE> buf(MIDI_STREAM_BUFFER_SIZE);
  MIDIFILLRESULT r = FillMidiStreamBuffer(c.file.Image(), MIDI_IMAGE_HEAD_SIZE, buf.data(), DWORD(buf.size()));
  EXPECT_EQ(r.nDropped, 1);
  // The exclusive is counted as dropped but still consumed, so reading goes on behind it. Its 0x20
  // ticks are added to the 0x10 of the next note, which keeps that note at tick 0x30.
  EXPECT_EQ(r.dwConsumed, MidiImageEnd(c.file.Image()) - MIDI_IMAGE_HEAD_SIZE);
  EXPECT_EQ(Events(buf, r.dwUsed), (std::vector<Ev>{{0, 0x00403C90, ""}, {0x30, 0x00003C90, ""}, {0, 0x40002FFF, ""}}));
}
