// Status operations and the switches of a character's states.
#include "game/play/flow/commands.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "game/play/status/statusop.h"
#include "model/behaviour_command.h"
#include "model/stage_settings.h"

namespace {

// Two commands change state here: one hands its whole record to StatusOperation, the other sets a
// single state on the executing character, its target or the scroll system. Both handlers act on
// the first step of a run only, so a long command does not apply its change again on later steps.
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

// Item 0 is the horizontal axis and item 1 the vertical; others are ignored. The stage setting and
// the running scroll are updated together, with the axis's existing auto-scroll value passed along
// unchanged.
void SetSystem(cStageScene& scene, int nItem, int nValue) {
  cEdStageSettings& st = scene.m_Settings;
  if (nItem == 0) {
    st.m_nScrollModeX = nValue;
    scene.SetAutoScroll(0, nValue, st.m_nAutoScrollX);
  } else if (nItem == 1) {
    st.m_nScrollModeY = nValue;
    scene.SetAutoScroll(1, nValue, st.m_nAutoScrollY);
  }
}

}  // namespace

int StatusBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& c) {
  StatusOperation(scene, chara, c);
  return 0;
}

void CmdStatus(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  if (!FirstStep(cmd)) return;
  StatusBody(scene, chara, *cmd.m_lpCommand);
}

int Status2Body(cStageScene& scene, cCharaBase& chara, const cEdCommand& c) {
  const int nObject = CommandParam(c, 0), nItem = CommandParam(c, 1), nValue = CommandParam(c, 2);
  if (nObject == OBJ_SYSTEM) {
    SetSystem(scene, nItem, nValue);
    return 0;
  }
  cCharaBase* lpSubject = nObject == OBJ_TARGET ? chara.m_lpTarget : &chara;
  if (!lpSubject) return 0;
  cCharaBase& s = *lpSubject;
  // Guards the uses of Player()[0] below: the subject must be player-operated and the player list
  // must not be empty.
  const bool bHero = s.IsPlayerOperated() && !scene.Player().empty();
  switch (nItem) {
    case STATE_VANISH:
      // The value is not read for this state. A player-operated subject loses all its HP, while
      // others are flagged as vanished. A death check is requested only when the subject is not
      // the executing character.
      if (s.IsPlayerOperated())
        s.m_nHP = 0;
      else
        s.m_bVanished = 1;
      if (&s != &chara) scene.bDeathCheck = 1;
      break;
    case STATE_TRANSPARENT: s.m_Def.m_cTransparent = static_cast<int8_t>(nValue); break;
    case STATE_FIXED_FACING: s.m_Def.m_cFixedDirection = static_cast<int8_t>(nValue); break;
    case STATE_FLYING:
      if (bHero) scene.Player()[0].SetFlyKind(scene, nValue, 1);
      break;
    case STATE_INVINCIBLE: s.m_Def.m_cInvincible = static_cast<int8_t>(nValue); break;
    case STATE_GIANT:
      // SetScale needs both the new and the previous giant value, so the field is overwritten only
      // afterwards. The hero's hit areas are rebuilt last, once the new state is in place.
      s.SetScale(scene, nValue, s.m_Def.m_cGiant);
      s.m_Def.m_cGiant = static_cast<int8_t>(nValue);
      if (bHero) scene.Player()[0].BuildHitAreaList(scene);
      break;
    case STATE_SCROLL_SYNC:
      s.m_Def.m_cScrollSync = static_cast<int8_t>(nValue);
      s.m_bScrollSync = nValue;
      break;
    default: break;
  }
  return 0;
}

void CmdStatus2(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  if (!FirstStep(cmd)) return;
  Status2Body(scene, chara, *cmd.m_lpCommand);
}
