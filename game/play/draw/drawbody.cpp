// The bodies of characters and items on the stage, their chara effects, marks and the
// held item's icon.
#include <algorithm>

#include "game/play/draw/drawfx.h"
#include "game/play/draw/imagesource.h"
#include "game/play/flow/commands.h"
#include "game/play/objects/chara.h"
#include "game/play/objects/charabase.h"
#include "game/play/objects/item.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/graphics.h"
#include "game/seam/surfaces.h"
#include "model/database_set.h"
#include "model/system_record.h"

namespace {

enum { SURF_MARK_TWIN = 44 };
// No System record holds the death display wait: a dead player-operated body without an
// effect stays a second before its death ends.
enum { DEATH_DISPLAY_WAIT = 60 };
// The held item's icon shows for the last 32 counts of every 96.
enum { HELD_ICON_FROM = 64, HELD_ICON_CYCLE = 96 };

// The shifts add up: offset 2, flight shift 4 and invincible shift 8 give 14. Without an anime set
// the body's own offset stands alone.
int FrameOffset(const cCharaBase& c) {
  int n = c.m_Def.m_sGraphicOffset;
  const cEdAnimeSet* lpSet = CheckedElement(Database.m_vAnimeSet, c.m_Def.m_sAnimeSet);
  if (!lpSet) return n;
  if (c.m_Def.m_cFlight) n += lpSet->m_nFlyShift;
  if (c.m_Def.m_cBlock) n += lpSet->m_nBlockShift;
  if (c.m_Def.m_cInvincible) n += lpSet->m_nInvincibleShift;
  return n;
}

// An invincible body flashes on Direct3D with its entry of the game's flashing colours.
void AskColourPair(const cStageScene& scene, const cCharaBase& c, CHIP& chip) {
  // Every early return leaves bPair false, so BltChip takes one of its plain blits.
  if (!c.m_Def.m_cInvincible || c.m_Def.m_cInvincibleEffect == 0 || DDGetDisplayInfo().nBackEnd == 0) return;
  if (!scene.m_System.m_bInvincibleEffect) return;
  chip.bPair = scene.Program().ColourPair(c.m_Def.m_cInvincibleEffect, chip.anPair);
}

// Draw and DrawDead both build their chip here. A giant factor of 0 counts as 1.
CHIP CharaChip(const cStageScene& scene, const cCharaBase& c, int nValue) {
  IMAGESOURCE r;
  GetImageSource(&r, IMG_FOR_CHARA, c.m_Def.m_cGraphicSrc, c.m_nGraphic, nValue, &c, FrameOffset(c));
  CHIP chip;
  chip.nGiant = std::max(1, static_cast<int>(c.m_Def.m_cGiant));
  const int nScale = r.nFrameSize ? r.nFrameSize : 1;
  // A nonzero nFrameSize means the picture already has that factor, so only a different giant
  // factor needs scaling. Size 2 with giant 2 is copied as it is; size 2 with giant 3 is stretched
  // from the partner surface, its source twice the base size.
  chip.bScaled = r.nFrameSize ? chip.nGiant != r.nFrameSize : chip.nGiant > 1;
  chip.lpSrc = chip.bScaled ? r.lpPartner[0] : r.lpSurface[0];
  chip.sx = r.x;
  chip.sy = r.y;
  chip.sw = c.m_nBaseDrawW * nScale;
  chip.sh = c.m_nBaseDrawH * nScale;
  AskColourPair(scene, c, chip);
  return chip;
}

// Reads the object's screen rectangle, which must be current. Marks run down the sheet, 15 to a
// column: mark 17 lies in column 1, row 2.
void DrawMark(DDSURFACEDATA* lpSD, const cGameObject& o, int nMark, int nGiant) {
  const int sx = (nMark / 15) * CELL, sy = (nMark % 15) * CELL;
  if (nGiant <= 1)
    DDBltFast(lpSD, o.m_nScrLeft, o.m_nScrTop, CELL, CELL, DDTableSurface(SURF_MARK), sx, sy, BLT_KEYED);
  else
    DDBltStretch(lpSD, o.m_nScrLeft, o.m_nScrTop, o.m_nDrawW, o.m_nDrawH, DDTableSurface(SURF_MARK_TWIN), sx, sy,
                 o.m_nBaseDrawW, o.m_nBaseDrawH, BLT_KEYED);
}

}  // namespace

// With no surface nothing is drawn and the empty chip goes unread, but the effect's counters still
// advance unless frozen.
void cCharaBase::StepEffectOnly(int bFrozen) {
  if (RunCharaEffect(*this, nullptr, CHIP(), bFrozen)) m_Effect.Stop();
}

