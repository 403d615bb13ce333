// The chara effect routines: the chip drawn transformed by the effect's current value,
// then the effect's counters and timeline move on by one drawn frame.
#include "game/play/draw/drawfx.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "game/play/draw/imagesource.h"
#include "game/play/objects/charabase.h"
#include "game/seam/graphics.h"
#include "game/seam/surfaces.h"

namespace {

enum { WAVE_PHASES = 360, BLUR_STANDIN_COLOUR = 31, ENLARGE_BASE = 32 };
enum {
  FX_BURST = 1,
  FX_STRIPE_H = 2,
  FX_STRIPE_V = 3,
  FX_WAVE_H = 4,
  FX_WAVE_V = 5,
  FX_BLINK = 6,
  FX_ROTATE_A = 7,
  FX_ROTATE_B = 8,
  FX_DEPTH = 9,
  FX_CIRCLE = 10,
  FX_ENLARGE = 11,
  FX_LENS = 12,
  FX_COLOUR = 13,
  FX_HALF = 14,
  FX_MOSAIC = 15,
  FX_BLUR = 16
};
const double kRoot2 = 1.4142135623730951;

// Record parameters come from files: their products saturate instead of overflowing.
int Times(int64_t a, int64_t b) {
  const int64_t v = a * b;
  return static_cast<int>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, v)));
}

// What every routine works with.
struct FX {
  const cCharaBase& c;
  DDSURFACEDATA* lpSD;
  const CHIP& chip;
  int g;          // the giant factor on the scaled path, else 1
  int nProgress;  // the effect's value, truncated
  int p4, p5;
  DDDISPLAYINFO info;
};

// The effect blits work from an unscaled picture: a scaled chip is first drawn at its
// draw size into the work surface.
CHIP EffectSource(const cGameObject& o, const CHIP& chip) {
  if (!chip.bScaled) return chip;
  DDSURFACEDATA* lpWork = DDTableSurface(SURF_EFFECT_WORK);
  DDFillRect(lpWork, 0, 0, o.m_nDrawW, o.m_nDrawH, 0);
  DDBltStretch(lpWork, 0, 0, o.m_nDrawW, o.m_nDrawH, chip.lpSrc, chip.sx, chip.sy, chip.sw, chip.sh, BLT_KEYED);
  CHIP work = chip;
  work.lpSrc = lpWork;
  work.sx = work.sy = 0;
  work.sw = o.m_nDrawW;
  work.sh = o.m_nDrawH;
  return work;
}

// Strips never thinner than a dot, whatever the division count says.
int StripSize(int nLength, int nDivisions) {
  if (nDivisions <= 0) return std::max(1, nLength);
  return std::max(1, (nLength + nDivisions - 1) / nDivisions);
}

void Rotate(const FX& f) {
  const cCharaBase& c = f.c;
  const CHIP s = EffectSource(c, f.chip);
  DDBltRotate(f.lpSD, c.ScreenCentreX(), c.ScreenCentreY(), c.m_nDrawW, c.m_nDrawH, c.m_nDrawW / 2, c.m_nDrawH / 2,
              f.nProgress, s.lpSrc, s.sx, s.sy, BLT_KEYED);
}

// DirectDraw rotates in software: the small chip is turned inside a square of the work
// surface wide enough for any angle, and only that square is stretched to the giant size.
void RotateThenStretch(const FX& f) {
  const cCharaBase& c = f.c;
  const CHIP& k = f.chip;
  DDSURFACEDATA* lpWork = DDTableSurface(SURF_EFFECT_WORK);
  const int s = static_cast<int>(k.sw * kRoot2);
  DDFillRect(lpWork, 0, 0, s, s, 0);
  DDBltRotate(lpWork, s / 2, s / 2, k.sw, k.sh, k.sw / 2, k.sh / 2, f.nProgress, k.lpSrc, k.sx, k.sy, BLT_KEYED);
  const int d = static_cast<int>(kRoot2 * c.m_nDrawW);
  DDBltStretch(f.lpSD, c.ScreenCentreX() - d / 2, c.ScreenCentreY() - d / 2, d, d, lpWork, 0, 0, s, s, BLT_KEYED);
}

