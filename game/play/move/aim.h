// Aiming and wave motion for the move commands and the shots.
#pragma once

#include <vector>

class cChara;
class cCharaBase;
class cGameObject;
class cStageScene;

// Per drawn frame per second into per simulation step.
double PerStep(const cStageScene& scene, double dValue);
// Knock-back speeds for a strength in half blocks along (dx, dy); nothing for strength 0.
void KnockbackVelocity(const cStageScene& scene, double* lpVX, double* lpVY, int nStrength, double dx, double dy);
// One step along a wave of amplitude a and frequency b: the displacement. The angle
// accumulator advances by x and wraps at 360 x G. (The wave shot keeps its own sums:
// its phase is divided after the product, k x phase / S, which rounds otherwise.)
double WaveStep(const cStageScene& scene, double a, double b, double& dAngle, double x, double c);

// Directions: 0 none, 1 left, 2 right (the turn requests of the move commands).
// Velocity of the given speed from one point toward another (away from it for a negative
// speed), with the view's own scrolling taken into account; 1 when the point is reached.
int AimVelocity(const cStageScene& scene, double* lpVX, double* lpVY, int* lpDir, const cGameObject* lpTarget, double dFromX, double dFromY,
                double dToX, double dToY, double dSpeed, int nSync, int bStraightOnly, int bArriveCheck);
int AimVelocityX(const cStageScene& scene, double* lpVX, double* lpVY, int* lpDir, const cGameObject* lpTarget, double dFromX, double dToX,
                 double dSpeed, int nSync, int bArriveCheck);
int AimVelocityY(const cStageScene& scene, double* lpVX, double* lpVY, int* lpDir, const cGameObject* lpTarget, double dFromY, double dToY,
                 double dSpeed, int nSync, int bArriveCheck);

// The one-axis range test of the distance conditions: a box [a, a + b) with reach f behind
// and g ahead against [c, d] narrowed by e; bWhole makes a reach of 0 cover the box.
int InRange(double a, double b, double c, double d, double e, double f, double g, int bWhole);

// Range modes of the nearest-character search.
enum { NEAREST_ONSCREEN_FIRST = 0, NEAREST_ALL = 1, NEAREST_ONSCREEN = 2 };
struct NEARESTFILTER {
  int bById = 0;
  int nCharaId = 0;
  int bExcludeId = 0;
  int nExcludeId = 0;  // running number
  int bExcludeInvincible1 = 0;
  int bExcludeInvincible2 = 0;
  int bExcludeBlock = 0;
};
cCharaBase* FindNearest(double x, double y, const std::vector<cCharaBase*>& list, int nRange, const NEARESTFILTER& filter);
cCharaBase* FindNearestTo(const cStageScene& scene, const cGameObject& from, const std::vector<cCharaBase*>& list);
cCharaBase* FindFirst(const std::vector<cCharaBase*>& list, const NEARESTFILTER& filter);
