// Steps through one of several sequences of (value, duration) entries once per frame;
// control values make a sequence hold, loop or jump to another.
#pragma once

#include "common/checked.h"

struct ANIMSEQENTRY {
  int nValue;     // a picture number, or ANIMSEQ_HOLD / ANIMSEQ_LOOP / ANIMSEQ_JUMP
  int nDuration;  // frames; for a jump, the target sequence
  int nLock;      // while set, a change of sequence that is not forced is refused
};

enum { ANIMSEQ_HOLD = -1, ANIMSEQ_LOOP = -2, ANIMSEQ_JUMP = -3 };

typedef cCheckedVector<ANIMSEQENTRY> cAnimSeqEntries;
typedef cCheckedVector<cAnimSeqEntries> cAnimSeqList;

class cAnimSequence {
 public:
  void Set(const cAnimSeqList& sequences);
  // A null-terminated array of sequences, each of int triples (value, duration, lock)
  // that ends with the first triple from the second on whose value is negative.
  void SetTable(const int* const* lpTable);

  int Select(int nIndex, int bForce);
  // Like Select, but the current sequence is kept running rather than restarted.
  bool Change(int nIndex, int bForce);
  int Step();
  int GetValue();

  int SequenceCount() const { return m_vSequences.Size(); }
  const cAnimSeqList& Sequences() const { return m_vSequences; }
  int CurrentSequence() const { return m_nSequence; }
  int CurrentEntry() const { return m_nEntry; }
  int FrameCount() const { return m_nCount; }

 private:
  // The current entry through the checked accessors; null while there is none to read.
  // In line: every move step's Select asks it.
  ANIMSEQENTRY* Current() {
    cAnimSeqEntries* lpEntries = Element(m_vSequences, m_nSequence);
    return lpEntries ? Element(*lpEntries, m_nEntry) : nullptr;
  }
  // Element n through the checked access, or null for an empty vector, which has nothing
  // to fall back on (its checked access would throw). The range is tested first: it holds
  // in the common case and implies the vector is not empty.
  template <class T>
  static T* Element(cCheckedVector<T>& v, int n) {
    if (n >= 0 && static_cast<size_t>(n) < v.size()) return &v[n];
    return v.empty() ? nullptr : &v.At(n);
  }

  cAnimSeqList m_vSequences;
  int m_nSequence = 0;
  int m_nEntry = 0;
  int m_nCount = 0;
};
