/*
 * Turns the words of a tone description into the bytes of a WAV file. ParseTones checks the words
 * and makes segments, RenderTones strings these together into one run of float samples, and
 * EncodeWav scales the run to 8 or 16 bits behind a RIFF header. The functions share no state, and
 * the fixed noise seed makes equal input give equal bytes.
 */
#include "tools/samplegen/lib/audio.h"

#include <algorithm>
#include <cmath>

#include "tools/samplegen/lib/bytes.h"
#include "tools/samplegen/lib/textdata.h"

namespace {

const double kPi = 3.14159265358979323846;

}  // namespace

std::vector<float> RenderTones(const std::vector<TONESEGMENT>& segments) {
  std::vector<float> out;
  uint32_t noise = 0x1234567u;
  // Kept outside the segment loop, so a wave carries on from where the previous segment left it
  // instead of jumping.
  double phase = 0;
  for (const TONESEGMENT& s : segments) {
    // Whole samples only: 100 ms gives 2205, and 1 ms gives 22.
    int n = SAMPLE_RATE * s.nMillis / 1000;
    float held = 0;
    for (int i = 0; i < n; ++i) {
      // Runs from 0 to 1 with both ends included; a single sample would divide by zero, so it
      // takes 0.
      double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
      double f = s.dFreqFrom + (s.dFreqTo - s.dFreqFrom) * t;
      // Adding up the phase step by step keeps the wave unbroken while the pitch slides.
      phase += f / SAMPLE_RATE;
      phase -= std::floor(phase);
      double v;
      if (s.wave == "square") {
        v = phase < 0.5 ? 1 : -1;
      } else if (s.wave == "triangle") {
        v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
      } else if (s.wave == "sine") {
        v = std::sin(2 * kPi * phase);
      } else {
        // Noise holds each value for one cycle of the pitch, so the pitch colours it.
        if (i == 0 || phase < f / SAMPLE_RATE) {
          // The phase has just wrapped when it is smaller than one step, so a new value is drawn
          // once a cycle, and also at the start of each segment.
          noise = noise * 1103515245u + 12345u;
          held = static_cast<float>((noise >> 16) & 0x7FFF) / 16383.5f - 1.0f;
        }
        v = held;
      }
      // Short attack, linear fade over the last third.
      double env = std::min(1.0, i / (SAMPLE_RATE * 0.004));
      // At two thirds the factor is 1/3 * 3 = 1, so the fade sets in without a step and reaches 0
      // on the last sample.
      if (t > 2.0 / 3) env *= (1 - t) * 3;
      out.push_back(static_cast<float>(v * env * s.nVolume / 100.0));
    }
  }
  return out;
}

std::vector<TONESEGMENT> ParseTones(const std::vector<std::string>& words, const std::string& file, int nLine) {
  std::vector<TONESEGMENT> segs;
  size_t i = 0;
  while (i < words.size()) {
    if (words.size() - i < 5) SourceFault(file, nLine, "a tone needs shape, from, to, millis and volume");
    TONESEGMENT s;
    s.wave = words[i];
    if (s.wave != "square" && s.wave != "triangle" && s.wave != "sine" && s.wave != "noise")
      SourceFault(file, nLine, "unknown wave shape \"" + s.wave + "\"");
    s.dFreqFrom = ParseInt(words[i + 1], file, nLine);
    s.dFreqTo = ParseInt(words[i + 2], file, nLine);
    s.nMillis = ParseInt(words[i + 3], file, nLine);
    s.nVolume = ParseInt(words[i + 4], file, nLine);
    // The limit of 5000 ms also keeps SAMPLE_RATE * nMillis in RenderTones within an int.
    if (s.nMillis <= 0 || s.nMillis > 5000 || s.nVolume < 0 || s.nVolume > 100 || s.dFreqFrom <= 0 || s.dFreqTo <= 0)
      SourceFault(file, nLine, "tone values out of range");
    segs.push_back(s);
    i += 5;
    if (i < words.size()) {
      if (words[i] != "|") SourceFault(file, nLine, "tones are separated by \"|\"");
      ++i;
    }
  }
  if (segs.empty()) SourceFault(file, nLine, "no tone");
  return segs;
}

std::string EncodeWav(const std::vector<float>& samples, int nBits) {
  const uint32_t bytesPer = nBits / 8;
  const uint32_t dataSize = static_cast<uint32_t>(samples.size()) * bytesPer;
  std::string s;
  s += "RIFF";
  // Counts what follows the first 8 bytes, padding included: three 8-bit samples give 36 + 3 + 1 =
  // 40, while the data chunk itself says 3.
  PutU32(s, 36 + dataSize + (dataSize & 1));
  s += "WAVE";
  s += "fmt ";
  PutU32(s, 16);
  PutU16(s, 1);  // PCM
  PutU16(s, 1);  // mono
  PutU32(s, SAMPLE_RATE);
  PutU32(s, SAMPLE_RATE * bytesPer);
  PutU16(s, bytesPer);
  PutU16(s, nBits);
  s += "data";
  PutU32(s, dataSize);
  for (float f : samples) {
    // Clamped first, so the scaled values stay within 1..255 or -32000..32000 and cannot wrap in
    // the casts.
    float v = f < -1 ? -1 : f > 1 ? 1 : f;
    if (nBits == 8) {
      s += static_cast<char>(static_cast<uint8_t>(std::lround(128 + v * 127)));
    } else {
      PutU16(s, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32000))));
    }
  }
  if (dataSize & 1) s += '\0';
  return s;
}
