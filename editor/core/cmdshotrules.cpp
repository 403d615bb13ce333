/*
 * Supplies the starting values of shots, swords and summons and derives their dialogs' control
 * states. Each new-command setter first replaces the shot part and then writes into it, so it
 * would discard the settings of an existing command; EnsureCommandPart is the one that keeps them.
 * cParamRefresh is the only piece with memory between calls. The state functions share the palette
 * helpers, whose -1 means that no palette is listed.
 */
#include "editor/core/cmdshotrules.h"

#include "editor/core/editstate.h"
#include "model/placeable_vocab.h"

int EnsureCommandPart(cEdCommand& cmd) {
  switch (CommandObject(cmd.m_cNumbering, cmd.m_cKind)) {
    case CMDOBJ_MOVE:
      return cmd.m_pMove ? 0 : NewShared(cmd.m_pMove);
    case CMDOBJ_SHOT:
      return cmd.m_pShot ? 0 : NewShared(cmd.m_pShot);
  }
  return 0;
}

void SetNewShotCommand(cEdCommand& cmd) {
  NewShared(cmd.m_pShot);
  // Bound only after NewShared, since a reference taken earlier would still point into the part
  // being replaced.
  cEdShot& s = *cmd.m_pShot;
  s.m_sGraphic = 1;
  cmd.m_sTime = 1;
  s.m_sSpeed = 20;
  s.m_nPower = 1;
  s.m_bThroughBlocks = 1;
  s.m_cZ = 3;
  cmd.m_sAnime = 1;
  cmd.m_sSound = 1;
  s.m_sEffect = 1;
}

void SetNewSwordCommand(cEdCommand& cmd) {
  NewShared(cmd.m_pShot);
  cEdShot& s = *cmd.m_pShot;
  s.m_bThroughBlocks = 1;
  s.m_bThroughCharas = 1;
  s.m_bVanishByShot = 0;
  s.m_nPower = 10;
  s.m_cZ = 3;
  cmd.m_sAnime = 1;
  cmd.m_sSound = 1;
  s.m_sEffect = 1;
}

namespace {
// What the three summons share.
cEdShot& SetNewSummonCommand(cEdCommand& cmd) {
  // The block, chara and item summon setters add their own fields through the returned reference,
  // which stays valid while the command holds this part.
  NewShared(cmd.m_pShot);
  cmd.m_sTime = 1;
  cmd.m_sAnime = 1;
  cmd.m_sSound = 1;
  cmd.m_pShot->m_sSummonIndex = 1;
  return *cmd.m_pShot;
}
}  // namespace

void SetNewBlockSummonCommand(cEdCommand& cmd) {
  cEdShot& s = SetNewSummonCommand(cmd);
  s.m_bFailOnPlayer = 0;
  s.m_bFailOnEnemy = 1;
  s.m_bMirrorX = 1;
}

void SetNewCharaSummonCommand(cEdCommand& cmd) {
  cEdShot& s = SetNewSummonCommand(cmd);
  s.m_bNoScore = 1;
  s.m_bRangeOn = 1;  // summons keep their lifetime in the shot's range fields
  s.m_sRange = 100;
}

void SetNewItemSummonCommand(cEdCommand& cmd) {
  cEdShot& s = SetNewSummonCommand(cmd);
  s.m_bNoScore = 1;  // no control shows it, the game reads it all the same
  s.m_bMirrorX = 1;
  s.m_bRangeOn = 1;
  s.m_sRange = 100;
}

