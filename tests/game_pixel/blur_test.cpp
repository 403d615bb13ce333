// Box blur: a table of one case, the transparent value, 16-bit packing, a comparison
// with the plain definition on noisy pictures, and clipping at every edge.
#include "game/pixel/blur.h"

#include <gtest/gtest.h>

#include "tests/game_pixel/noise.h"

using namespace pixel_test;

namespace {

// The blur as defined, pixel by pixel, with the pixels outside a buffer left out.
void PlainBlur(Image& dest, int dx, int dy, int w, int h, int rx, int ry, const Image& src, int sx, int sy,
               const PIXELKEY& key, const PIXEL16& f) {
  // The depth decides how channels are read and written below. Positions x and y count from the
  // rectangle's corner, and are moved by sx, sy or dx, dy when a buffer is touched.
  const bool b16 = src.Buf().nBpp == 16;
  auto inSrc = [&](int x, int y) { return src.Buf().Contains(sx + x, sy + y); };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The centre pixel must exist in both buffers and must not be transparent, or the
      // destination keeps what it has.
      if (!inSrc(x, y) || !dest.Buf().Contains(dx + x, dy + y) || key.Matches(src.At(sx + x, sy + y))) continue;
      long long s[3] = {0, 0, 0}, n = 0;
      // The window is half open, from -ry to ry - 1, and likewise across. Radius 1 therefore takes
      // offsets -1 and 0, four pixels, and radius 4 takes 8 by 8.
      for (int j = -ry; j < ry; ++j) {
        for (int i = -rx; i < rx; ++i) {
          // The window is cut at the rectangle as well as at the source buffer, so source pixels
          // just beside the rectangle do not bleed into its edge.
          if (x + i < 0 || x + i >= w || y + j < 0 || y + j >= h || !inSrc(x + i, y + j)) continue;
          const DWORD p = src.At(sx + x + i, sy + y + j);
          if (key.Matches(p)) continue;
          const PIXELFORMATINFO& pf = f.pfRead;
          // At 16 bits the sums use the channels at their own width in the read layout, without
          // widening to 8 bits; PackRaw16 takes them in that form.
          s[0] += b16 ? ChannelOf(p, pf.nRedShift, pf.nRedMax) : (p >> 16) & 0xFF;
          s[1] += b16 ? ChannelOf(p, pf.nGreenShift, pf.nGreenMax) : (p >> 8) & 0xFF;
          s[2] += b16 ? ChannelOf(p, pf.nBlueShift, pf.nBlueMax) : p & 0xFF;
          ++n;
        }
      }
      // The centre itself is counted whenever both radii are at least 1, so an empty sum means a
      // radius of zero or less, and the pixel stays as it was.
      if (!n) continue;
      const int r = static_cast<int>(s[0] / n), g = static_cast<int>(s[1] / n), b = static_cast<int>(s[2] / n);
      const DWORD old = dest.At(dx + x, dy + y);
      // At 32 bits the fourth byte comes from the destination, not from the source.
      dest.Put(dx + x, dy + y,
               b16 ? PackRaw16(f, r, g, b) : (old & 0xFF000000u) | static_cast<DWORD>(r << 16 | g << 8 | b));
    }
  }
}

TEST(Blur, RadiusOneAveragesWithTheLeftUpperAndUpperLeftNeighbours) {
  const int c[16] = {0, 40, 80, 120, 160, 200, 240, 20, 60, 100, 140, 180, 220, 4, 9, 12};
  Image src(4, 4, 32);
  src.Generate([&](int x, int y) { return Grey(c[y * 4 + x]); });
  Image dest(4, 4, 32, 0xAB000000u);
  BlurPixels(dest.Buf(), 0, 0, 4, 4, 1, 1, src.Buf(), 0, 0, NoKey(), {});
  // Missing neighbours lower the divisor instead of counting as black. Entry 3 is (80 + 120) / 2 =
  // 100, entry 7 is (80 + 120 + 240 + 20) / 4 = 115, and entry 14 is 253 / 4, cut to 63.
  const int expected[16] = {0, 20, 60, 100, 80, 100, 140, 115, 110, 130, 170, 145, 140, 96, 63, 85};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(0xAB000000u | Grey(expected[i]), dest.At(i % 4, i / 4)) << i;
}

TEST(Blur, NoRadiusChangesNothing) {
  const Image src = Noise(8, 8, 32, 1);
  // One radius of zero or less is enough to draw nothing, even when the other is positive.
  for (auto r : {std::make_pair(0, 2), std::make_pair(2, 0), std::make_pair(-1, 3)}) {
    Image dest(8, 8, 32, 0x11223344);
    BlurPixels(dest.Buf(), 0, 0, 8, 8, r.first, r.second, src.Buf(), 0, 0, NoKey(), {});
    EXPECT_EQ(Image(8, 8, 32, 0x11223344).Pixels(), dest.Pixels()) << r.first << "," << r.second;
  }
}

TEST(Blur, TransparentPixelsAreNeitherWrittenNorCounted) {
  const DWORD K = 0xFF00FF;
  Image src(3, 1, 32, {Grey(30), K, Grey(90)});
  Image dest(3, 1, 32, 0x01020304);
  // Radius 2 reaches from two pixels left to one pixel right. The first pixel sees itself and the
  // key, which leaves 30 alone.
  BlurPixels(dest.Buf(), 0, 0, 3, 1, 2, 1, src.Buf(), 0, 0, Key(K, 0xFFFFFF), {});
  EXPECT_EQ(0x01000000u | Grey(30), dest.At(0, 0));
  EXPECT_EQ(0x01020304u, dest.At(1, 0));
  EXPECT_EQ(0x01000000u | Grey(60), dest.At(2, 0));  // (30 + 90) / 2, the key left out
  Image plain(3, 1, 32, 0);
  BlurPixels(plain.Buf(), 0, 0, 3, 1, 2, 1, src.Buf(), 0, 0, NoKey(), {});
  EXPECT_EQ(0x7D287Du, plain.At(1, 0));  // without the key it counts: (30 + 255 + 90) / 3, (30 + 90) / 3
}

