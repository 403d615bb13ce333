// The offsets of a w x h rectangle whose source and destination both lie inside their buffers.
#pragma once

#include "game/pixel/cliprange.h"
#include "game/pixel/pixelbuffer.h"

struct BLITCLIP {
  CLIPRANGE cols, rows;
  bool Empty() const { return cols.Empty() || rows.Empty(); }
};

inline BLITCLIP ClipBlit(const PIXELBUFFER& dest, int dx, int dy, int w, int h, const PIXELBUFFER& src, int sx,
                         int sy) {
  if (w <= 0 || h <= 0) return {{0, 0}, {0, 0}};
  return {Intersect(ClipRange(dx, w, dest.nWidth), ClipRange(sx, w, src.nWidth)),
          Intersect(ClipRange(dy, h, dest.nHeight), ClipRange(sy, h, src.nHeight))};
}
