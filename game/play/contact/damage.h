// What damage and death start on the drawing side (the hit effect of an attack, the death
// effect of a character: the drawing code defines both), and the stage's free forms of
// the invincibility tick and of death.
#pragma once

#include "game/play/objects/charabase.h"

// The effect nEffect at the overlap of two boxes, scaled by the attacker's giant factor.
void StartHitEffect(cStageScene& scene, int nEffect, double dLeft, double dTop, double dRight, double dBottom, int nGiant);
// The record's death effect with its execution type.
void StartDeathEffect(cCharaBase& chara);

// Every character every step, and mostly neither invincible nor timing an attacker: then
// the tick has nothing to do, and the test costs less than the call.
inline void StepInvincibility(cCharaBase& chara) {
  if (chara.m_nInvincible > 0 || !chara.m_vAttackerTimers.empty()) chara.StepInvincibility();
}
// 1 when the stage must stop at this death at once.
inline int Die(cStageScene& scene, cCharaBase& chara) { return chara.Die(scene); }
