// Characters against block characters: pushed out, landed on, bumped into, carried.
#include "game/play/contact/contact.h"
#include "game/play/contact/solidcontact_box.h"
#include "game/play/contact/solidcontact_list.h"
#include "game/play/flow/trigger.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"

namespace {

enum { TRIGGER_BLOCKCHARA = 5, TRIGGER_RIDING = 6, TRIGGER_RIDDEN_BY_HERO = 16, TRIGGER_RIDDEN = 17 };
enum { UNEMBED_STEPS = 15 };
// Stands for "no candidate yet". It is compared by equality, so it must be assigned as it is and
// never calculated.
const double NONE = -1.0;

struct CANDIDATE {
  double v = NONE;
  cChara* lpBy = nullptr;
};

// What the block characters ask of the character, gathered by Classify before Resolve moves
// anything. Every block is therefore measured against the same box. The upper half and x0 keep the
// starting state for the rules that apply after a head contact has changed the position.
struct SOLID {
  CANDIDATE left, right, head, land;
  bool bContact = false;
  BOX upper{};  // the upper half of the box the routine began with
  double x0 = 0;
};

BOX UpperHalf(const BOX& b, double h) { return BOX{b.l, b.t, b.r, b.t + h / 2}; }

// The line of one dot at the box's left or right edge.
BOX EdgeLine(const BOX& b, bool bRight) { return BOX{bRight ? b.r : b.l, b.t, bRight ? b.r : b.l, b.b}; }

void Resync(cStageScene& scene, cCharaBase& c) {
  c.SyncPosX(scene);
  c.SyncPosY(scene);
}

void BlockJump(cCharaBase& c) {
  c.m_bBlockA = 1;
  c.m_bRiseEnded = 1;
}

// Tries the character's box at height y against the stage without moving it, so a landing or a
// head position can be refused before it is taken.
bool CornersBlocked(cStageScene& scene, cCharaBase& c, double y) {
  const double h = c.m_dBottom - c.m_dY;
  return CornerContact(scene, c, c.m_dX, y, c.m_dRight, y + h) != CONTACT_PASS;
}

// Suggests the x that puts the character beside b. With a width of 32, a block starting at 100
// gives 67.5 on the right, and a block ending at 131 gives 132.5 on the left. Among several blocks
// the one pushing furthest wins, but each sets its touch bit.
void SideContact(cStageScene& scene, cCharaBase& c, SOLID& s, cChara& b, bool bRight) {
  const BOX bb = BoxOf(b);
  if (bRight) {
    c.m_nTouch |= TOUCH_RIGHT;
    const double v = bb.l - c.m_nWidth - 0.5;
    if (s.right.v == NONE || v < s.right.v) s.right = {v, &b};
  } else {
    c.m_nTouch |= TOUCH_LEFT;
    const double v = bb.r + 1.5;
    if (s.left.v == NONE || v > s.left.v) s.left = {v, &b};
  }
}

// The first of the two edge lines that b crosses.
void EdgeContact(cStageScene& scene, cCharaBase& c, SOLID& s, cChara& b, const BOX& a) {
  // The leading edge is asked first, the right one when standing still, so a block that crosses
  // both edges claims just one side.
  const bool bRightFirst = c.m_dVX >= 0;
  for (bool bRight : {bRightFirst, !bRightFirst}) {
    if (Overlaps(EdgeLine(a, bRight), BoxOf(b))) {
      SideContact(scene, c, s, b, bRight);
      return;
    }
  }
}

void LandOn(cStageScene& scene, cCharaBase& c, SOLID& s, cChara& b) {
  // Only a rising block presses from below. Simply standing on one sets no touch bit.
  if (b.m_dVY < 0) c.m_nTouch |= TOUCH_DOWN;
  const double v = b.m_dY - c.m_nHeight;
  // The highest top wins, as y grows downwards: with a height of 32, tops at 200 and 190 give 168
  // and 158, and 158 is kept.
  if (s.land.v == NONE || s.land.v > v) s.land = {v, &b};
}

void Classify(cStageScene& scene, cCharaBase& c, SOLID& s, cChara& b) {
  const BOX cur = BoxOf(c), bb = BoxOf(b), s0 = SavedBoxOf(c), b0 = SavedBoxOf(b);
  const double h = c.m_nHeight;
  const BOX upper = UpperHalf(cur, h);
  const double G = scene.DSteps();
  if (Overlaps(upper, bb)) {
    // Falling fast enough, and above the block when the saved boxes already overlapped: this is a
    // landing, even though the block has got as far as the upper half.
    if (c.m_dVY > 2 / G && Overlaps(s0, b0) && s0.t < b0.t) {
      LandOn(scene, c, s, b);
    } else if ((OverlapWidth(upper, bb) - OverlapHeight(upper, bb) > 0.4 / G && cur.b > bb.b) ||
               (Overlaps(s0, b0) && s0.t > b0.t && !Overlaps(s0, bb))) {
      // The head case. Either the overlap is clearly wider than high with the feet below the
      // block, or the character was already the lower one and the block has since left its saved
      // box. A block ending at 131 puts the head at 132.
      if (b.m_dVY > 0) c.m_nTouch |= TOUCH_UP;
      const double v = bb.b + 1;
      if (v > s.head.v) s.head = {v, &b};
      // A rider moving up into a block is held from both ends, so the lower bit is set too, before
      // Finish asks IsSqueezed.
      if (c.m_bRiding && c.m_dVY < 0) c.m_nTouch |= TOUCH_DOWN;
    } else {
      EdgeContact(scene, c, s, b, upper);
    }
    return;
  }
  // Only the lower half is involved here. An overlap 4 wide and 10 high is a side contact; one 20
  // wide and 6 high goes on to the feet.
  if (OverlapWidth(cur, bb) < OverlapHeight(cur, bb)) {
    for (bool bRight : {true, false})
      if (Overlaps(EdgeLine(cur, bRight), bb)) SideContact(scene, c, s, b, bRight);
    return;
  }
  // The bottom third, one dot narrower on each side: since edges are inclusive, a block that
  // merely shares the outermost column would otherwise carry the character.
  const BOX lower{cur.l + 1, cur.b - h / 3, cur.r - 1, cur.b};
  if (Overlaps(lower, bb)) LandOn(scene, c, s, b);
}

// The first block character over the upper half holds the character down: the half it
// had when the contact began, for a head contact has already put it under its block.
void CeilingRule(cStageScene& scene, cCharaBase& c, const BOX& upper) {
  for (const cChara* lpB : BlockCharas(scene)) {
    const cChara& b = *lpB;
    if (!TakesPart(b, c.m_nId) || !Overlaps(upper, BoxOf(b))) continue;
    c.m_dY = b.m_dBottom + 1;
    // Taking over the block's vertical speed keeps the character moving with it.
    c.m_dVY = b.m_dVY;
    BlockJump(c);
    c.SyncPosY(scene);
    return;
  }
}

void ApplySides(cStageScene& scene, cCharaBase& c, const SOLID& s, bool bAfterHead) {
  const cChara* lpBy = nullptr;
  if (s.left.v != NONE) c.m_dX = s.left.v, lpBy = s.left.lpBy;
  // Written after the left side, so the right one decides when both are set and no head contact
  // came first.
  if (s.right.v != NONE) c.m_dX = s.right.v, lpBy = s.right.lpBy;
  if (!lpBy) return;
  c.m_dPushX = 0;
  // Contact with the side of the block being ridden is not a push.
  if (!(c.m_bRiding && lpBy->m_nId == c.m_nCarrierId)) c.m_bPushed = 1;
  // Held on both sides under a block, there is no x that satisfies both. The character returns to
  // its starting x, loses the side bits and is placed by the ceiling rule alone.
  if (bAfterHead && s.left.v != NONE && s.right.v != NONE) {
    c.m_dX = s.x0;
    c.m_nTouch &= ~(TOUCH_LEFT | TOUCH_RIGHT);
    c.SyncPosX(scene);
    CeilingRule(scene, c, s.upper);
    return;
  }
  c.SyncPosX(scene);
}

// Stores where the carrier is now, for CarryRider to subtract later. It must be renewed in every
// step of the ride, or movement already passed on would be added again.
void Ride(cCharaBase& c, const cChara& b) {
  c.m_nCarrierId = b.m_nId;
  c.m_dCarrierX = b.m_dX;
  c.m_dCarrierY = b.m_dY;
  c.m_dCarrierRight = b.m_dRight;
  c.m_dCarrierBottom = b.m_dBottom;
}

// Returns whether the landing happened.
bool Resolve(cStageScene& scene, cCharaBase& c, SOLID& s) {
  const bool bBoth = s.left.v != NONE && s.right.v != NONE;
  // A landing takes precedence over a head contact. With neither, only the sides are left to
  // settle.
  if (s.land.v != NONE || s.head.v == NONE) {
    if (bBoth && s.land.v == NONE) {
      c.m_nTouch &= ~(TOUCH_LEFT | TOUCH_RIGHT);
      CeilingRule(scene, c, s.upper);
      return false;
    }
    if (bBoth || s.land.v == NONE) {
      ApplySides(scene, c, s, false);
      return false;
    }
    cChara& b = *s.land.lpBy;
    // A sinking block may take the landing place into the stage. If the corners are blocked there,
    // the ride ends and only the sides apply.
    if (b.m_dVY > 0 && CornersBlocked(scene, c, s.land.v)) {
      c.m_bRiding = 0;
      ApplySides(scene, c, s, false);
      return false;
    }
    c.m_dVY = 0;
    c.m_dPushY = 0;
    // The triggers belong to the start of a ride, so they must be fired before later steps find
    // the flag set.
    if (!c.m_bRiding) {
      c.m_bRiding = 1;
      if (c.IsPlayerOperated()) FireTrigger(scene, b, TRIGGER_RIDDEN_BY_HERO);
      FireTrigger(scene, b, TRIGGER_RIDDEN);
    }
    Ride(c, b);
    c.m_dY = s.land.v;
    c.m_nAirSteps = 0;
    c.m_bAirborne = 0;
    c.m_bJumping = c.m_bRiseEnded = c.m_bAirJump = 0;
    if (c.IsPlayerOperated())
      c.m_bBlockB = 0;
    else
      c.m_bBlockC = 0;
    c.SyncPosY(scene);
    return true;
  }
  const cChara& b = *s.head.lpBy;
  // A rising block draws the head up after it only if the place below it is free of the stage and
  // of other block characters. The block itself is excluded from that question.
  if (b.m_dVY < 0) {
    const double h = c.m_dBottom - c.m_dY;
    if (CornersBlocked(scene, c, s.head.v) ||
        IsBoxOnBlockChara(scene, c.m_dX, s.head.v, c.m_dRight, s.head.v + h, c.m_nId, b.m_nId)) {
      ApplySides(scene, c, s, true);
      return false;
    }
  }
  c.m_dY = s.head.v;
  BlockJump(c);
  c.m_dVY = b.m_dVY;
  c.SyncPosY(scene);
  // Comes after the new height and before the sides, so floor and ceiling are checked at the y the
  // head contact gave.
  CheckFloorAndCeiling(scene, c);
  ApplySides(scene, c, s, true);
  return false;
}

void StepOut(cStageScene& scene, cCharaBase& c, double dx, double dy) {
  // At most 15 steps of 0.1, so 1.5 dots, ending at the first place where the corners are free.
  for (int i = 0; i < UNEMBED_STEPS && CornersBlocked(scene, c, c.m_dY); ++i) {
    c.m_dX += dx;
    c.m_dY += dy;
    Resync(scene, c);
  }
}

// Goes back towards the side that was touched: a block on the left pushes to the right, perhaps
// into the stage, and the way out is to the left again.
void Unembed(cStageScene& scene, cCharaBase& c) {
  static const struct { int nTouch; double dx, dy; } ways[] = {
      {TOUCH_LEFT, -0.1, 0}, {TOUCH_RIGHT, 0.1, 0}, {TOUCH_UP, 0, -0.1}, {TOUCH_DOWN, 0, 0.1}};
  for (const auto& w : ways)
    if (c.m_nTouch & w.nTouch) StepOut(scene, c, w.dx, w.dy);
}

const cChara* FindCarrier(const cStageScene& scene, int nId) {
  for (const cChara& b : scene.CharaList())
    if (b.m_nId == nId && !b.m_bRemoveRequest) return &b;
  return nullptr;
}

// The end the walking and the flying contact share: the contact triggers, the crush,
// un-embedding and the riding follow-up.
int Finish(cStageScene& scene, cCharaBase& c, bool bContact, bool bLanded) {
  // Triggers come before the death tests, so they also fire in the step that crushes the
  // character.
  if (bContact || c.m_bRiding) {
    FireTrigger(scene, c, TRIGGER_BLOCKCHARA);
    if (c.m_bRiding) FireTrigger(scene, c, TRIGGER_RIDING);
  }
  if (IsSqueezed(c)) return CHECK_DIES;
  const BOX s0 = SavedBoxOf(c);
  if (IsCrushedByBlockCharas(scene, c, s0.l, s0.t, s0.r, s0.b)) return CHECK_DIES;
  Unembed(scene, c);
  // Riding without a landing in this step. The ride goes on if no upward speed is imposed, the
  // feet still reach a block and the carrier exists; otherwise it ends. This also runs on a stage
  // without block characters, which releases a rider whose carrier has gone.
  if (c.m_bRiding && !bLanded) {
    const cChara* lpCarrier = nullptr;
    if (c.m_dImposedY >= 0 && (IsOnCarrier(scene, c) || IsOverBlockChara(scene, c)))
      lpCarrier = FindCarrier(scene, c.m_nCarrierId);
    if (lpCarrier) {
      c.m_nAirSteps = 0;
      c.m_bImpact = 0;
      Ride(c, *lpCarrier);
      return 0;
    }
    LeaveCarrier(c, 1);
  }
  return 0;
}

struct FLYING {
  double v = NONE;
  double dSpeed = 0;
};

int FlyingContact(cCharaBase& c, cStageScene& scene) {
  const BOX cur = BoxOf(c);
  FLYING top, bottom, left, right;
  bool bContact = false;
  for (const cChara* lpB : BlockCharas(scene)) {
    const cChara& b = *lpB;
    if (!TakesPart(b, c.m_nId)) continue;
    const BOX bb = BoxOf(b);
    if (!Overlaps(cur, bb)) continue;
    bContact = true;
    if (OverlapWidth(cur, bb) > OverlapHeight(cur, bb)) {
      // The top and bottom lines stop one dot short of the corners, as the side lines do below, so
      // touching at a corner alone claims nothing.
      if (Overlaps(BOX{cur.l + 1, cur.t, cur.r - 1, cur.t}, bb)) {
        c.m_nTouch |= TOUCH_UP;
        if (top.v == NONE || bb.b + 1 > top.v) top = {bb.b + 1, b.m_dVY};
      }
      if (Overlaps(BOX{cur.l + 1, cur.b, cur.r - 1, cur.b}, bb)) {
        c.m_nTouch |= TOUCH_DOWN;
        if (bottom.v == NONE || bb.t - c.m_nHeight < bottom.v) bottom = {bb.t - c.m_nHeight, b.m_dVY};
      }
    } else {
      if (Overlaps(BOX{cur.l, cur.t + 1, cur.l, cur.b - 1}, bb)) {
        c.m_nTouch |= TOUCH_LEFT;
        if (left.v == NONE || bb.r + 1 > left.v) left = {bb.r + 1, b.m_dVX};
      }
      if (Overlaps(BOX{cur.r, cur.t + 1, cur.r, cur.b - 1}, bb)) {
        c.m_nTouch |= TOUCH_RIGHT;
        if (right.v == NONE || bb.l - c.m_nWidth < right.v) right = {bb.l - c.m_nWidth, b.m_dVX};
      }
    }
  }
  if (bContact) FireTrigger(scene, c, TRIGGER_BLOCKCHARA);
  const bool bAny = top.v != NONE || bottom.v != NONE || left.v != NONE || right.v != NONE;
  // Decided before any push, so a character that dies at blocks is not moved first.
  if (c.m_cBlockContact == CONTACT_DIES) return bAny ? CHECK_DIES : 0;
  // A block character moving away from the character does not drag it along: it is
  // pushed out along the other axis instead.
  if (left.v != NONE) {
    // A block leaving at -2 does not take along a character at rest, but one moving left itself is
    // still placed against it.
    if (!(left.dSpeed < 0) || c.m_dVX < 0) {
      c.m_dPushX = 0;
      c.m_bPushed = 1;
      c.m_dX = left.v;
      c.SyncPosX(scene);
    } else {
      c.m_nTouch &= ~TOUCH_LEFT;
      ResolveBlockCharaAxis(c, scene, 1);
    }
  }
  if (right.v != NONE) {
    if (!(right.dSpeed > 0) || c.m_dVX > 0) {
      c.m_dPushX = 0;
      c.m_bPushed = 1;
      c.m_dX = right.v;
      c.SyncPosX(scene);
    } else {
      c.m_nTouch &= ~TOUCH_RIGHT;
      ResolveBlockCharaAxis(c, scene, 1);
    }
  }
  if (top.v != NONE) {
    if (!(top.dSpeed < 0) || c.m_dVY < 0) {
      c.m_dPushY = 0;
      c.m_dY = top.v;
      c.SyncPosY(scene);
    } else {
      c.m_nTouch &= ~TOUCH_UP;
      ResolveBlockCharaAxis(c, scene, 0);
    }
  }
  if (bottom.v != NONE) {
    if (bottom.dSpeed > 0 && !(c.m_dVY > 0)) {
      c.m_nTouch &= ~TOUCH_DOWN;
      ResolveBlockCharaAxis(c, scene, 0);
      return 0;
    }
    c.m_dY = bottom.v;
    c.SyncPosY(scene);
  }
  // The contact is passed as false because its trigger has already been fired above.
  return Finish(scene, c, false, false);
}

// Out of line, so that SolidContact stays small enough to go in line in the passes: this
// frame is large, and a stage without block characters never needs it. Without the
// attribute a stage-play step runs 0.9 % more instructions.
[[gnu::noinline]] int GroundContact(cStageScene& scene, cCharaBase& c, const std::vector<cChara*>& blocks) {
  SOLID s;
  s.upper = UpperHalf(BoxOf(c), c.m_nHeight);
  s.x0 = c.m_dX;
  for (cChara* lpB : blocks) {
    cChara& b = *lpB;
    if (!TakesPart(b, c.m_nId) || !Overlaps(BoxOf(c), BoxOf(b))) continue;
    s.bContact = true;
    Classify(scene, c, s, b);
  }
  // Without a contact no candidate is set, and Resolve has nothing to do.
  const bool bLanded = s.bContact && Resolve(scene, c, s);
  return Finish(scene, c, s.bContact, bLanded);
}

}  // namespace

