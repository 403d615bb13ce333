// What the shot, sword and summon command dialogs decide without a window: the values
// a new command starts with, which controls the current values leave usable, and the
// labels, ranges and defaults of the three parameters of a formation or movement type.
#pragma once

#include "common/cstring.h"
#include "model/behaviour_choices.h"
#include "model/behaviour_command.h"

// What a rule does to a check box besides enabling it.
enum { CHECK_KEEP = -1, CHECK_CLEAR = 0, CHECK_SET = 1 };

// A command of a kind that carries a move or shot part but has none (read from an
// old file, or a kind-0 command given its kind by the chooser) gets a default part,
// so that nothing binds to a missing record. 1 when a part was made.
int EnsureCommandPart(cEdCommand& cmd);

// A new command's values, written when the dialog is opened for a command that was
// just inserted. Each replaces the shot part by a default one first.
void SetNewShotCommand(cEdCommand& cmd);
void SetNewSwordCommand(cEdCommand& cmd);  // its time is the sword type's, shown by the dialog
void SetNewBlockSummonCommand(cEdCommand& cmd);
void SetNewCharaSummonCommand(cEdCommand& cmd);
void SetNewItemSummonCommand(cEdCommand& cmd);

// The three parameter edits of a formation (or a movement type) as the choice shows
// them. A choice outside the table (a damaged file) uses none of them.
struct PARAMSLOTS {
  const char* lpLabel[SHOT_PARAMS];  // "" for a slot the choice does not use
  bool bEnabled[SHOT_PARAMS];
  int nMin[SHOT_PARAMS];
  int nMax[SHOT_PARAMS];
  bool bDefaults;  // the edits take nDefault: the choice differs from the one applied before
  int nDefault[SHOT_PARAMS];
};

// Remembers the choice applied last, so that opening a command keeps its values and
// only a changed choice brings the new choice's defaults.
class cParamRefresh {
 public:
  cParamRefresh(const ShotParamDescriptor* lpTable, int nChoices) : m_lpTable(lpTable), m_nChoices(nChoices) {}
  PARAMSLOTS Apply(int nChoice);
  int Applied() const { return m_nApplied; }

 private:
  const ShotParamDescriptor* m_lpTable;
  int m_nChoices;
  int m_nApplied = -1;
  bool m_bApplied = false;  // a damaged choice may be -1 too
};

// The formation's rule for "ターゲットを狙って角度を設定" and "角度に応じて発射位置を変更".
struct FORMATIONCHECKS {
  bool bAimEnabled;
  int nAimCheck;  // CHECK_*
  bool bPositionByAngleEnabled;
};
FORMATIONCHECKS ShotFormationChecks(int nFormation);

// The palette an item source (0 none, 1 common, 2 stage) lists, or -1 for none.
int ItemSourcePalette(int nItemSource);
// The item sources offered: no "ステージパレット" while a common-palette entry is edited.
const cString* ItemSourceTexts(int nEditTarget);
// The palette sources of the summons, under the same rule.
const char* const* SummonSourceTexts(int nEditTarget);
// The palette a summon's source lists, or -1 for none.
int SummonSourcePalette(int nSource);

// The entry a palette combo shows after its list was rebuilt from another palette: the
// same number, the last entry when the new list is shorter, the first below it; 0 for
// an empty list.
int KeepEntryInList(int nBefore, int nCount);

// Shot dialog: which controls the current values enable.
struct SHOTVALUES {
  int bSameFaction, bAccelOn, bRangeOn, bLifetimeOn, bVanishByShot, nItemSource;
};
struct SHOTSTATES {
  bool bFaction, bAccel, bRange, bLifetime, bVanishValue, bItem;
  int nItemPalette;  // the palette the item combo lists, -1 none
};
SHOTSTATES ShotStates(const SHOTVALUES& v);

// Sword dialog: the faction and the item as in the shot dialog.
struct SWORDSTATES {
  bool bFaction, bItem;
  int nItemPalette;
};
SWORDSTATES SwordStates(int bSameFaction, int nItemSource);

// Summon dialogs.
struct BLOCKSUMMONSTATES {
  bool bPlace;       // the palette source, the block and both fail checks
  int nNamePalette;  // the palette the block combo lists, -1 none
};
BLOCKSUMMONSTATES BlockSummonStates(int nMode, int nSource);
struct CHARASUMMONSTATES {
  int nNamePalette;
  bool bLifetime;
  bool bFaction;
};
CHARASUMMONSTATES CharaSummonStates(int nSource, int bLifetimeOn, int nFactionRule);
struct ITEMSUMMONSTATES {
  int nNamePalette;
  bool bLifetime;
};
ITEMSUMMONSTATES ItemSummonStates(int nSource, int bLifetimeOn);
