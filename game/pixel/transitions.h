// Geometry of the composite blits (waves, stripes, the turning card, the split and the
// circle): which source rectangle is copied where. The layer issues the copies.
#pragma once

#include <vector>

// One copy: w x h from (sx, sy) of the source to (dx, dy) of the destination.
struct BLITRECT {
  int dx, dy, w, h, sx, sy;
};

// Strips of thickness s displaced across their direction by trunc(A x sin(k x (p + S)))
// degrees, S growing by (360 / length) x s before each strip. Columns (vertical) or rows;
// the last strip is narrowed to what is left. None for s below 1 or an empty rectangle.
std::vector<BLITRECT> WaveStrips(int x, int y, int w, int h, int k, double A, int p, int s, int sx, int sy,
                                 bool bVertical);
// Whole strips of thickness s, odd ones shifted by -d and even ones by +d across their
// direction; s = 0 is one copy of the whole rectangle.
std::vector<BLITRECT> StripeStrips(int x, int y, int w, int h, int s, int d, int sx, int sy, bool bVertical);
// The turning card at phase p: the destination rectangle the picture is stretched into
// and whether its back is shown. False when nothing is drawn (another direction, or a
// side shorter than 2).
bool SqueezeRect(int x, int y, int w, int h, int p, int nDirection, int* lpX, int* lpY, int* lpW, int* lpH,
                 bool* lpBack);
// The four quarters (w / 2 x h / 2) each moved outward by g on both axes.
std::vector<BLITRECT> SplitQuarters(int x, int y, int w, int h, int sx, int sy, int g);
// The rows (b = 1) or bands of b rows of a circle of radius r around (scx, scy) copied to
// around (cx, cy), from the bottom up, within hw of scx (and the source's 0..nSrcWidth)
// and hh rows of the centre. Empty runs are left out.
std::vector<BLITRECT> CircleRuns(int cx, int cy, int hw, int hh, int r, int b, int scx, int scy, int nSrcWidth);
