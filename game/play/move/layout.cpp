// Start positions are integers, and where each truncation falls decides where a shot
// appears: every expression keeps its terms in the order they are summed.
#include "game/play/move/layout.h"

#include <cmath>

#include "game/play/move/aim.h"
#include "game/play/move/playmath.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"

namespace {

const double K = 1.0 / std::sqrt(2.0);
const double kDeg = 57.29577951308232;

const int kDirAngle[12] = {0, 0, 0, 180, 0, 0, 90, 270, 45, 315, 135, 225};
const double kDirAngleD[12] = {0, 0, 0, 180, 0, 0, 90, 270, 45, 315, 135, 225};

// Truncates toward zero, while the >> 1 halvings round down: T(-1.5) is -1 but -3 >> 1 is -2, so
// the two are not interchangeable for negative positions.
int T(double d) { return static_cast<int>(d); }

// The user's screen box and the scroll, in the names of the formulas.
struct Box {
  int L, Top, R, B, W, H;
  double sx, sy;
  int tsx, tsy;
  Box(const cStageScene& sc, const cGameObject& o) {
    L = o.m_nScrLeft;
    Top = o.m_nScrTop;
    R = o.m_nScrRight;
    B = o.m_nScrBottom;
    W = R - L + 1;
    H = B - Top + 1;
    sx = sc.m_Scroll[0].Pos();
    sy = sc.m_Scroll[1].Pos();
    tsx = T(sx);
    tsy = T(sy);
  }
};

// The diagonal corners of the line and single layouts.
struct Corners {
  int XL, XR, YU, YD;
  // Puts the shot's centre on a diagonal from the user's centre, then steps back half a shot to
  // its left or top edge. With no scroll, a box from 100 to 131 and a width of 16, XL is 116 -
  // 16.26 - 8, cut to 91, and XR is 116 + 16.97 - 8, cut to 124.
  Corners(const Box& b, int w, int h) {
    XL = T(b.tsx + b.L + (b.W >> 1) + K * (1 - (b.W >> 1) - (w >> 1)) - (w >> 1));
    XR = T(b.tsx + b.L + (b.W >> 1) + K * (b.R - b.L - (b.W >> 1) + (w >> 1) + 1) - (w >> 1));
    YU = T(b.tsy + b.Top + (b.H >> 1) - K * ((b.H >> 1) + (h >> 1)) - (h >> 1));
    YD = T(b.tsy + b.Top + (b.H >> 1) + K * (b.B - b.Top - (b.H >> 1) + (h >> 1) + 1) - (h >> 1));
  }
};

void SetVelocity(SHOTLAUNCH& l, int nDir) {
  const double v = l.dSpeed, kv = K * v;
  switch (nDir) {
    case SHOTDIR_LEFT: l.dVX = -v, l.dVY = 0; break;
    case SHOTDIR_RIGHT: l.dVX = v, l.dVY = 0; break;
    case SHOTDIR_UP: l.dVX = 0, l.dVY = -v; break;
    case SHOTDIR_DOWN: l.dVX = 0, l.dVY = v; break;
    case SHOTDIR_UP_LEFT: l.dVX = -kv, l.dVY = -kv; break;
    case SHOTDIR_DOWN_LEFT: l.dVX = -kv, l.dVY = kv; break;
    case SHOTDIR_UP_RIGHT: l.dVX = kv, l.dVY = -kv; break;
    case SHOTDIR_DOWN_RIGHT: l.dVX = kv, l.dVY = kv; break;
    default: break;
  }
}

// Both parts are negated because 0 degrees points left and 90 up: 0 gives (-speed, 0). It reads
// dSpeed, which AimAngle may replace, so the aiming must come first.
void VelocityAt(SHOTLAUNCH& l, int C) {
  l.dVX = -l.dSpeed * PlayCos(C * PLAY_SHOT_DEG);
  l.dVY = -l.dSpeed * PlaySin(C * PLAY_SHOT_DEG);
}

void AddOffsets(SHOTLAUNCH& l) {
  l.nStartX += l.nOffX;
  l.nStartY += l.nOffY;
}

int Gap(const cEdShot& rec) { return rec.m_sFormationParam[0] * 16; }
int HalfGap(const cEdShot& rec) { return rec.m_sFormationParam[0] * 8; }

}  // namespace

int DirectionAngle(int nDir) { return nDir >= 0 && nDir < 12 ? kDirAngle[nDir] : 0; }
double DirectionAngleD(int nDir) { return nDir >= 0 && nDir < 12 ? kDirAngleD[nDir] : 0.0; }

