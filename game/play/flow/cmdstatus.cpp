// Status operations and the switches of a character's states.
#include "game/play/flow/commands.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "game/play/status/statusop.h"
#include "model/behaviour_command.h"
#include "model/stage_settings.h"

namespace {

enum { OBJ_SELF = 0, OBJ_TARGET = 1, OBJ_SYSTEM = 2 };
enum {
  STATE_VANISH = 0,
  STATE_TRANSPARENT = 1,
  STATE_FIXED_FACING = 2,
  STATE_FLYING = 3,
  STATE_INVINCIBLE = 4,
  STATE_GIANT = 5,
  STATE_SCROLL_SYNC = 6
};

void SetSystem(int nItem, int nValue) {
  cStageScene& sc = *StageScene;
  cEdStageSettings& st = sc.m_Settings;
  if (nItem == 0) {
    st.m_nScrollModeX = nValue;
    sc.SetAutoScroll(0, nValue, st.m_nAutoScrollX);
  } else if (nItem == 1) {
    st.m_nScrollModeY = nValue;
    sc.SetAutoScroll(1, nValue, st.m_nAutoScrollY);
  }
}

}  // namespace

int StatusBody(cCharaBase& chara, const cEdCommand& c) {
  StatusOperation(chara, c);
  return 0;
}

void CmdStatus(cCharaBase& chara, cRunningCommand& cmd) {
  if (!FirstStep(cmd)) return;
  StatusBody(chara, *cmd.m_lpCommand);
}

int Status2Body(cCharaBase& chara, const cEdCommand& c) {
  const int nObject = CommandParam(c, 0), nItem = CommandParam(c, 1), nValue = CommandParam(c, 2);
  if (nObject == OBJ_SYSTEM) {
    SetSystem(nItem, nValue);
    return 0;
  }
  cCharaBase* lpSubject = nObject == OBJ_TARGET ? chara.m_lpTarget : &chara;
  if (!lpSubject) return 0;
  cCharaBase& s = *lpSubject;
  const bool bHero = s.IsPlayerOperated() && !Player.empty();
  switch (nItem) {
    case STATE_VANISH:
      if (s.IsPlayerOperated())
        s.m_nHP = 0;
      else
        s.m_bVanished = 1;
      if (&s != &chara) StageScene->bDeathCheck = 1;
      break;
    case STATE_TRANSPARENT: s.m_Def.m_cTransparent = static_cast<int8_t>(nValue); break;
    case STATE_FIXED_FACING: s.m_Def.m_cFixedDirection = static_cast<int8_t>(nValue); break;
    case STATE_FLYING:
      if (bHero) Player[0].SetFlyKind(nValue, 1);
      break;
    case STATE_INVINCIBLE: s.m_Def.m_cInvincible = static_cast<int8_t>(nValue); break;
    case STATE_GIANT:
      s.SetScale(nValue, s.m_Def.m_cGiant);
      s.m_Def.m_cGiant = static_cast<int8_t>(nValue);
      if (bHero) Player[0].BuildHitAreaList();
      break;
    case STATE_SCROLL_SYNC:
      s.m_Def.m_cScrollSync = static_cast<int8_t>(nValue);
      s.m_bScrollSync = nValue;
      break;
    default: break;
  }
  return 0;
}

void CmdStatus2(cCharaBase& chara, cRunningCommand& cmd) {
  if (!FirstStep(cmd)) return;
  Status2Body(chara, *cmd.m_lpCommand);
}