int SolidContact(cCharaBase& c, cStageScene& scene) {
  if (c.m_bFlying) return c.m_cBlockContact == CONTACT_PASS ? 0 : FlyingContact(c, scene);
  const std::vector<cChara*>& blocks = BlockCharas(scene);
  // Most stages have none, and then there is no candidate to gather.
  if (blocks.empty()) return Finish(scene, c, false, false);
  return GroundContact(scene, c, blocks);
}

// Pushes out along one axis only, measuring all blocks against the box at entry. If both ends are
// claimed, the bottom or right one is applied last and decides. The pusher is remembered for the
// horizontal axis alone, where being moved by the own carrier is not a push.
void ResolveBlockCharaAxis(cCharaBase& c, cStageScene& scene, int bVertical) {
  const BOX cur = BoxOf(c);
  double a = NONE, z = NONE;
  int nPusherId = 0;
  for (const cChara* lpB : BlockCharas(scene)) {
    const cChara& b = *lpB;
    if (!TakesPart(b, c.m_nId)) continue;
    const BOX bb = BoxOf(b);
    if (!Overlaps(cur, bb)) continue;
    if (bVertical) {
      if (Overlaps(BOX{cur.l + 1, cur.t, cur.r - 1, cur.t}, bb)) {
        c.m_nTouch |= TOUCH_UP;
        if (a == NONE || bb.b + 1 > a) a = bb.b + 1;
      }
      if (Overlaps(BOX{cur.l + 1, cur.b, cur.r - 1, cur.b}, bb)) {
        c.m_nTouch |= TOUCH_DOWN;
        if (z == NONE || bb.t - c.m_nHeight < z) z = bb.t - c.m_nHeight;
      }
    } else {
      if (Overlaps(BOX{cur.l, cur.t, cur.l, cur.b}, bb)) {
        c.m_nTouch |= TOUCH_LEFT;
        if (a == NONE || bb.r + 1 > a) a = bb.r + 1, nPusherId = b.m_nId;
      }
      if (Overlaps(BOX{cur.r, cur.t, cur.r, cur.b}, bb)) {
        c.m_nTouch |= TOUCH_RIGHT;
        if (z == NONE || bb.l - c.m_nWidth < z) z = bb.l - c.m_nWidth, nPusherId = b.m_nId;
      }
    }
  }
  double& pos = bVertical ? c.m_dY : c.m_dX;
  if (a != NONE) pos = a;
  if (z != NONE) pos = z;
  if (!bVertical && (a != NONE || z != NONE) && (nPusherId != c.m_nCarrierId || !c.m_bRiding)) c.m_bPushed = 1;
  Resync(scene, c);
}
