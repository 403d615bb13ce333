// The per-step helpers of the block rules: contact flags, the saved position, gravity,
// knock-back decay, and the hero kept inside a view that moves on its own.
#include "game/play/contact/contact.h"
#include "game/play/objects/charabase.h"
#include "game/play/objects/player.h"
#include "game/play/scene/stagescene.h"

namespace {

enum { VIEW_W = 640, VIEW_H = 480 };

// The step's share is worked out only for a knock-back still running: every character
// comes here twice a step, most with none.
void Decay(const cStageScene& scene, double& v) {
  if (v > 0) {
    v -= 1.0 / scene.DSteps();
    if (v < 0) v = 0;
  } else if (v < 0) {
    v += 1.0 / scene.DSteps();
    if (v > 0) v = 0;
  }
}

}  // namespace

void ClearContactFlags(cCharaBase& c) { c.m_nTouch = 0; }

void SavePosition(cCharaBase& c) {
  c.m_dSavedX = c.m_dX;
  c.m_dSavedY = c.m_dY;
  c.m_dSavedRight = c.m_dRight;
  c.m_dSavedBottom = c.m_dBottom;
}

void RestorePosition(cCharaBase& c) {
  c.m_dX = c.m_dSavedX;
  c.m_dY = c.m_dSavedY;
  c.m_dRight = c.m_dSavedRight;
  c.m_dBottom = c.m_dSavedBottom;
}

void ApplyGravity(const cStageScene& scene, cCharaBase& c) {
  if (c.m_bFlying || c.m_bRiding || c.m_bGravityHold || c.m_dImposedY < 0) return;
  c.m_dVY += scene.GravityPerStep();
}

bool IsStanding(cStageScene& scene, const cCharaBase& c) {
  if (c.m_bRiding) return true;
  return c.m_nBlockUnder >= 0 && CellContact(scene, c, c.m_nBlockUnder) != CONTACT_PASS;
}

bool cCharaBase::IsOnGround(cStageScene& scene) const { return IsStanding(scene, *this); }

void LeaveCarrier(cCharaBase& c, int bMarkPushed) {
  c.m_bRiding = 0;
  if (c.m_dImposedY == 0) c.m_dVY = 0;
  if (bMarkPushed) c.m_bPushed = 1;
}

void DecayKnockbackX(const cStageScene& scene, cCharaBase& c) { Decay(scene, c.m_dImposedX); }
void DecayKnockbackY(const cStageScene& scene, cCharaBase& c) { Decay(scene, c.m_dImposedY); }

bool IsSqueezed(const cCharaBase& c) {
  const int t = c.m_nTouch;
  return ((t & TOUCH_LEFT) && (t & TOUCH_RIGHT)) || ((t & TOUCH_UP) && (t & TOUCH_DOWN));
}

// Mode 3 of the axis update clamps nothing: it only brings the box up to date.
int ClampToScreenX(const cStageScene& sc, cPlayer& h) {
  if (!sc.m_Scroll[0].AutoScroll() && !h.m_bFlying) return 0;
  const double px = sc.m_Scroll[0].Pos();
  if (h.m_dX < px) {
    h.m_nTouch |= TOUCH_LEFT;
    h.m_dX = px;
  } else if (h.m_dRight - px >= VIEW_W) {
    h.m_nTouch |= TOUCH_RIGHT;
    h.m_dX = px + VIEW_W - h.m_nWidth - 1;
  }
  h.ClampAxisX(sc, 3);
  return 0;
}

int ClampToScreenY(const cStageScene& sc, cPlayer& h) {
  if (!sc.m_Scroll[1].AutoScroll() && !h.m_bFlying) return 0;
  const double py = sc.m_Scroll[1].Pos();
  int nResult = 0;
  if (h.m_dY < py) {
    h.m_nTouch |= TOUCH_UP;
    h.m_dY = py;
  } else if (h.m_dBottom - py >= VIEW_H) {
    h.m_nTouch |= TOUCH_DOWN;
    h.m_dY = py + VIEW_H - h.m_nHeight - 1;
    if (!h.m_bFlying) nResult = CHECK_DIES;
  }
  h.ClampAxisY(sc, 3);
  return nResult;
}
