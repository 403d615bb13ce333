/*
 * Checks the conversion of standard MIDI files into a single format-0 track held in memory, and
 * the refusal of damaged ones. The file tests build the bytes in a string, write them to a temp
 * folder and load them through cMidiFile, then look at the converted bytes, the playing time and
 * the captured report lines. A refusal must leave no image and exactly one report line. The
 * variable-length numbers are tested on their own at the end, since delta times and event counts
 * rest on them.
 */
#include "common/midifile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/midi_maker.h"
#include "tests/support/test_support.h"

using namespace testing_support;

namespace {

std::string Image(const cMidiFile& f) { return std::string(f.Image().begin(), f.Image().end()); }

// The converted file: a format-0 head with the source's division, then the events.
std::string Expected(int division, const std::string& events) {
  return MidiHeader(0, 1, division) + MidiTrack(events);
}

// Tempo track, two note tracks with running status, a tempo change and a longest track
// that ends after the others.
std::string FormatOneFile() {
  // The three tracks end at ticks 384, 384 and 480, so only the end of the last one may survive
  // the merge.
  std::string tempo = Tempo(0, 500000) + Bytes({0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08}) +
                      Tempo(192, 250000) + EndOfTrack(192);
  std::string notes1 = Bytes({0x00, 0x90, 0x3C, 0x64, 0x60, 0x3C, 0x00, 0x60, 0x40, 0x64}) + VarLen(192) +
                       Bytes({0x80, 0x40, 0x00}) + EndOfTrack(0);
  std::string notes2 = Bytes({0x00, 0xC1, 0x05, 0x00, 0x91, 0x30, 0x50}) + VarLen(192) + Bytes({0x30, 0x00}) +
                       EndOfTrack(288);
  return MidiHeader(1, 3, 96) + MidiTrack(tempo) + MidiTrack(notes1) + MidiTrack(notes2);
}

// Events at the same tick keep track order, and each delta is counted anew from the event before
// it in the merged track. The release in track 1 at tick 384 follows tick 192, so its delta is
// 192, written 0x81 0x40. The two earlier ends are dropped.
std::string FormatOneImageEvents() {
  return Bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,         // t 0, tempo track first
                0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08,   //
                0x00, 0x90, 0x3C, 0x64,                           // then track 1
                0x00, 0xC1, 0x05,                                 // then track 2
                0x00, 0x91, 0x30, 0x50,                           //
                0x60, 0x90, 0x3C, 0x00,                           // t 96, status written out
                0x60, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90,         // t 192
                0x00, 0x90, 0x40, 0x64,                           //
                0x00, 0x91, 0x30, 0x00,                           //
                0x81, 0x40, 0x80, 0x40, 0x00,                     // t 384
                0x60, 0xFF, 0x2F, 0x00});                         // t 480: the one end
}

struct FileCase {
  const char* name;
  std::string bytes;
  std::string expectedImage;
  // Playing time: ticks times tempo over division, summed over the stretches between tempo
  // changes.
  float seconds;
};

}  // namespace

TEST(MidiFile, ConvertsToOneTrackWithExplicitStatus) {
  ReportCapture report;
  TempDir dir;
  // Without a tempo event a quarter note lasts 0.5 s: 0x83 0x60 is 480 ticks, one quarter at
  // division 480. The format-1 tune plays 192 ticks at 0.5 s per 96 and 288 at 0.25 s, so 1 + 0.75
  // = 1.75 s. In the last case the end stays at tick 200, 184 ticks after the note at 16, written
  // 0x81 0x38.
  std::vector<FileCase> cases = {
      {"format 0, running status",
       MidiHeader(0, 1, 480) + MidiTrack(Bytes({0x00, 0x90, 0x3C, 0x40, 0x83, 0x60, 0x3C, 0x00}) + EndOfTrack(0)),
       Expected(480, Bytes({0x00, 0x90, 0x3C, 0x40, 0x83, 0x60, 0x90, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00})),
       0.5f},
      {"format 1, merged by time, tempo track first", FormatOneFile(), Expected(96, FormatOneImageEvents()), 1.75f},
      {"tempo track alone", MidiHeader(1, 1, 96) + MidiTrack(Tempo(0, 1000000) + EndOfTrack(96)),
       Expected(96, Bytes({0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x60, 0xFF, 0x2F, 0x00})), 1.0f},
      {"exclusive and text keep their counts",
       MidiHeader(0, 1, 96) +
           MidiTrack(Bytes({0x00, 0xF0, 0x03, 0x7E, 0x09, 0xF7, 0x10, 0xFF, 0x01, 0x02, 'h', 'i', 0x00, 0xC0, 0x07}) +
                     EndOfTrack(0x100)),
       Expected(96, Bytes({0x00, 0xF0, 0x03, 0x7E, 0x09, 0xF7, 0x10, 0xFF, 0x01, 0x02, 'h', 'i', 0x00, 0xC0, 0x07,
                           0x82, 0x00, 0xFF, 0x2F, 0x00})),
       (0x10 + 0x100) * 0.5f / 96},
      {"bytes after the end event and a later end in an earlier track",
       MidiHeader(1, 2, 96) + MidiTrack(Bytes({0x00, 0x90, 0x3C, 0x40}) + EndOfTrack(200) + Bytes({0x55, 0x66})) +
           MidiTrack(Bytes({0x10, 0x91, 0x30, 0x40}) + EndOfTrack(10)),
       Expected(96, Bytes({0x00, 0x90, 0x3C, 0x40, 0x10, 0x91, 0x30, 0x40, 0x81, 0x38, 0xFF, 0x2F, 0x00})),
       200 * 0.5f / 96},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir.File("tune.mid");
    WriteFile(path, c.bytes);
    cMidiFile f(path.c_str());
    ASSERT_TRUE(f.HasImage());
    EXPECT_EQ(Image(f), c.expectedImage);
    EXPECT_NEAR(f.Length(), c.seconds, 1e-5);
    EXPECT_EQ(f.FileName(), path);
  }
  // One capture spans all the cases: a file that converts must report nothing.
  EXPECT_TRUE(report.Lines().empty());
}

