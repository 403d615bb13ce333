/*
 * Plays table-driven animations: a sequence is loaded, selected and then stepped once per frame,
 * with the sequence index, entry index and frame count as its whole state. Each load or selection
 * zeroes the count, so an entry starts with its full duration.
 */
#include "common/animsequence.h"

void cAnimSequence::Set(const cAnimSeqList& sequences) {
  m_vSequences = sequences;
  m_nSequence = 0;
  m_nEntry = 0;
  m_nCount = 0;
}

void cAnimSequence::SetTable(const int* const* lpTable) {
  if (!lpTable) return;
  m_vSequences.clear();
  m_nSequence = 0;
  m_nEntry = 0;
  m_nCount = 0;
  for (const int* const* seq = lpTable; *seq; ++seq) {
    cAnimSeqEntries entries;
    // The negative closing triple is stored too, because Step reads it to decide what follows.
    for (const int* t = *seq;; t += 3) {
      entries.push_back(ANIMSEQENTRY{t[0], t[1], static_cast<unsigned char>(t[2])});
      if (t[0] < 0) break;
    }
    m_vSequences.push_back(entries);
  }
}

int cAnimSequence::Select(int nIndex, int bForce) {
  if (!bForce) {
    ANIMSEQENTRY* cur = Current();
    if (cur && cur->nLock) return 0;
  }
  m_nSequence = nIndex;
  m_nEntry = 0;
  m_nCount = 0;
  return 1;
}

bool cAnimSequence::Change(int nIndex, int bForce) {
  if (nIndex == m_nSequence) return true;
  return Select(nIndex, bForce) != 0;
}

int cAnimSequence::Step() {
  if (m_vSequences.empty()) return 0;
  ++m_nCount;
  ANIMSEQENTRY* cur = Current();
  if (!cur) return 0;
  // The count rises before this test: with duration 3, two steps stay and the third moves on.
  if (m_nCount >= cur->nDuration) {
    m_nCount = 0;
    ++m_nEntry;
    ANIMSEQENTRY* next = Current();
    if (!next) return 0;
    // Forced, since Select would otherwise test the lock of the jump entry itself.
    if (next->nValue == ANIMSEQ_JUMP)
      Select(next->nDuration, 1);
    else if (next->nValue == ANIMSEQ_LOOP)
      m_nEntry = 0;
    else if (next->nValue == ANIMSEQ_HOLD)
      --m_nEntry;
  }
  return GetValue();
}

int cAnimSequence::GetValue() {
  ANIMSEQENTRY* cur = Current();
  return cur ? cur->nValue : 0;
}
