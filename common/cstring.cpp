#include "common/cstring.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/report.h"
#include "common/sjis.h"

const char* cString::Set(const char* lpText) {
  if (!lpText) {
    Release();
    return nullptr;
  }
  if (!*lpText) {
    Release();
    return "";
  }
  Raw().assign(lpText);  // a text inside this string is safe: assign allows the overlap
  return m_lpStr->c_str();
}

void cString::SetBytes(const char* lpData, size_t nLength) {
  if (nLength == 0) {
    Release();
    return;
  }
  Raw().assign(lpData, nLength);
}

const std::string& cString::Raw() const {
  static const std::string empty;
  return m_lpStr ? *m_lpStr : empty;
}

const char* cString::Format(const char* lpFormat, ...) {
  char buf[CSTRING_FORMAT_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(buf, sizeof buf, lpFormat, ap);
  va_end(ap);
  return Set(buf);
}

int cString::CutAtNull() {
  if (!m_lpStr) return 0;
  size_t n = std::strlen(m_lpStr->c_str());
  if (n == 0)
    Release();
  else if (n < m_lpStr->size())
    m_lpStr->resize(n);
  return static_cast<int>(n);
}

bool cString::Equals(const char* lpText) const {
  return std::strcmp(GetStr(), lpText ? lpText : "") == 0;
}

int cString::ReverseFind(const char* lpText, int nPos) {
  int nLength = GetLength();
  if (nPos < 0 || nPos > nLength) return -1;
  if (!lpText || !*lpText) return nPos;
  return SjisFindLast(GetStr(), lpText, nPos);
}

cString MidStr(const char* lpSource, int nPos, int nLen) {
  cString result;
  const char* src = lpSource ? lpSource : "";
  int size = static_cast<int>(std::strlen(src));
  if (nPos < 0) {
    nLen += nPos;
    nPos = 0;
  }
  if (nLen <= 0 || nPos >= size) return result;
  if (nLen > size - nPos) nLen = size - nPos;
  result.SetBytes(src + nPos, static_cast<size_t>(nLen));
  return result;
}
