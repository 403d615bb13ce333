// What the flow operation, stage clear, game wait and message command dialogs decide
// without a window: a new command's values and the controls the current values enable.
#pragma once

#include "editor/core/cmdshotrules.h"
#include "model/behaviour_command.h"

// Parameters of "メッセージ" by place.
enum {
  MSGPARAM_POSITION = 0,
  MSGPARAM_X = 1,
  MSGPARAM_Y = 2,
  MSGPARAM_OFFSET_X = 3,
  MSGPARAM_OFFSET_Y = 4,
  MSGPARAM_KEEP_INSIDE = 5,
  MSGPARAM_DURATION = 6,
  MSGPARAM_TIME = 7,
  MSGPARAM_PAUSE = 8,
  MSGPARAM_SHOW_VARIABLES = 9,
};

// A new command's values. Parameters missing from a short vector are added first.
void SetNewFlowOpCommand(cEdCommand& cmd);
void SetNewStageClearCommand(cEdCommand& cmd);
void SetNewGameWaitCommand(cEdCommand& cmd);
void SetNewMessageCommand(cEdCommand& cmd);

// "ID" is usable only for the target "IDで指定".
bool FlowOpIdEnabled(int nTarget);

struct STAGECLEARSTATES {
  bool bNumber;    // "番号"
  bool bWarpXY;    // "X", "Y"
};
STAGECLEARSTATES StageClearStates(int nTransition, int bWorldWarp);

struct MESSAGESTATES {
  bool bXY;        // "座標X(bl)", "座標Y(bl)"
  bool bTime;      // "時間(1/10s)"
  bool bPause;     // "一時停止"
  int nPauseCheck; // CHECK_*
};
MESSAGESTATES MessageStates(int nPosition, int nDuration);

// A message stops its flow exactly when it pauses: the parallel flag stored on OK.
int MessageParallelFlag(int nPause);
