// Box blur of a rectangle of one buffer into another.
#pragma once

#include "game/pixel/pixelbuffer.h"

// Each pixel of the w x h rectangle at (sx, sy) of src becomes, at (dx, dy) of dest, the
// channel average of the src pixels i = -rx..rx-1, j = -ry..ry-1 around it that lie
// inside both the rectangle and src and are not transparent. A pixel whose own src
// position is outside src or transparent is not written, nor is one outside dest.
// 16 bits average the raw channels of fmt.pfRead and pack into fmt.pfWrite; 32 bits
// average the colour bytes and leave the fourth. Nothing is done when rx or ry is below
// 1, or at another depth. Source and destination are different buffers.
void BlurPixels(PIXELBUFFER& dest, int dx, int dy, int w, int h, int rx, int ry, const PIXELBUFFER& src, int sx,
                int sy, const PIXELKEY& key, const PIXEL16& fmt);
