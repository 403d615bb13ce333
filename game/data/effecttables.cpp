/*
 * Holds the effect tables and copies both effect databases into the reverse ones, so that
 * reversing a record leaves Database itself unchanged.
 */
#include "game/data/effecttables.h"

cCheckedVector<cEdCharaEffect> CharaEffectRev;
cCheckedVector<cEdScrEffect> ScrEffectRev;

cCheckedVector<cCharaEffectRunner> CharaEffectRunners;
cCheckedVector<cCharaEffectRunner> CharaEffectRunnersRev;
cCheckedVector<cScrEffectRunner> ScrEffectRunners;
cCheckedVector<cScrEffectRunner> ScrEffectRunnersRev;

void FillReverseCopies() {
  CharaEffectRev = Database.m_vCharaEffect;
  ScrEffectRev = Database.m_vScrEffect;
}
