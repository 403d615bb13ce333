/*
 * Checks the encoders and loaders of the sample generator against bytes worked out by hand.
 * Pictures go through EncodeBmp8 and come back through ParseBmp and CopyBmpRows, while sound and
 * music are compared with literal bytes at fixed offsets. The tests of source texts write each
 * case to a file in a TempDir, load it and look for a part of the cSourceError message. Every test
 * builds its own input, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/bmpfile.h"
#include "tests/support/test_support.h"
#include "tools/samplegen/lib/audio.h"
#include "tools/samplegen/lib/canvas.h"
#include "tools/samplegen/lib/colours.h"
#include "tools/samplegen/lib/textdata.h"
#include "tools/samplegen/lib/tune.h"

using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// Reads four bytes, low byte first; at + 3 must lie inside the string. Each char goes through
// uint8_t because a signed char of 0x80 or more would spread its sign over the higher bytes. The
// top byte is widened to uint32_t first, so that shifting it by 24 stays unsigned.
uint32_t U32(const std::string& s, size_t at) {
  return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8 | static_cast<uint8_t>(s[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}
uint16_t U16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

TEST(Bmp8, RoundTripsThroughTheLoaderForPaddedAndUnpaddedWidths) {
  // All entries but 7 are black, so the three values looked for at the end can come from that
  // entry alone.
  cColourTable colours(256, RGBCOLOUR{0, 0, 0});
  colours[7] = {10, 20, 30};
  // BMP rows are padded to 4 bytes: widths 1, 3 and 5 need 3, 1 and 3 bytes of padding, widths 4
  // and 32 none.
  for (int w : {1, 3, 4, 5, 32}) {
    SCOPED_TRACE(w);
    cCanvas c(w, 3);
    // Values start at 1 and grow by 10 per row, so swapped or shifted rows show up. The largest,
    // 31 + 20 + 1 = 52, still fits a byte.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < w; ++x) c.Set(x, y, static_cast<uint8_t>(x + 10 * y + 1));
    std::string bytes = EncodeBmp8(c, colours);
    BMPFILEINFO info;
    ASSERT_EQ(ParseBmp(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), &info), BMP_OK);
    EXPECT_EQ(info.nWidth, w);
    EXPECT_EQ(info.nHeight, 3);
    EXPECT_EQ(info.nBits, 8);
    EXPECT_FALSE(info.bTopDown);
    std::vector<BYTE> rows(static_cast<size_t>(w) * 3);
    // The buffer has a pitch of exactly w, without padding. Comparing row y with canvas row y also
    // proves that the bottom-up file is turned over on the way.
    CopyBmpRows(reinterpret_cast<const BYTE*>(bytes.data()), info, rows.data(), w);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < w; ++x) EXPECT_EQ(rows[y * w + x], c.Get(x, y)) << x << "," << y;
    // Colour table entry 7 in blue, green, red order.
    EXPECT_EQ(static_cast<uint8_t>(bytes[54 + 28]), 30);
    // The table follows 14 + 40 bytes of headers and has 4 bytes per entry, so entry 7 starts at
    // 54 + 28.
    EXPECT_EQ(static_cast<uint8_t>(bytes[54 + 29]), 20);
    EXPECT_EQ(static_cast<uint8_t>(bytes[54 + 30]), 10);
  }
}

TEST(Wav, HeaderMatchesTheSamples) {
  // The expected values are single bytes, not samples. At 8 bits silence is 128 and full scale
  // swings 127 each way, giving 255 and 1; at 16 bits 1.0 becomes 32000, which is 0x7D00 stored as
  // 0x00, 0x7D.
  struct CASE {
    int bits;
    std::vector<float> samples;
    std::vector<int> expect;  // first data bytes
  } cases[] = {
      {8, {0.0f, 1.0f, -1.0f}, {128, 255, 1}},
      {16, {0.0f, 1.0f}, {0, 0, 0x00, 0x7D}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.bits);
    std::string w = EncodeWav(c.samples, c.bits);
    ASSERT_EQ(w.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 8 less than the whole.
    EXPECT_EQ(U32(w, 4), w.size() - 8);
    EXPECT_EQ(w.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(U16(w, 20), 1);  // PCM
    EXPECT_EQ(U16(w, 22), 1);  // mono
    EXPECT_EQ(U32(w, 24), 22050u);
    EXPECT_EQ(U16(w, 34), c.bits);
    EXPECT_EQ(w.substr(36, 4), "data");
    EXPECT_EQ(U32(w, 40), c.samples.size() * c.bits / 8);
    for (size_t i = 0; i < c.expect.size(); ++i) EXPECT_EQ(static_cast<uint8_t>(w[44 + i]), c.expect[i]) << i;
  }
}

TEST(Tune, NoteListsBecomeMidiEventsWithVariableLengthDeltas) {
  TempDir dir;
  // 16 sixteenths = 1920 ticks: a two-byte delta (0x8F 0x00).
  WriteFile(dir.File("t.txt"), "tempo 120\ntrack lead program 5 channel 2\nC4 16\nR 1\nA4 1\n");
  TUNE t = LoadTune(dir.File("t.txt"));
  std::string m = EncodeMidi(t);
  ASSERT_EQ(m.substr(0, 4), "MThd");
  EXPECT_EQ(static_cast<uint8_t>(m[11]), 2);  // conductor and one part
  ASSERT_EQ(m.substr(14, 4), "MTrk");  // the conductor track
  // The file header takes 14 bytes, so the conductor's tag is at 14 and a search from 18 finds the
  // next track. The body then starts 8 bytes on, past the tag and the length.
  size_t part = m.find("MTrk", 18);
  ASSERT_NE(part, std::string::npos);
  std::string body = m.substr(part + 8);
  const unsigned char expect[] = {
      0x00, 0xFF, 0x03, 0x04, 'l', 'e', 'a', 'd', 0x00, 0xC2, 0x05,  // name, program
      0x00, 0x92, 60, 100, 0x8D, 0x10, 0x82, 60, 0x40,               // C4 on, off after 1680 ticks
      0x82, 0x68, 0x92, 69, 100,                                     // rest: 240 + 120 ticks
      0x69, 0x82, 69, 0x40, 0x0F, 0xFF, 0x2F, 0x00};
  // A sixteenth is 120 ticks and a note sounds for 7/8 of its length: C4 lasts 1680 of 1920 ticks,
  // A4 105 of 120. The remainder goes into the next delta. The size is asserted first so that
  // memcmp can't read past the body.
  ASSERT_EQ(body.size(), sizeof expect);
  EXPECT_EQ(0, std::memcmp(body.data(), expect, sizeof expect));
}

TEST(SourceFiles, FaultsNameTheFileAndLine) {
  TempDir dir;
  struct CASE {
    const char* text;
    const char* fault;
  } cases[] = {
      {"tempo 120\nC4 4\n", ":2: a note before the first track"},
      {"track a\nH4 4\n", ":2: bad note"},
      {"track a\nC4 0\n", ":2: length outside"},
      {"track a program 300\n", ":1: bad track setting"},
  };
  // Each case overwrites the same file. The fault text holds the line number between colons, so
  // the match pins the line as well as the wording.
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.text);
    WriteFile(dir.File("t.txt"), c.text);
    try {
      LoadTune(dir.File("t.txt"));
      ADD_FAILURE() << "no fault";
    } catch (const cSourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
}

TEST(Colours, TableFaultsAndTheTransparentColour) {
  TempDir dir;
  std::string all;
  // Entry i is the colour (i, 1, 2), so no two entries are alike until a case below makes them so.
  for (int i = 0; i < 256; ++i) all += std::to_string(i) + " " + std::to_string(i) + " 1 2\n";
  struct CASE {
    std::string text;
    const char* fault;  // null: loads
  } cases[] = {
      {all, nullptr},
      {all + "3 0 0 0\n", "given twice"},
      {all.substr(0, all.rfind("\n255 ") + 1), "entry 255 is not given"},
      {"ramp 0 255 0 0 0 255 255 255 255 0 0\n", nullptr},
      {all.substr(all.find('\n') + 1) + "0 9 1 2\n", "has the transparent colour"},
      {"0 1 2\n", "expected \"index red green blue\""},
  };
  // The cases cut and extend that text. The third ends after entry 254; the fifth moves entry 0 to
  // the end as (9, 1, 2), the colour entry 9 already has. A single ramp line is enough to give all
  // 256 entries.
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.fault ? c.fault : "loads");
    WriteFile(dir.File("p.txt"), c.text);
    try {
      cColourTable t = LoadColourTable(dir.File("p.txt"));
      EXPECT_EQ(c.fault, nullptr);
      EXPECT_EQ(t.size(), 256u);
    } catch (const cSourceError& e) {
      ASSERT_NE(c.fault, nullptr) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
}

TEST(Colours, HalfBlendMixesColoursAndLeavesIndexZeroAlone) {
  cColourTable t(256, RGBCOLOUR{0, 0, 0});
  // On a grey ramp the index equals the brightness, so a blended index can be read as a plain
  // average.
  for (int i = 0; i < 256; ++i) t[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
  t[0] = {255, 0, 255};
  std::vector<uint8_t> b = BuildHalfBlendTable(t);
  // The row is the destination and the column the source. Greys 200 and 201 average 200.5, and the
  // lower index is expected.
  ASSERT_EQ(b.size(), 65536u);
  EXPECT_EQ(b[0 * 256 + 77], 77);   // over transparent: the source
  EXPECT_EQ(b[77 * 256 + 0], 77);   // transparent source: the destination
  EXPECT_EQ(b[10 * 256 + 30], 20);  // grey 10 and 30 give grey 20
  EXPECT_EQ(b[200 * 256 + 201], 200);
  EXPECT_EQ(b[99 * 256 + 99], 99);
}

// ASCII stays one byte and the three-byte kana becomes two; a character that has no code throws
// instead of being replaced.
TEST(Texts, Utf8BecomesShiftJis) {
  EXPECT_EQ(Utf8ToSjis("A\xE3\x81\x82"), std::string("A\x82\xA0"));  // "Aあ"
  EXPECT_THROW(Utf8ToSjis("\xF0\x9F\x98\x80"), cSourceError);      // no such character in CP932
}

}  // namespace
