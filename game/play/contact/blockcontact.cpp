// Characters against the block grid: scans of a box edge, the side, floor and ceiling
// checks, and the placement test.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/play/contact/contact.h"
#include "game/play/flow/trigger.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"
#include "model/stage_settings.h"

namespace {

enum { TRIGGER_BLOCK = 9, TRIGGER_SIDE = 10, TRIGGER_LEFT = 11, TRIGGER_RIGHT = 12, TRIGGER_VERTICAL = 13,
       TRIGGER_CEILING = 14, TRIGGER_FLOOR = 15 };

int Dot(double v) { return static_cast<int>(v); }

// What one scan needs of the scene and the character.
struct cScan {
  cStageScene& scene;
  const cStageGrid& grid;
  int nShift;
  int nSide;

  cScan(cStageScene& s, const cCharaBase& c)
      : scene(s), grid(s.m_Grid), nShift(scene.m_Scroll[0].Shift()), nSide(c.m_nFaction) {}
  int Index(double x, double y) const { return (Dot(x) >> 5) + ((Dot(y) >> 5) << nShift); }
  int Contact(int nIndex) const { return grid.ContactAt(scene, nIndex, nSide); }
  int PlainContact(int nIndex) const { return grid.PlainContactAt(nIndex, nSide); }
};

// A scan's best cell and the contact that won it; -1 when no cell won (the first stands).
struct cHit {
  int nCell;
  int nValue;
};

bool PassesBlocks(const cCharaBase& c) { return c.m_bFlying && c.m_cBlockContact == CONTACT_PASS; }
bool DiesOnBlocks(const cCharaBase& c) { return c.m_bFlying && c.m_cBlockContact == CONTACT_DIES; }

// What a cell's value does to the character: nothing, a stop, or its death. A deadly
// block only stops a computer character.
int Effect(const cCharaBase& c, int nValue) {
  if (nValue == CONTACT_PASS) return CONTACT_PASS;
  if (DiesOnBlocks(c)) return CONTACT_DIES;
  if (nValue == CONTACT_DIES && c.IsPlayerOperated()) return CONTACT_DIES;
  return CONTACT_SOLID;
}

// The cells down a side of the box, from y at giant + 1 points a base height apart: the
// first of the highest contact, asked with ask(index). The three scans are declared inline,
// which lets the compiler take them into the checks: without it a stage-play step runs
// 12 % more instructions.
template <class Ask>
inline cHit ScanColumn(const cCharaBase& chara, const cScan& scan, double x, double y, const Ask& ask) {
  const int n = chara.m_Def.m_cGiant + 1;
  if (n <= 0) return {0, -1};
  const int nStep = chara.m_nBaseHeight - 1;
  // The first point, apart: its cell is the start either way (a contact under 0 never
  // wins), so the scan need not find it twice.
  int nBest = scan.Index(x, y), nBestValue = std::max(ask(nBest), -1);
  for (int k = 1; k < n; ++k) {
    const int i = scan.Index(x, y + k * nStep);
    const int v = ask(i);
    if (v > nBestValue) nBest = i, nBestValue = v;
  }
  return {nBest, nBestValue};
}

// The cells along the top or bottom of the box, from x1 at giant + 1 points a base width
// apart: the highest contact, on a tie the point nearest the middle.
template <class Ask>
inline cHit ScanRow(const cCharaBase& chara, const cScan& scan, double x1, double y, double x2, const Ask& ask) {
  const int n = chara.m_Def.m_cGiant + 1;
  if (n <= 0) return {0, -1};
  const int nStep = chara.m_nBaseWidth - 1;
  const double c = (x1 + x2) / 2;
  int nBest = scan.Index(x1, y), nBestValue = -1;
  double dBest = 0;
  // The first point, apart as in the column.
  const int v0 = ask(nBest);
  if (v0 > nBestValue) nBestValue = v0, dBest = std::abs(x1 - c);
  for (int k = 1; k < n; ++k) {
    const double x = x1 + k * nStep;
    const int i = scan.Index(x, y);
    const int v = ask(i);
    const double d = std::abs(x - c);
    if (v > nBestValue || (v == nBestValue && d < dBest)) nBest = i, nBestValue = v, dBest = d;
  }
  return {nBest, nBestValue};
}

// A column down from (x1, y1), or a row from x1 to x2.
template <class Ask>
inline cHit Scan(const cCharaBase& chara, const cScan& scan, bool bColumn, double x1, double y1, double x2,
                 const Ask& ask) {
  return bColumn ? ScanColumn(chara, scan, x1, y1, ask) : ScanRow(chara, scan, x1, y1, x2, ask);
}

// A column's y2 is not read: it runs down from y1 over the character's height.
cHit FullHit(cStageScene& scene, const cCharaBase& chara, double x1, double y1, double x2) {
  const int nCell = FindEdgeCell(scene, chara, x1, y1, x2, y1);
  return {nCell, CellContact(scene, chara, nCell)};
}

// The scan's cell and its CellContact, the checks' question. Most scans meet no cell with
// appearance conditions: a first scan evaluates none, and its best cell's contact is then
// already known. Otherwise the scan runs again asking every cell in full, and its best
// cell is asked once more, conditions and all (they can hold a latch). Forced in line:
// with the call a stage-play step runs 8 % more instructions.
[[gnu::always_inline]] inline cHit Hit(cStageScene& scene, const cCharaBase& chara, bool bColumn, double x1, double y1, double x2) {
  const cScan scan(scene, chara);
  cHit h = Scan(chara, scan, bColumn, x1, y1, x2, [&scan](int i) { return scan.PlainContact(i); });
  if (h.nValue < 0) h.nValue = scan.PlainContact(h.nCell);
  return h.nValue == CONTACT_ASKS_CONDITIONS ? FullHit(scene, chara, x1, y1, x2) : h;
}

}  // namespace

