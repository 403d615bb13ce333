// Damage, invincibility and death of characters.
#pragma once

class cCharaBase;
class cChara;

// Once per simulation step.
void StepInvincibility(cCharaBase& chara);
// 1 when a death flow or the held item finished the stage.
int Die(cCharaBase& chara);
// The action gate of a step: the range (and the group it wakes), then whether it acts.
void CheckActionRange(cChara& chara);
int CheckActs(cChara& chara);
