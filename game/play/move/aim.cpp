/*
 * Works out velocities per simulation step toward or away from a point, along with wave steps,
 * knock-back speeds and a one-axis range test. The aiming functions write through their pointers
 * and, when bArriveCheck is set, return whether the point is within one step. AimVelocity adds the
 * view's scrolling if m_bCompatAutoScroll is set; otherwise the target's m_bScrollSync and nSync
 * decide between no correction, a subtraction and LeadAim.
 */
#include "game/play/move/aim.h"

#include <cmath>

#include "game/play/move/playmath.h"
#include "game/play/objects/gameobject.h"
#include "game/play/scene/stagescene.h"
#include "model/system_record.h"

// With 4 steps a drawn frame, 240 becomes 240 / 4 / 60 = 1.
double PerStep(const cStageScene& scene, double dValue) { return dValue / scene.DSteps() / 60; }

void KnockbackVelocity(const cStageScene& scene, double* lpVX, double* lpVY, int nStrength, double dx, double dy) {
  if (nStrength == 0) return;
  const double f = std::fabs(dx) + std::fabs(dy);
  if (f == 0) {
    *lpVX = *lpVY = 0;
    return;
  }
  const double G = scene.DSteps();
  // For a positive share c this is the positive root v of G * v * v + v = 32 * c; a negative c
  // mirrors it. With G 1 and c 31 it gives (sqrt(3969) - 1) / 2 = 31.
  auto speed = [G](double c) {
    if (c > 0) return (std::sqrt(1 + 128 * G * c) - 1) / (2 * G);
    if (c < 0) return -((std::sqrt(1 - 128 * G * c) - 1) / (2 * G));
    return 0.0;
  };
  *lpVX = speed(dx * nStrength / f);
  *lpVY = speed(dy * nStrength / f);
}

namespace {

double WaveAngle(double& dAngle, double x, double G) {
  const double dOld = dAngle;
  dAngle += x;
  // One subtraction brings the angle back as long as x is below a full turn of 360 x G.
  if (dAngle >= 360 * G) dAngle -= 360 * G;
  return dOld;
}

}  // namespace

double WaveStep(const cStageScene& scene, double a, double b, double& dAngle, double x, double c) {
  const double G = scene.DSteps();
  const double dOld = WaveAngle(dAngle, x, G);
  const double w = b * PLAY_DEG;
  return w * a * PlayCos(w * (dOld / G + c)) / G;
}

namespace {

int DirOf(double vx) { return vx > 0 ? 2 : vx < 0 ? 1 : 0; }

// The velocity of length V from (dx, dy) that meets a point carried by the view's
// scrolling (Q, O per step). False where the quadratic has no usable root; the velocity is
// then left as it stands.
bool LeadAim(double* vx, double* vy, double dx, double dy, double fx, double fy, double tx, double ty, double Q,
             double O) {
  const double V = std::sqrt(*vx * *vx + *vy * *vy);
  const double P = dx * dx, D = dy * dy;
  const double R = P * O * O + D * Q * Q - 2 * dx * dy * O * Q;
  // The axis with the larger distance is solved first, so the division is by the larger square; D
  // is 0 here when both distances are.
  if (std::fabs(dy) >= std::fabs(dx)) {
    if (D == 0) return false;
    const double W = P / D + 1;
    if (W == 0) return false;
    const double Y = (2 * O * P - 2 * dx * dy * Q) / D;
    const double disc = Y * Y - 4 * W * (R / D - V * V);
    if (disc < 0) return false;
    *vy = -((-Y - std::sqrt(disc)) / (2 * W));
    if (dy < 0) *vy = -*vy;
    if (O - *vy == 0) return false;
    // t is the number of steps until the meeting. With dx 0, dy 8, Q 0, O 2 and V 4, vy is 4 and t
    // is -8 / (2 - 4) = 4: the target has moved from 8 to 16, and 4 steps of 4 reach it.
    const double t = (fy - ty) / (O - *vy);
    if (t == 0) return false;
    *vx = (dx + t * Q) / t;
  } else {
    if (P == 0) return false;
    const double W = D / P + 1;
    if (W == 0) return false;
    const double Y = (2 * D * Q - 2 * dx * dy * O) / P;
    const double disc = Y * Y - 4 * W * (R / P - V * V);
    if (disc < 0) return false;
    *vx = -((-Y - std::sqrt(disc)) / (2 * W));
    if (dx < 0) *vx = -*vx;
    if (Q - *vx == 0) return false;
    const double t = (fx - tx) / (Q - *vx);
    if (t == 0) return false;
    *vy = (dy + O * t) / t;
  }
  return true;
}

}  // namespace