PARAMSLOTS cParamRefresh::Apply(int nChoice) {
  PARAMSLOTS slots{};
  // An unknown choice must not index the table; its slots stay disabled with empty labels and the
  // range 0 to 999.
  const bool known = nChoice >= 0 && nChoice < m_nChoices;
  for (int i = 0; i < SHOT_PARAMS; ++i) {
    slots.lpLabel[i] = "";
    slots.nMin[i] = 0;
    slots.nMax[i] = 999;
    if (!known) continue;
    // The table is flat, SHOT_PARAMS descriptors per choice: with three, choice 2 slot 1 is
    // element 7.
    const ShotParamDescriptor& d = m_lpTable[nChoice * SHOT_PARAMS + i];
    slots.lpLabel[i] = d.lpLabel;
    slots.bEnabled[i] = d.lpLabel[0] != '\0';
    if (slots.bEnabled[i]) {
      slots.nMin[i] = d.nMin;
      slots.nMax[i] = d.nMax;
    }
    slots.nDefault[i] = d.nDefault;
  }
  // Compare before recording the choice. Applying 4, 4 and then 2 gives false, false, true,
  // provided 2 is in the table: the first call keeps the loaded values, and a repeat does not
  // reset the user's edits.
  slots.bDefaults = known && m_bApplied && m_nApplied != nChoice;
  m_nApplied = nChoice;
  m_bApplied = true;
  return slots;
}

FORMATIONCHECKS ShotFormationChecks(int nFormation) {
  FORMATIONCHECKS c{true, CHECK_KEEP, nFormation == 0 || nFormation == 2};
  switch (nFormation) {
    case 3:  // "落雷" and "包囲" always aim
    case 5:
      c.bAimEnabled = false;
      c.nAimCheck = CHECK_SET;
      break;
    case FORMATION_EXPLOSION:
      c.bAimEnabled = false;
      c.nAimCheck = CHECK_CLEAR;
      break;
  }
  return c;
}

int ItemSourcePalette(int nItemSource) {
  return nItemSource == 1 ? PALETTE_COMMON : nItemSource == 2 ? PALETTE_STAGE : -1;
}

const cString* ItemSourceTexts(int nEditTarget) {
  return nEditTarget == EDIT_TARGET_COMMON_PALETTE ? ItemSrcCommonText : ItemSrcStageText;
}

const char* const* SummonSourceTexts(int nEditTarget) {
  return nEditTarget == EDIT_TARGET_COMMON_PALETTE ? SummonCommonOnlyText : SummonPaletteText;
}

int SummonSourcePalette(int nSource) {
  return nSource == PALETTE_COMMON || nSource == PALETTE_STAGE ? nSource : -1;
}

int KeepEntryInList(int nBefore, int nCount) {
  if (nCount <= 0) return 0;
  // With 5 entries, 7 becomes 5 and 0 becomes 1; the entries count from 1.
  return nBefore < 1 ? 1 : nBefore > nCount ? nCount : nBefore;
}

SHOTSTATES ShotStates(const SHOTVALUES& v) {
  SHOTSTATES s{};
  s.bFaction = !v.bSameFaction;
  s.bAccel = v.bAccelOn != 0;
  s.bRange = v.bRangeOn != 0;
  s.bLifetime = v.bLifetimeOn != 0;
  s.bVanishValue = v.bVanishByShot != 0;
  s.nItemPalette = ItemSourcePalette(v.nItemSource);
  // The item combo is usable exactly when a palette was found, so the flag and the list cannot
  // disagree.
  s.bItem = s.nItemPalette >= 0;
  return s;
}

SWORDSTATES SwordStates(int bSameFaction, int nItemSource) {
  const int palette = ItemSourcePalette(nItemSource);
  return {!bSameFaction, palette >= 0, palette};
}

BLOCKSUMMONSTATES BlockSummonStates(int nMode, int nSource) {
  return {nMode != 1, SummonSourcePalette(nSource)};  // 1 "ブロックを消す" places nothing
}

CHARASUMMONSTATES CharaSummonStates(int nSource, int bLifetimeOn, int nFactionRule) {
  return {SummonSourcePalette(nSource), bLifetimeOn != 0, nFactionRule == 2};
}

ITEMSUMMONSTATES ItemSummonStates(int nSource, int bLifetimeOn) {
  return {SummonSourcePalette(nSource), bLifetimeOn != 0};
}
