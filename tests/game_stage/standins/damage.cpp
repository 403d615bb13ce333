// Stand-ins for damage and death: a death is recorded and answered as the test says.
#include "tests/game_stage/standins/standins.h"

#include "game/play/damage.h"
#include "game/play/playglobals.h"

using standin::Calls;

void StepInvincibility(cCharaBase&) {}
int Die(cCharaBase& c) {
  ++Calls.nDie;
  c.m_bDead = 1;
  return c.IsPlayerOperated() ? Calls.nHeroDieResult : 0;
}
void CheckActionRange(cChara& c) { c.m_bInRange = 1; }
int CheckActs(cChara&) { return 1; }

