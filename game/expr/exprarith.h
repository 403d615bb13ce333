// 32-bit arithmetic of the language, defined for every pair of operands.
#pragma once

// Decimal number in the manner of atoi (leading white space, optional sign, digits up
// to the first non-digit; none give 0), saturating at the int32 range.
int ExprAtoi(const char* lpText);

// "+", "-", "*" wrap modulo 2^32; "/" truncates and "%" takes the left sign, with
// INT_MIN / -1 = INT_MIN and x % -1 = 0. The divisor must not be 0.
int ExprAdd(int a, int b);
int ExprSub(int a, int b);
int ExprMul(int a, int b);
int ExprDiv(int a, int b);
int ExprMod(int a, int b);

int ExprClamp(int v, int nMin, int nMax);
// A value read from a field of the width code, sign-extended.
int ExprSignExtend(int v, int nWidth);
