// The programs' string class: Shift-JIS bytes, never a null text. An empty
// string holds only a null pointer, so that the many empty names of a large
// stage cost no allocation and copy as plain words.
#pragma once

#include <string>

#include "common/report.h"

enum { CSTRING_FORMAT_SIZE = 5120 };

// Where a string's text is held: short ones dropped are kept for the next strings, so
// that the ten thousands of names a stage load drops and makes again do not each go
// through the heap.
std::string* NewStringText();
std::string* NewStringText(const std::string& text);
void DropStringText(std::string* lpText);
// Holds the kept texts for this thread while it makes and drops a great many strings
// (a stage's layers), sparing each its own turn at them; other threads go to the heap
// meanwhile, never waiting. Taken only when free.
class cStringShelfHold {
 public:
  cStringShelfHold();
  ~cStringShelfHold();
  cStringShelfHold(const cStringShelfHold&) = delete;
  cStringShelfHold& operator=(const cStringShelfHold&) = delete;

 private:
  bool m_bHeld;
};

class cString {
 public:
  cString() = default;
  cString(const char* lpText) { Set(lpText); }
  cString(const cString& other) : m_lpStr(other.IsEmpty() ? nullptr : NewStringText(*other.m_lpStr)) {}
  cString(cString&& other) noexcept : m_lpStr(other.m_lpStr) { other.m_lpStr = nullptr; }
  cString& operator=(const cString& other) {
    if (other.IsEmpty())
      Release();
    else if (this != &other)
      Raw() = *other.m_lpStr;
    return *this;
  }
  cString& operator=(cString&& other) noexcept {
    std::swap(m_lpStr, other.m_lpStr);
    return *this;
  }
  ~cString() {
    if (m_lpStr) DropStringText(m_lpStr);
  }
  cString& operator=(const char* lpText) {
    Set(lpText);
    return *this;
  }

  // Stores a copy of the text; a null text stores "" and returns null.
  const char* Set(const char* lpText);
  // Bytes as they stand, NULs included (CutAtNull drops from the first one).
  void SetBytes(const char* lpData, size_t nLength);
  // printf-style; the result is cut at CSTRING_FORMAT_SIZE - 1 bytes.
  const char* Format(const char* lpFormat, ...) KORVANE_PRINTF(2, 3);

  const char* GetStr() const { return m_lpStr ? m_lpStr->c_str() : ""; }
  bool IsEmpty() const { return !m_lpStr || m_lpStr->empty(); }
  bool IsNotEmpty() const { return !IsEmpty(); }
  // Drops everything from the first embedded NUL on; returns the new length.
  int CutAtNull();
  int GetLength() { return CutAtNull(); }
  // Length in bytes as stored, without cutting.
  size_t Size() const { return m_lpStr ? m_lpStr->size() : 0; }

  // Index of the last occurrence of the text beginning at or before nPos, whole
  // characters only (a trail byte 0x5C is no "\\"); -1 when there is none or nPos lies
  // outside 0..length. An empty text gives nPos.
  int ReverseFind(const char* lpText, int nPos);

  bool operator==(const cString& o) const { return Equals(o.GetStr()); }
  bool operator!=(const cString& o) const { return !(*this == o); }
  bool Equals(const char* lpText) const;

  // The bytes as a std::string; the non-const form makes one for an empty string.
  std::string& Raw() {
    if (!m_lpStr) m_lpStr = NewStringText();
    return *m_lpStr;
  }
  const std::string& Raw() const;

 private:
  void Release() {
    if (m_lpStr) DropStringText(m_lpStr);
    m_lpStr = nullptr;
  }

  std::string* m_lpStr = nullptr;  // null: empty
};
