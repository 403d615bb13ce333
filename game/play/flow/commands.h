// The command bodies by kind, and the set-up each move kind needs when its flow is made.
#pragma once

#include "common/checked.h"
#include "game/play/flow/runflow.h"
#include "model/behaviour_vocab.h"

class cCharaBase;
class cEdCommand;
class cRunningCommand;
class cStageScene;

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
void CmdShot(cCharaBase& chara, cRunningCommand& cmd);
void CmdSword(cCharaBase& chara, cRunningCommand& cmd);
void CmdSummonBlock(cCharaBase& chara, cRunningCommand& cmd);
void CmdSummonChara(cCharaBase& chara, cRunningCommand& cmd);
void CmdSummonItem(cCharaBase& chara, cRunningCommand& cmd);
void CmdFlowOperation(cCharaBase& chara, cRunningCommand& cmd);
void CmdStageClear(cCharaBase& chara, cRunningCommand& cmd);
void CmdGameWait(cCharaBase& chara, cRunningCommand& cmd);
void CmdMessage(cCharaBase& chara, cRunningCommand& cmd);
void CmdWarp(cCharaBase& chara, cRunningCommand& cmd);
void CmdSetTarget(cCharaBase& chara, cRunningCommand& cmd);
void CmdStatus(cCharaBase& chara, cRunningCommand& cmd);
void CmdStatus2(cCharaBase& chara, cRunningCommand& cmd);
void CmdGetItem(cCharaBase& chara, cRunningCommand& cmd);
void CmdChangeGraphic(cCharaBase& chara, cRunningCommand& cmd);
void CmdChangeAnimeSet(cCharaBase& chara, cRunningCommand& cmd);
void CmdRunAnime(cCharaBase& chara, cRunningCommand& cmd);
void CmdRunEffect(cCharaBase& chara, cRunningCommand& cmd);
void CmdRunCharaEffect(cCharaBase& chara, cRunningCommand& cmd);
void CmdRunScreenEffect(cCharaBase& chara, cRunningCommand& cmd);
void CmdShowPicture(cCharaBase& chara, cRunningCommand& cmd);
void CmdScreenColor(cCharaBase& chara, cRunningCommand& cmd);
void CmdChangeBack(cCharaBase& chara, cRunningCommand& cmd);
void CmdPlaySound(cCharaBase& chara, cRunningCommand& cmd);
void CmdPlayBgm(cCharaBase& chara, cRunningCommand& cmd);
void CmdRunCode(cCharaBase& chara, cRunningCommand& cmd);

// True on the first step of a run of the command: the bodies that act once per run
// (kinds 16 to 24, but for the repeating ones) leave the rest of its time to pass.
inline bool FirstStep(const cRunningCommand& cmd) { return cmd.m_nRemaining == cmd.m_nDuration; }

// The bodies of kinds 17 to 36 on a command record alone: a flow command passes its
// running command's record, an item's effect list its own. Each returns what ends an
// item's run: 1 for a stage clear, else 0.
int StageClearBody(cCharaBase& chara, const cEdCommand& command);
int GameWaitBody(cCharaBase& chara, const cEdCommand& command);
int MessageBody(cCharaBase& chara, const cEdCommand& command, int nChain);
int WarpBody(cCharaBase& chara, const cEdCommand& command);
int SetTargetBody(cCharaBase& chara, const cEdCommand& command);
int StatusBody(cCharaBase& chara, const cEdCommand& command);
int Status2Body(cCharaBase& chara, const cEdCommand& command);
// The result of the hero's take: 0 goes on, 1 ends the stage, 2 the hero fell.
int GetItemBody(cCharaBase& chara, const cEdCommand& command);
int ChangeGraphicBody(cCharaBase& chara, const cEdCommand& command);
int ChangeAnimeSetBody(cCharaBase& chara, const cEdCommand& command);
int RunAnimeBody(cCharaBase& chara, const cEdCommand& command);
int RunEffectBody(cCharaBase& chara, const cEdCommand& command);
int RunCharaEffectBody(cCharaBase& chara, const cEdCommand& command);
int RunScreenEffectBody(cCharaBase& chara, const cEdCommand& command);
int ShowPictureBody(cCharaBase& chara, const cEdCommand& command);
int ScreenColorBody(cCharaBase& chara, const cEdCommand& command);
int ChangeBackBody(cCharaBase& chara, const cEdCommand& command);
int PlaySoundBody(cCharaBase& chara, const cEdCommand& command);
int PlayBgmBody(cCharaBase& chara, const cEdCommand& command);
int RunCodeBody(cCharaBase& chara, const cEdCommand& command);

// Top-left stage position of an effect or picture of the given (magnified) size.
PLAYPOINT PlaceObject(int nWidth, int nHeight, const cCharaBase& chara, int nPosition, int nBlockX, int nBlockY,
                      int nOffsetX, int nOffsetY);
// A size magnified by a percentage, rounded half away from zero.
int Magnify(int nSize, int nPercent);

// Sets the pause state and holds the game in the pause loop until it ends.
void PauseGame(int nKind, int bKeyWait, int nTime, int nChain);
// Runs the pause loop on the pause thread while the game thread waits (inline where the
// program has no threads). Tests may put their own runner here.
extern int (*PauseLoopRunner)(cStageScene& scene);

// Element n of a database or palette vector; out of range reports "err V", closes the
// game and gives element 0, or null for an empty vector.
template <class T>
const T* CheckedElement(const cCheckedVector<T>& v, int n) {
  if (n >= 0 && n < v.Size()) return &v[n];
  ReportIndexError('V', n, v.Size(), static_cast<int>(sizeof(T)), CLOSE_POST);
  return v.empty() ? nullptr : &v[0];
}

void SetupStraightMove(cRunningCommand& cmd, cCharaBase& chara, int nFacing);
void SetupConvertOnly(cRunningCommand& cmd, cCharaBase& chara, int nFacing);
void SetupCircleMove(cRunningCommand& cmd, cCharaBase& chara, int nFacing);
void SetupChargeMove(cRunningCommand& cmd, cCharaBase& chara, int nFacing);
void SetupHomingMove(cRunningCommand& cmd, cCharaBase& chara, int nFacing);
void SetupJump(cRunningCommand& cmd, cCharaBase& chara, int nFacing);

// Parameter n of a command, 0 where the vector has none.
int CommandParam(const cEdCommand& command, int n);
