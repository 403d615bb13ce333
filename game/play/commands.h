// The command bodies by kind, and the set-up each move kind needs when its flow is made.
#pragma once

#include "model/behaviour_vocab.h"

class cCharaBase;
class cEdCommand;
class cRunningCommand;

typedef void (*COMMANDHANDLER)(cCharaBase& chara, cRunningCommand& cmd);
typedef void (*COMMANDSETUP)(cRunningCommand& cmd, cCharaBase& chara, int nFacing);

// Entries a test replaces are put back by the test.
extern COMMANDHANDLER CommandHandlers[CHARA_CMD_KINDS];
extern const COMMANDSETUP CommandSetups[CHARA_CMD_KINDS];

void CmdNone(cCharaBase& chara, cRunningCommand& cmd);
void CmdStraightMove(cCharaBase& chara, cRunningCommand& cmd);
void CmdGroundTurnMove(cCharaBase& chara, cRunningCommand& cmd);
void CmdCircleMove(cCharaBase& chara, cRunningCommand& cmd);
void CmdChargeMove(cCharaBase& chara, cRunningCommand& cmd);
void CmdHomingMove(cCharaBase& chara, cRunningCommand& cmd);
void CmdAvoidOffScreenMove(cCharaBase& chara, cRunningCommand& cmd);
void CmdStopMove(cCharaBase& chara, cRunningCommand& cmd);
void CmdTurn(cCharaBase& chara, cRunningCommand& cmd);
void CmdJump(cCharaBase& chara, cRunningCommand& cmd);

void SetupStraightMove(cRunningCommand& cmd, cCharaBase& chara, int nFacing);
void SetupConvertOnly(cRunningCommand& cmd, cCharaBase& chara, int nFacing);
void SetupCircleMove(cRunningCommand& cmd, cCharaBase& chara, int nFacing);
void SetupChargeMove(cRunningCommand& cmd, cCharaBase& chara, int nFacing);
void SetupHomingMove(cRunningCommand& cmd, cCharaBase& chara, int nFacing);
void SetupJump(cRunningCommand& cmd, cCharaBase& chara, int nFacing);

// Parameter n of a command, 0 where the vector has none.
int CommandParam(const cEdCommand& command, int n);
