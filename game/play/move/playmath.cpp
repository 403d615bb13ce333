// Argument reduction by pi/2 in three parts, then short polynomials on [-pi/4, pi/4];
// atan by splitting its argument at a few points. The coefficients are the usual
// minimax fits for double precision.
#include "game/play/move/playmath.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Gives the biased binary exponent without the sign: 1.0 yields 1023 and 8.0 yields 1026.
// Differences of two results tell how many powers of two lie between the magnitudes.
int Exponent(double x) {
  uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return static_cast<int>((u >> 52) & 0x7FF);
}

// Sine of x + y, where y is the small tail that x could not hold. The tail enters to first order
// only, and the small terms are summed before they meet x. Regrouping the expression changes the
// last bits, and with them replays.
double SinKernel(double x, double y) {
  const double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
               S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
               S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
  double z = x * x, w = z * z;
  double r = S2 + z * (S3 + z * S4) + z * w * (S5 + z * S6);
  double v = z * x;
  return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

double CosKernel(double x, double y) {
  const double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
               C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
               C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
  double z = x * x, w = z * z;
  double r = z * (C1 + z * (C2 + z * C3)) + w * w * (C4 + z * (C5 + z * C6));
  double hz = 0.5 * z;
  w = 1.0 - hz;
  // (1.0 - w) - hz recovers what rounding lost in w. The product x * y brings in the tail of the
  // argument.
  return w + (((1.0 - w) - hz) + (z * r - x * y));
}

// x = n pi/2 + (y0 + y1) with |y0 + y1| <= pi/4 (a little more for huge x).
int ReduceHalfPi(double x, double* y0, double* y1) {
  const double invpio2 = 6.36619772367581382433e-01;
  const double pio2_1 = 1.57079632673412561417e+00, pio2_1t = 6.07710050650619224932e-11;
  const double pio2_2 = 6.07710050630396597660e-11, pio2_2t = 2.02226624879595063154e-21;
  const double pio2_3 = 2.02226624871116645580e-21, pio2_3t = 8.47842766036889956997e-32;
  // This also keeps fn small enough for the cast to int below.
  if (std::fabs(x) > 1.0e6) {
    // Far outside anything play computes; reduced by whole turns first (fmod is exact).
    x = std::fmod(x, 6.283185307179586);
  }
  double fn = x * invpio2;
  // Rounds to the nearest whole number, symmetrically for both signs: x = 2 gives 1.27 and so n =
  // 1, leaving about 0.429; x = -2 gives n = -1.
  fn = fn < 0 ? -std::floor(0.5 - fn) : std::floor(fn + 0.5);
  int n = static_cast<int>(fn);
  // pio2_1 carries only the leading bits of pi/2, so its product with fn is exact and the
  // subtraction brings in no error; pio2_1t supplies the rest.
  double r = x - fn * pio2_1;
  double w = fn * pio2_1t;
  double y = r - w;
  int j = Exponent(x);
  // When y is over 16 powers of two smaller than x, the leading digits have cancelled and the
  // first tail is too coarse.
  if (j - Exponent(y) > 16) {  // cancellation: a second part of pi/2
    double t = r;
    w = fn * pio2_2;
    r = t - w;
    // (t - r) - w is the rounding error of the subtraction just made; folding it into w carries it
    // on to the tail y1.
    w = fn * pio2_2t - ((t - r) - w);
    y = r - w;
    if (j - Exponent(y) > 49) {  // and a third
      t = r;
      w = fn * pio2_3;
      r = t - w;
      w = fn * pio2_3t - ((t - r) - w);
      y = r - w;
    }
  }
  *y0 = y;
  *y1 = (r - y) - w;
  return n;
}

// Uses atan(a) = atan(c) + atan((a - c) / (1 + a * c)) with c at 0.5, 1, 1.5 or infinity. hi and
// lo hold atan(c) in two parts, indexed by id; -1 means no split. For a = 1 the reduced argument
// is 0 and the result is pi/4.
double Atan(double x) {
  static const double hi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                              9.82793723247329054082e-01, 1.57079632679489655800e+00};
  static const double lo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                              1.39033110312309984516e-17, 6.12323399573676603587e-17};
  static const double aT[] = {3.33333333333329318027e-01,  -1.99999999998764832476e-01,
                              1.42857142725034663711e-01,  -1.11111104054623557880e-01,
                              9.09088713343650656196e-02,  -7.69187620504482999495e-02,
                              6.66107313738753120669e-02,  -5.83357013379057348645e-02,
                              4.97687799461593236017e-02,  -3.65315727442169155270e-02,
                              1.62858201153657823623e-02};
  if (std::isnan(x)) return x + x;
  double a = std::fabs(x);
  // From 2^66 on, the distance to pi/2 is below what a double can show.
  if (a >= 7.378697629483821e19) return x < 0 ? -(hi[3] + lo[3]) : hi[3] + lo[3];
  int id = -1;
  if (a < 0.4375) {
    // Below 2^-28 the cubic term vanishes in rounding, so x is its own arctangent.
    if (a < 3.725290298461914e-09) return x;
  } else if (a < 1.1875) {
    if (a < 0.6875) {
      id = 0;
      // This is (a - 0.5) / (1 + 0.5 * a) with both sides doubled.
      a = (2.0 * a - 1.0) / (2.0 + a);
    } else {
      id = 1;
      a = (a - 1.0) / (a + 1.0);
    }
  } else if (a < 2.4375) {
    id = 2;
    a = (a - 1.5) / (1.0 + 1.5 * a);
  } else {
    id = 3;
    a = -1.0 / a;
  }
  // Without a split the signed x goes through the odd polynomial; the split cases work on the
  // magnitude and get their sign at the end.
  double v = id < 0 ? x : a;
  double z = v * v, w = z * z;
  double s1 = z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
  double s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
  if (id < 0) return v - v * (s1 + s2);
  z = hi[id] - ((v * (s1 + s2) - lo[id]) - v);
  return x < 0 ? -z : z;
}

}  // namespace

