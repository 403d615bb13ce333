// Preparing the timeline of every character and screen effect record, forward and reversed.
#include <cstdlib>
#include <utility>

#include "game/play/draw/effectrunner.h"
#include "model/database_set.h"

namespace {

enum { TIMELINE_NONE, TIMELINE_RANGE, TIMELINE_TIMER };

// Character kinds 1..16: "点滅" and "半透明" are timers, every other kind runs p2 to p3.
int CharaTimeline(int nKind) {
  if (nKind < 1 || nKind > 16) return TIMELINE_NONE;
  return nKind == 6 || nKind == 14 ? TIMELINE_TIMER : TIMELINE_RANGE;
}

// Screen kinds 1..13: "移動", the two shakes and "点滅" are timers.
int ScreenTimeline(int nKind) {
  if (nKind < 1 || nKind > 13) return TIMELINE_NONE;
  return nKind <= 3 || nKind == 8 ? TIMELINE_TIMER : TIMELINE_RANGE;
}

enum { SCREEN_MOVE = 1 };

template <class Record>
EFFECTRECORD CopyRecord(const Record& rec) {
  EFFECTRECORD r;
  r.nKind = rec.m_nKind;
  for (int i = 0; i < EFFECT_PARAM_COUNT; ++i) r.nParam[i] = rec.m_nParam[i];
  return r;
}

int P(const EFFECTRECORD& r, int n) { return r.nParam[n - 1]; }

// p2 to p3 over p1 tenths of a second, six frames each.
void RangeTimeline(EFFECTTIMELINE& line, const EFFECTRECORD& r) {
  line.dValue = P(r, 2);
  line.nStart = P(r, 2);
  line.nEnd = P(r, 3);
  if (P(r, 1) <= 0) {
    line.bInstant = 1;
    return;
  }
  const long long nSpan = std::llabs(static_cast<long long>(P(r, 3)) - P(r, 2));
  line.dStep = static_cast<double>(nSpan) / (P(r, 1) * 6.0);
}

// The value counts tenths of a second up to p1.
void TimerTimeline(EFFECTTIMELINE& line, const EFFECTRECORD& r) {
  line.dValue = 0;
  line.nStart = 0;
  line.nEnd = P(r, 1);
  line.dStep = 1.0 / 6;
  line.bInstant = P(r, 1) <= 0;
}

}  // namespace

void PrepareCharaEffect(cCharaEffectRunner& entry, int nEffect, int bReversed) {
  entry = cCharaEffectRunner();
  EFFECTRECORD r = CopyRecord(Database.m_vCharaEffect.At(nEffect));
  const int nLine = CharaTimeline(r.nKind);
  if (bReversed && nLine == TIMELINE_RANGE) std::swap(r.nParam[1], r.nParam[2]);
  entry.m_sEffect = static_cast<int16_t>(nEffect);
  entry.m_Rec = r;
  if (nLine == TIMELINE_RANGE) RangeTimeline(entry.m_Line, r);
  if (nLine == TIMELINE_TIMER) TimerTimeline(entry.m_Line, r);
}

void PrepareScreenEffect(cScrEffectRunner& entry, int nEffect, int bReversed) {
  entry = cScrEffectRunner();
  EFFECTRECORD r = CopyRecord(Database.m_vScrEffect.At(nEffect));
  const int nLine = ScreenTimeline(r.nKind);
  if (bReversed && nLine == TIMELINE_RANGE) std::swap(r.nParam[1], r.nParam[2]);
  if (bReversed && r.nKind == SCREEN_MOVE) {
    std::swap(r.nParam[1], r.nParam[3]);
    std::swap(r.nParam[2], r.nParam[4]);
  }
  entry.m_sEffect = static_cast<int16_t>(nEffect);
  entry.m_Rec = r;
  EFFECTTIMELINE& line = entry.m_Line;
  if (nLine == TIMELINE_RANGE) RangeTimeline(line, r);
  if (nLine == TIMELINE_TIMER) {
    TimerTimeline(line, r);
    // The handler passes start and end at every step; these two are not used.
    line.nStart = line.nEnd = 0;
  }
  if (r.nKind == SCREEN_MOVE) {
    line.nCounter[2] = P(r, 2);
    line.nCounter[3] = P(r, 3);
  }
  // Shakes, waves and blinking start their counters from 0 (the entry is new, so they are).
}

void cCharaEffectRunner::Init(int nIndex, int nDirection) { PrepareCharaEffect(*this, nIndex, nDirection); }
void cScrEffectRunner::Init(int nIndex, int nDirection) { PrepareScreenEffect(*this, nIndex, nDirection); }
