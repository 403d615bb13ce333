// Mosaic: a rectangle redrawn in square blocks of one colour each.
#pragma once

#include "game/pixel/pixelbuffer.h"

// The w x h rectangle at (sx, sy) of src, cut into n x n blocks from its top-left corner
// (cut off at w and h), drawn at (dx, dy) of dest. A block's colour is either its
// top-left src pixel (8 bits as is, 16 bits moved from fmt.pfRead to fmt.pfWrite, 32
// bits as is), or with bAverage the average of its src pixels (16 bits: channels of
// fmt.pfRead expanded to 8 bits, averaged, reduced into fmt.pfWrite; 32 bits: colour
// bytes, the destination's fourth byte kept; 8 bits: nothing). Src pixels outside src or
// transparent are left out; a block without a colour (a left-out corner, nothing to
// average) or whose average is the transparent colour is not written. Only pixels inside
// dest are written. Nothing is done for n below 1.
void MosaicPixels(PIXELBUFFER& dest, int dx, int dy, int w, int h, int n, const PIXELBUFFER& src, int sx, int sy,
                  const PIXELKEY& key, const PIXEL16& fmt, bool bAverage);
