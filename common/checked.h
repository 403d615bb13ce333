// Bounds-checking containers: a bad index is reported to the report file,
// the main window is asked to close, and the access goes on with a valid element.
#pragma once

#include <list>
#include <stdexcept>
#include <vector>

#include "common/hooks.h"

// Logs "err V[..]" / "err L[..]" (kind 'V' or 'L') and closes the main window.
void ReportIndexError(char cKind, int nIndex, int nSize, int nElemSize, int nWay);

template <class T, int Way = CLOSE_DESTROY>
class cCheckedVector : public std::vector<T> {
  typedef std::vector<T> base;

 public:
  using base::base;
  cCheckedVector() = default;
  cCheckedVector(const cCheckedVector&) = default;
  cCheckedVector(cCheckedVector&&) = default;
  cCheckedVector& operator=(cCheckedVector&&) = default;

  // Element-wise assignment with T's own assignment (records relocate their descriptors).
  cCheckedVector& operator=(const cCheckedVector& other) {
    if (this == &other) return *this;
    this->resize(other.size());
    for (size_t i = 0; i < other.size(); ++i) (*this)[i] = other[i];
    return *this;
  }

  int Size() const { return static_cast<int>(this->size()); }

  T& At(int nIndex) {
    if (nIndex >= 0 && static_cast<size_t>(nIndex) < this->size()) return (*this)[nIndex];
    return Fail(nIndex);
  }
  const T& At(int nIndex) const { return const_cast<cCheckedVector*>(this)->At(nIndex); }

  int SetAll(const T& value) {
    for (int i = 0; i < Size(); ++i) At(i) = value;
    return Size();
  }

  void Reset(int n) {
    base().swap(*this);
    if (n > 0) this->resize(static_cast<size_t>(n));
  }

  T& Insert(int nIndex, const T& element) {
    if (this->empty() || static_cast<unsigned>(nIndex) >= this->size()) {
      this->push_back(element);
      return this->back();
    }
    return *base::insert(this->begin() + nIndex, element);
  }

  int Erase(int nIndex, int nCount) {
    for (int i = 0; i < nCount; ++i) {
      if (static_cast<unsigned>(nIndex) >= this->size()) return 0;
      base::erase(this->begin() + nIndex);
    }
    return 1;
  }

 private:
  T& Fail(int nIndex) {
    ReportIndexError('V', nIndex, Size(), static_cast<int>(sizeof(T)), Way);
    if (this->empty()) throw std::out_of_range("invalid vector<T> subscript");
    return (*this)[0];
  }
};

template <class T, int Way = CLOSE_DESTROY>
class cCheckedList : public std::list<T> {
 public:
  using std::list<T>::list;

  int Size() const { return static_cast<int>(this->size()); }

  T& At(int nIndex) {
    if (nIndex >= 0 && static_cast<size_t>(nIndex) < this->size()) {
      auto it = this->begin();
      for (int i = 0; i < nIndex; ++i) ++it;
      return *it;
    }
    ReportIndexError('L', nIndex, Size(), static_cast<int>(sizeof(T)), Way);
    static T fallback;
    return fallback;
  }
};
