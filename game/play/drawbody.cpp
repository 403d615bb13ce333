// The bodies of characters and items on the stage, their chara effects and marks.
#include <algorithm>

#include "game/play/charabase.h"
#include "game/play/commands.h"
#include "game/play/imagesource.h"
#include "game/play/item.h"
#include "game/seam/graphics.h"
#include "game/seam/surfaces.h"
#include "model/database_set.h"

namespace {

enum { SURF_MARK_TWIN = 44, SURF_EFFECT_WORK = 68, CELL = 32, WAVE_PHASES = 360 };
enum {
  FX_NONE = 0,
  FX_STRIPE_H = 2,
  FX_STRIPE_V = 3,
  FX_WAVE_H = 4,
  FX_WAVE_V = 5,
  FX_BLINK = 6,
  FX_MOSAIC = 15
};
// No System record holds the death display wait: a dead player-operated body without an
// effect stays a second before its death ends.
enum { DEATH_DISPLAY_WAIT = 60 };

// Where the chip lies and whether it must be scaled to the giant factor first.
struct CHIP {
  DDSURFACEDATA* lpSrc = nullptr;
  // The source size matters only to a stretched blit; a plain copy takes its size from the object.
  int sx = 0, sy = 0, sw = CELL, sh = CELL;
  int nGiant = 1;
  bool bScaled = false;
};

// The shifts add up: an offset of 2 with a flight shift of 4 and a block shift of 8 gives 14.
// Without a valid animation set only the character's own offset counts.
int FrameOffset(const cCharaBase& c) {
  int n = c.m_Def.m_sGraphicOffset;
  const cEdAnimeSet* lpSet = CheckedElement(Database.m_vAnimeSet, c.m_Def.m_sAnimeSet);
  if (!lpSet) return n;
  if (c.m_Def.m_cFlight) n += lpSet->m_nFlyShift;
  if (c.m_Def.m_cBlock) n += lpSet->m_nBlockShift;
  if (c.m_Def.m_cInvincible) n += lpSet->m_nInvincibleShift;
  return n;
}

CHIP CharaChip(const cCharaBase& c, int nValue) {
  IMAGESOURCE r;
  GetImageSource(&r, IMG_FOR_CHARA, c.m_Def.m_cGraphicSrc, c.m_nGraphic, nValue, &c, FrameOffset(c));
  CHIP chip;
  chip.nGiant = std::max(1, static_cast<int>(c.m_Def.m_cGiant));
  const int nScale = r.nFrameSize ? r.nFrameSize : 1;
  // A nonzero nFrameSize is the factor the picture already has. Giant 2 with frame size 2 is
  // copied as it is; giant 3 with frame size 2 is stretched from the partner surface, reading
  // twice the base size. With frame size 0, any giant factor above 1 is stretched from the base
  // size.
  chip.bScaled = r.nFrameSize ? chip.nGiant != r.nFrameSize : chip.nGiant > 1;
  chip.lpSrc = chip.bScaled ? r.lpPartner[0] : r.lpSurface[0];
  chip.sx = r.x;
  chip.sy = r.y;
  chip.sw = c.m_nBaseDrawW * nScale;
  chip.sh = c.m_nBaseDrawH * nScale;
  return chip;
}

// Reads the object's screen rectangle, so that must be brought up to date before the call.
void BltChip(DDSURFACEDATA* lpSD, const cGameObject& o, const CHIP& chip) {
  if (chip.bScaled)
    DDBltStretch(lpSD, o.m_nScrLeft, o.m_nScrTop, o.m_nDrawW, o.m_nDrawH, chip.lpSrc, chip.sx, chip.sy, chip.sw, chip.sh,
                 BLT_KEYED);
  else
    DDBltFast(lpSD, o.m_nScrLeft, o.m_nScrTop, o.m_nDrawW, o.m_nDrawH, chip.lpSrc, chip.sx, chip.sy, BLT_KEYED);
}

// The effect blits work from an unscaled picture: a scaled chip is first drawn at its
// size into the work surface.
CHIP EffectSource(const cGameObject& o, const CHIP& chip) {
  // The work surface is shared, so a returned chip must be drawn before the next scaled one is
  // prepared.
  if (!chip.bScaled) return chip;
  DDSURFACEDATA* lpWork = DDTableSurface(SURF_EFFECT_WORK);
  // The keyed stretch leaves transparent dots untouched, so the area is cleared first or the
  // previous chip would show through.
  DDFillRect(lpWork, 0, 0, o.m_nDrawW, o.m_nDrawH, 0);
  DDBltStretch(lpWork, 0, 0, o.m_nDrawW, o.m_nDrawH, chip.lpSrc, chip.sx, chip.sy, chip.sw, chip.sh, BLT_KEYED);
  CHIP work = chip;
  work.lpSrc = lpWork;
  work.sx = work.sy = 0;
  return work;
}

void DrawMark(DDSURFACEDATA* lpSD, const cGameObject& o, int nMark, int nGiant) {
  // The sheet is read down its columns, 15 marks each: mark 17 lies in column 1, row 2, at (32,
  // 64).
  const int sx = (nMark / 15) * CELL, sy = (nMark % 15) * CELL;
  if (nGiant <= 1)
    DDBltFast(lpSD, o.m_nScrLeft, o.m_nScrTop, CELL, CELL, DDTableSurface(SURF_MARK), sx, sy, BLT_KEYED);
  else
    DDBltStretch(lpSD, o.m_nScrLeft, o.m_nScrTop, o.m_nDrawW, o.m_nDrawH, DDTableSurface(SURF_MARK_TWIN), sx, sy,
                 o.m_nBaseDrawW, o.m_nBaseDrawH, BLT_KEYED);
}

// Strips never thinner than a dot, whatever the division count says.
int StripSize(int nLength, int nDivisions) {
  if (nDivisions <= 0) return std::max(1, nLength);
  // Rounds up so that the strips cover the full length: 32 dots in 5 divisions make strips of 7.
  return std::max(1, (nLength + nDivisions - 1) / nDivisions);
}

// The routine of the running effect's kind; lpSD null only advances it. 1 once the
// effect has finished.
int RunEffect(cCharaBase& c, DDSURFACEDATA* lpSD, const CHIP& chip, int bFrozen) {
  cEffectRunner& e = c.m_Effect;
  EFFECTTIMELINE& l = e.m_Line;
  const int nKind = e.Kind();
  const int p2 = e.m_Rec.nParam[1], p4 = e.m_Rec.nParam[3], p5 = e.m_Rec.nParam[4];
  // Effect distances grow with the picture only when it is stretched here; otherwise they are used
  // unchanged.
  const int g = chip.bScaled ? chip.nGiant : 1;
  const int nProgress = static_cast<int>(l.dValue);
  if (lpSD) {
    switch (nKind) {
      case FX_STRIPE_H:
      case FX_STRIPE_V: {
        const CHIP s = EffectSource(c, chip);
        DDBltStripe(lpSD, c.m_nScrLeft, c.m_nScrTop, c.m_nDrawW, c.m_nDrawH, StripSize(c.m_nDrawH, p4),
                    g * nProgress, s.lpSrc, s.sx, s.sy, BLT_KEYED, nKind == FX_STRIPE_V);
        break;
      }
      case FX_WAVE_H:
      case FX_WAVE_V: {
        const CHIP s = EffectSource(c, chip);
        DDBltWave(lpSD, c.m_nScrLeft, c.m_nScrTop, c.m_nDrawW, c.m_nDrawH, p4, g * l.dValue, l.nCounter[0], g * p5,
                  s.lpSrc, s.sx, s.sy, BLT_KEYED, nKind == FX_WAVE_V);
        break;
      }
      case FX_BLINK:
        // nCounter[1] is the visible half of the blink, flipped further down after every p2
        // unfrozen calls.
        if (l.nCounter[1]) BltChip(lpSD, c, chip);
        break;
      case FX_MOSAIC: {
        const CHIP s = EffectSource(c, chip);
        DDEffectBlt(lpSD, c.m_nScrLeft, c.m_nScrTop, c.m_nDrawW, c.m_nDrawH, nProgress, s.lpSrc, s.sx, s.sy,
                    BLT_KEYED);
        break;
      }
      default:  // no effect, and the kinds drawn as the plain chip
        BltChip(lpSD, c, chip);
        break;
    }
  }
  // A frozen frame is drawn but not counted, so an effect cannot finish on one.
  if (bFrozen || e.m_sEffect == 0) return 0;
  if (nKind == FX_WAVE_H || nKind == FX_WAVE_V) l.nCounter[0] = (l.nCounter[0] + 1) % WAVE_PHASES;
  // The kind is tested first because other kinds use nCounter[0] differently, the waves as a phase
  // from 0 to 359.
  if (nKind == FX_BLINK && ++l.nCounter[0] >= p2) {
    l.nCounter[0] = 0;
    l.nCounter[1] = !l.nCounter[1];
  }
  return e.Step();
}

}  // namespace

