/*
 * Formats an int by filling a string of zeros from the right, then blanking the leading ones and
 * adding the sign.
 */
#include "common/numberformat.h"

#include <string>

int CountDigits(int nValue) {
  int n = 1;
  for (int v = nValue / 10; v != 0 && n < 10; v /= 10) ++n;
  return n;
}

const char* FormatNumber(cString* lpOut, int nValue, int nDigits, int bZeroPad, int bPlus) {
  int count = CountDigits(nValue);
  if (nDigits > count) count = nDigits;
  // Unsigned, so the most negative int has a magnitude too.
  unsigned magnitude = nValue < 0 ? 0u - static_cast<unsigned>(nValue) : static_cast<unsigned>(nValue);
  std::string digits(static_cast<size_t>(count), '0');
  for (int i = count - 1; i >= 0; --i) {
    digits[static_cast<size_t>(i)] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  // Stops before the last digit, so 0 still shows. The sign comes on top of the width: -7 with 3
  // digits gives "-  7".
  if (!bZeroPad)
    for (size_t i = 0; i + 1 < digits.size() && digits[i] == '0'; ++i) digits[i] = ' ';
  if (nValue < 0)
    digits.insert(0, 1, '-');
  else if (bPlus)
    digits.insert(0, 1, '+');
  lpOut->Set(digits.c_str());
  return lpOut->GetStr();
}
