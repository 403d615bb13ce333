// A rectangle drawn turned about a pivot, in fixed point.
#pragma once

#include "game/pixel/pixelbuffer.h"

// The w x h rectangle at (sx, sy) of src turned by nAngle degrees about its point
// (px, py), which lands on (dcx, dcy) of dest. Sine and cosine are taken as
// trunc(1024 x value); every point of the turned rectangle's box (two pixels more to the
// left and top, one to the right and bottom) is mapped back and copied unchanged when it
// falls inside the rectangle and src, and its destination inside dest; transparent
// pixels are skipped. 16 and 32 bits.
void RotatePixels(PIXELBUFFER& dest, int dcx, int dcy, int w, int h, int px, int py, int nAngle,
                  const PIXELBUFFER& src, int sx, int sy, const PIXELKEY& key);
