/*
 * Builds small RIFF files in memory as byte strings and checks the status ParseWave returns and
 * where it says the samples lie. Chunk and Riff store sizes that match their bodies, while
 * SizedChunk and SizedRiff store whatever size the caller names, so a header can contradict the
 * bytes behind it. One test walks through layouts that parse, the other through damaged or foreign
 * ones, each with its own expected status.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/wavfile.h"
#include "tests/support/bytes.h"

using testing_support::I16;
using testing_support::I32;

namespace {

// A chunk whose stored size is nSize, whatever the body holds.
std::string SizedChunk(const std::string& id, uint32_t nSize, const std::string& body) {
  std::string s = id + I32(static_cast<int32_t>(nSize)) + body;
  // RIFF chunks start on even offsets, so an odd body gets a zero byte that the stored size leaves
  // out: "abc" stores 3 yet fills 8 + 3 + 1 = 12 bytes.
  if (body.size() & 1) s += '\0';
  return s;
}
std::string Chunk(const std::string& id, const std::string& body) {
  return SizedChunk(id, static_cast<uint32_t>(body.size()), body);
}

// 22050 Hz, 8 bits, mono PCM; extra bytes make an 18-byte or longer chunk.
std::string Fmt(int nTag = 1, const std::string& extra = "") {
  // Sixteen bytes without extra, so the chunk takes 24 with its header, the 24 in the expected
  // offsets below.
  return Chunk("fmt ", I16(nTag) + I16(1) + I32(22050) + I32(22050) + I16(1) + I16(8) + extra);
}

std::string SizedRiff(uint32_t nSize, const std::string& body) {
  return "RIFF" + I32(static_cast<int32_t>(nSize)) + "WAVE" + body;
}
// The stored size also counts the four letters of "WAVE", hence the + 4.
std::string Riff(const std::string& body) { return SizedRiff(static_cast<uint32_t>(body.size() + 4), body); }

int Parse(const std::string& file, WAVEPARSE* lpWave) {
  return ParseWave(reinterpret_cast<const BYTE*>(file.data()), file.size(), lpWave);
}

TEST(WaveFile, FindsThePcmFormatAndTheSamplesAfterIt) {
  const std::string samples = "\x80\x90\xA0\xB0\xC0";
  struct Case {
    const char* name;
    std::string file;
    // Written as a sum of the parts before the samples. In the third case that is 12 for the RIFF
    // header, 12 for LIST, 24 for the format, 10 for fact and 8 for the data header.
    size_t nOffset;
    WORD cbSize;
  } cases[] = {
      {"plain", Riff(Fmt() + Chunk("data", samples)), 12 + 24 + 8, 0},
      {"18-byte format", Riff(Fmt(1, I16(0)) + Chunk("data", samples)), 12 + 26 + 8, 0},
      {"chunks before and between, odd sizes padded",
       Riff(Chunk("LIST", "abc") + Fmt() + Chunk("fact", "x") + Chunk("data", samples)), 12 + 12 + 24 + 10 + 8, 0},
      {"bytes after the RIFF chunk", Riff(Fmt() + Chunk("data", samples)) + "trailing", 12 + 24 + 8, 0},
  };
  for (const Case& c : cases) {
    WAVEPARSE w = {};
    ASSERT_EQ(Parse(c.file, &w), WAVE_OK) << c.name;
    EXPECT_EQ(w.format.wFormatTag, 1) << c.name;
    EXPECT_EQ(w.format.nSamplesPerSec, 22050u) << c.name;
    EXPECT_EQ(w.format.nBlockAlign, 1) << c.name;
    EXPECT_EQ(w.format.wBitsPerSample, 8) << c.name;
    EXPECT_EQ(w.format.cbSize, c.cbSize) << c.name;
    EXPECT_EQ(w.nDataOffset, c.nOffset) << c.name;
    // Five samples are an odd count, so the file holds a pad byte after them that must not show up
    // in the size.
    EXPECT_EQ(w.nDataSize, samples.size()) << c.name;
    EXPECT_EQ(c.file.substr(w.nDataOffset, w.nDataSize), samples) << c.name;
  }
}

TEST(WaveFile, RefusesWhatDoesNotFitOrIsNoPcm) {
  const std::string data = Chunk("data", "\x80\x80\x80\x80");
  const std::string good = Riff(Fmt() + data);
  // A stored size near 4 GB would wrap if a 32-bit offset were added to it: 0xFFFFFFF8 + 8 gives
  // 0, which would pass a plain end-of-file comparison.
  struct Case {
    const char* name;
    std::string file;
    int result;
  } cases[] = {
      {"empty", "", WAVE_NOT_RIFF},
      {"cut header", good.substr(0, 11), WAVE_NOT_RIFF},
      {"not WAVE", "RIFF" + I32(4) + "AVI ", WAVE_NOT_RIFF},
      {"RIFF larger than the file", SizedRiff(static_cast<uint32_t>(good.size()), Fmt() + data), WAVE_CUT_CHUNK},
      {"RIFF size negative", SizedRiff(0xFFFFFFF8u, Fmt() + data), WAVE_CUT_CHUNK},
      {"data larger than the file", Riff(Fmt() + SizedChunk("data", 100000, "\x80\x80")), WAVE_CUT_CHUNK},
      {"data size near 4 GB", Riff(Fmt() + SizedChunk("data", 0xFFFFFFFEu, "\x80\x80")), WAVE_CUT_CHUNK},
      {"format larger than the file", Riff(SizedChunk("fmt ", 40, "\x01\x00") + data), WAVE_CUT_CHUNK},
      {"cut chunk header", Riff(Fmt() + "da"), WAVE_CUT_CHUNK},
      {"file cut inside the samples", good.substr(0, good.size() - 2), WAVE_CUT_CHUNK},
      {"no format", Riff(data), WAVE_NO_FORMAT},
      {"format too short", Riff(Chunk("fmt ", I16(1) + I16(1) + I32(22050)) + data), WAVE_NO_FORMAT},
      {"extensible format", Riff(Fmt(0xFFFE, I16(22) + std::string(22, '\0')) + data), WAVE_NOT_PCM},
      {"compressed format", Riff(Fmt(2) + data), WAVE_NOT_PCM},
      {"no data", Riff(Fmt()), WAVE_NO_DATA},
      {"data before the format", Riff(data + Fmt()), WAVE_NO_DATA},
  };
  for (const Case& c : cases) {
    WAVEPARSE w = {};
    EXPECT_EQ(Parse(c.file, &w), c.result) << c.name;
    EXPECT_STRNE(WaveParseErrorText(c.result), "unknown");
  }
}

}  // namespace