void Enlarge(const FX& f) {
  const cCharaBase& c = f.c;
  const CHIP s = EffectSource(c, f.chip);
  const int64_t d = int64_t{f.nProgress} - ENLARGE_BASE;
  const int e = f.chip.bScaled ? Times(d, f.g) >> 1 : Times(d, 1);
  DDBltStretch(f.lpSD, c.m_nScrLeft - e / 2, c.m_nScrTop - e / 2, c.m_nDrawW + e, c.m_nDrawH + e, s.lpSrc, s.sx, s.sy,
               s.sw, s.sh, BLT_KEYED);
}

// The lens magnifies around a point shifted from the chip's centre, so the chip is laid
// on a cleared square of the work surface large enough for the shifted circle.
void Lens(const FX& f) {
  const cCharaBase& c = f.c;
  const CHIP& k = f.chip;
  const int h = Times(f.g, f.p4), v = Times(f.g, f.p5);
  const int64_t nReach = std::max(std::abs(int64_t{h}), std::abs(int64_t{v})) + c.m_nDrawW / 2;
  const int r = Times(static_cast<int64_t>(kRoot2 * static_cast<double>(nReach)), 1);
  const bool bSmall = f.info.nBackEnd == 0 && f.info.nBpp != 16;
  DDSURFACEDATA* lpWork = DDTableSurface(SURF_EFFECT_WORK);
  const int nSide = Times(r, bSmall ? 2 : 4);
  DDFillRect(lpWork, 0, 0, nSide, nSide, 0);
  if (k.bScaled)
    DDBltStretch(lpWork, 0, 0, c.m_nDrawW, c.m_nDrawH, k.lpSrc, k.sx, k.sy, k.sw, k.sh, BLT_KEYED);
  else
    DDBltFast(lpWork, 0, 0, c.m_nDrawW, c.m_nDrawH, k.lpSrc, k.sx, k.sy, BLT_KEYED);
  const int hw = c.m_nDrawW >> 1, hh = c.m_nDrawH >> 1;
  DDLensBlt(f.lpSD, c.m_nScrLeft + (h >> 1) + hw, c.m_nScrTop + (v >> 1) + hh, r, Times(f.nProgress, f.g), lpWork,
            h + hw, v + hh, BLT_KEYED);
}

void ColourBlend(const FX& f, int nColour) {
  const cCharaBase& c = f.c;
  const CHIP s = EffectSource(c, f.chip);
  DDColorBlendBlt(f.lpSD, c.m_nScrLeft, c.m_nScrTop, c.m_nDrawW, c.m_nDrawH, s.lpSrc, s.sx, s.sy, BLT_KEYED,
                  PaletteTable, BlendTable, nColour, f.nProgress);
}

void Draw(const FX& f, int nKind, const EFFECTTIMELINE& l) {
  const cCharaBase& c = f.c;
  DDSURFACEDATA* lpSD = f.lpSD;
  const int x = c.m_nScrLeft, y = c.m_nScrTop, w = c.m_nDrawW, h = c.m_nDrawH;
  switch (nKind) {
    case FX_BURST: {
      const CHIP s = EffectSource(c, f.chip);
      DDBltSplit(lpSD, x, y, w, h, s.lpSrc, s.sx, s.sy, Times(f.g, f.nProgress), BLT_KEYED);
      break;
    }
    case FX_STRIPE_H:
    case FX_STRIPE_V: {
      const CHIP s = EffectSource(c, f.chip);
      DDBltStripe(lpSD, x, y, w, h, StripSize(h, f.p4), Times(f.g, f.nProgress), s.lpSrc, s.sx, s.sy, BLT_KEYED,
                  nKind == FX_STRIPE_V);
      break;
    }
    case FX_WAVE_H:
    case FX_WAVE_V: {
      const CHIP s = EffectSource(c, f.chip);
      DDBltWave(lpSD, x, y, w, h, f.p4, f.g * l.dValue, l.nCounter[0], Times(f.g, f.p5), s.lpSrc, s.sx, s.sy,
                BLT_KEYED, nKind == FX_WAVE_V);
      break;
    }
    case FX_BLINK:
      if (l.nCounter[1]) BltChip(lpSD, c, f.chip);
      break;
    case FX_ROTATE_A:
      if (f.info.nBackEnd == 0 && f.chip.bScaled)
        RotateThenStretch(f);
      else
        Rotate(f);
      break;
    case FX_ROTATE_B:
      Rotate(f);
      break;
    case FX_DEPTH: {
      const CHIP s = EffectSource(c, f.chip);
      DDBltSqueeze(lpSD, x, y, w, h, s.lpSrc, s.sx, s.sy, s.lpSrc, s.sx, s.sy, w, h, BLT_KEYED, f.nProgress, 0);
      break;
    }
    case FX_CIRCLE: {
      const CHIP s = EffectSource(c, f.chip);
      DDBltCircle(lpSD, c.ScreenCentreX(), c.ScreenCentreY(), w / 2, h / 2, Times(f.g, f.nProgress),
                  Times(f.p4, f.g), s.lpSrc, s.sx + w / 2, s.sy + h / 2, BLT_KEYED);
      break;
    }
    case FX_ENLARGE:
      Enlarge(f);
      break;
    case FX_LENS:
      Lens(f);
      break;
    case FX_COLOUR:
      ColourBlend(f, f.p4);
      break;
    case FX_HALF:
      if (!l.nCounter[1]) {
        const CHIP s = EffectSource(c, f.chip);
        DDHalfBlt(lpSD, x, y, w, h, s.lpSrc, s.sx, s.sy, BLT_KEYED, BlendTable);
      }
      break;
    case FX_MOSAIC: {
      const CHIP s = EffectSource(c, f.chip);
      DDEffectBlt(lpSD, x, y, w, h, f.nProgress, s.lpSrc, s.sx, s.sy, BLT_KEYED);
      break;
    }
    case FX_BLUR:
      if (f.info.nBpp == 8) {
        ColourBlend(f, BLUR_STANDIN_COLOUR);
      } else {
        const CHIP s = EffectSource(c, f.chip);
        DDBlurBlt(lpSD, x, y, w, h, f.nProgress, f.nProgress, s.lpSrc, s.sx, s.sy, BLT_KEYED);
      }
      break;
    default:  // no effect
      BltChip(lpSD, c, f.chip);
      break;
  }
}

}  // namespace

