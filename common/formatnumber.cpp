/*
 * Lays a whole number out in a column by filling digits from the right, blanking leading zeros and
 * putting the sign in front last.
 */
#include "common/formatnumber.h"

#include <string>

int CountDigits(int nValue) {
  int n = 1;
  while (n < 10 && (nValue /= 10) != 0) ++n;
  return n;
}

const char* FormatNumber(cString* lpOut, int nValue, int nDigits, int bZeroPad, int bPlus) {
  const int count = nDigits > CountDigits(nValue) ? nDigits : CountDigits(nValue);
  // The magnitude as unsigned: INT_MIN has one too.
  unsigned rest = nValue < 0 ? 0u - static_cast<unsigned>(nValue) : static_cast<unsigned>(nValue);
  std::string text(static_cast<size_t>(count), '0');
  for (int i = count - 1; i >= 0; --i, rest /= 10) text[static_cast<size_t>(i)] = static_cast<char>('0' + rest % 10);
  // Stops before the last digit, so 0 stays visible. The sign lands outside the column: -7 in 3
  // digits becomes "-  7".
  if (!bZeroPad)
    for (size_t i = 0; i + 1 < text.size() && text[i] == '0'; ++i) text[i] = ' ';
  if (nValue < 0)
    text.insert(text.begin(), '-');
  else if (bPlus)
    text.insert(text.begin(), '+');
  lpOut->Set(text.c_str());
  return lpOut->GetStr();
}