// The library's fmod costs over a hundred instructions a landing. For finite x every step
// here is exact: x / 32 and 32 * t only move the exponent (a quotient too small to be
// exact is below 1, so t is a zero and r is x), t is an integer no larger than the
// quotient, and r = x - 32 t is the exact remainder, which fmod also returns and which is
// representable (under 32, and a multiple of x's last place), so the subtraction rounds
// nothing. Only a zero remainder differs: the subtraction gives +0 where fmod keeps the
// sign of x. Infinities and NaN give a NaN, as fmod does.
double DotsIntoCell(double x) {
  const double r = x - 32 * std::trunc(x / 32);
  return r == 0 ? std::copysign(0.0, x) : r;
}

int CellContact(cStageScene& scene, const cCharaBase& chara, int nIndex) { return scene.GetBlockContact(nIndex, chara.m_nFaction); }

int FindEdgeCell(cStageScene& scene, const cCharaBase& chara, double x1, double y1, double x2, double y2) {
  const cScan scan(scene, chara);
  return Scan(chara, scan, x1 == x2, x1, y1, x2, [&scan](int i) { return scan.Contact(i); }).nCell;
}

int FindFloorCell(cStageScene& scene, const cCharaBase& chara) {
  const int f = chara.m_Def.m_cGiant;
  const int nCount = f % 2 != 0 ? f + 2 : f + 1;
  const cScan scan(scene, chara);
  const double y = Dot(chara.m_dBottom) + 1;
  const double c = (chara.m_dX + chara.m_dRight) / 2;
  int nBest = scan.Index(chara.m_dX, y), nBestValue = -1;
  double dBest = 0;
  for (int k = 0; k < nCount; ++k) {
    const double x = k == nCount - 1 ? chara.m_dRight : chara.m_dX + k * static_cast<double>(chara.m_nWidth) / (nCount - 1);
    const int i = scan.Index(x, y);
    const int v = scan.Contact(i);
    const double d = std::abs(x - c);
    if (v > nBestValue || (v == nBestValue && d < dBest)) nBest = i, nBestValue = v, dBest = d;
  }
  return nBest;
}

