/*
 * Fades or flashes the whole screen in one colour. SetScreenColour loads a request, and
 * DrawScreenColour shows it at the weight ScreenColourAlpha computes, then lets Advance count one
 * frame. Weight 255 is the plain picture and lower values show more colour. The colour is blended
 * into the back buffer when a back end is present, or into the palette at 8 bits per pixel.
 */
#include <algorithm>
#include <cstring>

#include "game/play/draw/stagedraw.h"
#include "game/seam/graphics.h"

namespace {
enum { CASE_FLASH, CASE_BACK, CASE_TOWARDS };
enum { PALETTE_SIZE = 256 };

int Case(const cScreenColour& c) { return c.bFlash ? CASE_FLASH : c.bBack ? CASE_BACK : CASE_TOWARDS; }

int ClampAlpha(double a) { return static_cast<int>(std::min(255.0, std::max(0.0, a))); }

// One call's counting; bEndsAtFrames: the towards case also stops at its frames.
void Advance(cScreenColour& c, bool bEndsAtFrames) {
  switch (Case(c)) {
    case CASE_FLASH:
      // A flash takes nFrames + 1 calls, as the call that finds the counter full only closes it: 6
      // frames need 7 calls.
      if (c.nCounter < c.nFrames) {
        ++c.nCounter;
      } else {
        ++c.nFlashesDone;
        c.nCounter = 0;
        if (c.nFlashesDone >= c.nFlashCount) c.bActive = 0;
      }
      break;
    case CASE_BACK:
      if (c.nCounter < c.nFrames)
        ++c.nCounter;
      else
        c.bActive = 0;
      break;
    default:
      // Once full, a colour of nonzero strength stays active on the back buffer path, because it
      // must be blended anew into each frame.
      if (c.nCounter < c.nFrames)
        ++c.nCounter;
      else if (bEndsAtFrames || c.nStrength == 0)
        c.bActive = 0;
      break;
  }
}
}  // namespace

int ScreenColourAlpha(const cScreenColour& c) {
  // Zero frames count as already finished, which also avoids the division. Halfway to strength 40
  // the weight is 255 - 0.5 * 40 * 2.55 = 204.
  const double part = c.nFrames != 0 ? static_cast<double>(c.nCounter) / c.nFrames : 1.0;
  if (Case(c) == CASE_BACK)
    return c.nFrames != 0 ? ClampAlpha(part * (255 - c.nPrevAlpha) + c.nPrevAlpha) : 255;
  return ClampAlpha(255 - part * c.nStrength * 2.55);
}

void SetScreenColour(cScreenColour& c, const int* p) {
  const DDDISPLAYINFO info = DDGetDisplayInfo();
  // A way back needs something to return from: an active colour with a back end, or an earlier
  // colour set in 8-bit mode.
  if (p[4] != 0) {
    if (info.nBackEnd != 0 && !c.bActive) return;
    if (info.nBackEnd == 0 && info.nBpp == 8 && !c.bSet) return;
  }
  c.byPrevRed = c.byRed;
  c.byPrevGreen = c.byGreen;
  c.byPrevBlue = c.byBlue;
  c.nPrevStrength = c.nStrength;
  c.nPrevAlpha = c.nAlpha;
  c.byRed = static_cast<uint8_t>(p[0]);
  c.byGreen = static_cast<uint8_t>(p[1]);
  c.byBlue = static_cast<uint8_t>(p[2]);
  c.nStrength = p[3];
  c.bBack = p[4];
  // The product is taken in 64 bits and clamped, so a negative time gives 0 and a huge one cannot
  // overflow. A value of 10 gives 60 frames.
  c.nFrames = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, std::max<int64_t>(0, int64_t{p[5]} * 6)));
  c.bFlash = p[6];
  c.nFlashCount = p[7];
  c.bActive = 1;
  c.nCounter = 0;
  c.nFlashesDone = 0;
  if (p[4] == 0) {
    c.nAlpha = 0;
    c.bSet = 1;
  } else {
    // The way back ignores the colour and strength passed in, and starts from the weight last
    // drawn.
    c.byRed = c.byPrevRed;
    c.byGreen = c.byPrevGreen;
    c.byBlue = c.byPrevBlue;
    c.nStrength = c.nPrevStrength;
    c.nAlpha = c.nPrevAlpha;
  }
}

void DrawScreenColour(cScreenColour& c, int bFrozen, const PALETTEENTRY* lpBase, PALETTEENTRY* lpWork) {
  if (!c.bActive) return;
  const bool back = Case(c) == CASE_BACK;
  const BYTE r = back ? c.byPrevRed : c.byRed, g = back ? c.byPrevGreen : c.byGreen,
             b = back ? c.byPrevBlue : c.byBlue;
  int alpha = ScreenColourAlpha(c);
  // The end of each flash shows the plain screen for one frame.
  if (!bFrozen && Case(c) == CASE_FLASH && c.nCounter >= c.nFrames) alpha = 255;
  const DDDISPLAYINFO info = DDGetDisplayInfo();
  if (info.nBackEnd != 0) {
    DDChangeColor(&sdBackBuffer, 0, 0, 640, 480, alpha, r, g, b);
    // Kept as the starting weight for a later way back.
    c.nAlpha = alpha;
    if (!bFrozen) Advance(c, false);
    return;
  }
  if (bFrozen) return;
  // Without a back end, other colour depths have no palette to blend, so the request simply ends.
  if (info.nBpp != 8) {
    c.bActive = 0;
    return;
  }
  if (lpBase && lpWork) {
    // The blend at full weight is a shade off the loaded colours: the end of a flash and of
    // the way back put them back exactly.
    if (Case(c) != CASE_TOWARDS && c.nCounter >= c.nFrames)
      std::memcpy(lpWork, lpBase, sizeof(PALETTEENTRY) * PALETTE_SIZE);
    else
      DDBlendPalette(lpWork, 0, PALETTE_SIZE - 1, alpha, r, g, b, lpBase);
    DDSetPaletteEntries(lpWork, 0, PALETTE_SIZE);
  }
  c.nAlpha = alpha;
  Advance(c, true);
}
