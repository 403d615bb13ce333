// A rectangle of a buffer tinted toward a colour in place.
#pragma once

#include "game/pixel/pixelbuffer.h"

// Each pixel of (x, y, w, h) inside the buffer: per channel
// (old x nAlpha + colour x (256 - nAlpha)) >> 8. 16 bits: the colour reduced to the
// channel widths of fmt.pfRead, the pixel read and written in fmt.pfWrite with its alpha
// rule; 32 bits: the colour bytes, the fourth byte set to 255. Other depths: nothing.
void TintPixels(PIXELBUFFER& buf, int x, int y, int w, int h, int nAlpha, BYTE r, BYTE g, BYTE b,
                const PIXEL16& fmt);