int FindCornerCell(cStageScene& scene, const cCharaBase& chara, double x1, double y1, double x2, double y2) {
  const cScan scan(scene, chara);
  const int corners[4] = {scan.Index(x1, y1), scan.Index(x2, y1), scan.Index(x1, y2), scan.Index(x2, y2)};
  int nBest = corners[0], nBestValue = -1;
  for (int i : corners) {
    const int v = scan.Contact(i);
    if (v > nBestValue) nBest = i, nBestValue = v;
  }
  return nBest;
}

int CornerContact(cStageScene& scene, const cCharaBase& chara, double x1, double y1, double x2, double y2) {
  const cScan scan(scene, chara);
  const int corners[4] = {scan.Index(x1, y1), scan.Index(x2, y1), scan.Index(x1, y2), scan.Index(x2, y2)};
  int nBestValue = -1;
  for (int i : corners) nBestValue = std::max(nBestValue, scan.PlainContact(i));
  // A corner with appearance conditions: asked in full, and the chosen one once more.
  if (nBestValue == CONTACT_ASKS_CONDITIONS) return CellContact(scene, chara, FindCornerCell(scene, chara, x1, y1, x2, y2));
  // No corner won (a contact under 0 never does): the first one stands.
  return nBestValue < 0 ? scan.PlainContact(corners[0]) : nBestValue;
}

// The left, right, floor and ceiling checks exist only in line, in the pairs below: each
// step runs every one twice, in pairs, and a pair then costs one call. Out of line a
// stage-play step runs 0.7 % more instructions.
[[gnu::always_inline]] static inline int LeftBlock(cStageScene& scene, cCharaBase& c) {
  if (PassesBlocks(c)) return 0;
  const int e = Effect(c, Hit(scene, c, true, c.m_dX, c.m_dY, c.m_dX).nValue);
  if (e == CONTACT_DIES) return CHECK_DIES;
  if (e == CONTACT_PASS) return 0;
  c.m_nTouch |= TOUCH_LEFT;
  c.m_dPushX = 0;
  c.m_dX += 32 - Dot(c.m_dX) % 32;
  c.SyncPosX(scene);
  c.m_nLastBlockSide = 0;
  FireTriggers(scene, c, TRIGGER_BLOCK, TRIGGER_SIDE, TRIGGER_LEFT);
  return 0;
}

[[gnu::always_inline]] static inline int RightBlock(cStageScene& scene, cCharaBase& c) {
  if (PassesBlocks(c)) return 0;
  const int e = Effect(c, Hit(scene, c, true, c.m_dRight, c.m_dY, c.m_dRight).nValue);
  if (e == CONTACT_DIES) return CHECK_DIES;
  if (e == CONTACT_PASS) return 0;
  c.m_nTouch |= TOUCH_RIGHT;
  c.m_dPushX = 0;
  c.m_dX -= Dot(c.m_dRight) % 32 + 1;
  c.SyncPosX(scene);
  c.m_nLastBlockSide = 1;
  FireTriggers(scene, c, TRIGGER_BLOCK, TRIGGER_SIDE, TRIGGER_RIGHT);
  return 0;
}

int CheckSideBlocks(cStageScene& scene, cCharaBase& c) {
  const bool bRightFirst = (c.m_bFlying && c.m_cBlockContact == CONTACT_SOLID) || c.m_dVX > 0;
  if (bRightFirst) {
    if (RightBlock(scene, c) == CHECK_DIES) return CHECK_DIES;
    return LeftBlock(scene, c);
  }
  if (LeftBlock(scene, c) == CHECK_DIES) return CHECK_DIES;
  return RightBlock(scene, c);
}

int CheckSideBlocksAgain(cStageScene& scene, cCharaBase& c) {
  const int r = RightBlock(scene, c);
  const int l = LeftBlock(scene, c);
  return r == CHECK_DIES || l == CHECK_DIES ? CHECK_DIES : 0;
}

