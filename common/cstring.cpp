#include "common/cstring.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/report.h"
#include "common/sjis.h"

cString& cString::operator=(const cString& other) {
  if (this != &other) m_str = other.m_str;
  return *this;
}

const char* cString::Set(const char* lpText) {
  if (!lpText) {
    m_str.clear();
    return nullptr;
  }
  m_str.assign(lpText);
  return m_str.c_str();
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
  size_t n = std::strlen(m_str.c_str());
  if (n < m_str.size()) m_str.resize(n);
  return static_cast<int>(m_str.size());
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
