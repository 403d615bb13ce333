// Small pixel images for the effect tests. Rows are packed with no spare bytes, so a
// read or write past any edge leaves the allocation and the address sanitizer stops it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/pixel/pixelbuffer.h"

namespace pixel_test {

const PIXELFORMATINFO kA1R5G5B5 = {10, 5, 0, 15, 31, 31, 31, 1};
const PIXELFORMATINFO kR5G6B5 = {11, 5, 0, 0, 31, 63, 31, 0};

class Image {
 public:
  Image(int w, int h, int bpp, DWORD fill = 0) : m_bytes(static_cast<size_t>(w) * h * (bpp / 8)) {
    m_buf.nWidth = w;
    m_buf.nHeight = h;
    m_buf.nBpp = bpp;
    m_buf.nPitch = w * (bpp / 8);
    m_buf.lpBits = m_bytes.data();
    Fill(fill);
  }
  // Row by row, top first.
  Image(int w, int h, int bpp, std::initializer_list<DWORD> pixels) : Image(w, h, bpp) {
    int i = 0;
    for (DWORD v : pixels) Put(i % w, i / w, v), ++i;
  }
  Image(const Image& o) : m_bytes(o.m_bytes), m_buf(o.m_buf) { m_buf.lpBits = m_bytes.data(); }
  Image& operator=(const Image& o) {
    m_bytes = o.m_bytes;
    m_buf = o.m_buf;
    m_buf.lpBits = m_bytes.data();
    return *this;
  }

  PIXELBUFFER& Buf() { return m_buf; }
  const PIXELBUFFER& Buf() const { return m_buf; }
  int W() const { return m_buf.nWidth; }
  int H() const { return m_buf.nHeight; }
  DWORD At(int x, int y) const { return m_buf.Get(x, y); }
  void Put(int x, int y, DWORD v) { m_buf.Put(x, y, v); }
  void Fill(DWORD v) {
    for (int y = 0; y < H(); ++y)
      for (int x = 0; x < W(); ++x) Put(x, y, v);
  }
  void Generate(const std::function<DWORD(int, int)>& f) {
    for (int y = 0; y < H(); ++y)
      for (int x = 0; x < W(); ++x) Put(x, y, f(x, y));
  }
  // This image inside a border of m pixels of one value.
  Image Padded(int m, DWORD border) const {
    Image out(W() + 2 * m, H() + 2 * m, m_buf.nBpp, border);
    for (int y = 0; y < H(); ++y)
      for (int x = 0; x < W(); ++x) out.Put(x + m, y + m, At(x, y));
    return out;
  }
  // The w x h part at (x, y).
  Image Part(int x, int y, int w, int h) const {
    Image out(w, h, m_buf.nBpp);
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) out.Put(i, j, At(x + i, y + j));
    return out;
  }
  std::vector<DWORD> Pixels() const {
    std::vector<DWORD> v;
    for (int y = 0; y < H(); ++y)
      for (int x = 0; x < W(); ++x) v.push_back(At(x, y));
    return v;
  }

 private:
  std::vector<BYTE> m_bytes;
  PIXELBUFFER m_buf;
};

inline PIXELKEY Key(DWORD value, DWORD mask = 0xFFFFFFFF) { return PIXELKEY{true, mask, value}; }
inline PIXELKEY NoKey() { return PIXELKEY{}; }
inline PIXEL16 Same16(const PIXELFORMATINFO& pf, bool bAlphaBit = false) { return PIXEL16{pf, pf, bAlphaBit, false}; }

inline DWORD Rgb16(const PIXELFORMATINFO& pf, int r, int g, int b) {
  return static_cast<DWORD>(r) << pf.nRedShift | static_cast<DWORD>(g) << pf.nGreenShift |
         static_cast<DWORD>(b) << pf.nBlueShift;
}

// An effect drawn from (sx, sy) of a source to (dx, dy) of a destination.
using Apply = std::function<void(PIXELBUFFER& dest, int dx, int dy, const PIXELBUFFER& src, int sx, int sy)>;

enum Edge { LEFT, TOP, RIGHT, BOTTOM };
inline const char* EdgeName(Edge e) {
  static const char* names[] = {"left", "top", "right", "bottom"};
  return names[e];
}

// A drawing that crosses an edge of its destination shows, inside, exactly what the same
// drawing onto a larger destination shows there; nothing outside is touched (the sanitizer).
inline void ExpectDestinationClipped(const Image& dest, const Image& src, int sx, int sy, int dx, int dy,
                                     const Apply& apply, const std::string& what) {
  const int m = 64;
  Image small = dest, big = dest.Padded(m, 0x5A5A5A5A & ColourBits(dest.Buf().nBpp));
  apply(small.Buf(), dx, dy, src.Buf(), sx, sy);
  apply(big.Buf(), dx + m, dy + m, src.Buf(), sx, sy);
  EXPECT_EQ(big.Part(m, m, dest.W(), dest.H()).Pixels(), small.Pixels()) << what;
  EXPECT_NE(dest.Pixels(), small.Pixels()) << what << ": nothing drawn";
}

// A source rectangle that crosses an edge of its source is drawn as if the pixels beyond
// were transparent (key value K, key on).
inline void ExpectSourceClipped(const Image& dest, const Image& src, int sx, int sy, int dx, int dy, DWORD K,
                                const Apply& apply, const std::string& what) {
  const int m = 64;
  Image a = dest, b = dest;
  Image big = src.Padded(m, K);
  apply(a.Buf(), dx, dy, src.Buf(), sx, sy);
  apply(b.Buf(), dx, dy, big.Buf(), sx + m, sy + m);
  EXPECT_EQ(b.Pixels(), a.Pixels()) << what;
  EXPECT_NE(dest.Pixels(), a.Pixels()) << what << ": nothing drawn";
}

// Source position (for the source edge cases) or destination position (for the
// destination ones) of a w x h rectangle crossing one edge of a W x H buffer by 3 pixels.
inline void CrossingOrigin(Edge e, int W, int H, int w, int h, int* lpX, int* lpY) {
  *lpX = (W - w) / 2;
  *lpY = (H - h) / 2;
  if (e == LEFT) *lpX = -3;
  if (e == RIGHT) *lpX = W - w + 3;
  if (e == TOP) *lpY = -3;
  if (e == BOTTOM) *lpY = H - h + 3;
}

// Both families of edge cases for a rectangle effect of size w x h.
inline void ExpectClippedAtEveryEdge(const Image& dest, const Image& src, int w, int h, DWORD K, const Apply& apply,
                                     const std::string& what) {
  for (Edge e : {LEFT, TOP, RIGHT, BOTTOM}) {
    int x, y;
    CrossingOrigin(e, dest.W(), dest.H(), w, h, &x, &y);
    ExpectDestinationClipped(dest, src, (src.W() - w) / 2, (src.H() - h) / 2, x, y, apply,
                             what + ", destination " + EdgeName(e));
    CrossingOrigin(e, src.W(), src.H(), w, h, &x, &y);
    ExpectSourceClipped(dest, src, x, y, (dest.W() - w) / 2, (dest.H() - h) / 2, K, apply,
                        what + ", source " + EdgeName(e));
  }
}

}  // namespace pixel_test
