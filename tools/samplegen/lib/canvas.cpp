/*
 * Draws shapes into a raster of palette indices and writes it out as a BMP file. Strokes end in
 * Set, which drops pixels outside the picture, and reads go through Get, which gives 0 there, so a
 * shape may hang over the edge. Index 0 stands for transparent in Outline and in a keyed Blit.
 * EncodeBmp8 turns the finished raster and a colour table into file bytes.
 */
#include "tools/samplegen/lib/canvas.h"

#include <cstdlib>

#include "tools/samplegen/lib/bytes.h"

cCanvas::cCanvas(int nWidth, int nHeight, uint8_t byFill)
    : m_nWidth(nWidth), m_nHeight(nHeight), m_vPixels(static_cast<size_t>(nWidth) * nHeight, byFill) {}

uint8_t cCanvas::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return 0;
  return m_vPixels[static_cast<size_t>(y) * m_nWidth + x];
}

void cCanvas::Set(int x, int y, uint8_t c) {
  if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return;
  m_vPixels[static_cast<size_t>(y) * m_nWidth + x] = c;
}

void cCanvas::Fill(int x, int y, int w, int h, uint8_t c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j, c);
}

void cCanvas::Frame(int x, int y, int w, int h, uint8_t c) {
  // Without this test an empty box would still leave marks: with h 0 the second Fill would draw a
  // row at y - 1.
  if (w <= 0 || h <= 0) return;
  Fill(x, y, w, 1, c);
  Fill(x, y + h - 1, w, 1, c);
  Fill(x, y, 1, h, c);
  Fill(x + w - 1, y, 1, h, c);
}

// Bresenham's line for any direction, both ends drawn. From (0, 0) to (3, 1) it sets (0, 0), (1,
// 0), (2, 1) and (3, 1).
void cCanvas::Line(int x0, int y0, int x1, int y1, uint8_t c) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    // Taken once before both tests, so that one pass can step in x and y together for a diagonal
    // move.
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// The limit r * r + r is close to (r + 0.5) squared, which rounds the shape better than r * r.
// With r 2 it is 6, so (2, 1) with 5 is drawn and the corner (2, 2) with 8 is not.
void cCanvas::Disc(int cx, int cy, int r, uint8_t c) {
  for (int j = -r; j <= r; ++j)
    for (int i = -r; i <= r; ++i)
      if (i * i + j * j <= r * r + r) Set(cx + i, cy + j, c);
}

void cCanvas::Ring(int cx, int cy, int r, uint8_t c) {
  for (int j = -r; j <= r; ++j)
    for (int i = -r; i <= r; ++i) {
      int d = i * i + j * j;
      // The lower bound is the limit of a Disc one smaller. For r 2 the range is 2 to 6, so (1, 1)
      // is drawn and (1, 0) stays open.
      if (d <= r * r + r && d >= (r - 1) * (r - 1) + (r - 1)) Set(cx + i, cy + j, c);
    }
}

void cCanvas::Oval(int x, int y, int w, int h, uint8_t c) {
  // Integer test of (2i+1-w)^2/w^2 + (2j+1-h)^2/h^2 <= 1 at pixel centres.
  long long ww = static_cast<long long>(w) * w, hh = static_cast<long long>(h) * h;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Doubled distances keep pixel centres whole for even sizes: a width of 4 gives -3, -1, 1
      // and 3.
      long long dx = 2 * i + 1 - w, dy = 2 * j + 1 - h;
      if (dx * dx * hh + dy * dy * ww <= ww * hh) Set(x + i, y + j, c);
    }
}

void cCanvas::Outline(int x, int y, int w, int h, uint8_t c) {
  // Neighbours are read from the copy, or the pixels set here would count as opaque in turn and
  // the outline would spread.
  cCanvas copy(*this);
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      if (copy.Get(i, j) != 0) continue;
      // Neighbours outside the rectangle do not count: cells stay apart.
      auto opaque = [&](int a, int b) {
        // Pixels already of colour c do not count either, so a second call with the same colour
        // does not thicken the line.
        return a >= x && b >= y && a < x + w && b < y + h && copy.Get(a, b) != 0 && copy.Get(a, b) != c;
      };
      if (opaque(i - 1, j) || opaque(i + 1, j) || opaque(i, j - 1) || opaque(i, j + 1)) Set(i, j, c);
    }
}

// Source pixels outside src read as 0: a keyed copy skips them, an unkeyed one writes them as 0.
void cCanvas::Blit(const cCanvas& src, int sx, int sy, int w, int h, int dx, int dy, bool bKeyed) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      uint8_t v = src.Get(sx + i, sy + j);
      if (bKeyed && v == 0) continue;
      Set(dx + i, dy + j, v);
    }
}

// Swaps pairs from the edges inwards; the middle column of an odd width stays where it is.
void cCanvas::MirrorRect(int x, int y, int w, int h) {
  for (int j = y; j < y + h; ++j)
    for (int i = 0; i < w / 2; ++i) {
      uint8_t a = Get(x + i, j), b = Get(x + w - 1 - i, j);
      Set(x + i, j, b);
      Set(x + w - 1 - i, j, a);
    }
}

std::string EncodeBmp8(const cCanvas& canvas, const cColourTable& colours) {
  const int w = canvas.Width(), h = canvas.Height();
  // Rounds the row up to a multiple of 4 bytes, so a width of 5 takes 8 and a width of 8 stays 8.
  const int stride = (w + 3) & ~3;
  const uint32_t offset = 14 + 40 + 1024;
  const uint32_t size = offset + static_cast<uint32_t>(stride) * h;
  std::string s;
  s.reserve(size);
  s += "BM";
  PutU32(s, size);
  PutU32(s, 0);
  PutU32(s, offset);
  PutU32(s, 40);
  PutU32(s, static_cast<uint32_t>(w));
  PutU32(s, static_cast<uint32_t>(h));  // positive: rows bottom-up
  PutU16(s, 1);
  PutU16(s, 8);
  PutU32(s, 0);  // BI_RGB
  PutU32(s, static_cast<uint32_t>(stride) * h);
  PutU32(s, 2835);  // 72 dpi
  PutU32(s, 2835);
  PutU32(s, 256);
  PutU32(s, 0);
  for (int i = 0; i < 256; ++i) {
    // The header announces 256 colours, so a shorter table is filled up with black to keep the
    // pixel offset right.
    RGBCOLOUR c = i < static_cast<int>(colours.size()) ? colours[i] : RGBCOLOUR{0, 0, 0};
    s += static_cast<char>(c.b);
    s += static_cast<char>(c.g);
    s += static_cast<char>(c.r);
    s += '\0';
  }
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) s += static_cast<char>(canvas.Get(x, y));
    for (int p = w; p < stride; ++p) s += '\0';
  }
  return s;
}
