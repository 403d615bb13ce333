#include "game/expr/exprarith.h"

#include <climits>
#include <cstdint>

#include "game/expr/expr.h"

int ExprAtoi(const char* lpText) {
  const char* p = lpText;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool bNegative = false;
  if (*p == '+' || *p == '-') bNegative = *p++ == '-';
  // The magnitude is capped one past INT_MAX, which is exactly -INT_MIN.
  const int64_t nCap = static_cast<int64_t>(INT_MAX) + 1;
  int64_t n = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    n = n * 10 + (*p - '0');
    if (n > nCap) n = nCap;
  }
  if (bNegative) return static_cast<int>(-n);
  return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

// Conversion back from uint32 is modular since C++20 and in every compiler we build with.
int ExprAdd(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int ExprSub(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int ExprMul(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

int ExprDiv(int a, int b) {
  if (b == -1) return ExprSub(0, a);  // INT_MIN / -1 would trap
  return a / b;
}

int ExprMod(int a, int b) {
  if (b == -1) return 0;
  return a % b;
}

int ExprClamp(int v, int nMin, int nMax) {
  if (v > nMax) v = nMax;
  if (v < nMin) v = nMin;
  return v;
}

int ExprSignExtend(int v, int nWidth) {
  if (nWidth == EXPR_WIDTH1) return static_cast<int8_t>(static_cast<uint8_t>(v));
  if (nWidth == EXPR_WIDTH2) return static_cast<int16_t>(static_cast<uint16_t>(v));
  return v;
}
