/*
 * Parses a note list into a TUNE and turns that TUNE into either MIDI bytes or audio samples.
 * LoadTune checks tempo, key, channel, program and velocity ranges up front, and the two output
 * functions rely on them without testing again. Both walk each track's notes in order and let a
 * note sound for 7/8 of its length, so the file and the rendering keep the same rhythm.
 */
#include "tools/samplegen/lib/tune.h"

#include <cmath>

#include "tools/samplegen/lib/audio.h"
#include "tools/samplegen/lib/textdata.h"

namespace {

const int kTicksPerQuarter = 480;
const int kTicksPerSixteenth = kTicksPerQuarter / 4;

// Semitones are counted from C within the octave, so C4 is 60 and "F#3" is (3 + 1) * 12 + 5 + 1 =
// 54. A flat may cross the octave: "Cb4" gives 59. The range check also keeps a real note from
// yielding -1, which stands for a rest.
int ParseKey(const std::string& w, const std::string& file, int line) {
  if (w == "R") return -1;
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (w.size() < 2 || w[0] < 'A' || w[0] > 'G') SourceFault(file, line, "bad note \"" + w + "\"");
  int key = base[w[0] - 'A'];
  size_t p = 1;
  if (w[p] == '#') {
    ++key;
    ++p;
  } else if (w[p] == 'b') {
    --key;
    ++p;
  }
  int octave = ParseInt(w.substr(p), file, line);
  int midi = (octave + 1) * 12 + key;
  if (midi < 0 || midi > 127) SourceFault(file, line, "note \"" + w + "\" outside the MIDI range");
  return midi;
}

void PutBE(std::string& s, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Splits v into 7-bit groups, lowest first, then writes them in reverse with the top bit set on
// all but the last byte. 480 becomes 83 60, and 0 still gives one byte. Five groups are enough for
// 32 bits.
void PutVarLen(std::string& s, uint32_t v) {
  char buf[5];
  int n = 0;
  buf[n++] = static_cast<char>(v & 0x7F);
  while (v >>= 7) buf[n++] = static_cast<char>((v & 0x7F) | 0x80);
  while (n) s += buf[--n];
}

// The length counts the body alone, without the id and the length field.
std::string Chunk(const char* id, const std::string& body) {
  std::string s(id);
  PutBE(s, static_cast<uint32_t>(body.size()), 4);
  return s + body;
}

}  // namespace

TUNE LoadTune(const std::string& path) {
  TUNE tune;
  for (const SOURCELINE& l : ReadContentLines(path)) {
    std::vector<std::string> w = SplitWords(l.text);
    if (w[0] == "tempo") {
      if (w.size() != 2) SourceFault(path, l.nLine, "tempo takes one number");
      tune.nTempo = ParseInt(w[1], path, l.nLine);
      // The lower limit also keeps the MIDI tempo within its three bytes: 60000000 / 20 is
      // 3000000. A later tempo line replaces an earlier one for the whole tune.
      if (tune.nTempo < 20 || tune.nTempo > 400) SourceFault(path, l.nLine, "tempo outside 20..400");
    } else if (w[0] == "track") {
      // "track", the name and complete pairs make an even count, so an odd one means a key without
      // its value.
      if (w.size() < 2 || w.size() % 2 != 0) SourceFault(path, l.nLine, "track NAME then key-value pairs");
      TUNETRACK t;
      t.name = w[1];
      for (size_t i = 2; i + 1 < w.size(); i += 2) {
        // Handled before ParseInt because its value is a word, not a number.
        if (w[i] == "wave") {
          t.wave = w[i + 1];
          continue;
        }
        int v = ParseInt(w[i + 1], path, l.nLine);
        if (w[i] == "program" && v >= 0 && v <= 127)
          t.nProgram = v;
        else if (w[i] == "channel" && v >= 0 && v <= 15)
          t.nChannel = v;
        else if (w[i] == "velocity" && v >= 1 && v <= 127)
          t.nVelocity = v;
        else
          SourceFault(path, l.nLine, "bad track setting \"" + w[i] + " " + w[i + 1] + "\"");
      }
      tune.tracks.push_back(t);
    } else {
      if (tune.tracks.empty()) SourceFault(path, l.nLine, "a note before the first track");
      if (w.size() != 2) SourceFault(path, l.nLine, "a note is a name and a length");
      int len = ParseInt(w[1], path, l.nLine);
      if (len < 1 || len > 64) SourceFault(path, l.nLine, "length outside 1..64 sixteenths");
      tune.tracks.back().notes.push_back({ParseKey(w[0], path, l.nLine), len});
    }
  }
  if (tune.tracks.empty()) SourceFault(path, 0, "no track");
  return tune;
}

std::string EncodeMidi(const TUNE& tune) {
  std::string head;
  PutBE(head, 1, 2);
  // One more than the parts, for the conductor track that carries the tempo.
  PutBE(head, static_cast<uint32_t>(tune.tracks.size() + 1), 2);
  PutBE(head, kTicksPerQuarter, 2);
  std::string file = Chunk("MThd", head);

  std::string conductor;
  PutVarLen(conductor, 0);
  conductor += "\xFF\x51\x03";
  // Microseconds for a quarter note: tempo 120 gives 500000.
  PutBE(conductor, static_cast<uint32_t>(60000000 / tune.nTempo), 3);
  PutVarLen(conductor, 0);
  conductor += "\xFF\x58\x04\x04\x02\x18\x08";
  PutVarLen(conductor, 0);
  // The explicit length keeps the final zero byte, which a plain C string would lose.
  conductor += std::string("\xFF\x2F\x00", 3);
  file += Chunk("MTrk", conductor);

  for (const TUNETRACK& t : tune.tracks) {
    std::string body;
    PutVarLen(body, 0);
    body += "\xFF\x03";
    PutVarLen(body, static_cast<uint32_t>(t.name.size()));
    body += t.name;
    PutVarLen(body, 0);
    body += static_cast<char>(0xC0 | t.nChannel);
    body += static_cast<char>(t.nProgram);
    // Ticks since the last event written. Rests only add to it, and the next note-on takes the sum
    // as its delta time.
    uint32_t wait = 0;
    for (const TUNENOTE& n : t.notes) {
      uint32_t len = static_cast<uint32_t>(n.nLength * kTicksPerSixteenth);
      if (n.nKey < 0) {
        wait += len;
        continue;
      }
      // Notes sound for 7/8 of their length, so repeated keys are heard apart.
      uint32_t on = len * 7 / 8;
      PutVarLen(body, wait);
      body += static_cast<char>(0x90 | t.nChannel);
      body += static_cast<char>(n.nKey);
      body += static_cast<char>(t.nVelocity);
      PutVarLen(body, on);
      body += static_cast<char>(0x80 | t.nChannel);
      body += static_cast<char>(n.nKey);
      body += static_cast<char>(0x40);
      // The silent eighth goes into the next delta. A quarter note of 480 ticks sounds for 420 and
      // leaves 60; a quarter rest after it makes 540.
      wait = len - on;
    }
    // Rests at the end of a part are kept as the delay before its end marker.
    PutVarLen(body, wait);
    body += std::string("\xFF\x2F\x00", 3);
    file += Chunk("MTrk", body);
  }
  return file;
}

// Renders each part in full, repeats included, and then adds it to the mix. The sound comes from
// wave and velocity; program and channel matter only to the MIDI file.
std::vector<float> RenderTune(const TUNE& tune, int nRepeats) {
  const double samplesPerSixteenth = SAMPLE_RATE * 60.0 / tune.nTempo / 4.0;
  std::vector<float> mix;
  for (const TUNETRACK& t : tune.tracks) {
    std::vector<float> part;
    for (int r = 0; r < nRepeats; ++r)
      for (const TUNENOTE& n : t.notes) {
        int len = static_cast<int>(std::lround(n.nLength * samplesPerSixteenth));
        if (n.nKey < 0) {
          part.insert(part.end(), static_cast<size_t>(len), 0.0f);
          continue;
        }
        // Key 69 is 440 Hz and twelve keys double it, so 81 gives 880 Hz.
        double f = 440.0 * std::pow(2.0, (n.nKey - 69) / 12.0);
        int on = len * 7 / 8;
        std::vector<float> tone = RenderTones({{t.wave, f, f, on * 1000 / SAMPLE_RATE, t.nVelocity * 30 / 127}});
        // Fills the silent eighth and whatever the rounding to whole milliseconds cut off, so the
        // note takes exactly len samples and later notes stay in time.
        tone.resize(static_cast<size_t>(len), 0.0f);
        part.insert(part.end(), tone.begin(), tone.end());
      }
    // Parts may differ in length; the mix grows to the longest, and a shorter one adds nothing
    // past its end.
    if (part.size() > mix.size()) mix.resize(part.size(), 0.0f);
    for (size_t i = 0; i < part.size(); ++i) mix[i] += part[i];
  }
  return mix;
}
