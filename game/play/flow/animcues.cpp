// Animation tables from the databases, and the animations commands start early.
#include <algorithm>

#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"
#include "model/database_set.h"

namespace {

// Frames up to the first one that runs the command, in frames of play.
int LeadFrames(const cEdAnime& a) {
  int n = 0;
  for (const auto& f : a.m_vFrame) {
    if (f.m_bCommand) break;
    n += f.m_nTime;
  }
  return n * 6;
}

}  // namespace

void cCharaBase::SetAnimeSet(int nSet, int bForce) {
  if (!bForce && nSet == m_Def.m_sAnimeSet) return;
  m_Def.m_sAnimeSet = static_cast<int16_t>(nSet);
  const cEdAnimeSet& set = Database.m_vAnimeSet.At(nSet);
  cAnimSeqList list;
  for (const auto& motion : set.m_vMotion) {
    cAnimSeqEntries e;
    for (const auto& f : motion.m_vFrame) e.push_back(ANIMSEQENTRY{f.m_nFrame, f.m_nTime * 6, 1});
    e.push_back(ANIMSEQENTRY{ANIMSEQ_LOOP, 0, 1});
    list.push_back(e);
  }
  m_Anim.Set(list);
  m_Anim.Select(0, 1);
}

// The cue starts the animation so that its command frame falls on the step the command
// begins: it is moved back over the sequential commands before it.
void cCharaBase::BuildAnimationCues(const cStageScene& scene, cRunningFlow& flow) {
  flow.m_vCues.clear();
  const int G = scene.Steps();
  const int n = flow.m_vCommands.Size();
  int nBefore = 0;  // steps of the sequential commands before j
  for (int j = 0; j < n; ++j) {
    const cRunningCommand& rc = flow.m_vCommands[j];
    const cEdCommand& c = *rc.m_lpCommand;
    if (c.m_sAnime != 0) {
      const int L = LeadFrames(Database.m_vAnime.At(c.m_sAnime));
      const int bLoop = c.m_cKind == CMD_SWORD || c.m_cKind == CMD_JUMP ? 0 : 1;
      int T = L * G;
      bool bPlaced = false;
      for (int k = j - 1; k >= 0 && !bPlaced; --k) {
        const cRunningCommand& prev = flow.m_vCommands[k];
        if (prev.m_lpCommand->m_bParallel) continue;
        T -= prev.m_nDuration;
        if (T <= 0) {
          flow.m_vCues.push_back(ANIMCUE{nBefore - L * G, c.m_sAnime, 0, L, c.m_sTime * 6, bLoop});
          bPlaced = true;
        }
      }
      if (!bPlaced) flow.m_vCues.push_back(ANIMCUE{0, c.m_sAnime, std::min(T / G, L), L, c.m_sTime * 6, bLoop});
    }
    if (!c.m_bParallel) nBefore += rc.m_nDuration;
  }
}

static void ScheduleCue(std::list<ANIMENTRY>& schedule, const ANIMCUE& cue, int nSerial) {
  const cEdAnime& a = Database.m_vAnime.At(cue.nAnime);
  cAnimSeqEntries e;
  for (const auto& f : a.m_vFrame) e.push_back(ANIMSEQENTRY{f.m_nFrame, f.m_nTime * 6, 0});
  e.push_back(ANIMSEQENTRY{cue.bLoop ? ANIMSEQ_LOOP : ANIMSEQ_HOLD, 0, 0});
  ANIMENTRY entry;
  entry.Anim.Set(cAnimSeqList(1, e));
  entry.Anim.Select(0, 1);
  for (int i = 0; i < cue.nOffset; ++i) entry.Anim.Step();
  entry.nCount = cue.nLength;
  entry.nSecond = cue.nBaseTime;
  entry.nSerial = nSerial;
  schedule.push_back(entry);
}

void cCharaBase::PlayAnimationCues() {
  for (const auto& flow : m_vFlows) {
    // Cues first: most flows have none, and the test is then all the step costs.
    if (flow.m_vCues.empty() || !flow.m_bRunning || flow.m_bPaused) continue;
    for (const auto& cue : flow.m_vCues)
      if (cue.nStart == flow.m_nIdleSteps) ScheduleCue(m_Schedule, cue, flow.m_nSerial);
  }
}

void cCharaBase::RemoveAnimEntries(int nSerial) {
  m_Schedule.remove_if([nSerial](const ANIMENTRY& e) { return e.nSerial == nSerial; });
}
