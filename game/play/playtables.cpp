// The tables that start-up builds from the databases and play reads: the prepared
// character and screen effects.
#include "game/play/effectrunner.h"

cCheckedVector<cCharaEffectRunner> CharaEffectRunners, CharaEffectRunnersRev;
cCheckedVector<cScrEffectRunner> ScrEffectRunners, ScrEffectRunnersRev;
