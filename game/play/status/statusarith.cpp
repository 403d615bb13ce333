// The arithmetic of status operations. Everything is computed in 64 bits and clamped
// afterwards, so no operand pair overflows or traps on the way.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/play/flow/trigger.h"
#include "game/play/status/statusop.h"

namespace {

// Callers pass 64-bit results; 3000000000 comes back as 2147483647.
int SaturateInt(int64_t v) {
  const int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  return static_cast<int>(std::max(lo, std::min(hi, v)));
}

// False when the value is left as it was (a divisor of 0, an unknown code).
bool OperateOn(int64_t& v, int a, int nCode) {
  switch (nCode) {
    case STATUSOP_SET: v = a; return true;
    case STATUSOP_ADD: v += a; return true;
    case STATUSOP_SUB: v -= a; return true;
    case STATUSOP_MUL: v *= a; return true;
    case STATUSOP_DIV:
      if (a == 0) return false;
      v /= a;
      return true;
    case STATUSOP_MOD:
      if (a == 0) return false;
      v %= a;
      return true;
    // The narrowing loses nothing, because Apply loads v from a field of at most 32 bits.
    case STATUSOP_PERCENT: v = PercentOf(static_cast<int>(v), a); return true;
    default: return false;
  }
}

// The operand is cut to the field's type before the arithmetic, the result is clamped after it.
// Adding 300 to an 8-bit 10 with range 0..99 adds 44 and stores 54. When OperateOn refuses, the
// field is not even clamped, so a value already out of range stays so.
template <class T>
void Apply(T& field, int nOperand, int nCode, int nMin, int nMax) {
  int64_t v = field;
  if (!OperateOn(v, static_cast<T>(nOperand), nCode)) return;
  field = static_cast<T>(std::max<int64_t>(nMin, std::min<int64_t>(nMax, v)));
}

}  // namespace

// Rounding is done on magnitudes and the sign restored, so halves move away from zero on both
// sides: 50 percent of 5 is (250 + 50) / 100 = 3, and of -5 it is -3. n is widened before it is
// negated because the smallest int has no positive counterpart.
int PercentOf(int nBase, int n) {
  const int64_t m = n < 0 ? -int64_t{n} : int64_t{n};
  const int64_t p = int64_t{nBase} * m;
  int64_t q = p >= 0 ? (p + 50) / 100 : -((-p + 50) / 100);
  if (n < 0) q = -q;
  return SaturateInt(q);
}

void ApplyStatusOp(int32_t& nValue, int nOperand, int nCode, int nMin, int nMax) {
  Apply(nValue, nOperand, nCode, nMin, nMax);
}

void ApplyStatusOp(int16_t& sValue, int nOperand, int nCode, int nMin, int nMax) {
  Apply(sValue, nOperand, nCode, nMin, nMax);
}

void ApplyStatusOp(int8_t& cValue, int nOperand, int nCode, int nMin, int nMax) {
  Apply(cValue, nOperand, nCode, nMin, nMax);
}

bool CompareStatus(int32_t nValue, int nOperand, int nCode) { return CompareValue(nCode, nValue, nOperand); }

// The operand is cut as in Apply, so conditions and operations see the same number; the 8-bit
// overload compares against 44 when given 300.
bool CompareStatus(int16_t sValue, int nOperand, int nCode) {
  return CompareValue(nCode, sValue, static_cast<int16_t>(nOperand));
}

bool CompareStatus(int8_t cValue, int nOperand, int nCode) {
  return CompareValue(nCode, cValue, static_cast<int8_t>(nOperand));
}