void cCharaBase::StepEffectOnly(int bFrozen) {
  // With no surface the effect still counts, so it ends on time even if the body is never seen.
  // The empty chip is never drawn.
  if (RunEffect(*this, nullptr, CHIP(), bFrozen)) m_Effect.Stop();
}

void cCharaBase::Draw(DDSURFACEDATA* lpSD, int bFrozen) {
  // Fetched before the visibility test, so a hidden body's animation is asked for on every call as
  // well.
  const int nValue = GetAnimValue(bFrozen);
  if (m_Def.m_cTransparent || m_bHidden) {
    StepEffectOnly(bFrozen);
    return;
  }
  UpdateScreenRect();
  const CHIP chip = CharaChip(*this, nValue);
  // The last step is drawn before the effect is stopped.
  if (RunEffect(*this, lpSD, chip, bFrozen)) m_Effect.Stop();
  if (m_Def.m_cMark == 1) DrawMark(lpSD, *this, m_Def.m_sMarkNo, chip.nGiant);
}

// Returns 1 when the body may go. With a nonzero m_cControl it goes as soon as no effect is left,
// at once if there was none. Otherwise it outlasts its effect and is then shown plain until the
// wait is over.
int cCharaBase::DrawDead(DDSURFACEDATA* lpSD, int bFrozen) {
  UpdateScreenRect();
  const CHIP chip = CharaChip(*this, 0);
  if (m_Def.m_cControl != 0) {
    if (m_Effect.m_sEffect == 0) return 1;
    if (!RunEffect(*this, lpSD, chip, bFrozen)) return 0;
    m_Effect.Stop();
    return 1;
  }
  if (m_Effect.m_sEffect != 0) {
    if (RunEffect(*this, lpSD, chip, bFrozen)) m_Effect.Stop();
    return 0;
  }
  BltChip(lpSD, *this, chip);
  if (bFrozen) return 0;
  // Only unfrozen frames count: starting from 0, the 61st call is the first to return 1.
  return ++m_nDeathCount > DEATH_DISPLAY_WAIT ? 1 : 0;
}

