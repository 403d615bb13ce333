// A magnifying lens: a disc of one buffer showing another, enlarged toward its centre.
#pragma once

#include "game/pixel/pixelbuffer.h"

// The disc of radius r around (cx, cy) of dest shows src around (scx, scy): the pixel at
// offset (i, j) comes from offset (i, j) x d / z, z = sqrt(R x R - i x i - j x j) and
// R = trunc(sqrt(r x r + d x d)), each offset rounded by adding one half and truncating
// (where z is 0 the offset itself). Pixels are copied unchanged, never transparent ones,
// never from outside src nor to outside dest. False, with nothing drawn, when r or d is
// negative or d >= R (so r = 0 draws nothing). 8, 16 and 32 bits.
// Whether a lens of radius r at distance d draws anything.
bool LensHasArea(int r, int d);
bool LensPixels(PIXELBUFFER& dest, int cx, int cy, int r, int d, const PIXELBUFFER& src, int scx, int scy,
                const PIXELKEY& key);
