#include "game/play/trigger.h"

// The status operations replace this body; until then no status condition holds.
bool StatusCondition(const cEdCond& cond, cCharaBase& chara) { return false; }
