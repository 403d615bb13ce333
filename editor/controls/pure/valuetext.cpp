/*
 * Turns the text of a numeric field into a value and back. Reading filters the text, parses it and
 * leaves bEmpty and strKeep in the EDITVALSTATE; the matching show function then uses that state
 * to decide what to write. A read must therefore come before its show call, with nType and
 * nDecimals already set. Keeping the typed text in strKeep lets half-finished input such as a lone
 * minus sign survive the round trip.
 */
#include "editor/controls/pure/valuetext.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/report.h"
#include "common/sjis.h"

long long TypeSmallest(int nType) {
  switch (nType) {
    case VALUE_CHAR: return -128;
    case VALUE_SHORT: return -32768;
    case VALUE_UCHAR: case VALUE_USHORT: case VALUE_UINT: return 0;
  }
  return INT_MIN;
}

long long TypeLargest(int nType) {
  switch (nType) {
    case VALUE_CHAR: return 127;
    case VALUE_UCHAR: return 255;
    case VALUE_SHORT: return 32767;
    case VALUE_USHORT: return 65535;
    case VALUE_UINT: return 4294967295LL;
  }
  return INT_MAX;
}

// Counts the digits before the point, prints ten decimals and takes off the trailing zeros. For
// 0.25 the text is 0.2500000000, 12 long with 8 zeros; less one leading digit and the point, 2
// remain.
int DecimalsOf(double dStep) {
  int digits = 1;
  for (double v = dStep < 0 ? -dStep / 10 : dStep / 10; v >= 1 && digits < 10; v /= 10) ++digits;
  char text[2048];
  int len = FormatBounded(text, sizeof text, "%.10lf", dStep);
  if (len < 0 || len - 1 >= 1024) return 0;
  int zeros = 0;
  for (int i = len - 1; i >= 0 && i >= len - 10; --i) {
    if (text[i] == '0') {
      ++zeros;
      continue;
    }
    if (text[i] == '.') return 0;
    break;
  }
  int n = len - zeros - (digits + 1);
  return n > 0 ? n : 0;
}

int IsValueCharAccepted(unsigned nChar, int bReal) {
  if (nChar == '-' || (nChar >= '0' && nChar <= '9')) return 1;
  if (nChar >= 1 && nChar <= 39) return 1;  // backspace and the other control keys
  return bReal && nChar == '.';
}

// The ten full-width digits are consecutive trail bytes, so the pair 0x82 0x51 gives '2'.
char FullWidthToAscii(unsigned char cLead, unsigned char cTrail) {
  if (cLead == 0x82 && cTrail >= 0x4F && cTrail <= 0x58) return static_cast<char>('0' + (cTrail - 0x4F));
  if (cLead == 0x81 && cTrail == 0x7C) return '-';
  if (cLead == 0x81 && cTrail == 0x44) return '.';
  return 0;
}

std::string ImeResultToChars(const char* lpResult, int nLength) {
  std::string out;
  for (int i = 0; i < nLength && lpResult[i];) {
    unsigned char lead = static_cast<unsigned char>(lpResult[i]);
    if (IsSjisLeadByte(lead) && i + 1 < nLength && lpResult[i + 1]) {
      char c = FullWidthToAscii(lead, static_cast<unsigned char>(lpResult[i + 1]));
      if (c) out += c;
      // A pair is stepped over whole even when it yields nothing, so its trail byte is not taken
      // for a character of its own.
      i += 2;
    } else {
      ++i;
    }
  }
  return out;
}

std::string FilterValueText(const char* lpText) {
  std::string out;
  for (const char* p = lpText; *p;) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (IsSjisLeadByte(c) && p[1]) {
      p += 2;
      continue;
    }
    // The minus sign counts as leading while nothing has been kept yet: "a-5" gives "-5", but
    // "12-3" gives "123".
    if ((c == '-' && out.empty()) || c == '.' || (c >= '0' && c <= '9')) out += static_cast<char>(c);
    ++p;
  }
  return out;
}

