/*
 * Dispatches a character's commands by kind number. CommandHandlers is indexed on each step of a
 * command, CommandSetups when PrepareCommand readies the commands of an inserted flow. Step makes
 * its command the current one, has the character run the handler, then counts the command's
 * remaining time down.
 */
#include "game/play/flow/commands.h"

#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"
#include "model/behaviour_command.h"

void CmdNone(cStageScene&, cCharaBase&, cRunningCommand&) {}

COMMANDHANDLER CommandHandlers[CHARA_CMD_KINDS] = {
    CmdNone,           CmdNone,            CmdStraightMove,   CmdGroundTurnMove,  CmdCircleMove,
    CmdChargeMove,     CmdHomingMove,      CmdAvoidOffScreenMove, CmdStopMove,    CmdTurn,
    CmdJump,           CmdShot,            CmdSword,          CmdSummonBlock,     CmdSummonChara,
    CmdSummonItem,     CmdFlowOperation,   CmdStageClear,     CmdGameWait,        CmdMessage,
    CmdWarp,           CmdSetTarget,       CmdStatus,         CmdStatus2,         CmdGetItem,
    CmdChangeGraphic,  CmdChangeAnimeSet,  CmdRunAnime,       CmdRunEffect,       CmdRunCharaEffect,
    CmdRunScreenEffect, CmdShowPicture,    CmdScreenColor,    CmdChangeBack,      CmdPlaySound,
    CmdPlayBgm,        CmdRunCode,
};

// Kinds after SetupJump have no initialiser here and are null, so PrepareCommand tests an entry
// before it calls it.
const COMMANDSETUP CommandSetups[CHARA_CMD_KINDS] = {
    nullptr,          nullptr,         SetupStraightMove, SetupConvertOnly, SetupCircleMove, SetupChargeMove,
    SetupHomingMove,  SetupConvertOnly, nullptr,          nullptr,          SetupJump,
};

int CommandParam(const cEdCommand& command, int n) {
  return n >= 0 && n < command.m_vParams.Size() ? command.m_vParams[n] : 0;
}

// A kind outside the table (a damaged file) does nothing, like kind 0.
void cCharaBase::RunCommand(cStageScene& scene, cRunningCommand& cmd) {
  const int nKind = cmd.m_lpCommand ? cmd.m_lpCommand->m_cKind : 0;
  if (nKind < 0 || nKind >= CHARA_CMD_KINDS) return;
  CommandHandlers[nKind](scene, *this, cmd);
}

// Next to RunCommand so that the kind's lookup is made in line, once per command step.
int cRunningCommand::Step(cStageScene& scene) {
  scene.m_Current.SetCommand(this);
  scene.m_Current.Chara()->RunCommand(scene, *this);
  // The handler has already run by now. If it leaves the count alone, a remaining time of 3
  // returns 0, 0 and then 1, and a duration of 0 still gets one step.
  if (--m_nRemaining > 0) return 0;
  m_nRemaining = 0;
  return 1;
}
