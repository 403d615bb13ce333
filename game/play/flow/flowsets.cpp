// The running flows of a character kept in step with its flow definitions: same length,
// same order, and every pointer into the character's own record.
#include <algorithm>

#include "game/play/flow/commands.h"
#include "game/play/flow/trigger.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"
#include "model/behaviour_flow.h"
#include "model/stage_settings.h"

namespace {

void PrepareCommand(cStageScene& scene, cRunningCommand& rc, cEdCommand& c, cCharaBase& chara, int nFacing) {
  const int nClone = chara.m_sClone;
  rc.m_lpCommand = &c;
  // With m_sTime 5, 2 more per clone and clone number 3 this is (5 + 6) * 6 = 66, times Steps().
  rc.m_nDuration = (c.m_sTime + nClone * c.m_sTimePerClone) * 6 * scene.Steps();
  if (const cEdMove* m = c.m_pMove.get()) {
    rc.m_dSpeed = (m->m_sSpeed + nClone * m->m_sSpeedPerClone) * 0.1 / scene.DSteps();
    if (m->m_bInertia) rc.m_dMaxSpeed = m->m_sMaxSpeed * 0.1 / scene.DSteps();
    rc.m_cDirection = m->m_cDirection;
  }
  if (c.m_cKind >= 0 && c.m_cKind < CHARA_CMD_KINDS && CommandSetups[c.m_cKind])
    CommandSetups[c.m_cKind](scene, rc, chara, nFacing);
}

}  // namespace

// Mode 0 puts the given flows in place of the character's own. Other modes insert them at
// nPosition, or at the end when that is out of range, as with the -1 that RemoveFlowsById returns
// for no match.
int cCharaBase::InsertFlows(cStageScene& scene, const cCheckedVector<cEdFlow>& flows, int nFacing, int nMode,
                            int nPosition) {
  // Counted first: flows may be m_Def.m_vFlows itself, which grows below.
  const int nCount = flows.Size();
  int nStart;
  if (nMode == 0) {
    if (&flows != &m_Def.m_vFlows) m_Def.m_vFlows = flows;
    m_vFlows.clear();
    m_vFlows.resize(nCount);
    nStart = 0;
  } else {
    // The given flows may be the character's own: copy them before the vector moves.
    std::vector<cEdFlow> added(flows.begin(), flows.end());
    nStart = nPosition >= 0 && nPosition < m_vFlows.Size() ? nPosition : m_vFlows.Size();
    m_Def.m_vFlows.insert(m_Def.m_vFlows.begin() + nStart, added.begin(), added.end());
    m_vFlows.insert(m_vFlows.begin() + nStart, nCount, cRunningFlow());
  }
  for (int k = 0; k < nCount; ++k) {
    cRunningFlow& rf = m_vFlows[nStart + k];
    cEdFlow& f = m_Def.m_vFlows[nStart + k];
    rf = cRunningFlow();
    rf.m_nIndex = nStart + k;
    rf.m_nSerial = m_nNextSerial++;
    // Sized before Link, which ties only as many commands as both lists have.
    rf.m_vCommands.resize(f.m_vCommands.size());
    rf.Link(f);
    for (int j = 0; j < f.m_vCommands.Size(); ++j)
      PrepareCommand(scene, rf.m_vCommands[j], f.m_vCommands[j], *this, nFacing);
  }
  // The insertion may have moved every definition and shifted later indices, so flows outside the
  // new range need their pointers and m_nIndex renewed too.
  if (nMode != 0) RelinkFlows();
  SummariseTriggers();
  for (int k = 0; k < nCount; ++k) BuildAnimationCues(scene, m_vFlows[nStart + k]);
  return nCount;
}

void cCharaBase::RelinkFlows() {
  const int n = std::min(m_vFlows.Size(), m_Def.m_vFlows.Size());
  for (int i = 0; i < n; ++i) {
    m_vFlows[i].m_nIndex = i;
    m_vFlows[i].Link(m_Def.m_vFlows[i]);
  }
  SummariseTriggers();
}

