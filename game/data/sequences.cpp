/*
 * Turns the frame lists of the database's animations and effects into sequences of value, duration
 * and lock, each with a closing entry. One template builds both tables, and the RunsCommand
 * overloads hold the only difference between them. Database must be loaded first.
 */
#include "game/data/sequences.h"

#include "model/database_set.h"

cAnimSeqList AnimeSequenceTable;
cAnimSeqList EffectSequenceTable;

namespace {
bool RunsCommand(const cEdAnimeFrame& f) { return f.m_bCommand != 0; }
bool RunsCommand(const cEdEffectFrame&) { return false; }

// From the first frame that runs a command, the rest of the sequence is locked.
template <class Frames>
void BuildSequence(cAnimSeqEntries& seq, int nElement, const Frames& frames) {
  const int n = frames.Size();
  // One entry more than there are frames, for the closing entry; an element without frames gets
  // just that one.
  seq.Reset(n + 1);
  int lock = 0;
  for (int j = 0; j < n; ++j) {
    ANIMSEQENTRY& e = seq[j];
    e.nValue = frames[j].m_nFrame;
    if (nElement == 0) {
      e.nDuration = 0;
      e.nLock = 1;
      continue;
    }
    e.nDuration = frames[j].m_nTime * 6;
    // The lock is never cleared again: with four frames and a command on the third, the locks are
    // 0, 0, 1, 1.
    if (RunsCommand(frames[j])) lock = 1;
    e.nLock = lock;
  }
  seq[n] = nElement == 0 ? ANIMSEQENTRY{ANIMSEQ_LOOP, 0, 1} : ANIMSEQENTRY{ANIMSEQ_END, 0, 0};
}
}  // namespace

void BuildAnimeSequenceTable(cAnimSeqList& table) {
  const int n = Database.m_vAnime.Size();
  table.Reset(n);
  for (int i = 0; i < n; ++i) BuildSequence(table[i], i, Database.m_vAnime[i].m_vFrame);
}

void BuildEffectSequenceTable(cAnimSeqList& table) {
  const int n = Database.m_vEffect.Size();
  table.Reset(n);
  for (int i = 0; i < n; ++i) BuildSequence(table[i], i, Database.m_vEffect[i].m_vFrame);
}
