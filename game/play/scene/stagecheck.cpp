/*
 * Folds the state of a running stage into one 64-bit FNV-1a hash. cSum carries the running value:
 * StageChecksum feeds it the scene's counters, clocks, variables and lists, then players,
 * characters, items and shots, and last the random state. Object adds the fields those four kinds
 * share, and AddChara builds on it for players and characters. Every byte is mixed into the hash
 * so far, so the order of the calls is part of the result.
 */
#include "game/play/scene/stagecheck.h"

#include <cstring>

#include "game/play/move/shot.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/random.h"
#include "game/play/scene/stagescene.h"

namespace {

class cSum {
 public:
  void Bytes(const void* p, size_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) m_h = (m_h ^ b[i]) * 1099511628211ull;
  }
  // Widens to eight bytes first, so a flag, an int and an int64_t of equal value add the same
  // bytes; -1 adds eight 0xFF bytes.
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  // Takes the bit pattern without rounding, so the smallest drift in a position shows, and 0.0 and
  // -0.0 count as different.
  void Real(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    Bytes(&bits, sizeof bits);
  }
  uint64_t Value() const { return m_h; }

 private:
  uint64_t m_h = 14695981039346656037ull;
};

void Object(cSum& s, const cGameObject& o) {
  s.Int(o.m_nId);
  s.Int(o.m_nFacing);
  for (double d : {o.m_dX, o.m_dY, o.m_dRight, o.m_dBottom, o.m_dVX, o.m_dVY, o.m_dPushX, o.m_dPushY}) s.Real(d);
  s.Int(o.m_bPresent);
  s.Int(o.m_bOnScreen);
  s.Int(o.m_bFlying);
}

void AddChara(cSum& s, const cCharaBase& c) {
  Object(s, c);
  for (int v : {c.m_nHP, c.m_nSP, c.m_bDead, c.m_nTouch, c.m_nLifeTime, c.m_bAirborne, c.m_bJumping, c.m_bRiseEnded,
                c.m_nBlockUnder, c.m_bVanished, c.m_nInvincible})
    s.Int(v);
  s.Int(c.m_vFlows.Size());
  for (const cRunningFlow& f : c.m_vFlows) {
    s.Int(f.m_bRunning);
    s.Int(f.m_nCurrent);
    for (const cRunningCommand& cmd : f.m_vCommands) {
      s.Int(cmd.m_bDone);
      s.Int(cmd.m_nRemaining);
    }
  }
  // The id stands in for the pointer, since addresses differ from run to run.
  s.Int(c.m_lpTarget ? c.m_lpTarget->m_nId : -1);
  for (int v : c.m_vVars) s.Int(v);
}

}  // namespace

uint64_t StageChecksum(const cStageScene& sc) {
  cSum s;
  s.Int(sc.m_nState);
  s.Int(sc.m_nStepCounter);
  s.Int(sc.m_nPending);
  s.Real(sc.m_Scroll[0].Pos());
  s.Real(sc.m_Scroll[1].Pos());
  const cStageClocks& k = sc.m_Clocks;
  // Not counter B: it counted the ready caption, which a recording shows and its
  // play-back, starting with the replay caption, does not.
  for (int v : {k.TotalSteps(), k.TimeLeft(), k.FrameCount(), k.Clock(), k.CounterA(),
                sc.m_bInputLatch, sc.bDeathCheck, sc.m_nNextCharaId, sc.m_nNextItemId, sc.m_nNextObjectId})
    s.Int(v);
  for (int v : sc.m_vStageVars) s.Int(v);
  for (int v : sc.m_vCommonVars) s.Int(v);
  for (int v : sc.m_vGroups) s.Int(v);
  for (int v : sc.m_vToggledCells) s.Int(v);
  // The size goes in before the ids, so a character moving from the end of one side to the start
  // of the next still changes the sum.
  for (const auto& side : sc.Live().FactionCharas()) {
    s.Int(static_cast<int64_t>(side.size()));
    for (const cCharaBase* c : side) s.Int(c ? c->m_nId : -1);
  }
  s.Int(sc.m_lpScore ? *sc.m_lpScore : 0);
  s.Int(sc.m_lpLives ? *sc.m_lpLives : 0);
  for (const cPlayer& p : sc.Player()) AddChara(s, p);
  s.Int(sc.CharaList().Size());
  for (const cChara& c : sc.CharaList()) {
    AddChara(s, c);
    s.Int(c.m_bActing);
  }
  s.Int(sc.ItemList().Size());
  for (const cItem& i : sc.ItemList()) {
    Object(s, i);
    s.Int(i.m_nLifeTime);
  }
  s.Int(static_cast<int64_t>(sc.Live().Shots().size()));
  for (const cShot& sh : sc.Live().Shots()) {
    Object(s, sh);
    s.Int(sh.m_nLifetime);
    s.Int(sh.m_nCount);
  }
  s.Int(RandomState());
  return s.Value();
}
