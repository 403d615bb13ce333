// An 8-bit picture in palette indices, the few drawing strokes the sample art
// needs, and its BMP file form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RGBCOLOUR {
  uint8_t r, g, b;
};
typedef std::vector<RGBCOLOUR> cColourTable;  // 256 entries

class cCanvas {
 public:
  cCanvas(int nWidth, int nHeight, uint8_t byFill = 0);

  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  uint8_t Get(int x, int y) const;
  // Strokes outside the picture are cut off.
  void Set(int x, int y, uint8_t c);
  void Fill(int x, int y, int w, int h, uint8_t c);
  void Frame(int x, int y, int w, int h, uint8_t c);
  void Line(int x0, int y0, int x1, int y1, uint8_t c);
  void Disc(int cx, int cy, int r, uint8_t c);
  void Ring(int cx, int cy, int r, uint8_t c);
  // Filled ellipse inside the box.
  void Oval(int x, int y, int w, int h, uint8_t c);
  // Every opaque pixel that touches index 0 on a side gets a neighbour of colour c.
  void Outline(int x, int y, int w, int h, uint8_t c);
  // Copies a rectangle of another canvas; index 0 is skipped when bKeyed.
  void Blit(const cCanvas& src, int sx, int sy, int w, int h, int dx, int dy, bool bKeyed = true);
  // Left-right turn of a rectangle in place.
  void MirrorRect(int x, int y, int w, int h);

  const std::vector<uint8_t>& Pixels() const { return m_vPixels; }

 private:
  int m_nWidth, m_nHeight;
  std::vector<uint8_t> m_vPixels;
};

// An uncompressed 8-bit BMP: bottom-up rows padded to 4 bytes, 256-colour table.
std::string EncodeBmp8(const cCanvas& canvas, const cColourTable& colours);