int ThunderColumns(const cEdShot& rec) {
  const int m = rec.m_sFormationParam[1];
  return m > 50 ? 50 : m;
}

// Centres the row on the side or corner the direction names: the start belongs to the first shot,
// and nRowX and nRowY lead to the next.
void LayoutLineA(cStageScene& sc, SHOTLAUNCH& l, const cEdShot& rec, cCharaBase& user) {
  const Box b(sc, user);
  const int w = l.nWidth, h = l.nHeight, n = rec.m_cCount, g = Gap(rec), q = HalfGap(rec);
  const Corners c(b, w, h);
  const double SX = K * ((n - 1) * ((w >> 1) + q)), SY = K * ((n - 1) * ((h >> 1) + q));
  // Backs up half the row's length: three shots 16 high with gaps of 16 span 80 dots, and the
  // terms take off 16 + 24 = 40.
  const int nMidY = b.tsy - (n - 1) * q - n * (h >> 1) + (b.H >> 1) + b.Top;
  const int nMidX = b.tsx - (n - 1) * q - n * (w >> 1) + (b.W >> 1) + b.L;
  const int kw = T(K * (w + g)), kh = T(K * (h + g)), kmh = T(-K * (h + g));
  switch (l.nDir) {
    case SHOTDIR_LEFT:
      l.nStartX = T(b.L + b.sx + 1 - w), l.nStartY = nMidY, l.nRowX = 0, l.nRowY = g + h;
      break;
    case SHOTDIR_RIGHT:
      l.nStartX = T(b.R + b.sx + 1), l.nStartY = nMidY, l.nRowX = 0, l.nRowY = g + h;
      break;
    case SHOTDIR_UP:
      l.nStartX = nMidX, l.nStartY = b.tsy + b.Top - h, l.nRowX = g + w, l.nRowY = 0;
      break;
    case SHOTDIR_DOWN:
      l.nStartX = nMidX, l.nStartY = b.tsy + b.B + 1, l.nRowX = g + w, l.nRowY = 0;
      break;
    // Diagonal rows run across the flight. Up-left and down-right start at the lower left end and
    // climb to the right; the other two start at the upper left and descend.
    case SHOTDIR_UP_LEFT:
      l.nStartX = T(c.XL - SX), l.nStartY = T(SY + c.YU), l.nRowX = kw, l.nRowY = kmh;
      break;
    case SHOTDIR_DOWN_LEFT:
      l.nStartX = T(c.XL - SX), l.nStartY = T(c.YD - SY), l.nRowX = kw, l.nRowY = kh;
      break;
    case SHOTDIR_UP_RIGHT:
      l.nStartX = T(c.XR - SX), l.nStartY = T(c.YU - SY), l.nRowX = kw, l.nRowY = kh;
      break;
    case SHOTDIR_DOWN_RIGHT:
      l.nStartX = T(c.XR - SX), l.nStartY = T(SY + c.YD), l.nRowX = kw, l.nRowY = kmh;
      break;
    default:
      break;
  }
  SetVelocity(l, l.nDir);
  AddOffsets(l);
}

// Without m_bPositionByAngle the angle turns just the flight, and the row stays where LayoutLineA
// put it. With it, the row is also swung round the user and laid across the flight.
void LayoutLineAAngled(cStageScene& sc, SHOTLAUNCH& l, cEdShot& rec, cCharaBase& user) {
  const int w = l.nWidth, h = l.nHeight, a = l.nAngle;
  if (!rec.m_bPositionByAngle) {
    LayoutLineA(sc, l, rec, user);
    int C = rec.m_bAimAtTarget ? AimAngle(sc, l.nStartX + (w >> 1), l.nStartY + (h >> 1), user, rec, l)
                               : DirectionAngle(l.nDir);
    C += a;
    VelocityAt(l, C);
    return;
  }
  const Box b(sc, user);
  const int n = rec.m_cCount, g = Gap(rec), q = HalfGap(rec);
  int C = rec.m_bAimAtTarget
              ? AimAngle(sc, b.tsx + (b.W >> 1) + l.nOffX + b.L, b.tsy + (b.H >> 1) + l.nOffY + b.Top, user, rec, l) + a
              : DirectionAngle(l.nDir) + a;
  PlaceOnRing(sc, l, user, C);
  // The aim from the user's centre was needed to place the row; now it is taken again from the
  // shot's own centre. The offsets are added by hand because AddOffsets runs last.
  if (rec.m_bAimAtTarget)
    C = AimAngle(sc, l.nOffX + (w >> 1) + l.nStartX, l.nOffY + (h >> 1) + l.nStartY, user, rec, l) + a;
  const double s = PlaySin(C * PLAY_SHOT_DEG), k = PlayCos(C * PLAY_SHOT_DEG);
  // Both branches centre the row on the ring point and differ in which end comes first. At 45
  // degrees, three shots of 16 with gaps of 16 start 22.6 dots left and below, then step 22 right
  // and 22 up.
  if ((s >= 0 && k >= 0) || (s < 0 && k < 0)) {
    l.nStartX = T(l.nStartX - s * ((q + (w >> 1)) * (n - 1)));
    l.nRowX = T(s * (g + w));
    l.nStartY = T(k * ((q + (h >> 1)) * (n - 1)) + l.nStartY);
    l.nRowY = T(k * (-g - h));
  } else {
    l.nStartX = T(s * ((q + (w >> 1)) * (n - 1)) + l.nStartX);
    l.nRowX = T(s * (-g - w));
    l.nStartY = T(l.nStartY - k * ((q + (h >> 1)) * (n - 1)));
    l.nRowY = T(k * (g + h));
  }
  AddOffsets(l);
  l.dVX = -l.dSpeed * k;
  l.dVY = -l.dSpeed * s;
}

