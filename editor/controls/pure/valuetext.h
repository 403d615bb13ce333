// Text rules of the numeric edit fields: which characters pass, how a text reads as a
// value of the bound type, how a value is written back, and full-width input.
#pragma once

#include <string>

// Value-type codes; 6 and 7 are read and shown as floating numbers.
enum eValueType {
  VALUE_CHAR = 0,
  VALUE_UCHAR = 1,
  VALUE_SHORT = 2,
  VALUE_USHORT = 3,
  VALUE_INT = 4,
  VALUE_UINT = 5,
  VALUE_FLOAT = 6,
  VALUE_DOUBLE = 7,
  VALUE_OTHER = -1
};

template <class T> constexpr int ValueTypeCode() { return VALUE_OTHER; }
template <> constexpr int ValueTypeCode<char>() { return VALUE_CHAR; }
template <> constexpr int ValueTypeCode<signed char>() { return VALUE_CHAR; }
template <> constexpr int ValueTypeCode<unsigned char>() { return VALUE_UCHAR; }
template <> constexpr int ValueTypeCode<short>() { return VALUE_SHORT; }
template <> constexpr int ValueTypeCode<unsigned short>() { return VALUE_USHORT; }
template <> constexpr int ValueTypeCode<int>() { return VALUE_INT; }
template <> constexpr int ValueTypeCode<unsigned int>() { return VALUE_UINT; }
template <> constexpr int ValueTypeCode<float>() { return VALUE_FLOAT; }
template <> constexpr int ValueTypeCode<double>() { return VALUE_DOUBLE; }

inline int IsRealType(int nType) { return nType == VALUE_FLOAT || nType == VALUE_DOUBLE; }
// Range of an integer type code (codes outside the table read as int): the clamp of a
// field's text to its type, in 64 bits so that every type's limits fit.
long long TypeSmallest(int nType);
long long TypeLargest(int nType);

// Decimals shown in floating mode for a spin step: 0.1 gives 1, 0.25 gives 2, 1 gives 0.
int DecimalsOf(double dStep);

// A character typed into the field passes when this is 1.
int IsValueCharAccepted(unsigned nChar, int bReal);
// The ASCII character that a full-width digit, minus sign or full stop stands for; 0 for
// any other Shift-JIS pair.
char FullWidthToAscii(unsigned char cLead, unsigned char cTrail);
// The characters an input-method result sends on: its full-width digits and signs, in
// order; everything else is dropped.
std::string ImeResultToChars(const char* lpResult, int nLength);

// Keeps a leading '-', every '.' and the digits; double-byte characters and every other
// byte go.
std::string FilterValueText(const char* lpText);
// The integer at the start of a filtered text, up to the first non-digit; a run of digits
// too long for 64 bits stays at the nearest end instead of wrapping.
long long ReadLeadingInteger(const char* lpText);

// What reading the field leaves behind between changes.
struct EDITVALSTATE {
  int nType = VALUE_OTHER;
  int bReal = 0;
  int nDecimals = 0;
  int bEmpty = 0;
  std::string strKeep;  // shown instead of the number while not empty
};

// Reads a field's text. Floating mode gives the value rounded to the decimals; integer
// mode gives it clamped to the type's range. An empty field gives max(minimum, 0) and
// sets bEmpty.
double ReadRealText(EDITVALSTATE* lpState, const char* lpText, double dMin);
long long ReadIntegerText(EDITVALSTATE* lpState, const char* lpText, long long nMin);
// The floating value formatted with the state's decimals.
std::string FormatReal(double dValue, int nDecimals);

// The text to write for a value already clamped to the field's range; 0 when nothing is
// to be written.
int RealShowText(const EDITVALSTATE& state, double dValue, int bForced, int bClamped, std::string* lpText);
int IntegerShowText(const EDITVALSTATE& state, long long nValue, std::string* lpText);
