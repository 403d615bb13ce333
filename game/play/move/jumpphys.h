// Jump speeds from heights, for the jump command and for jump blocks alike.
#pragma once

class cCharaBase;
class cStageScene;

// The upward (negative) speed in dots per step that rises h dots under the stage's
// gravity; player-operated characters jump a little lower on heavier stages. 0 when the
// stage has no gravity.
double JumpSpeed(const cStageScene& scene, double dHeight, const cCharaBase& chara);
double JumpSpeedForHalfBlocks(const cStageScene& scene, int n, const cCharaBase& chara);
// Steps from the jump to its highest point, 0 without gravity.
int StepsToApex(const cStageScene& scene, double dSpeed);
// The time of such a jump in tenths of a second.
int JumpTimeForHalfBlocks(const cStageScene& scene, int n, const cCharaBase& chara);
