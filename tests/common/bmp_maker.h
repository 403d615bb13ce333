// Writes BMP files for tests: 8 or 24 bits, either row order, padded rows, a chosen
// gap before the pixel data. Pixel (x, y) of the image (y = 0 the top row) is
// value(x, y) for 8 bits, or the bytes value, value+1, value+2 (blue, green, red).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace bmp_maker {

inline void Put32(std::string* s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*s)[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void Put16(std::string* s, size_t at, uint16_t v) {
  (*s)[at] = static_cast<char>(v & 0xFF);
  (*s)[at + 1] = static_cast<char>(v >> 8);
}

inline std::string Make(int width, int height, int bits, bool topDown, const std::function<int(int, int)>& value,
                        int gap = 0) {
  int stride = ((width * bits + 31) / 32) * 4;
  int paletteBytes = bits == 8 ? 1024 : 0;
  size_t offset = 54 + paletteBytes + gap;
  std::string s(offset + static_cast<size_t>(stride) * height, '\0');
  s[0] = 'B';
  s[1] = 'M';
  Put32(&s, 2, static_cast<uint32_t>(s.size()));
  Put32(&s, 10, static_cast<uint32_t>(offset));
  Put32(&s, 14, 40);
  Put32(&s, 18, static_cast<uint32_t>(width));
  Put32(&s, 22, static_cast<uint32_t>(topDown ? -height : height));
  Put16(&s, 26, 1);
  Put16(&s, 28, static_cast<uint16_t>(bits));
  for (int i = 0; i < 256 && bits == 8; ++i) s[54 + i * 4] = static_cast<char>(i);  // a colour table we ignore
  for (size_t i = 54 + paletteBytes; i < offset; ++i) s[i] = static_cast<char>(0xEE);  // the gap
  for (int y = 0; y < height; ++y) {
    int fileRow = topDown ? y : height - 1 - y;
    size_t row = offset + static_cast<size_t>(fileRow) * stride;
    for (int x = 0; x < width; ++x) {
      int v = value(x, y);
      if (bits == 8) {
        s[row + x] = static_cast<char>(v);
      } else {
        for (int k = 0; k < 3; ++k) s[row + x * 3 + k] = static_cast<char>(v + k);
      }
    }
    for (size_t p = row + static_cast<size_t>(width) * (bits / 8); p < row + stride; ++p) s[p] = static_cast<char>(0xDD);
  }
  return s;
}

}  // namespace bmp_maker
