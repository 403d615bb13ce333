// Right-aligned numbers for lists, rankings and save slots.
#pragma once

#include "common/cstring.h"

// Digits of the value without its sign: 1 for 0, at most 10.
int CountDigits(int nValue);
// At least nDigits digits of |nValue|; leading zeros become blanks unless bZeroPad;
// a minus sign in front of a negative value, a plus sign in front of others when bPlus.
const char* FormatNumber(cString* lpOut, int nValue, int nDigits, int bZeroPad, int bPlus);
// FormatNumber with zeros and no plus sign: row numbers of the name lists.
inline const char* FormatZeroPadded(cString* lpOut, int nValue, int nDigits) {
  return FormatNumber(lpOut, nValue, nDigits, 1, 0);
}
