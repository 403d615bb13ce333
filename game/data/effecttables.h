// The effect tables of start-up: the reverse copies of the CharaEffect and
// ScrEffect databases, and one forward and one reverse runner per entry of each
// (a reverse runner reverses its own copy of the record).
#pragma once

#include "common/checked.h"
#include "game/play/draw/effectrunner.h"
#include "model/database_set.h"

// Beside Database; filled once the databases are loaded.
extern cCheckedVector<cEdCharaEffect> CharaEffectRev;
extern cCheckedVector<cEdScrEffect> ScrEffectRev;

extern cCheckedVector<cCharaEffectRunner> CharaEffectRunners;
extern cCheckedVector<cCharaEffectRunner> CharaEffectRunnersRev;
extern cCheckedVector<cScrEffectRunner> ScrEffectRunners;
extern cCheckedVector<cScrEffectRunner> ScrEffectRunnersRev;

// Each copy takes its database's count of elements, assigned one by one.
void FillReverseCopies();

// Both vectors become nCount cleared runners; runner i of each is then
// initialised with (i, 0) forward and (i, 1) reverse, entry by entry.
template <class R, int W>
void InitEffectRunners(cCheckedVector<R, W>& fwd, cCheckedVector<R, W>& rev, int nCount) {
  fwd.Reset(0);
  rev.Reset(0);
  fwd.resize(static_cast<size_t>(nCount > 0 ? nCount : 0));
  rev.resize(fwd.size());
  for (int i = 0; i < fwd.Size(); ++i) {
    fwd[i].Init(i, 0);
    rev[i].Init(i, 1);
  }
}

// Run once, after FillReverseCopies.
inline void InitCharaEffectRunners(cCheckedVector<cCharaEffectRunner>& fwd, cCheckedVector<cCharaEffectRunner>& rev) {
  InitEffectRunners(fwd, rev, Database.m_vCharaEffect.Size());
}
inline void InitScrEffectRunners(cCheckedVector<cScrEffectRunner>& fwd, cCheckedVector<cScrEffectRunner>& rev) {
  InitEffectRunners(fwd, rev, Database.m_vScrEffect.Size());
}