TEST(Blur, SixteenBitsPackIntoTheWriteLayout) {
  struct Case {
    const char* name;
    PIXEL16 f;
    DWORD expected;
  } cases[] = {
      {"same layout", Same16(kA1R5G5B5), Rgb16(kA1R5G5B5, 31, 17, 3)},
      {"alpha bit", Same16(kA1R5G5B5, true), 0x8000u | Rgb16(kA1R5G5B5, 31, 17, 3)},
      {"full-screen back buffer", PIXEL16{kA1R5G5B5, kR5G6B5, false, true}, Rgb16(kR5G6B5, 31, 34, 3)},
  };
  // A picture of one pixel averages to itself whatever the radius, so only the packing can change
  // the value. Green 17 of 31 becomes 34 of 63 in the six-bit layout, while red and blue have five
  // bits in both and stay.
  for (const Case& c : cases) {
    Image src(1, 1, 16, {Rgb16(kA1R5G5B5, 31, 17, 3)});
    Image dest(1, 1, 16, 0);
    BlurPixels(dest.Buf(), 0, 0, 1, 1, 3, 3, src.Buf(), 0, 0, NoKey(), c.f);
    EXPECT_EQ(c.expected, dest.At(0, 0)) << c.name;
  }
}

// The rectangle fits inside both pictures here, so clipping plays no part. Radius 30 is wider than
// the 16 pixel rectangle, which makes the window run over both sides at every pixel.
TEST(Blur, MatchesThePlainDefinitionOnNoise) {
  struct Case {
    int bpp, rx, ry;
    bool bKey;
    PIXEL16 f;
  } cases[] = {{32, 1, 1, false, {}},
               {32, 4, 4, false, {}},
               {32, 2, 3, true, {}},
               {32, 30, 1, false, {}},
               {16, 3, 2, true, Same16(kA1R5G5B5, true)},
               {16, 4, 4, false, PIXEL16{kA1R5G5B5, kR5G6B5, false, true}}};
  for (const Case& c : cases) {
    const Image src = Noise(23, 17, c.bpp, c.rx * 7 + c.ry);
    // A key value that occurs: one pixel's own value, under the colour bits.
    const DWORD mask = ColourBits(c.bpp);
    // The pixel at (5, 5) lies inside the rectangle that starts at (4, 3), so at least one pixel
    // drawn from is transparent.
    const PIXELKEY key = c.bKey ? Key(src.At(5, 5) & mask, mask) : NoKey();
    // Both start from the same noise, so a pixel written outside the rectangle, or wrongly left
    // alone, shows up in the comparison.
    Image want = Noise(20, 15, c.bpp, 99), got = want;
    PlainBlur(want, 2, 1, 16, 12, c.rx, c.ry, src, 4, 3, key, c.f);
    BlurPixels(got.Buf(), 2, 1, 16, 12, c.rx, c.ry, src.Buf(), 4, 3, key, c.f);
    EXPECT_EQ(want.Pixels(), got.Pixels()) << c.bpp << " bits, " << c.rx << "x" << c.ry;
  }
}

TEST(Blur, ClippedAtEveryEdgeOfBothSurfaces) {
  const DWORD K = 0x00FF00FF;
  for (int bpp : {16, 32}) {
    Image src = Noise(24, 20, bpp, 5);
    // Noise need not contain the key value, so one pixel is given it.
    src.Put(12, 10, K & ColourBits(bpp));
    const Image dest = Noise(24, 20, bpp, 6);
    const PIXELKEY key = Key(K & ColourBits(bpp), ColourBits(bpp));
    const PIXEL16 f = Same16(kR5G6B5);
    // The lambda fixes size, radii, key and layout; the helper supplies the buffers and the
    // positions.
    ExpectClippedAtEveryEdge(
        dest, src, 10, 8, K & ColourBits(bpp),
        [&](PIXELBUFFER& d, int dx, int dy, const PIXELBUFFER& s, int sx, int sy) {
          BlurPixels(d, dx, dy, 10, 8, 2, 2, s, sx, sy, key, f);
        },
        std::to_string(bpp) + " bits");
  }
}

TEST(Blur, RectangleWhollyOutsideEitherSurfaceDrawsNothing) {
  const Image src = Noise(8, 8, 32, 3);
  const Image before = Noise(8, 8, 32, 4);
  struct Case {
    int dx, dy, sx, sy;
  } cases[] = {{-8, 0, 0, 0}, {8, 0, 0, 0}, {0, -8, 0, 0}, {0, 8, 0, 0},
               {0, 0, -8, 0}, {0, 0, 8, 0}, {0, 0, 0, -8}, {0, 0, 0, 8}};
  // The rectangle is as large as the pictures, so a shift of 8 either way leaves no pixel in
  // common. The first four cases shift the destination and the last four the source.
  for (const Case& c : cases) {
    Image dest = before;
    BlurPixels(dest.Buf(), c.dx, c.dy, 8, 8, 2, 2, src.Buf(), c.sx, c.sy, NoKey(), {});
    EXPECT_EQ(before.Pixels(), dest.Pixels()) << c.dx << "," << c.dy << "," << c.sx << "," << c.sy;
  }
}

}  // namespace
