// Starting, restarting and stepping a character or screen effect.
#include "game/play/draw/effectrunner.h"

#include "common/hooks.h"
#include "game/data/effecttables.h"

namespace {

// The game thread posts the close and goes on with entry 0; an empty list has none.
template <class Entry>
const cEffectEntry* PreparedEntry(const cCheckedVector<Entry>& list, int nEffect) {
  if (nEffect < 0 || nEffect >= list.Size()) {
    ReportIndexError('V', nEffect, list.Size(), static_cast<int>(sizeof(Entry)), CLOSE_POST);
    if (list.empty()) return nullptr;
    nEffect = 0;
  }
  return &list[static_cast<size_t>(nEffect)];
}

// Past the int range the comparison holds all the same.
int TruncatedValue(double d) {
  if (d >= 2147483647.0) return 2147483647;
  if (d <= -2147483648.0) return -2147483647 - 1;
  // The cast drops the fraction, so 10.9 still counts as 10 and has not passed an end of 10.
  return static_cast<int>(d);
}

}  // namespace

// Loading the entry also puts the value back at its start. It fails only on an empty list, and
// then leaves the runner's fields as they were.
bool cEffectRunner::CopyEntry(int nEffect) {
  const cEffectEntry* lpEntry;
  if (m_nOwner == EFFECT_OF_SCREEN)
    lpEntry = PreparedEntry(m_nDirection ? ScrEffectRunnersRev : ScrEffectRunners, nEffect);
  else
    lpEntry = PreparedEntry(m_nDirection ? CharaEffectRunnersRev : CharaEffectRunners, nEffect);
  if (!lpEntry) return false;
  m_sEffect = lpEntry->m_sEffect;
  m_Rec = lpEntry->m_Rec;
  m_Line = lpEntry->m_Line;
  return true;
}

void cEffectRunner::Start(int nEffect, int nExecType, int bLoop) {
  Stop();
  if (nEffect == 0) return;
  // Set before CopyEntry, which picks the list by direction; a two-way effect begins forward.
  m_nDirection = nExecType == EFFECT_REVERSED ? 1 : 0;
  if (!CopyEntry(nEffect)) {
    Stop();
    return;
  }
  m_nExecType = nExecType;
  m_bLoop = bLoop;
  m_nFrame = 0;
}

void cEffectRunner::Restart() {
  // The turn comes before the copy, so that the copy reads the other list.
  if (m_nExecType == EFFECT_BOTH_WAYS) m_nDirection = !m_nDirection;
  if (!CopyEntry(m_sEffect)) Stop();
  m_nFrame = 0;
}

void cEffectRunner::Stop() {
  // The owner has to outlive the reset, since it decides which lists later copies read.
  const int nOwner = m_nOwner;
  *this = cEffectRunner(nOwner);
}

int cEffectRunner::PastEnd() {
  // The forward leg of a two-way effect always turns back; its reversed leg ends the run unless it
  // loops.
  if (m_bLoop || (m_nExecType == EFFECT_BOTH_WAYS && m_nDirection == 0)) {
    Restart();
    return 0;
  }
  return 1;
}

int cEffectRunner::Step() {
  EFFECTTIMELINE& l = m_Line;
  if (l.bInstant) {
    l.dValue = l.nEnd;
    return PastEnd();
  }
  // The step holds no sign, so the order of start and end gives the direction. From 0 to 12 by 2,
  // the sixth step reaches 12 and still returns 0; the seventh ends.
  if (l.nStart <= l.nEnd) {
    l.dValue += l.dStep;
    if (l.dValue <= l.nEnd) return 0;
  } else {
    l.dValue -= l.dStep;
    if (l.dValue >= l.nEnd) return 0;
  }
  return PastEnd();
}

int cEffectRunner::Step(int nStart, int nEnd, double dStep) {
  EFFECTTIMELINE& l = m_Line;
  if (l.bInstant) {
    l.dValue = nEnd;
    return PastEnd();
  }
  if (nStart <= nEnd) {
    l.dValue += dStep;
    if (TruncatedValue(l.dValue) <= nEnd) return 0;
  } else {
    l.dValue -= dStep;
    if (TruncatedValue(l.dValue) >= nEnd) return 0;
  }
  return PastEnd();
}
