// Item lists of the combos that pick an entry of a palette or a database by number, and
// the wrap-around step of the entry editors.
#pragma once

#include "common/checked.h"
#include "common/cstring.h"
#include "common/numberformat.h"

typedef cCheckedVector<cString> cNameList;

// Palette shape: one row "NNN name" per element from 1 on (element 0 is never offered);
// the number grows past three digits from 1000 on.
template <class T, int W>
void MakeNameList(cNameList* lpList, const cCheckedVector<T, W>& src) {
  lpList->clear();
  const int n = src.Size();
  if (n <= 1) return;
  lpList->resize(static_cast<size_t>(n - 1));
  cString number;
  for (int i = 1; i < n; ++i)
    lpList->At(i - 1).Format("%s %s", FormatZeroPadded(&number, i, 3), src.At(i).m_strName.GetStr());
}

// Database shape: rows from element nFirst on, numbered nOffset + index in nDigits digits;
// the first row reads lpFirstText alone when one is given.
template <class T, int W>
void MakeNameList(cNameList* lpList, const cCheckedVector<T, W>& src, const char* lpFirstText, int nFirst,
                  int nDigits, int nOffset) {
  lpList->clear();
  const int n = src.Size();
  if (n <= nFirst) return;
  lpList->resize(static_cast<size_t>(n - nFirst));
  cString number;
  for (int i = nFirst; i < n; ++i) {
    if (i == nFirst && lpFirstText)
      lpList->At(0).Format("%s", lpFirstText);
    else
      lpList->At(i - nFirst).Format("%s %s", FormatZeroPadded(&number, nOffset + i, nDigits),
                                    src.At(i).m_strName.GetStr());
  }
}

// *lpValue moved by nStep; past either end it lands exactly on the other end.
inline int StepWrap(int* lpValue, int nStep, int nMin, int nMax) {
  int v = *lpValue + nStep;
  if (v < nMin)
    v = nMax;
  else if (v > nMax)
    v = nMin;
  *lpValue = v;
  return v;
}
