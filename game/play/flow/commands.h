// The command bodies by kind, and the set-up each move kind needs when its flow is made.
#pragma once

#include "common/checked.h"
#include "game/play/flow/runflow.h"
#include "model/behaviour_vocab.h"

class cCharaBase;
class cEdCommand;
class cRunningCommand;
class cStageScene;

typedef void (*COMMANDHANDLER)(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
typedef void (*COMMANDSETUP)(cStageScene& scene, cRunningCommand& cmd, cCharaBase& chara, int nFacing);

// Entries a test replaces are put back by the test.
extern COMMANDHANDLER CommandHandlers[CHARA_CMD_KINDS];
extern const COMMANDSETUP CommandSetups[CHARA_CMD_KINDS];

void CmdNone(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdStraightMove(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdGroundTurnMove(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdCircleMove(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdChargeMove(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdHomingMove(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdAvoidOffScreenMove(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdStopMove(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdTurn(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdJump(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdShot(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdSword(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdSummonBlock(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdSummonChara(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdSummonItem(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdFlowOperation(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdStageClear(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdGameWait(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdMessage(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdWarp(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdSetTarget(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdStatus(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdStatus2(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdGetItem(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdChangeGraphic(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdChangeAnimeSet(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdRunAnime(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdRunEffect(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdRunCharaEffect(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdRunScreenEffect(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdShowPicture(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdScreenColor(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdChangeBack(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdPlaySound(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdPlayBgm(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);
void CmdRunCode(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd);

// True on the first step of a run of the command: the bodies that act once per run
// (kinds 16 to 24, but for the repeating ones) leave the rest of its time to pass. A
// command stepped before the stage starts was never begun (nothing counts it down) and
// acts in its one step whatever its time.
inline bool FirstStep(const cRunningCommand& cmd) {
  return cmd.m_nRemaining == cmd.m_nDuration || cmd.m_nRemaining == 0;
}

// The bodies of kinds 17 to 36 on a command record alone: a flow command passes its
// running command's record, an item's effect list its own. Each returns what ends an
// item's run: 1 for a stage clear, else 0.
int StageClearBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& command);
int GameWaitBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& command);
int MessageBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& command, int nChain);
int WarpBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& command);
int SetTargetBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& command);
int StatusBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& command);
int Status2Body(cStageScene& scene, cCharaBase& chara, const cEdCommand& command);
// The result of the hero's take: 0 goes on, 1 ends the stage, 2 the hero fell.
int GetItemBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& command);
int ChangeGraphicBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& command);
int ChangeAnimeSetBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& command);
int RunAnimeBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& command);
int RunEffectBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& command);
int RunCharaEffectBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& command);
int RunScreenEffectBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& command);
int ShowPictureBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& command);
int ScreenColorBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& command);
int ChangeBackBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& command);
int PlaySoundBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& command);
int PlayBgmBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& command);
int RunCodeBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& command);

// Top-left stage position of an effect or picture of the given (magnified) size.
PLAYPOINT PlaceObject(const cStageScene& scene, int nWidth, int nHeight, const cCharaBase& chara, int nPosition,
                      int nBlockX, int nBlockY, int nOffsetX, int nOffsetY);
// A size magnified by a percentage, rounded half away from zero.
int Magnify(int nSize, int nPercent);

// Sets the pause state and holds the game in the pause loop until it ends.
void PauseGame(cStageScene& scene, int nKind, int bKeyWait, int nTime, int nChain);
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

void SetupStraightMove(cStageScene& scene, cRunningCommand& cmd, cCharaBase& chara, int nFacing);
void SetupConvertOnly(cStageScene& scene, cRunningCommand& cmd, cCharaBase& chara, int nFacing);
void SetupCircleMove(cStageScene& scene, cRunningCommand& cmd, cCharaBase& chara, int nFacing);
void SetupChargeMove(cStageScene& scene, cRunningCommand& cmd, cCharaBase& chara, int nFacing);
void SetupHomingMove(cStageScene& scene, cRunningCommand& cmd, cCharaBase& chara, int nFacing);
void SetupJump(cStageScene& scene, cRunningCommand& cmd, cCharaBase& chara, int nFacing);

// Parameter n of a command, 0 where the vector has none.
int CommandParam(const cEdCommand& command, int n);
