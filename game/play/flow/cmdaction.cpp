// Shots, swords and summons: the volley repeats every tenth of a second while the
// command lasts; a sword is made once per run of the command.
#include "game/play/flow/commands.h"
#include "game/play/move/shot.h"
#include "game/play/move/volley.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/program.h"
#include "model/behaviour_command.h"
#include "model/database_set.h"

namespace {

// A character off the screen is silent only if the command asks for that; otherwise the sound
// plays wherever it is.
void SoundRule(const cCharaBase& chara, const cEdCommand& c) {
  if (c.m_bSoundOnScreen && !chara.m_bOnScreen) return;
  Program().ProjectSound(c.m_sSound);
}

// The count runs from 0 to the period less one, and the volleys fire at 0. With a period of 6 they
// fire on steps 0, 6 and 12.
void NextRepeat(const cStageScene& scene, cRunningCommand& cmd) {
  if (++cmd.m_nStepCount >= scene.RepeatPeriod()) cmd.m_nStepCount = 0;
}

typedef void (*SUMMONVOLLEY)(cStageScene& scene, cCharaBase& user, cRunningCommand& cmd, cEdShot& shot);

// Shared by the three summon commands, which differ only in the volley passed. Without a shot
// record nothing is summoned, but the count still runs.
void Summon(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd, SUMMONVOLLEY volley) {
  const cEdCommand& c = *cmd.m_lpCommand;
  if (cmd.m_nStepCount == 0 && c.m_pShot) {
    SoundRule(chara, c);
    volley(scene, chara, cmd, *c.m_pShot);
  }
  NextRepeat(scene, cmd);
}

}  // namespace

void CmdShot(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  const cEdCommand& c = *cmd.m_lpCommand;
  if (cmd.m_nStepCount == 0 && c.m_pShot) {
    SoundRule(chara, c);
    // The volley also takes the live shot list, so this command does not fit the SUMMONVOLLEY
    // signature.
    FireShotVolley(scene, scene.Live().Shots(), chara, cmd, *c.m_pShot);
  }
  NextRepeat(scene, cmd);
}

void CmdSword(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  const cEdCommand& c = *cmd.m_lpCommand;
  if (cmd.m_nStepCount == 0 && c.m_pShot) {
    SoundRule(chara, c);
    // For a sword, m_cMovement is the index of its sword type. An unknown type, or one without
    // positions, launches nothing.
    const cEdSwordType* lpType = CheckedElement(Database.m_vSwordType, c.m_pShot->m_cMovement);
    if (lpType && !lpType->m_vPos.empty()) {
      const cEdSwordPos& first = lpType->m_vPos[0];
      LaunchSword(scene, chara, *c.m_pShot, first.m_nWidth, first.m_nHeight);
    }
  }
  // Unlike NextRepeat this never returns to 0, which is what limits the command to one sword per
  // run.
  ++cmd.m_nStepCount;
}

void CmdSummonBlock(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  Summon(scene, chara, cmd, SummonBlockVolley);
}
void CmdSummonChara(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  Summon(scene, chara, cmd, SummonCharaVolley);
}
void CmdSummonItem(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  Summon(scene, chara, cmd, SummonItemVolley);
}