void cCharaBase::Draw(const cStageScene& scene, DDSURFACEDATA* lpSD, int bFrozen) {
  // Asked for before the visibility test because it also steps the animations; a hidden body would
  // otherwise fall behind.
  const int nValue = GetAnimValue(bFrozen);
  if (m_Def.m_cTransparent || m_bHidden) {
    StepEffectOnly(bFrozen);
    return;
  }
  UpdateScreenRect(scene);
  const CHIP chip = CharaChip(scene, *this, nValue);
  // Also draws a body without an effect: kind 0 ends in BltChip and returns 0.
  if (RunCharaEffect(*this, lpSD, chip, bFrozen)) m_Effect.Stop();
  if (m_Def.m_cMark == 1) DrawMark(lpSD, *this, m_Def.m_sMarkNo, chip.nGiant);
}

// Returns 1 once the dead body is done with. The frame value is fixed at 0, so no animation is
// stepped here.
int cCharaBase::DrawDead(const cStageScene& scene, DDSURFACEDATA* lpSD, int bFrozen) {
  UpdateScreenRect(scene);
  const CHIP chip = CharaChip(scene, *this, 0);
  if (m_Def.m_cControl != 0) {
    if (m_Effect.m_sEffect == 0) return 1;
    if (!RunCharaEffect(*this, lpSD, chip, bFrozen)) return 0;
    m_Effect.Stop();
    return 1;
  }
  // The call that ends the effect still returns 0; the next one finds no effect and begins the
  // plain wait below.
  if (m_Effect.m_sEffect != 0) {
    if (RunCharaEffect(*this, lpSD, chip, bFrozen)) m_Effect.Stop();
    return 0;
  }
  BltChip(lpSD, *this, chip);
  if (bFrozen) return 0;
  // Frozen draws do not count. From a count of 0, the 61st unfrozen call returns 1.
  return ++m_nDeathCount > DEATH_DISPLAY_WAIT ? 1 : 0;
}

void cItem::Draw(DDSURFACEDATA* lpSD, int bFrozen) {
  // Leaves before the step, so a transparent item's animation stands still, unlike a hidden
  // character's.
  if (m_Def.m_cTransparent) return;
  if (!bFrozen) m_Anim.Step();
  const int nValue = m_Anim.GetValue();
  IMAGESOURCE r;
  GetImageSource(&r, IMG_FOR_ITEM, m_Def.m_cGraphicSrc, m_nGraphic, nValue, this, nValue);
  const int nGiant = std::max(1, static_cast<int>(m_Def.m_cGiant));
  CHIP chip;
  chip.nGiant = nGiant;
  chip.bScaled = r.nFrameSize ? nGiant != r.nFrameSize : nGiant > 1;
  const int nScale = r.nFrameSize ? r.nFrameSize : 1;
  chip.lpSrc = chip.bScaled ? r.lpPartner[0] : r.lpSurface[0];
  chip.sx = r.x;
  chip.sy = r.y;
  chip.sw = m_nBaseDrawW * nScale;
  chip.sh = m_nBaseDrawH * nScale;
  // There is no scene here to work out the screen rectangle from, so the caller must have updated
  // it.
  BltChip(lpSD, *this, chip);
  if (m_Def.m_cMark == 1) DrawMark(lpSD, *this, m_Def.m_sMarkNo, nGiant);
}

void cChara::DrawHeldItemIcon(const cStageScene& scene, DDSURFACEDATA* lpSD) {
  const cItem& item = m_HeldItem;
  // These returns come before the counter moves, so the blink pauses while the icon cannot show
  // and later resumes where it stopped.
  if (item.m_nGraphic == 0 || !IsOnScreen(scene) || m_Def.m_cTransparent || item.m_Def.m_cTransparent) return;
  if (++m_nBlink >= HELD_ICON_CYCLE) {
    m_nBlink = 0;
    return;
  }
  if (m_nBlink < HELD_ICON_FROM) return;
  UpdateScreenRect(scene);
  IMAGESOURCE r;
  GetImageSource(&r, IMG_FOR_ITEM, item.m_Def.m_cGraphicSrc, item.m_nGraphic, item.m_Def.m_sFrame, &item, 0);
  const int nScale = r.nFrameSize ? r.nFrameSize : 1;
  // The icon is half the item's draw size and rests on the character's top edge: a 32 dot item is
  // drawn 16 high, starting 16 above. It is always stretched, hence the partner surface.
  DDBltStretch(lpSD, ScreenCentreX() - item.m_nDrawW / 4, m_nScrTop - item.m_nDrawH / 2, item.m_nDrawW / 2,
               item.m_nDrawH / 2, r.lpPartner[0], r.x, r.y, item.m_nBaseDrawW * nScale, item.m_nBaseDrawH * nScale,
               BLT_KEYED);
}
