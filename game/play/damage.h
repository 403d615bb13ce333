// What damage and death start on the drawing side: the hit effect of an attack and the
// death effect of a character. The drawing code defines both.
#pragma once

class cCharaBase;

// The effect nEffect at the overlap of two boxes, scaled by the attacker's giant factor.
void StartHitEffect(int nEffect, double dLeft, double dTop, double dRight, double dBottom, int nGiant);
// The record's death effect with its execution type.
void StartDeathEffect(cCharaBase& chara);
