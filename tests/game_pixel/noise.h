// Pictures of deterministic noise for the effect tests.
#pragma once

#include "tests/game_pixel/image.h"

namespace pixel_test {

inline Image Noise(int w, int h, int bpp, unsigned seed) {
  Image im(w, h, bpp);
  unsigned s = seed;
  im.Generate([&](int, int) {
    s = s * 1103515245u + 12345u;
    const DWORD v = s >> 8;
    return bpp == 32 ? v : v & ((1u << bpp) - 1);
  });
  return im;
}

inline DWORD Grey(int c) { return static_cast<DWORD>(c) * 0x010101u; }

}  // namespace pixel_test
