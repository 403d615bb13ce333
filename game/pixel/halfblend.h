// A rectangle laid half-transparently over another.
#pragma once

#include "game/pixel/pixelbuffer.h"

enum HALFBLENDKIND {
  HALF_TABLE,     // 8 bits: a destination index 0 takes the source, else entry [dest x 256 + source]
  HALF_EXPANDED,  // channels expanded to 8 bits, averaged, reduced; a transparent destination takes the source
  HALF_RAW,       // raw channels averaged; a transparent destination is averaged too
};

// The w x h rectangle at (sx, sy) of src laid over (dx, dy) of dest; pixels whose source
// or destination lies outside its buffer, and transparent source pixels, are skipped.
// 16 bits read the source with fmt.pfRead, the destination and the result with
// fmt.pfWrite; HALF_RAW doubles the source green first when fmt.bDoubleGreen and sets the
// alpha rule of fmt. 32 bits average the colour bytes and keep the fourth. lpTable serves
// HALF_TABLE; destKey tells the transparent destination of HALF_EXPANDED.
void HalfBlendPixels(PIXELBUFFER& dest, int dx, int dy, int w, int h, const PIXELBUFFER& src, int sx, int sy,
                     const PIXELKEY& key, const PIXELKEY& destKey, const PIXEL16& fmt, HALFBLENDKIND kind,
                     const BYTE* lpTable);
