// The text of a message window: variable codes, long lines and the text's extent.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/checked.h"
#include "common/hooks.h"
#include "common/report.h"
#include "common/sjis.h"
#include "game/play/objects/message.h"
#include "game/play/scene/stagescene.h"

namespace {

// VAR_LAST is the highest variable number, not a third class.
enum { VAR_NONE, VAR_COMMON, VAR_STAGE, VAR_LAST = 255 };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The common variables are a plain vector: the same checked path as the stage's.
int ReadCommon(const cStageScene& scene, int n) {
  const std::vector<int32_t>& v = scene.m_vCommonVars;
  // The number is the index itself, with no 1 taken off, so variable 255 needs a vector of 256
  // entries. A number past the end is reported and element 0 is read instead, or 0 if there is
  // none.
  if (static_cast<size_t>(n) < v.size()) return v[static_cast<size_t>(n)];
  ReportIndexError('V', n, static_cast<int>(v.size()), static_cast<int>(sizeof(int32_t)), CLOSE_POST);
  return v.empty() ? 0 : v[0];
}

std::string FormatValue(int nValue, int nWidth, bool bPlus, bool bZeros) {
  // Widened first, because -2147483648 has no positive counterpart in an int.
  const long long nAbs = std::llabs(static_cast<long long>(nValue));
  char szDigits[24];
  FormatBounded(szDigits, sizeof szDigits, "%lld", nAbs);
  std::string s(szDigits);
  // Padding starts as zeros, which are then blanked unless bZeros is set; the last digit is kept,
  // so 0 still shows. The sign is added outside the width: -42 with width 5 becomes a minus, three
  // blanks and 42.
  if (static_cast<int>(s.size()) < nWidth) s.insert(0, static_cast<size_t>(nWidth) - s.size(), '0');
  if (!bZeros)
    for (size_t i = 0; i + 1 < s.size() && s[i] == '0'; ++i) s[i] = ' ';
  if (nValue < 0) return "-" + s;
  return bPlus ? "+" + s : s;
}

// A code starting at the "#" at p: its replacement and the bytes it spans, or false when
// the "#" stays.
bool ReadCode(const cStageScene& scene, const char* p, std::string* lpOut, size_t* lpLength) {
  const char* q = p + 1;
  int nClass = VAR_NONE;
  int nNumber = 0, nWidth = 0;
  bool bDigits = false, bSecond = false, bPlus = false, bZeros = false;
  // Before the "_" the letter and digits may come in either order, so "#C12" and "#12C" name the
  // same variable. Any other character, the closing null included, ends the code.
  for (;; ++q) {
    const char c = *q;
    if (!bSecond && IsDigit(c)) {
      bDigits = true;
      // Past 255 the code names no variable; the run stops growing there.
      if (nNumber <= VAR_LAST) nNumber = nNumber * 10 + (c - '0');
    } else if (!bSecond && (c == 'C' || c == 'c')) {
      nClass = VAR_COMMON;
    } else if (!bSecond && (c == 'S' || c == 's')) {
      // Common wins when both letters appear, whichever comes first.
      if (nClass != VAR_COMMON) nClass = VAR_STAGE;
    } else if (!bSecond && c == '_') {
      bSecond = true;
    } else if (bSecond && IsDigit(c)) {
      // Each digit replaces the one before, so the width is at most 9 and "_12" means 2.
      nWidth = c - '0';
    } else if (bSecond && (c == 'P' || c == 'p')) {
      bPlus = true;
    } else if (bSecond && (c == 'Z' || c == 'z')) {
      bZeros = true;
    } else {
      break;
    }
  }
  // A dot closes the code and is swallowed, so a digit can follow a value: "#C5.0" shows variable
  // 5 and then a 0.
  if (*q == '.') ++q;
  // Both outputs are still untouched here; the caller copies the "#" as plain text and goes on
  // with the character after it.
  if (nClass == VAR_NONE || !bDigits || nNumber < 1 || nNumber > VAR_LAST) return false;
  const int nValue = nClass == VAR_COMMON ? ReadCommon(scene, nNumber) : scene.m_vStageVars.At(nNumber);
  *lpOut = FormatValue(nValue, nWidth, bPlus, bZeros);
  *lpLength = static_cast<size_t>(q - p);
  return true;
}

}  // namespace

std::string SubstituteVariables(const cStageScene& scene, const char* lpText) {
  std::string out;
  if (!lpText) return out;
  const char* p = lpText;
  while (*p) {
    if (*p == '#') {
      std::string value;
      size_t nLength = 0;
      if (ReadCode(scene, p, &value, &nLength)) {
        out += value;
        p += nLength;
        continue;
      }
    }
    const char* next = SjisNext(p);
    out.append(p, static_cast<size_t>(next - p));
    p = next;
  }
  return out;
}

std::string CutLongLines(const std::string& text) {
  std::string out;
  const char* p = text.c_str();
  while (*p) {
    const char* lpEnd = std::strchr(p, '\n');
    if (!lpEnd) lpEnd = p + std::strlen(p);
    const char* q = p;
    while (q < lpEnd) {
      const char* next = SjisNext(q);
      if (next > lpEnd) next = lpEnd;  // a lead byte without its trail before the break
      // The limit is in bytes and leaves out the line break. After 510 bytes a double-byte
      // character would make 512, so the line ends at 510; its remainder is dropped, not wrapped.
      if (next - p > MSG_LINE_BYTES) break;
      q = next;
    }
    out.append(p, static_cast<size_t>(q - p));
    if (!*lpEnd) break;
    out += '\n';
    p = lpEnd + 1;
  }
  return out;
}

TEXTEXTENT MeasureText(const char* lpText) {
  int nLines = 1, nLongest = 0, nChars = 0;
  // Width counts characters, not bytes, each a full cell: "ab", a break and "abcd" measure 64 by
  // 32. Null or empty text is still one line high, and a break at the end adds a line.
  for (const char* p = lpText ? lpText : ""; *p; p = SjisNext(p)) {
    if (*p == '\n') {
      ++nLines;
      nChars = 0;
      continue;
    }
    if (++nChars > nLongest) nLongest = nChars;
  }
  return TEXTEXTENT{nLongest * MSG_FONT_WIDTH, nLines * MSG_FONT_HEIGHT};
}