long long ReadLeadingInteger(const char* lpText) {
  const char* p = lpText;
  bool negative = *p == '-';
  if (negative) ++p;
  long long n = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    int d = *p - '0';
    // Saturate: a pasted run of digits must not wrap into another value.
    if (n > (LLONG_MAX - d) / 10) return negative ? LLONG_MIN : LLONG_MAX;
    n = n * 10 + d;
  }
  return negative ? -n : n;
}

std::string FormatReal(double dValue, int nDecimals) {
  char format[32], text[512];
  // The first pass builds the format itself: two decimals give "%.2lf".
  FormatBounded(format, sizeof format, "%%.%dlf", nDecimals);
  FormatBounded(text, sizeof text, format, dValue);
  return text;
}

namespace {
// An empty field reads as the minimum when that is above 0, else as 0.
template <class V>
V EmptyValue(EDITVALSTATE* lpState, V min) {
  lpState->bEmpty = 1;
  return min > 0 ? min : 0;
}
}  // namespace

double ReadRealText(EDITVALSTATE* lpState, const char* lpText, double dMin) {
  if (!*lpText) {
    lpState->strKeep.clear();
    return EmptyValue(lpState, dMin);
  }
  std::string text = FilterValueText(lpText);
  // Rounding goes through the printed form, so 1.256 with two decimals reads as 1.26, the same
  // number the field would show.
  double value = std::atof(FormatReal(std::atof(text.c_str()), lpState->nDecimals).c_str());
  // The filtered text is kept unrounded, so a field being typed as "1." is not rewritten to "1.00"
  // under the user.
  lpState->strKeep = text;
  if (text.empty()) return EmptyValue(lpState, dMin);
  lpState->bEmpty = 0;
  return value;
}

long long ReadIntegerText(EDITVALSTATE* lpState, const char* lpText, long long nMin) {
  if (!*lpText) {
    lpState->strKeep.clear();
    return EmptyValue(lpState, nMin);
  }
  std::string text = FilterValueText(lpText);
  // In integer mode parsing stops at the point, so "12.7" reads as 12.
  long long n = ReadLeadingInteger(text.c_str());
  lpState->strKeep.clear();
  if (text == "-") {
    lpState->strKeep = "-";
  } else if (text[0] == '-' && ReadLeadingInteger(text.c_str() + 1) == n) {
    // Only a minus sign followed by zeros: minus zero stays as typed.
    lpState->strKeep = "-" + std::to_string(n);
  }
  // The limits come from the bound type, not from the field's own minimum: 300 in a VALUE_UCHAR
  // field becomes 255.
  long long lo = TypeSmallest(lpState->nType), hi = TypeLargest(lpState->nType);
  if (n > hi || n < lo) {
    n = n > hi ? hi : lo;
    lpState->strKeep.clear();
  }
  // Text made only of dropped characters counts as empty too, though the field itself is not
  // blank.
  if (text.empty()) return EmptyValue(lpState, nMin);
  lpState->bEmpty = 0;
  return n;
}

int RealShowText(const EDITVALSTATE& state, double dValue, int bForced, int bClamped, std::string* lpText) {
  // An empty field stays blank instead of being filled with the substitute value that the read
  // returned.
  if (state.bEmpty) return 0;
  // A forced or clamped value no longer has to agree with the typed text, so the number is written
  // instead.
  if (bForced || bClamped) {
    *lpText = FormatReal(dValue, state.nDecimals);
    return 1;
  }
  if (state.strKeep.empty()) return 0;
  *lpText = state.strKeep;
  return 1;
}

int IntegerShowText(const EDITVALSTATE& state, long long nValue, std::string* lpText) {
  if (state.bEmpty) return 0;
  *lpText = state.strKeep.empty() ? std::to_string(nValue) : state.strKeep;
  return 1;
}
