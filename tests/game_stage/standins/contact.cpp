// Stand-ins for the block and team contact rules: no contact but a floor to land on.
#include "tests/game_stage/standins/standins.h"

#include "game/play/contact.h"
#include "game/play/damage.h"
#include "game/play/playglobals.h"
#include "game/play/stagescene.h"

using standin::Calls;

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
int CheckSideBlocks(cCharaBase&) { return 0; }
int CheckSideBlocksAgain(cCharaBase&) { return 0; }
int CheckFloorAndCeiling(cCharaBase&) { return 0; }
// Looks at the cell under the body's middle, one dot below its bottom edge. A landed body ends on
// the row above that cell, so the next call finds the same cell and leaves it in place: a bottom
// of 415 gives 416 >> 5 = row 13, and landing sets the bottom to 13 * 32 - 1 = 415 again.
int CheckVerticalBlocks(cCharaBase& c) {
  c.m_nBlockUnder = -1;
  // A rising or flying body leaves before the floor is looked at, otherwise a jump would be pulled
  // back down in its first step.
  if (c.m_dVY < 0 || c.m_bFlying) return 0;
  cStageScene& sc = *StageScene;
  const int col = (static_cast<int>(c.m_dX) + c.m_nWidth / 2) >> 5;
  const int row = (static_cast<int>(c.m_dBottom) + 1) >> 5;
  const int v = sc.m_Grid.Contact(col, row, c.m_nFaction);
  if (v == 0) {
    c.m_bAirborne = 1;
    return 0;
  }
  // For an operated player contact 2 is handed to the caller with position, speed and touch flags
  // unchanged; other characters land on it as on contact 1.
  if (v == 2 && c.IsPlayerOperated()) return 2;
  c.m_dY = row * 32 - c.m_nHeight;
  c.m_dBottom = c.m_dY + c.m_nHeight - 1;
  c.m_dVY = 0;
  c.m_nTouch |= TOUCH_DOWN;
  c.m_bAirborne = c.m_bJumping = c.m_bRiseEnded = 0;
  c.m_nBlockUnder = sc.m_Grid.Index(col, row);
  return 0;
}
int ClampToScreenX(cCharaBase&) { return 0; }
int ClampToScreenY(cCharaBase&) { return 0; }
void ApplyGravity(cCharaBase& c) {
  // A body landed by CheckVerticalBlocks gets no pull until ClearContactFlags drops its touch bit.
  if (!c.m_bFlying && !c.m_bGravityHold && !(c.m_nTouch & TOUCH_DOWN)) c.ApplyGravity();
}
void DecayKnockbackX(cCharaBase&) {}
void DecayKnockbackY(cCharaBase&) {}
int IsPlaceBlocked(cCharaBase& c) {
  const cStageGrid& g = StageScene->m_Grid;
  const int l = static_cast<int>(c.m_dX) >> 5, r = static_cast<int>(c.m_dRight) >> 5;
  const int t = static_cast<int>(c.m_dY) >> 5, b = static_cast<int>(c.m_dBottom) >> 5;
  return g.Contact(l, t, c.m_nFaction) || g.Contact(r, t, c.m_nFaction) || g.Contact(l, b, c.m_nFaction) ||
                 g.Contact(r, b, c.m_nFaction)
             ? 1
             : 0;
}
int SolidContact(cCharaBase&, cStageScene&) { return 0; }
int CheckTeamContacts(cStageScene&) { return Calls.nTeamResult; }
int CarryRider(cCharaBase&) { return 0; }
int PickUpItems(cPlayer&) { return 0; }
int ApplyItem(cItem* lpItem, cCharaBase&) {
  ++Calls.nApplyItem;
  if (lpItem) StageScene->RequestDataSound(lpItem->m_Def.m_sSound);
  return 0;
}
int DeathRule(cStageScene& sc, cCharaBase& c) {
  Calls.vDeathRule.push_back(c.m_nId);
  // An operated player is answered with 2 without passing through Die, so m_bDead stays as it was.
  if (c.IsPlayerOperated()) return 2;
  return Die(c);
}
void FinishStage(cStageScene&) { ++Calls.nFinish; }