void BltChip(DDSURFACEDATA* lpSD, const cGameObject& o, const CHIP& chip) {
  if (chip.bPair && chip.bScaled)
    DDBltStretchEx(lpSD, o.m_nScrLeft, o.m_nScrTop, o.m_nDrawW, o.m_nDrawH, chip.lpSrc, chip.sx, chip.sy, chip.sw,
                   chip.sh, BLT_KEYED, chip.anPair);
  else if (chip.bPair)
    DDBltEx(lpSD, o.m_nScrLeft, o.m_nScrTop, o.m_nDrawW, o.m_nDrawH, chip.lpSrc, chip.sx, chip.sy, BLT_KEYED,
            chip.anPair);
  else if (chip.bScaled)
    DDBltStretch(lpSD, o.m_nScrLeft, o.m_nScrTop, o.m_nDrawW, o.m_nDrawH, chip.lpSrc, chip.sx, chip.sy, chip.sw, chip.sh,
                 BLT_KEYED);
  else
    DDBltFast(lpSD, o.m_nScrLeft, o.m_nScrTop, o.m_nDrawW, o.m_nDrawH, chip.lpSrc, chip.sx, chip.sy, BLT_KEYED);
}

int RunCharaEffect(cCharaBase& c, DDSURFACEDATA* lpSD, const CHIP& chip, int bFrozen) {
  cEffectRunner& e = c.m_Effect;
  EFFECTTIMELINE& l = e.m_Line;
  const int nKind = e.Kind();
  if (lpSD) {
    const FX f{c,
               lpSD,
               chip,
               chip.bScaled ? chip.nGiant : 1,
               static_cast<int>(std::max(-2147483648.0, std::min(2147483647.0, l.dValue))),
               e.m_Rec.nParam[3],
               e.m_Rec.nParam[4],
               DDGetDisplayInfo()};
    // The plain chip takes the pair with its own blit; a transformed one is drawn inside it.
    const bool bAround = chip.bPair && nKind != 0;
    if (bAround) {
      DDSetDiffuse(static_cast<DWORD>(chip.anPair[0]));
      DDSetColorOp(chip.anPair[1]);
    }
    Draw(f, nKind, l);
    if (bAround) {
      DDResetDiffuse();
      DDResetColorOp();
    }
  }
  if (bFrozen || e.m_sEffect == 0) return 0;
  if (nKind == FX_WAVE_H || nKind == FX_WAVE_V) l.nCounter[0] = (l.nCounter[0] + 1) % WAVE_PHASES;
  if ((nKind == FX_BLINK || nKind == FX_HALF) && ++l.nCounter[0] >= e.m_Rec.nParam[1]) {
    l.nCounter[0] = 0;
    l.nCounter[1] = !l.nCounter[1];
  }
  return e.Step();
}
