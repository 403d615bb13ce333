// Decimal numbers in fixed columns: ranking tables, option values, save slot names.
#pragma once

#include "common/cstring.h"

// Digits of the value without its sign: 1 for 0, at most 10.
int CountDigits(int nValue);
// At least nDigits digits of |nValue|; leading zeros turn into blanks unless
// bZeroPad; "-" in front of a negative value, "+" in front of the others when bPlus.
const char* FormatNumber(cString* lpOut, int nValue, int nDigits, int bZeroPad, int bPlus);
