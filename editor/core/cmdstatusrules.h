// The rules of the status, state and item-acquisition command dialogs as functions of
// their control values, and the parameters every new command of kinds 22 to 36 starts
// with.
#pragma once

#include <cstdint>

#include "common/checked.h"
#include "common/cstring.h"
#include "model/behaviour_status.h"

class cEdCommand;
typedef cCheckedVector<cString> cCmdTextList;

// New commands ------------------------------------------------------------------

// The parameters of a fresh command of a character kind 22..36; null for other kinds.
// *lpCount gets their number.
const int32_t* NewCmdParams(int nKind, int* lpCount);
// Execution time 0, parallel, the kind's parameters (and for "効果音の再生" the
// off-screen flag set); the kind is read in either numbering. 0 for a kind outside 22..36.
int SetNewCmdDefaults(cEdCommand& cmd);

// Kind 22 "ステータスの操作" -------------------------------------------------------

enum { STATUSOP_LEFT_STATUS = 0, STATUSOP_LEFT_VARIABLE = 1 };
enum { STATUSOP_CONSTANT = 0, STATUSOP_RANDOM = 1, STATUSOP_STATUS = 2, STATUSOP_VARIABLE = 3 };
enum { STATUSOP_SELF = 0, STATUSOP_TARGET = 1, STATUSOP_SYSTEM = 2 };
enum { STATUSOP_COMMON = 0, STATUSOP_STAGE = 1 };
// What a variable-number combo lists.
enum { VARLIST_NONE = 0, VARLIST_CHARA = 1, VARLIST_COMMON = 2, VARLIST_STAGE = 3 };

// The combos' values the rules look at (parameters 0, 1, 3, 4, 6, 10, 12, 13).
struct STATUSOPCTRLS {
  int nLeftKind;
  int nLeftScope;
  int nLeftTarget;
  int nLeftStatus;
  int nRightSource;
  int nRightScope;
  int nRightTarget;
  int nRightStatus;
};
STATUSOPCTRLS StatusOpCtrls(const int32_t* lpParams);

// One variable-number combo with its rename button.
struct STATUSOPVAR {
  int bCombo;
  int bRename;
  int nList;  // VARLIST_...
};

// `UpdateCtrlStates` of kind 22.
struct STATUSOPSTATES {
  int bLeftStatus;          // combos 1400, 1401
  int bLeftScope;           // combo 11176
  STATUSOPVAR left;         // combo 1402, button 1405
  int bLeftCharaStatuses;   // 1401 lists the character statuses, else the system ones
  int bRightCharaStatuses;  // the same for 1176
  int bInvincible;          // check 1399
  int bConstant;            // edit 1403
  int bRandom;              // edits 1048, 1054
  int bRightStatus;         // combos 11178, 1176
  int bRightScope;          // combo 11179
  STATUSOPVAR right;        // combo 1051, button 1052
};
STATUSOPSTATES StatusOpStates(const STATUSOPCTRLS& c);

// The left status chosen (combo 1401), as it sets the operand edits and checks.
struct STATUSOPOPERAND {
  int bVariableLeft;     // a variable on the left: 1398 and 11180 disabled, nothing more
  int nMin, nMax;        // the operand range
  int bRangeToConstant;  // edit 1403 takes the range
  int bRangeToRandom;    // edits 1048 and 1054 take it
  int bPercent;          // check 1175
  int bCalcMode;         // combo 11180
  int bBar;              // check 1398
};
STATUSOPOPERAND StatusOpOperand(const STATUSOPCTRLS& c);
// The position kept between dialogs: 1 when the operand edits are to re-clamp their
// values (the dialog initialised and the status moved since the last time); keeps nPos.
int StatusOpReclamp(int* lpKept, int nPos, int bInitialised);

// The status names a target offers.
void StatusNames(int nTarget, cCmdTextList* lpList);

// Kind 23 "ステータスの操作2" ------------------------------------------------------

// The states a target offers: the system's for STATUSOP_SYSTEM, a character's otherwise.
const StateDescriptor* StateTable(int nTarget, int* lpCount);
void StateNames(int nTarget, cCmdTextList* lpList);
// The value combo of the state at a list position: its texts, and the value its first
// line stands for; a position outside the table gives no lines.
int StateValueTexts(int nTarget, int nState, cCmdTextList* lpList);

// Kind 24 "アイテムの取得" --------------------------------------------------------

// The palette sources: "コモンパレット" alone while a common-palette entry is edited.
const char* const* ItemPaletteSources(int nEditTarget);
