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
  enum { INLINE = 39 };  // the most groups a kind has is 37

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

  size_t size() const { return OnHeap() ? GetHeap().nSize : m_cCount; }
  int Size() const { return static_cast<int>(size()); }
  bool empty() const { return size() == 0; }
  char* data() { return OnHeap() ? GetHeap().lpData : m_chBytes; }
  const char* data() const { return OnHeap() ? GetHeap().lpData : m_chBytes; }
  char* begin() { return data(); }
  char* end() { return data() + size(); }
  const char* begin() const { return data(); }
  const char* end() const { return data() + size(); }
  char& operator[](size_t i) { return data()[i]; }
  const char& operator[](size_t i) const { return data()[i]; }

  // Checked like cCheckedVector: a bad index is reported and flag 0 used.
  char& At(int nIndex) {
    if (nIndex >= 0 && static_cast<size_t>(nIndex) < size()) return data()[nIndex];
    ReportIndexError('V', nIndex, Size(), 1, CLOSE_DESTROY);
    if (empty()) throw std::out_of_range("invalid vector<T> subscript");
    return data()[0];
  }

  void assign(size_t n, char value) {
    Reserve(n);
    std::memset(data(), value, n);
    SetCount(n);
  }
  void resize(size_t n, char value = 0) {
    size_t had = size();
    Reserve(n);
    if (n > had) std::memset(data() + had, value, n - had);
    SetCount(n);
  }
  void push_back(char value) { resize(size() + 1, value); }
  void clear() { SetCount(0); }
  int SetAll(char value) {
    std::memset(data(), value, size());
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
  // A longer list keeps this description in the bytes the inline flags use.
  struct HEAP {
    char* lpData;
    uint32_t nSize;
    uint32_t nCapacity;
  };
  enum : uint8_t { ON_HEAP = 0xFF };

  bool OnHeap() const { return m_cCount == ON_HEAP; }
  HEAP GetHeap() const {
    HEAP h;
    std::memcpy(&h, m_chBytes, sizeof h);
    return h;
  }
  void PutHeap(const HEAP& h) { std::memcpy(m_chBytes, &h, sizeof h); }
  size_t Capacity() const { return OnHeap() ? GetHeap().nCapacity : static_cast<size_t>(INLINE); }
  void SetCount(size_t n) {
    if (OnHeap()) {
      HEAP h = GetHeap();
      h.nSize = static_cast<uint32_t>(n);
      PutHeap(h);
    } else {
      m_cCount = static_cast<uint8_t>(n);
    }
  }
  bool Same(const char* p, size_t n) const { return n == size() && (n == 0 || std::memcmp(data(), p, n) == 0); }
  void Reserve(size_t n) {
    if (n <= Capacity()) return;
    size_t had = size();
    char* grown = new char[n];
    std::memcpy(grown, data(), had);
    Release();
    PutHeap(HEAP{grown, static_cast<uint32_t>(had), static_cast<uint32_t>(n)});
    m_cCount = ON_HEAP;
  }
  // Back to the inline bytes, empty.
  void Release() {
    if (OnHeap()) delete[] GetHeap().lpData;
    m_cCount = 0;
  }
  // p never points into these flags when they are on the heap.
  void Take(const char* p, size_t n) {
    Reserve(n);
    if (n) std::memmove(data(), p, n);
    SetCount(n);
  }
  void CopyFrom(const cInheritFlags& other) {
    if (!other.OnHeap() && !OnHeap()) {
      std::memcpy(m_chBytes, other.m_chBytes, INLINE);  // one fixed-size move
      m_cCount = other.m_cCount;
    } else {
      Take(other.data(), other.size());
    }
  }

  alignas(8) char m_chBytes[INLINE] = {};  // the flags, or a HEAP
  uint8_t m_cCount = 0;                    // flags inline, or ON_HEAP
};

template <int W>
bool operator==(const cCheckedVector<char, W>& v, const cInheritFlags& f) {
  return f == v;
}
template <int W>
bool operator!=(const cCheckedVector<char, W>& v, const cInheritFlags& f) {
  return !(f == v);
}