// Stacks the row upward from the user's feet instead of centring it. The direction picks the side,
// and straight up or down falls back on the facing. An unlisted direction returns with l
// untouched.
void LayoutLineB(cStageScene& sc, SHOTLAUNCH& l, const cEdShot& rec, cCharaBase& user) {
  const Box b(sc, user);
  const int w = l.nWidth, h = l.nHeight, g = Gap(rec);
  bool bRight;
  switch (l.nDir) {
    case SHOTDIR_LEFT:
    case SHOTDIR_UP_LEFT:
    case SHOTDIR_DOWN_LEFT:
      bRight = false;
      break;
    case SHOTDIR_RIGHT:
    case SHOTDIR_UP_RIGHT:
    case SHOTDIR_DOWN_RIGHT:
      bRight = true;
      break;
    case SHOTDIR_UP:
    case SHOTDIR_DOWN:
      bRight = user.m_nFacing == 1;
      break;
    default:
      return;
  }
  l.nStartX = bRight ? T(b.R + b.sx + 1) : T(b.L + b.sx + 1 - w);
  l.nStartY = b.tsy + b.B - h + 1;
  l.nRowX = 0;
  l.nRowY = -(h + g);
  SetVelocity(l, l.nDir);
  AddOffsets(l);
}

void LayoutLineBAngled(cStageScene& sc, SHOTLAUNCH& l, cEdShot& rec, cCharaBase& user) {
  LayoutLineB(sc, l, rec, user);
  int C = rec.m_bAimAtTarget
              ? AimAngle(sc, l.nStartX + (l.nWidth >> 1), l.nStartY + (l.nHeight >> 1), user, rec, l)
              : DirectionAngle(l.nDir);
  C += l.nAngle;
  VelocityAt(l, C);
}

void LayoutSingle(cStageScene& sc, SHOTLAUNCH& l, const cEdShot&, cCharaBase& user) {
  const Box b(sc, user);
  const int w = l.nWidth, h = l.nHeight;
  const Corners c(b, w, h);
  const int nMidY = b.tsy - (h >> 1) + (b.H >> 1) + b.Top;
  const int nMidX = b.tsx + (b.W >> 1) + b.L - (w >> 1);
  switch (l.nDir) {
    case SHOTDIR_LEFT: l.nStartX = b.tsx - w + b.L + 1, l.nStartY = nMidY; break;
    case SHOTDIR_RIGHT: l.nStartX = b.tsx + b.R + 1, l.nStartY = nMidY; break;
    case SHOTDIR_UP: l.nStartX = nMidX, l.nStartY = b.tsy + b.Top - h; break;
    case SHOTDIR_DOWN: l.nStartX = nMidX, l.nStartY = b.tsy + b.B + 1; break;
    case SHOTDIR_UP_LEFT: l.nStartX = c.XL, l.nStartY = c.YU; break;
    case SHOTDIR_DOWN_LEFT: l.nStartX = c.XL, l.nStartY = c.YD; break;
    case SHOTDIR_UP_RIGHT: l.nStartX = c.XR, l.nStartY = c.YU; break;
    case SHOTDIR_DOWN_RIGHT: l.nStartX = c.XR, l.nStartY = c.YD; break;
    default: return;
  }
  AddOffsets(l);
}

