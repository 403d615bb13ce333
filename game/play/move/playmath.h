// The transcendental functions of play. The C runtimes of the builds round sin, cos and
// atan2 differently, and a replay must play out alike on all of them, so play computes
// these itself in plain double arithmetic. sqrt needs no copy: it is exactly rounded.
#pragma once

double PlaySin(double x);
double PlayCos(double x);
double PlayAtan2(double y, double x);

// Degrees to radians.
const double PLAY_DEG = 0.017453292519943295;
const double PLAY_PI = 3.141592653589793;
// Degrees to radians as shot layouts and volleys turn, a few units off in the last place:
// their paths depend on it.
const double PLAY_SHOT_DEG = 0.017453292519943278;
const double PLAY_SQRT2 = 1.4142135623730951;
const double PLAY_INV_SQRT2 = 0.7071067811865476;