double PlaySin(double x) {
  // Turns infinity into NaN and passes NaN on, before the reduction could cast it to int.
  if (!std::isfinite(x)) return x - x;
  if (std::fabs(x) <= 0.7853981633974483) return SinKernel(x, 0.0);
  double y0, y1;
  // The low two bits of n name the quadrant, for negative n as well: -1 & 3 is 3. For x = 2, n is
  // 1 and the sine is cos(0.429), about 0.909.
  switch (ReduceHalfPi(x, &y0, &y1) & 3) {
    case 0: return SinKernel(y0, y1);
    case 1: return CosKernel(y0, y1);
    case 2: return -SinKernel(y0, y1);
    default: return -CosKernel(y0, y1);
  }
}

double PlayCos(double x) {
  if (!std::isfinite(x)) return x - x;
  if (std::fabs(x) <= 0.7853981633974483) return CosKernel(x, 0.0);
  double y0, y1;
  // Cosine runs one quadrant ahead of sine: for x = 2 it is -sin(0.429), about -0.416.
  switch (ReduceHalfPi(x, &y0, &y1) & 3) {
    case 0: return CosKernel(y0, y1);
    case 1: return -SinKernel(y0, y1);
    case 2: return -CosKernel(y0, y1);
    default: return SinKernel(y0, y1);
  }
}

double PlayAtan2(double y, double x) {
  const double pi_lo = 1.2246467991473531772e-16;
  if (std::isnan(x) || std::isnan(y)) return x + y;
  bool bNegY = std::signbit(y), bNegX = std::signbit(x);
  if (y == 0) {
    // Returning y itself keeps the sign of a zero.
    if (!bNegX) return y;
    return bNegY ? -PLAY_PI : PLAY_PI;
  }
  if (x == 0) return bNegY ? -PLAY_PI / 2 : PLAY_PI / 2;
  if (std::isinf(x)) {
    if (std::isinf(y)) {
      double q = bNegX ? 3 * PLAY_PI / 4 : PLAY_PI / 4;
      return bNegY ? -q : q;
    }
    double q = bNegX ? PLAY_PI : 0.0;
    return bNegY ? -q : q;
  }
  if (std::isinf(y)) return bNegY ? -PLAY_PI / 2 : PLAY_PI / 2;
  // The exponent gap stands in for the size of y / x, so that extreme ratios skip the division. A
  // tiny ratio is replaced by 0 only for negative x, where it would vanish beside pi anyway.
  int k = Exponent(y) - Exponent(x);
  double z;
  if (k > 60)
    z = PLAY_PI / 2 + 0.5 * pi_lo;
  else if (bNegX && k < -60)
    z = 0.0;
  else
    z = Atan(std::fabs(y / x));
  if (!bNegX) return bNegY ? -z : z;
  // pi_lo is the part of pi that PLAY_PI cannot hold. For y = 1, x = -1, z is pi/4 and the result
  // 3 pi/4.
  return bNegY ? (z - pi_lo) - PLAY_PI : PLAY_PI - (z - pi_lo);
}
