// The project's 256-colour table read from data/palette.txt, the colour numbers
// the art uses, and the half-blend table of the 8-bit display mode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/samplegen/lib/canvas.h"

// Entries with a fixed role in the engine or the editor.
enum {
  COL_KEY = 0,      // transparent; no visible pixel uses it
  COL_BLACK = 15,   // the editor's opaque mask colour
  COL_BLANK = 16,   // what the engine clears the screen to
  COL_FRAME = 240,  // text-window frames
  COL_TEXT = 241,   // the fonts' text colour
  COL_WHITE = 255
};
// The outlines of the drawn pictures.
const uint8_t kInk = COL_BLACK;

// Twelve ramps of 16 shades (dark to light) from entry 16 on; the 8-bit
// colour variants rotate them, so the art takes its colours from them.
enum eRamp { R_GREY, R_RED, R_ORANGE, R_YELLOW, R_GREEN, R_TEAL, R_SKY, R_BLUE, R_PURPLE, R_PINK, R_BROWN, R_SAND };
inline uint8_t Shade(eRamp ramp, int n) { return static_cast<uint8_t>(16 + 16 * ramp + (n < 0 ? 0 : n > 15 ? 15 : n)); }
// Entries 208 to 239: eight groups of four that the palette cycling rotates.
inline uint8_t Cycle(int group, int n) { return static_cast<uint8_t>(208 + 4 * group + (n & 3)); }

// Lines "index r g b" and "ramp first last r g b r g b r g b" (dark, middle, light).
// Every entry must be given once, and entry 0's colour may occur nowhere else.
cColourTable LoadColourTable(const std::string& path);

// Entry [a * 256 + b]: the colour nearest to b laid half over a (index 0 on
// either side leaves the other unchanged).
std::vector<uint8_t> BuildHalfBlendTable(const cColourTable& colours);
