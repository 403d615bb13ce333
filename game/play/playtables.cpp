// The tables that start-up builds from the databases and play reads: the effect frame
// sequences and the prepared character and screen effects.
#include "game/play/effectobject.h"
#include "game/play/effectrunner.h"

cAnimSeqList EffectSequenceTable;
cCheckedVector<cCharaEffectRunner> CharaEffectRunners, CharaEffectRunnersRev;
cCheckedVector<cScrEffectRunner> ScrEffectRunners, ScrEffectRunnersRev;