TEST(MidiFile, RefusesDamagedFilesWithAReportLine) {
  // A complete track with its end event, so that a refusal comes from the header or the chunk
  // beside it.
  const std::string ok = MidiTrack(Bytes({0x00, 0x90, 0x3C, 0x40}) + EndOfTrack(0));
  struct Case {
    const char* name;
    std::string bytes;
    const char* line;  // after "Midi <path> Init "
  };
  // An empty file already fails at the tag and gives (4), while a header length that is cut short
  // or not 6 gives (6). In the last case both deltas are valid alone, but their sum, 0x0FFFFFFF +
  // 1, no longer fits the 28 bits of a four-byte number, so the running time is refused.
  std::vector<Case> cases = {
      {"empty", "", "標準MIDIでない(4)"},
      {"RIFF wrapper", "RIFF" + Be32(30) + "RMIDdata" + MidiHeader(0, 1, 96) + ok, "標準MIDIでない(4)"},
      {"header length 8", "MThd" + Be32(8) + Be16(0) + Be16(1) + Be16(96) + Be16(0) + ok, "標準MIDIでない(6)"},
      {"cut in the header length", "MThd" + Bytes({0, 0}), "標準MIDIでない(6)"},
      {"cut after the header length", "MThd" + Be32(6) + Be16(0), "ヘッダが途中で切れている"},
      {"format 2", MidiHeader(2, 1, 96) + ok, "対応フォーマットが2でない"},
      {"format 3", MidiHeader(3, 1, 96) + ok, "対応フォーマットが0または1でない"},
      {"no track chunk", MidiHeader(0, 1, 96) + "MTrx" + Be32(0), "標準MIDIでない(4)"},
      {"no tracks", MidiHeader(1, 0, 96) + ok, "トラックがない"},
      {"division 0", MidiHeader(0, 1, 0) + ok, "分解能が0"},
      {"chunk longer than the file", MidiHeader(0, 1, 96) + "MTrk" + Be32(100) + Bytes({0x00, 0xFF, 0x2F, 0x00}),
       "トラック0 が途中で切れている"},
      {"no end event", MidiHeader(0, 1, 96) + MidiTrack(Bytes({0x00, 0x90, 0x3C, 0x40})),
       "トラック0 が途中で切れている"},
      {"end event beyond the chunk",
       MidiHeader(0, 1, 96) + "MTrk" + Be32(4) + Bytes({0x00, 0x90, 0x3C, 0x40}) + EndOfTrack(0),
       "トラック0 が途中で切れている"},
      {"note cut short", MidiHeader(0, 1, 96) + MidiTrack(Bytes({0x00, 0x90, 0x3C})), "トラック0 が途中で切れている"},
      {"delta cut short", MidiHeader(0, 1, 96) + MidiTrack(Bytes({0x81, 0x80})), "トラック0 が途中で切れている"},
      {"meta longer than its chunk", MidiHeader(0, 1, 96) + MidiTrack(Bytes({0x00, 0xFF, 0x01, 0x7F, 'x'})),
       "トラック0 が途中で切れている"},
      {"exclusive count cut short", MidiHeader(0, 1, 96) + MidiTrack(Bytes({0x00, 0xF0, 0x85})),
       "トラック0 が途中で切れている"},
      {"second track missing", MidiHeader(1, 2, 96) + ok, "トラック1 が途中で切れている"},
      {"second chunk of another kind", MidiHeader(1, 2, 96) + ok + "XFIH" + Be32(0), "標準MIDIでない(4)"},
      {"running status without a status", MidiHeader(0, 1, 96) + MidiTrack(Bytes({0x00, 0x3C, 0x40}) + EndOfTrack(0)),
       "トラック0 の最初のイベントにステータスがない"},
      {"time beyond four varlen bytes",
       MidiHeader(0, 1, 96) + MidiTrack(VarLen(0x0FFFFFFF) + Bytes({0x90, 0x3C, 0x40}) + VarLen(1) +
                                        Bytes({0x3C, 0x00}) + EndOfTrack(0)),
       "トラック0 の時間が長すぎる"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case keeps the lines of earlier refusals out of the comparison.
    ReportCapture report;
    std::string path = dir.File("bad.mid");
    WriteFile(path, c.bytes);
    cMidiFile f(path.c_str());
    EXPECT_FALSE(f.HasImage());
    EXPECT_EQ(report.Lines(), std::vector<std::string>{"Midi " + path + " Init " + c.line});
  }
}

TEST(MidiFile, EveryCutOfAGoodFileIsRefused) {
  const std::string whole = FormatOneFile();
  TempDir dir;
  std::string path = dir.File("cut.mid");
  // n stops one short of the whole, since the full file loads. The last byte belongs to the end
  // event of the last track, so even a cut of one byte must be noticed.
  for (size_t n = 0; n < whole.size(); ++n) {
    SCOPED_TRACE(n);
    ReportCapture report;
    WriteFile(path, whole.substr(0, n));
    cMidiFile f(path.c_str());
    EXPECT_FALSE(f.HasImage());
    EXPECT_EQ(report.Lines().size(), 1u);
  }
}

TEST(MidiFile, MissingFileAndReloadAfterARefusal) {
  ReportCapture report;
  TempDir dir;
  std::string missing = dir.File("none.mid");
  cMidiFile f(missing.c_str());
  EXPECT_FALSE(f.HasImage());
  // A file that cannot be opened is reported under Create, damaged contents under Init.
  EXPECT_EQ(report.Lines(), std::vector<std::string>{"Midi " + missing + " Create ファイルが開けません"});

  std::string good = dir.File("good.mid");
  WriteFile(good, FormatOneFile());
  f.Load(good.c_str());
  EXPECT_EQ(Image(f), Expected(96, FormatOneImageEvents()));
  std::string bad = dir.File("bad.mid");
  WriteFile(bad, MidiHeader(2, 1, 96));
  // f holds a tune of 1.75 s here, so the missing image and the length of 0 show that a refused
  // load drops the old one.
  f.Load(bad.c_str());
  EXPECT_FALSE(f.HasImage());
  EXPECT_EQ(f.Length(), 0.0f);
}

TEST(MidiVarLen, ReadsAndWritesUpToFourBytes) {
  struct Case {
    uint32_t value;
    std::string bytes;
  };
  // Each byte carries seven bits, highest group first, with bit 7 set on all but the last. 0x80 is
  // 1 * 128 + 0 and becomes 0x81 0x00, while 0x7F still fits one byte.
  std::vector<Case> cases = {{0, Bytes({0x00})},
                             {0x7F, Bytes({0x7F})},
                             {0x80, Bytes({0x81, 0x00})},
                             {0x3FFF, Bytes({0xFF, 0x7F})},
                             {0x4000, Bytes({0x81, 0x80, 0x00})},
                             {0x200000, Bytes({0x81, 0x80, 0x80, 0x00})},
                             {0x0FFFFFFF, Bytes({0xFF, 0xFF, 0xFF, 0x7F})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    BYTE out[4] = {};
    ASSERT_EQ(WriteVarLen(out, c.value), int(c.bytes.size()));
    EXPECT_EQ(std::string(out, out + c.bytes.size()), c.bytes);
    // Starts at 1 so that the case of value 0 shows a real write.
    DWORD back = 1;
    EXPECT_EQ(ReadVarLen(reinterpret_cast<const BYTE*>(c.bytes.data()), c.bytes.size(), &back), int(c.bytes.size()));
    EXPECT_EQ(back, c.value);
    // One byte short of the number is not enough.
    EXPECT_EQ(ReadVarLen(reinterpret_cast<const BYTE*>(c.bytes.data()), c.bytes.size() - 1, &back), 0);
  }
  // The value below needs 29 bits, so it is refused and the 9 must stay.
  BYTE out[4] = {9, 9, 9, 9};
  EXPECT_EQ(WriteVarLen(out, 0x10000000), 0);
  EXPECT_EQ(out[0], 9);
  // A fifth byte is never read: four bytes with bit 7 set end the number.
  const BYTE five[5] = {0x81, 0x80, 0x80, 0x80, 0x00};
  DWORD v = 0;
  EXPECT_EQ(ReadVarLen(five, 4, &v), 4);
  // Only the 0x81 carries a value bit, shifted by three groups of seven: 1 << 21 is 0x200000.
  EXPECT_EQ(v, 0x200000u);
}
