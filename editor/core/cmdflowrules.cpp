#include "editor/core/cmdflowrules.h"

namespace {
// A vector shorter than the place (an old file) grows with zeros first.
void SetParamAt(cEdCommand& cmd, int nPlace, int32_t nValue) {
  if (cmd.m_vParams.Size() <= nPlace) cmd.m_vParams.resize(static_cast<size_t>(nPlace) + 1, 0);
  cmd.m_vParams[nPlace] = nValue;
}

void SetTiming(cEdCommand& cmd, int bParallel) {
  cmd.m_sTime = 0;
  cmd.m_bParallel = static_cast<int8_t>(bParallel);
}
}  // namespace

void SetNewFlowOpCommand(cEdCommand& cmd) { SetTiming(cmd, 1); }

void SetNewStageClearCommand(cEdCommand& cmd) {
  SetTiming(cmd, 0);
  const int32_t values[] = {0, 1, 0, 0, 0};
  for (int i = 0; i < 5; ++i) SetParamAt(cmd, i, values[i]);
}

void SetNewGameWaitCommand(cEdCommand& cmd) {
  SetTiming(cmd, 0);
  SetParamAt(cmd, 0, 20);
}

void SetNewMessageCommand(cEdCommand& cmd) {
  SetTiming(cmd, 0);
  cmd.m_strText = "";
  SetParamAt(cmd, MSGPARAM_POSITION, 0);
  SetParamAt(cmd, MSGPARAM_KEEP_INSIDE, 1);
  SetParamAt(cmd, MSGPARAM_DURATION, 0);
  SetParamAt(cmd, MSGPARAM_TIME, 30);
  SetParamAt(cmd, MSGPARAM_PAUSE, 1);
  // "#C1～255. ..." keeps what the vector holds.
  if (cmd.m_vParams.Size() <= MSGPARAM_SHOW_VARIABLES) cmd.m_vParams.resize(MSGPARAM_SHOW_VARIABLES + 1, 0);
}

bool FlowOpIdEnabled(int nTarget) { return nTarget == 2; }

STAGECLEARSTATES StageClearStates(int nTransition, int bWorldWarp) { return {nTransition == 1, bWorldWarp != 0}; }

MESSAGESTATES MessageStates(int nPosition, int nDuration) {
  MESSAGESTATES s{nPosition == 7 || nPosition == 8, true, true, CHECK_KEEP};
  switch (nDuration) {
    case 0:  // until the key: the flow waits
      s = {s.bXY, false, false, CHECK_SET};
      break;
    case 1:  // until the stage ends: the flow goes on
      s = {s.bXY, false, false, CHECK_CLEAR};
      break;
  }
  return s;
}

int MessageParallelFlag(int nPause) { return nPause == 0 ? 1 : 0; }