int AimVelocity(const cStageScene& sc, double* lpVX, double* lpVY, int* lpDir, const cGameObject* lpTarget, double dFromX, double dFromY,
                double dToX, double dToY, double dSpeed, int nSync, int bStraightOnly, int bArriveCheck) {
  const bool bCompat = sc.m_System.m_bCompatAutoScroll != 0;
  const double Q = sc.AutoStep(0), O = sc.AutoStep(1);
  // A negative speed flees along a diagonal, choosing on each axis the side away from the point;
  // with bStraightOnly it goes on to the general case, where the sign reverses the line.
  if (!bStraightOnly && dSpeed < 0) {
    const double s = std::fabs(dSpeed) * PLAY_INV_SQRT2;
    *lpVX = dToX <= dFromX ? s : -s;
    *lpVY = dToY <= dFromY ? s : -s;
    *lpDir = DirOf(*lpVX);
    if (bCompat) {
      *lpVX += Q;
      *lpVY += O;
    } else if (lpTarget && ((nSync == 0 && lpTarget->m_bScrollSync) || (nSync == 1 && !lpTarget->m_bScrollSync))) {
      *lpVX -= Q;
      *lpVY -= O;
    }
    return 0;
  }
  const double dx = dToX - dFromX, dy = dToY - dFromY;
  double d = std::sqrt(dx * dx + dy * dy);
  if (d == 0) d = 1;
  *lpVX = dSpeed * dx / d;
  *lpVY = dSpeed * dy / d;
  if (bCompat) {
    *lpVX += Q;
    *lpVY += O;
  } else if (lpTarget && !lpTarget->m_bScrollSync) {
    *lpVX -= Q;
    *lpVY -= O;
  } else if (lpTarget && nSync == 0 && (Q != 0 || O != 0)) {
    if (!LeadAim(lpVX, lpVY, dx, dy, dFromX, dFromY, dToX, dToY, Q, O)) return 0;
  }
  *lpDir = DirOf(*lpVX);
  // The axes are compared one by one, so at speed 5 a point 4 away on both counts as reached.
  return bArriveCheck && std::fabs(dx) < std::fabs(dSpeed) && std::fabs(dy) < std::fabs(dSpeed) ? 1 : 0;
}

int AimVelocityX(const cStageScene& sc, double* lpVX, double* lpVY, int* lpDir, const cGameObject* lpTarget, double dFromX, double dToX,
                 double dSpeed, int nSync, int bArriveCheck) {
  if (dFromX >= dToX) {
    *lpVX = -dSpeed;
    *lpDir = 1;
  } else {
    *lpVX = dSpeed;
    *lpDir = 2;
  }
  if (nSync == 0 && lpTarget && lpTarget->m_bScrollSync && sc.m_System.m_bCompatAutoScroll) *lpVX += sc.AutoStep(0);
  *lpVY = 0;
  return bArriveCheck && std::fabs(dSpeed) > std::fabs(dFromX - dToX) ? 1 : 0;
}

int AimVelocityY(const cStageScene& sc, double* lpVX, double* lpVY, int* lpDir, const cGameObject* lpTarget, double dFromY, double dToY,
                 double dSpeed, int nSync, int bArriveCheck) {
  *lpVY = dFromY >= dToY ? -dSpeed : dSpeed;
  *lpDir = 0;
  if (nSync == 0 && lpTarget && lpTarget->m_bScrollSync && sc.m_System.m_bCompatAutoScroll) *lpVY += sc.AutoStep(1);
  *lpVX = 0;
  return bArriveCheck && std::fabs(dSpeed) > std::fabs(dFromY - dToY) ? 1 : 0;
}

// A positive reach is measured from the box's edge, a zero or negative one from its centre h. For
// a 0, b 32, f 0 and g 64 without bWhole the range is 16 to 96; a target from 90 to 120 with e 4
// then begins at 94 and is inside. Touching ends count.
int InRange(double a, double b, double c, double d, double e, double f, double g, int bWhole) {
  const double h = a + b / 2;
  const double dFar = h + b / 2;
  double dEnd = g + (g <= 0 ? h : dFar);
  double dStart = f > 0 ? a - f : h - f;
  if (bWhole && f == 0 && g == 0) {
    dStart = a;
    dEnd = dFar;
  }
  return !(d - e < dStart) && !(dEnd < c + e) ? 1 : 0;
}