// The angle matters only when m_bPositionByAngle is set, and no velocity is written in either
// case, though AimAngle may change dSpeed. The aim is not repeated after placing.
void LayoutSingleAngled(cStageScene& sc, SHOTLAUNCH& l, cEdShot& rec, cCharaBase& user) {
  if (!rec.m_bPositionByAngle) {
    LayoutSingle(sc, l, rec, user);
    return;
  }
  const Box b(sc, user);
  int C = rec.m_bAimAtTarget
              ? AimAngle(sc, b.tsx + (b.W >> 1) + l.nOffX + b.L, b.tsy + (b.H >> 1) + l.nOffY + b.Top, user, rec, l)
              : DirectionAngle(l.nDir);
  C += l.nAngle;
  PlaceOnRing(sc, l, user, C);
  AddOffsets(l);
}

void LayoutCentre(cStageScene& sc, SHOTLAUNCH& l, const cEdShot&, cCharaBase& user) {
  const Box b(sc, user);
  l.nStartX = T(b.L + (b.W >> 1) + b.sx - (l.nWidth >> 1)) + l.nOffX;
  l.nStartY = T(b.Top + (b.H >> 1) + b.sy - (l.nHeight >> 1)) + l.nOffY;
}

// Rotates the up-right corner (t, -r) about the user's centre. That corner belongs to angle 135,
// so the added 225 completes a full turn there. A 32-dot square box and a 16-dot square shot give
// a distance of 24. The start is overwritten, so offsets must be added afterwards.
void PlaceOnRing(cStageScene& sc, SHOTLAUNCH& l, const cCharaBase& user, int A) {
  const Box b(sc, user);
  const int w = l.nWidth, h = l.nHeight;
  const double r = K * (b.B - b.Top - (b.H >> 1) + (h >> 1) + 1);
  const double t = K * (b.R - b.L - (b.W >> 1) + (w >> 1) + 1);
  const double f = (A + 225) * PLAY_SHOT_DEG;
  const double sf = PlaySin(f), cf = PlayCos(f);
  l.nStartX = T(b.L + (b.W >> 1) + b.sx + (r * sf + t * cf) - (w >> 1));
  l.nStartY = T(b.Top + (b.H >> 1) + b.sy + (t * sf - r * cf) - (h >> 1));
}

