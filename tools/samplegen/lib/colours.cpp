/*
 * Reads the palette source into a table of 256 colours and works out which entry stands for the
 * mix of any two. LoadColourTable takes single entries and ramps through one check that refuses
 * repeats, then tests the whole table for gaps and for copies of the transparent colour.
 * BuildHalfBlendTable expects such a full table, as it looks up all 256 entries.
 */
#include "tools/samplegen/lib/colours.h"

#include "tools/samplegen/lib/textdata.h"

namespace {

// The range is checked before the cast, which would otherwise turn 256 into 0 unnoticed.
uint8_t Channel(const std::string& w, const std::string& file, int line) {
  int v = ParseInt(w, file, line);
  if (v < 0 || v > 255) SourceFault(file, line, "colour value " + w + " outside 0..255");
  return static_cast<uint8_t>(v);
}

// Gives a at t 0 and b at t n, cutting fractions in between: from 10 to 20 at 1 of 3 it gives 13.
// n must not be 0.
uint8_t Mix(int a, int b, int t, int n) { return static_cast<uint8_t>(a + (b - a) * t / n); }

}  // namespace

cColourTable LoadColourTable(const std::string& path) {
  cColourTable table(256, RGBCOLOUR{0, 0, 0});
  // Kept apart from the colours, because black is a valid entry and cannot mark a missing one.
  std::vector<bool> given(256, false);
  auto give = [&](int i, RGBCOLOUR c, int line) {
    if (given[i]) SourceFault(path, line, "entry " + std::to_string(i) + " given twice");
    given[i] = true;
    table[i] = c;
  };
  for (const SOURCELINE& l : ReadContentLines(path)) {
    std::vector<std::string> w = SplitWords(l.text);
    if (w[0] == "ramp") {
      if (w.size() != 12) SourceFault(path, l.nLine, "ramp needs first, last and three colours");
      int first = ParseInt(w[1], path, l.nLine), last = ParseInt(w[2], path, l.nLine);
      // A ramp needs at least three entries, so that neither half has a span of 0 to divide by.
      if (first < 0 || last > 255 || last - first < 2) SourceFault(path, l.nLine, "bad ramp range");
      RGBCOLOUR k[3];
      for (int j = 0; j < 3; ++j)
        k[j] = {Channel(w[3 + 3 * j], path, l.nLine), Channel(w[4 + 3 * j], path, l.nLine),
                Channel(w[5 + 3 * j], path, l.nLine)};
      int n = last - first, mid = n / 2;
      for (int i = 0; i <= n; ++i) {
        // The middle entry gets the middle colour exactly. For a ramp from 16 to 31, n is 15 and
        // mid is 7, so entry 23 is k[1] and the halves span 7 and 8 steps.
        const RGBCOLOUR& a = i <= mid ? k[0] : k[1];
        const RGBCOLOUR& b = i <= mid ? k[1] : k[2];
        int t = i <= mid ? i : i - mid, span = i <= mid ? mid : n - mid;
        give(first + i, {Mix(a.r, b.r, t, span), Mix(a.g, b.g, t, span), Mix(a.b, b.b, t, span)}, l.nLine);
      }
    } else {
      if (w.size() != 4) SourceFault(path, l.nLine, "expected \"index red green blue\"");
      int i = ParseInt(w[0], path, l.nLine);
      if (i < 0 || i > 255) SourceFault(path, l.nLine, "index outside 0..255");
      give(i, {Channel(w[1], path, l.nLine), Channel(w[2], path, l.nLine), Channel(w[3], path, l.nLine)}, l.nLine);
    }
  }
  for (int i = 0; i < 256; ++i)
    if (!given[i]) SourceFault(path, 0, "entry " + std::to_string(i) + " is not given");
  for (int i = 1; i < 256; ++i)
    if (table[i].r == table[0].r && table[i].g == table[0].g && table[i].b == table[0].b)
      SourceFault(path, 0, "entry " + std::to_string(i) + " has the transparent colour of entry 0");
  return table;
}

std::vector<uint8_t> BuildHalfBlendTable(const cColourTable& colours) {
  std::vector<uint8_t> table(65536);
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) {
      if (a == 0 || b == 0) {
        table[a * 256 + b] = static_cast<uint8_t>(a == 0 ? b : a);
        continue;
      }
      int r = (colours[a].r + colours[b].r) / 2, g = (colours[a].g + colours[b].g) / 2,
          bl = (colours[a].b + colours[b].b) / 2;
      // The search starts at 1, so two visible colours never blend into the transparent index.
      int best = 1;
      long bestD = -1;
      for (int i = 1; i < 256; ++i) {
        long dr = colours[i].r - r, dg = colours[i].g - g, db = colours[i].b - bl;
        // A weighted squared distance, with green counting most and blue least; only the order
        // matters, so no root is taken.
        long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        // The strict comparison lets the lowest index win when two entries are equally near.
        if (bestD < 0 || d < bestD) {
          bestD = d;
          best = i;
        }
      }
      table[a * 256 + b] = static_cast<uint8_t>(best);
    }
  return table;
}
