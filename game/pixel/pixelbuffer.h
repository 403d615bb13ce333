// Plain pixel buffers and what the software effects share to read and write them: the
// channel layout of a pixel, the transparent value and the channel conversions.
#pragma once

#include <cstddef>
#include <cstring>

#include "common/wintypes.h"

// For the turns and waves of the effects.
const double kPi = 3.14159265358979323846;

// Component layout of a pixel: shifts and maxima of red, green, blue, alpha.
struct PIXELFORMATINFO {
  int nRedShift, nGreenShift, nBlueShift, nAlphaShift;
  int nRedMax, nGreenMax, nBlueMax, nAlphaMax;
};

inline bool operator==(const PIXELFORMATINFO& a, const PIXELFORMATINFO& b) {
  return a.nRedShift == b.nRedShift && a.nGreenShift == b.nGreenShift && a.nBlueShift == b.nBlueShift &&
         a.nAlphaShift == b.nAlphaShift && a.nRedMax == b.nRedMax && a.nGreenMax == b.nGreenMax &&
         a.nBlueMax == b.nBlueMax && a.nAlphaMax == b.nAlphaMax;
}
inline bool operator!=(const PIXELFORMATINFO& a, const PIXELFORMATINFO& b) { return !(a == b); }

// The rows of a locked surface. Its width and height are the surface's own: no effect
// reads or writes a pixel outside them.
struct PIXELBUFFER {
  BYTE* lpBits = nullptr;
  int nPitch = 0;  // bytes per row
  int nWidth = 0, nHeight = 0;
  int nBpp = 0;  // 8, 16, 24 or 32

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < nWidth && y < nHeight; }
  BYTE* Row(int y) const { return lpBits + static_cast<std::ptrdiff_t>(y) * nPitch; }
  int BytesPerPixel() const { return nBpp / 8; }
  // A pixel of an 8-, 16- or 32-bit buffer as a number.
  DWORD Get(int x, int y) const {
    const BYTE* p = Row(y) + static_cast<std::ptrdiff_t>(x) * BytesPerPixel();
    if (nBpp == 8) return *p;
    if (nBpp == 16) {
      WORD w;
      std::memcpy(&w, p, 2);
      return w;
    }
    DWORD d;
    std::memcpy(&d, p, 4);
    return d;
  }
  void Put(int x, int y, DWORD v) {
    BYTE* p = Row(y) + static_cast<std::ptrdiff_t>(x) * BytesPerPixel();
    if (nBpp == 8) {
      *p = static_cast<BYTE>(v);
    } else if (nBpp == 16) {
      const WORD w = static_cast<WORD>(v);
      std::memcpy(p, &w, 2);
    } else {
      std::memcpy(p, &v, 4);
    }
  }
};

// The pixels that count as transparent: (pixel AND mask) = value, while the key is on.
struct PIXELKEY {
  bool bOn = false;
  DWORD dwMask = 0;
  DWORD dwValue = 0;
  bool Matches(DWORD dwPixel) const { return bOn && (dwPixel & dwMask) == dwValue; }
  // Whether a newly made colour (only its colour bits count) is the transparent one. A
  // key on the alpha bits alone never matches a made colour: such colours are opaque.
  bool MatchesColour(DWORD dwColour, DWORD dwColourBits) const {
    return bOn && (dwMask & dwColourBits) != 0 && (dwColour & dwMask & dwColourBits) == (dwValue & dwColourBits);
  }
};

// How new 16-bit pixels are made: channels read in one layout and written in another
// (the same one, or the full-screen back buffer's).
struct PIXEL16 {
  PIXELFORMATINFO pfRead = {};
  PIXELFORMATINFO pfWrite = {};
  bool bAlphaBit = false;     // new pixels get the lowest alpha bit (opaque in A1R5G5B5)
  bool bDoubleGreen = false;  // 5-bit green results into a 6-bit green field
};

inline int ChannelOf(DWORD dwPixel, int nShift, int nMax) { return static_cast<int>(dwPixel >> nShift) & nMax; }
inline int ExpandChannel(int nValue, int nMax) { return nMax ? nValue * 255 / nMax : 0; }
inline int ReduceChannel(int nValue, int nMax) { return nValue * nMax / 255; }

// Raw channel values of the read layout packed into the write layout.
inline DWORD PackRaw16(const PIXEL16& f, int r, int g, int b) {
  const PIXELFORMATINFO& w = f.pfWrite;
  if (f.bDoubleGreen) g *= 2;
  DWORD v = static_cast<DWORD>(r & w.nRedMax) << w.nRedShift | static_cast<DWORD>(g & w.nGreenMax) << w.nGreenShift |
            static_cast<DWORD>(b & w.nBlueMax) << w.nBlueShift;
  if (f.bAlphaBit) v |= static_cast<DWORD>(w.nAlphaMax & 1) << w.nAlphaShift;
  return v & 0xFFFF;
}

// 8-bit values reduced to the write layout's channel widths and packed.
inline DWORD PackExpanded16(const PIXEL16& f, int r, int g, int b) {
  const PIXELFORMATINFO& w = f.pfWrite;
  DWORD v = static_cast<DWORD>(ReduceChannel(r, w.nRedMax)) << w.nRedShift |
            static_cast<DWORD>(ReduceChannel(g, w.nGreenMax)) << w.nGreenShift |
            static_cast<DWORD>(ReduceChannel(b, w.nBlueMax)) << w.nBlueShift;
  if (f.bAlphaBit) v |= static_cast<DWORD>(w.nAlphaMax & 1) << w.nAlphaShift;
  return v & 0xFFFF;
}

// A copied 16-bit pixel in the write layout: unchanged when both layouts are one.
inline DWORD Repack16(const PIXEL16& f, DWORD dwPixel) {
  if (f.pfRead == f.pfWrite) return dwPixel;
  const PIXELFORMATINFO& r = f.pfRead;
  return PackRaw16(f, ChannelOf(dwPixel, r.nRedShift, r.nRedMax), ChannelOf(dwPixel, r.nGreenShift, r.nGreenMax),
                   ChannelOf(dwPixel, r.nBlueShift, r.nBlueMax));
}

// The colour bits of a pixel at a depth (the fourth byte of a 32-bit pixel is not colour).
inline DWORD ColourBits(int nBpp) { return nBpp == 32 ? 0xFFFFFFu : nBpp == 16 ? 0xFFFFu : 0xFFu; }
