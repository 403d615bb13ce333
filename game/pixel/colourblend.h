// A rectangle drawn mixed toward one colour.
#pragma once

#include "game/pixel/pixelbuffer.h"

struct COLOURBLEND {
  int nStrength = 0;
  BYTE r = 0, g = 0, b = 0;        // the colour, 8 bits a channel
  const BYTE* lpTable = nullptr;   // 8 bits: entry [c x 256 + index] mixes index into c
  int nIndex = 0;                  // 8 bits: the colour's palette index
  bool bFactor = false;            // one weighted mix instead of repeated halving
};

// The w x h rectangle at (sx, sy) of src drawn at (dx, dy) of dest, each pixel mixed
// toward the colour; pixels whose source or destination lies outside its buffer, and
// transparent source pixels, are skipped.
// - Repeated halving (strength times each channel = (channel + colour) >> 1): 8 bits
//   through the table; 16 bits on channels of fmt.pfRead expanded to 8 bits, reduced into
//   fmt.pfWrite; 32 bits on the colour bytes, the fourth kept. A negative strength halves
//   no time and copies.
// - bFactor: the colour reduced to the channel widths of fmt.pfRead; strength 1 halves
//   once, 2, 3, 4 keep 64, 32, 16 / 255 of the picture (none above 4), truncated; 16
//   bits packed into fmt.pfWrite, 32 bits with the fourth byte 255. Below 1 nothing.
// Strength 0 draws nothing.
void ColourBlendPixels(PIXELBUFFER& dest, int dx, int dy, int w, int h, const PIXELBUFFER& src, int sx, int sy,
                       const PIXELKEY& key, const PIXEL16& fmt, const COLOURBLEND& c);
