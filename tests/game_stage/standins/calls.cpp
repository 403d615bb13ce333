// What the stand-ins were asked.
#include "tests/game_stage/standins/standins.h"

namespace standin {
cCalls Calls;
void Reset() { Calls = cCalls(); }
}  // namespace standin