void Land(cStageScene& scene, cCharaBase& c) {
  c.m_nTouch |= TOUCH_DOWN;
  c.m_dVY = 0;
  c.m_dPushY = 0;
  c.m_nAirSteps = 0;
  c.m_bAirborne = 0;
  c.m_bJumping = c.m_bRiseEnded = c.m_bAirJump = 0;
  c.m_bBlockB = c.m_bBlockC = 0;
  // The feet rest exactly on the row above the block: a character already there does not
  // move, and the fraction of a dot that gravity adds each step goes too, so a standing
  // character never creeps into the floor.
  c.m_dY -= DotsIntoCell(c.m_dBottom + 1);
  c.SyncPosY(scene);
  FireTriggers(scene, c, TRIGGER_BLOCK, TRIGGER_VERTICAL, TRIGGER_FLOOR);
}

void HitCeiling(cStageScene& scene, cCharaBase& c) {
  c.m_nTouch |= TOUCH_UP;
  c.m_bBlockA = 1;
  c.m_bRiseEnded = 1;
  c.m_dY += 32 - Dot(c.m_dY) % 32;
  c.SyncPosY(scene);
  FireTriggers(scene, c, TRIGGER_BLOCK, TRIGGER_VERTICAL, TRIGGER_CEILING);
}

// The floor is the row just under the feet.
[[gnu::always_inline]] static inline int Floor(cStageScene& scene, cCharaBase& c) {
  if (PassesBlocks(c)) return 0;
  const double y = Dot(c.m_dBottom) + 1;
  const cHit h = Hit(scene, c, c.m_dX == c.m_dRight, c.m_dX, y, c.m_dRight);
  int nCell = h.nCell, v = h.nValue;
  if (v != CONTACT_PASS) {
    if (c.IsPlayerOperated()) {
      nCell = FindFloorCell(scene, c);
      v = CellContact(scene, c, nCell);
    }
    c.m_nBlockUnder = nCell;
    c.m_nLastBlock = nCell;
    const int e = Effect(c, v);
    if (e == CONTACT_DIES) return CHECK_DIES;
    Land(scene, c);
    return 0;
  }
  c.m_nBlockUnder = -1;
  if (++c.m_nAirSteps >= scene.m_Settings.m_nEightSteps) {
    // A hero standing on a block character is carried, not falling.
    if (c.IsPlayerOperated() && c.m_bRiding) return 0;
    if (c.IsPlayerOperated()) c.m_bBlockB = 1;
    c.m_bAirborne = 1;
  }
  return 0;
}

[[gnu::always_inline]] static inline int Ceiling(cStageScene& scene, cCharaBase& c) {
  if (PassesBlocks(c)) return 0;
  const int e = Effect(c, Hit(scene, c, c.m_dX == c.m_dRight, c.m_dX, c.m_dY, c.m_dRight).nValue);
  if (e == CONTACT_DIES) return CHECK_DIES;
  if (e == CONTACT_SOLID) HitCeiling(scene, c);
  return 0;
}

int CheckVerticalBlocks(cStageScene& scene, cCharaBase& c) {
  c.m_nBlockUnder = -1;
  const bool bFloorFirst = (c.m_bFlying && c.m_cBlockContact == CONTACT_SOLID) || c.m_dVY > 0;
  if (bFloorFirst) {
    if (Floor(scene, c) == CHECK_DIES) return CHECK_DIES;
    return Ceiling(scene, c);
  }
  if (Ceiling(scene, c) == CHECK_DIES) return CHECK_DIES;
  return Floor(scene, c);
}

int CheckFloorAndCeiling(cStageScene& scene, cCharaBase& c) {
  if (Floor(scene, c) == CHECK_DIES) return CHECK_DIES;
  return Ceiling(scene, c);
}

int IsPlaceBlocked(cStageScene& scene, cCharaBase& c) {
  if (PassesBlocks(c)) return 0;
  if (CornerContact(scene, c, c.m_dX, c.m_dY, c.m_dRight, c.m_dBottom) != CONTACT_PASS) return CHECK_BLOCKED;
  return IsBoxOverBlockChara(scene, c) ? CHECK_BLOCKED : 0;
}
