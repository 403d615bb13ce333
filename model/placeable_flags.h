// The inherit flags of a placeable record: one byte per property group. They
// lie inside the record, so that each of the many empty cells of a large stage
// costs no allocation; only a longer list (surplus flags read from a file,
// before they are cut to the group count) goes to the heap.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "common/checked.h"

class cInheritFlags {
 public:
  typedef char value_type;
  typedef char* iterator;
  typedef const char* const_iterator;
  typedef size_t size_type;
  enum { INLINE = 40 };  // the most groups a kind has is 37

  cInheritFlags() = default;
  cInheritFlags(size_t n, char value) { assign(n, value); }
  cInheritFlags(const cInheritFlags& other) { CopyFrom(other); }
  cInheritFlags& operator=(const cInheritFlags& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  template <int W>
  cInheritFlags& operator=(const cCheckedVector<char, W>& v) {
    Take(v.data(), v.size());
    return *this;
  }
  ~cInheritFlags() { Release(); }

  size_t size() const { return m_nSize; }
  int Size() const { return static_cast<int>(m_nSize); }
  bool empty() const { return m_nSize == 0; }
  char* data() { return OnHeap() ? m_lpHeap : m_chInline; }
  const char* data() const { return OnHeap() ? m_lpHeap : m_chInline; }
  char* begin() { return data(); }
  char* end() { return data() + m_nSize; }
  const char* begin() const { return data(); }
  const char* end() const { return data() + m_nSize; }
  char& operator[](size_t i) { return data()[i]; }
  const char& operator[](size_t i) const { return data()[i]; }

  // Checked like cCheckedVector: a bad index is reported and flag 0 used.
  char& At(int nIndex) {
    if (nIndex >= 0 && static_cast<size_t>(nIndex) < m_nSize) return data()[nIndex];
    ReportIndexError('V', nIndex, Size(), 1, CLOSE_DESTROY);
    if (empty()) throw std::out_of_range("invalid vector<T> subscript");
    return data()[0];
  }

  void assign(size_t n, char value) {
    Reserve(n);
    std::memset(data(), value, n);
    m_nSize = static_cast<uint32_t>(n);
  }
  void resize(size_t n, char value = 0) {
    Reserve(n);
    if (n > m_nSize) std::memset(data() + m_nSize, value, n - m_nSize);
    m_nSize = static_cast<uint32_t>(n);
  }
  void push_back(char value) { resize(m_nSize + 1, value); }
  void clear() { m_nSize = 0; }
  int SetAll(char value) {
    std::memset(data(), value, m_nSize);
    return Size();
  }

  bool operator==(const cInheritFlags& o) const { return Same(o.data(), o.size()); }
  bool operator!=(const cInheritFlags& o) const { return !(*this == o); }
  template <int W>
  bool operator==(const cCheckedVector<char, W>& v) const {
    return Same(v.data(), v.size());
  }
  template <int W>
  bool operator!=(const cCheckedVector<char, W>& v) const {
    return !(*this == v);
  }

 private:
  bool OnHeap() const { return m_nCapacity > INLINE; }
  bool Same(const char* p, size_t n) const { return n == m_nSize && (n == 0 || std::memcmp(data(), p, n) == 0); }
  void Reserve(size_t n) {
    if (n <= m_nCapacity) return;
    char* grown = new char[n];
    std::memcpy(grown, data(), m_nSize);
    Release();
    m_lpHeap = grown;
    m_nCapacity = static_cast<uint32_t>(n);
  }
  void Release() {
    if (OnHeap()) delete[] m_lpHeap;
    m_nCapacity = INLINE;
  }
  void Take(const char* p, size_t n) {
    Reserve(n);
    if (n) std::memmove(data(), p, n);
    m_nSize = static_cast<uint32_t>(n);
  }
  void CopyFrom(const cInheritFlags& other) {
    if (!other.OnHeap() && !OnHeap()) {
      std::memcpy(m_chInline, other.m_chInline, INLINE);  // one fixed-size move
      m_nSize = other.m_nSize;
    } else {
      Take(other.data(), other.size());
    }
  }

  union {
    char m_chInline[INLINE] = {};
    char* m_lpHeap;
  };
  uint32_t m_nSize = 0;
  uint32_t m_nCapacity = INLINE;  // beyond INLINE: the flags lie on the heap
};

template <int W>
bool operator==(const cCheckedVector<char, W>& v, const cInheritFlags& f) {
  return f == v;
}
template <int W>
bool operator!=(const cCheckedVector<char, W>& v, const cInheritFlags& f) {
  return !(f == v);
}
