// Starting, stepping and ending one flow. Parallel ("P-") commands begin together with
// the command after them; a sequential command holds back every later one until its time
// has run out.
#include "game/play/flow/runflow.h"

#include <algorithm>

#include "common/hooks.h"
#include "common/report.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"
#include "model/behaviour_flow.h"

namespace {

enum { MESSAGE_PARAM_MODE = 6 };

// A message shown until the advance key is pressed carries the conversation on.
bool IsKeyMessage(const cEdCommand& c) {
  return c.m_cKind == CMD_MESSAGE && c.m_vParams.Size() > MESSAGE_PARAM_MODE && c.m_vParams[MESSAGE_PARAM_MODE] == 0;
}

}  // namespace

void cRunningCommand::Reset() {
  m_nRemaining = m_nDuration;
  m_bDone = 0;
  m_nStepCount = 0;
  m_bBegun = 0;
  m_dWorkA = 0;
  m_dWorkB = 0;
  // A jump command run again by its flow may jump again.
  m_bJumpStarted = 0;
}

// Setting 1 takes time and distance, setting 2 speed and distance. A duration or speed of
// 0 leaves what the insertion prepared: dividing by it would make the move endless.
void cRunningCommand::ConvertTimeSpeed(const cEdCommand& command, int nClone) {
  const cEdMove* m = command.m_pMove.get();
  if (!m) return;
  double dDistance = m->m_sDistancePerClone != 0 ? m->m_sDistance + nClone * m->m_sDistancePerClone : m->m_sDistance;
  if (m->m_cDistanceUnit != 1) dDistance *= 16;
  if (m->m_cTimeMode == 1) {
    if (m_nDuration != 0) m_dSpeed = dDistance / m_nDuration;
  } else if (m->m_cTimeMode == 2) {
    if (m_dSpeed != 0) m_nDuration = static_cast<int32_t>(dDistance / m_dSpeed);
  }
}

void cRunningFlow::Link(cEdFlow& flow) {
  m_lpFlow = &flow;
  m_vKeyConds.clear();
  for (const auto& k : flow.m_vKeyConds) m_vKeyConds.push_back(&k);
  const int n = std::min(m_vCommands.Size(), flow.m_vCommands.Size());
  for (int i = 0; i < n; ++i) m_vCommands[i].m_lpCommand = &flow.m_vCommands[i];
}

void cRunningFlow::Start(cStageScene& scene) {
  cCharaBase& chara = *scene.m_Current.Chara();
  m_bRunning = 1;
  m_nCurrent = 0;
  m_nIdleSteps = 0;
  m_bMessageChain = 0;
  for (auto& c : m_vCommands) c.m_bDone = 0;
  m_bStarted = 1;
  const int g = Group();
  if (Trigger() == TRIGGER_ALWAYS && g != 0) {
    chara.m_bbBusy.At(g) = 1;
    chara.m_bbStarted.At(g) = 1;
  }
  // A flow started again by a command of its own run before play (itself, or a flow it
  // started) is not run once more inside that run: the command's break ends it instead.
  if (m_vCommands.empty() || Trigger() != TRIGGER_BEFORE_START || m_bBeforeStartRun) return;

  // Before play begins only parallel commands of the kinds from "フローの操作" on can run,
  // each in one step. This flow lies in the character's flow vector meanwhile.
  const cFlowWalk walk(chara);
  scene.m_Current.SetFlow(this);
  m_bBreak = 0;
  m_bBeforeStartRun = 1;
  for (m_nCurrent = 0; m_nCurrent < m_vCommands.Size(); ++m_nCurrent) {
    cRunningCommand& c = m_vCommands[m_nCurrent];
    if (c.m_lpCommand->m_cKind < CMD_FLOW_OP || !c.m_lpCommand->m_bParallel) continue;
    if (!c.Step(scene) && IsErrorLogEnabled()) {
      const char* lpText = "使用時間0なので、ここにくることはあり得ないはず！";
      ErrorLogLine(lpText);
      ShowMessageBox(lpText, "エラー", 0);
    }
    if (m_bBreak) break;
    c.m_bDone = 1;
  }
  m_bBeforeStartRun = 0;
  End(chara);
}

void cRunningFlow::End(cCharaBase& chara) {
  if (!m_bRunning) return;
  m_bRunning = 0;
  for (auto& c : m_vCommands) c.m_nRemaining = 0;
  const int g = Group();
  if (g != 0) {
    chara.m_bbReleased.At(g) = 1;
    chara.m_bReleasePending = 1;
  }
}

void cRunningFlow::StopForever(cCharaBase& chara) {
  m_bStopped = 1;
  if (!m_bRunning) return;
  for (auto& c : m_vCommands) c.m_nRemaining = 0;
  const int g = Group();
  if (g != 0) {
    chara.m_bbReleased.At(g) = 1;
    chara.m_bReleasePending = 1;
  }
}

int cRunningFlow::Step(cStageScene& scene) {
  scene.m_Current.SetFlow(this);
  m_bBreak = 0;
  const int n = m_vCommands.Size();
  for (int i = 0; m_nCurrent >= 0 && i <= m_nCurrent; ++i) {
    if (i >= n) continue;
    cRunningCommand& c = m_vCommands[i];
    if (c.m_bDone) continue;
    const cEdCommand& def = *c.m_lpCommand;
    if (c.m_nRemaining == 0) {
      c.Reset();
      if (!def.m_bParallel && !IsKeyMessage(def)) m_bMessageChain = 0;
    }
    if (def.m_bParallel) {
      if (c.Step(scene)) {
        c.m_bDone = 1;
        if (i == n - 1) return 1;
      }
      if (i == m_nCurrent) m_nCurrent = i + 1;
      if (m_bBreak) return 0;
      continue;
    }
    if (!c.Step(scene)) {
      if (m_bBreak) return 0;
      continue;
    }
    c.m_bDone = 1;
    if (IsKeyMessage(def)) m_bMessageChain = 1;
    if (i == n - 1) return 1;
    ++m_nCurrent;
    break;
  }
  if (n > 0 && m_vCommands[n - 1].m_bDone) return 1;
  ++m_nIdleSteps;
  return 0;
}