void cItem::Draw(DDSURFACEDATA* lpSD, int bFrozen) {
  // A transparent item returns before its animation steps, so the animation stands still
  // meanwhile.
  if (m_Def.m_cTransparent) return;
  if (!bFrozen) m_Anim.Step();
  const int nValue = m_Anim.GetValue();
  IMAGESOURCE r;
  GetImageSource(&r, IMG_FOR_ITEM, m_Def.m_cGraphicSrc, m_nGraphic, nValue, this, nValue);
  const int nGiant = std::max(1, static_cast<int>(m_Def.m_cGiant));
  CHIP chip;
  chip.nGiant = nGiant;
  // Follows the same rule as CharaChip, so a change to the scaling choice belongs in both places.
  chip.bScaled = r.nFrameSize ? nGiant != r.nFrameSize : nGiant > 1;
  const int nScale = r.nFrameSize ? r.nFrameSize : 1;
  chip.lpSrc = chip.bScaled ? r.lpPartner[0] : r.lpSurface[0];
  chip.sx = r.x;
  chip.sy = r.y;
  chip.sw = m_nBaseDrawW * nScale;
  chip.sh = m_nBaseDrawH * nScale;
  // The screen rectangle is not updated here; DrawItems does that just before calling.
  BltChip(lpSD, *this, chip);
  if (m_Def.m_cMark == 1) DrawMark(lpSD, *this, m_Def.m_sMarkNo, nGiant);
}