void cCharaBase::SummariseTriggers() {
  // Starts from zero so that the bit of a trigger whose last flow has gone drops out.
  uint64_t n = 0;
  for (const cRunningFlow& f : m_vFlows)
    if (f.m_lpFlow) n |= TriggerBit(f.Trigger());
  m_nFlowTriggers = n;
}

void cCharaBase::RemoveFlow(int nIndex) {
  cRunningFlow& f = m_vFlows.At(nIndex);
  // End reads the group through the definition, and f no longer refers to this flow after the
  // erase, so the ending and the use of its serial come first.
  f.End(*this);
  RemoveAnimEntries(f.m_nSerial);
  m_Def.m_vFlows.Erase(nIndex, 1);
  m_vFlows.Erase(nIndex, 1);
  RelinkFlows();
}

int cCharaBase::RemoveFlowsById(int nId, int bById) {
  if (!bById) {
    for (auto& f : m_vFlows) f.End(*this);
    m_vFlows.clear();
    m_Def.m_vFlows.clear();
    m_Schedule.clear();
    SummariseTriggers();
    return 0;
  }
  // Every flow is ended while all of them still point at their own definitions; erasing
  // one definition moves the ones after it.
  auto matches = [&](int i) { return nId == 0 || m_Def.m_vFlows.At(i).m_cId == nId; };
  int nFirst = -1;
  for (int i = 0; i < m_vFlows.Size(); ++i) {
    if (!matches(i)) continue;
    m_vFlows[i].End(*this);
    RemoveAnimEntries(m_vFlows[i].m_nSerial);
    if (nFirst < 0) nFirst = i;
  }
  // Backwards, so that an erase shifts only flows already visited. Both lists lose index i before
  // matches reads a definition again.
  for (int i = m_vFlows.Size() - 1; i >= 0; --i) {
    if (!matches(i)) continue;
    m_vFlows.Erase(i, 1);
    m_Def.m_vFlows.Erase(i, 1);
  }
  RelinkFlows();
  return nFirst;
}

int cCharaBase::StepFlows(cStageScene& scene, int bDying, int bCanVanish) {
  scene.m_Current.SetChara(this);
  const cFlowWalk walk(*this);
  int bFinished = 0;
  for (int i = 0; i < m_vFlows.Size(); ++i) {
    // f is used again after its Step, so the vector must not be resized during the walk;
    // ItemFlowChange queues the hero's changes while m_nFlowWalks is above 0.
    cRunningFlow& f = m_vFlows[i];
    if (!f.m_bRunning) continue;
    // Tested before the pause, so a paused flow without commands ends as well.
    if (f.m_vCommands.empty()) {
      f.End(*this);
      continue;
    }
    if (f.m_bPaused || f.m_bStopped) continue;
    const int nTrigger = f.Trigger();
    if (bDying && nTrigger != TRIGGER_DEATH) continue;
    if (f.Step(scene)) f.End(*this);
    if ((bCanVanish && m_bVanished) || (!bDying && nTrigger != TRIGGER_DEATH && m_nHP <= 0)) {
      bFinished = 1;
      break;
    }
  }
  scene.m_Current.Clear();
  return bFinished;
}

namespace {

void RemovePendingFlows(cCharaBase& c) {
  for (int i = c.m_vFlows.Size() - 1; i >= 0; --i)
    if (c.m_vFlows[i].m_bPendingDelete) c.RemoveFlow(i);
  c.m_bFlowDeleted = 0;
}

// End only marks a group; until its busy flag is cleared here, TryStart refuses the group's
// TRIGGER_ALWAYS flows.
void ReleasePendingGroups(cCharaBase& c) {
  for (int g = 0; g < c.m_bbReleased.Size(); ++g) {
    if (!c.m_bbReleased[g]) continue;
    c.m_bbReleased[g] = 0;
    c.m_bbBusy.At(g) = 0;
  }
  c.m_bReleasePending = 0;
}

}  // namespace

void cCharaBase::FinishFlowStep() {
  // Deletion goes first: RemoveFlow ends a running flow, which can mark a further group for the
  // release below.
  if (m_bFlowDeleted) RemovePendingFlows(*this);
  if (m_bReleasePending) ReleasePendingGroups(*this);
}