// The start lies on the screen edge the flight comes from, in line with the target's centre; the
// user's box lends nothing but the scroll. Without a target l is left untouched.
void LayoutThunder(cStageScene& sc, SHOTLAUNCH& l, const cEdShot& rec, cCharaBase& user) {
  const cCharaBase* lpT = user.m_lpTarget;
  if (!lpT) return;
  const Box b(sc, user), tb(sc, *lpT);
  const int w = l.nWidth, h = l.nHeight;
  const int m = ThunderColumns(rec), bb = rec.m_sFormationParam[2], c = bb * 16;
  const int E = ((m - 1) >> 1) * c;
  // Distance from the middle to the first column: with a spacing of 32, three columns give 32 and
  // four give 48, so both are centred.
  const int F = (m & 1) ? E : E + bb * 8;
  const bool bCols = m >= 2;
  const int TL = tb.L, TT = tb.Top, TW = tb.W, TH = tb.H;
  const int CX = TL + (TW >> 1), CY = TT + (TH >> 1);
  const int kw = T(w * K), kh = T(h * K), kc = T(c * K);
  const double sx = b.sx, sy = b.sy;
  const int P = T(K * F);
  switch (l.nDir) {
    case SHOTDIR_LEFT:
    case SHOTDIR_RIGHT:
      l.nStartX = l.nDir == SHOTDIR_LEFT ? T(sx + 640 - w) : T(sx);
      l.nStartY = b.tsy + (TH >> 1) + TT - (h >> 1);
      l.nRowX = l.nDir == SHOTDIR_LEFT ? -w : w;
      l.nRowY = 0;
      if (bCols) l.nColX = 0, l.nColY = c, l.nStartY -= F;
      break;
    case SHOTDIR_UP:
    case SHOTDIR_DOWN:
      l.nStartX = b.tsx + (TW >> 1) + TL - (w >> 1);
      l.nStartY = l.nDir == SHOTDIR_UP ? T(sy + 480 - h) : b.tsy;
      l.nRowX = 0;
      l.nRowY = l.nDir == SHOTDIR_UP ? -h : h;
      if (bCols) l.nColX = c, l.nColY = 0, l.nStartX -= F;
      break;
    case SHOTDIR_UP_LEFT:
      // Goes back from the target's centre against the flight to the nearer screen edge. From
      // (600, 200) the right edge is 40 away and the bottom 280, so the shot's lower right corner
      // lands at (640, 240).
      if (640 - CX < 480 - CY)
        l.nStartX = T(sx + 640 - w), l.nStartY = T(sy + CY + (640 - CX) - h);
      else
        l.nStartX = T(sx + CX + (480 - CY) - w), l.nStartY = T(sy + 480 - h);
      l.nRowX = T(-w * K), l.nRowY = T(-h * K);
      break;
    case SHOTDIR_DOWN_LEFT:
      if (640 - CX < CY)
        l.nStartX = T(sx + 640 - w), l.nStartY = T(sy + CY - (640 - CX));
      else
        l.nStartX = T(sx + CX + CY - w), l.nStartY = T(sy);
      l.nRowX = T(-w * K), l.nRowY = kh;
      break;
    case SHOTDIR_UP_RIGHT:
      if (CX < 480 - CY)
        l.nStartX = T(sx), l.nStartY = T(sy + CY + CX - h);
      else
        l.nStartX = T(sx + CX - (480 - CY)), l.nStartY = T(sy + 480 - h);
      l.nRowX = kw, l.nRowY = T(-h * K);
      break;
    case SHOTDIR_DOWN_RIGHT:
      if (CX < CY)
        l.nStartX = T(sx), l.nStartY = T(sy + CY - CX);
      else
        l.nStartX = T(sx + CX - CY), l.nStartY = T(sy);
      l.nRowX = kw, l.nRowY = kh;
      break;
    default:
      return;
  }
  // Diagonal columns run across the flight, so opposite directions share a step, and the start
  // shifts back along it by P to keep them centred.
  if (bCols) {
    switch (l.nDir) {
      case SHOTDIR_UP_LEFT:
      case SHOTDIR_DOWN_RIGHT:
        l.nColX = kc, l.nColY = -kc, l.nStartX -= P, l.nStartY += P;
        break;
      case SHOTDIR_DOWN_LEFT:
      case SHOTDIR_UP_RIGHT:
        l.nColX = kc, l.nColY = kc, l.nStartX -= P, l.nStartY -= P;
        break;
      default:
        break;
    }
  }
  SetVelocity(l, l.nDir);
  AddOffsets(l);
}

// Turns the velocity alone: starts, rows and columns stay laid out for the direction code. Without
// a target the velocity is still written.
void LayoutThunderAngled(cStageScene& sc, SHOTLAUNCH& l, const cEdShot& rec, cCharaBase& user) {
  LayoutThunder(sc, l, rec, user);
  VelocityAt(l, l.nAngle + DirectionAngle(l.nDir));
}

int AimAngle(cStageScene& sc, int x, int y, cCharaBase& user, cEdShot& rec, SHOTLAUNCH& l) {
  cCharaBase* lpT = user.m_lpTarget;
  if (!lpT) return user.m_nFacing == 1 ? 180 : 0;
  const Box tb(sc, *lpT);
  const bool bMoving = sc.AutoStep(0) != 0 || sc.AutoStep(1) != 0;
  if (bMoving && !rec.m_bScrollSync && lpT->m_bScrollSync) {
    cShot trial;
    trial.Launch(sc, 0, user, CMD_SHOT, rec, l);
    const double dSpeed = (rec.m_sSpeed + l.nClone * rec.m_sSpeedPerClone) * 0.1 / sc.DSteps();
    double vx = 0, vy = 0;
    int nDir = 0;
    AimVelocity(sc, &vx, &vy, &nDir, lpT, x - tb.tsx, y - tb.tsy, tb.L + (tb.W >> 1), tb.Top + (tb.H >> 1), dSpeed,
                trial.m_bScrollSync, 1, 0);
    // The aimed velocity is per step, so its length is scaled back by DSteps before it goes into
    // l. Callers must work out the launch velocity after this.
    l.dSpeed = sc.DSteps() * std::sqrt(vx * vx + vy * vy);
    return T(PlayAtan2(vy, vx) * kDeg + 180);
  }
  const double dx = tb.tsx + tb.L + (tb.W >> 1) - x, dy = tb.tsy + tb.Top + (tb.H >> 1) - y;
  // The sum before the 0.5 lies between 0 and 360, so truncating rounds to the nearest degree. A
  // target at (100, -100) from the point gives -45 + 180 = 135; one directly left gives 360,
  // equivalent to 0.
  return T(PlayAtan2(dy, dx) * kDeg + 180 + 0.5);
}
