/*
 * Holds the starting parameters of the status, graphic, effect, sound and code commands, and works
 * out the status operation dialog. There, StatusOpCtrls picks the control values out of the
 * parameter vector, and StatusOpStates and StatusOpOperand turn them into enabled controls,
 * variable lists and input ranges. The name functions refill the lists they are given, clearing
 * them first, and take character or system tables according to the target.
 */
#include "editor/core/cmdstatusrules.h"

#include "editor/core/editstate.h"
#include "model/behaviour_command.h"
#include "model/behaviour_vocab.h"

namespace {

struct NEWCMDROW {
  int nKind;
  int nCount;
  // Sized for the longest row, the 18 values of the status operation; shorter rows are padded with
  // zeros, so nCount tells how many count.
  int32_t aParams[18];
};

// One row per kind 22..36, parameters in vector order.
const NEWCMDROW kNewCmdRows[] = {
    {CMD_STATUS_OP, 18, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}},
    {CMD_STATUS_OP2, 3, {0, 0, 0}},
    {CMD_GET_ITEM, 2, {0, 1}},
    {CMD_CHANGE_GRAPHIC, 3, {1, 1, 0}},
    {CMD_CHANGE_ANIMESET, 1, {0}},
    {CMD_RUN_ANIME, 1, {1}},
    {CMD_RUN_EFFECT, 8, {1, 0, 0, 0, 0, 0, 100, 0}},
    {CMD_RUN_CHARAEFFECT, 3, {1, 0, 0}},
    {CMD_RUN_SCREFFECT, 3, {1, 0, 0}},
    {CMD_SHOW_PICTURE, 11, {1, 0, 0, 0, 0, 0, 1, 100, 0, 10, 0}},
    {CMD_SCREEN_COLOUR, 8, {0, 0, 0, 0, 0, 0, 0, 0}},
    {CMD_CHANGE_BACK, 2, {1, 0}},
    {CMD_PLAY_SOUND, 1, {1}},
    {CMD_PLAY_BGM, 2, {1, 0}},
    {CMD_RUN_CODE, 0, {}},
};

int IsCharaOwner(int nTarget) { return nTarget == STATUSOP_SELF || nTarget == STATUSOP_TARGET; }

// The variable-number combo of one side: "キャラ変数" of a character lists the eight
// character variables, a variable side the names of its scope.
STATUSOPVAR VarCombo(int bStatusSide, int bVariableSide, int nTarget, int nStatus, int nScope) {
  STATUSOPVAR v = {0, 0, VARLIST_NONE};
  // The system is excluded because its statuses come from another table, where the same position
  // is not a character variable.
  if (bStatusSide && nTarget != STATUSOP_SYSTEM && nStatus == STATUS_CHARA_VAR) {
    v.bCombo = 1;
    v.nList = VARLIST_CHARA;
  } else if (bVariableSide) {
    v.bCombo = 1;
    // Only stage and common variables can be renamed here; the character variables get the combo
    // without it.
    v.bRename = 1;
    v.nList = nScope == STATUSOP_STAGE ? VARLIST_STAGE : VARLIST_COMMON;
  }
  return v;
}

void FillNames(cCmdTextList* lpList, const char* const* lpNames, int nCount) {
  lpList->clear();
  for (int i = 0; i < nCount; ++i) lpList->push_back(cString(lpNames[i]));
}

}  // namespace

// Returns static data the caller must not free. A kind with no parameters still gets a non-null
// pointer with count 0; null means the kind has no row.
const int32_t* NewCmdParams(int nKind, int* lpCount) {
  for (const NEWCMDROW& row : kNewCmdRows)
    if (row.nKind == nKind) {
      *lpCount = row.nCount;
      return row.aParams;
    }
  *lpCount = 0;
  return nullptr;
}

int SetNewCmdDefaults(cEdCommand& cmd) {
  int count = 0;
  const int32_t* params = NewCmdParams(cmd.CharaKind(), &count);
  // Tests the pointer, not the count, so the code command with its 0 parameters still gets its
  // time and parallel flag.
  if (!params) return 0;
  cmd.m_sTime = 0;
  cmd.m_bParallel = 1;
  // The base sized the vector already; a shorter one still gets every default it can hold.
  for (int i = 0; i < count && i < cmd.m_vParams.Size(); ++i) cmd.m_vParams.At(i) = params[i];
  if (cmd.CharaKind() == CMD_PLAY_SOUND) cmd.m_bSoundOnScreen = 1;
  return 1;
}

STATUSOPCTRLS StatusOpCtrls(const int32_t* p) {
  // Filled by position, so the order must match the fields of STATUSOPCTRLS. The vector needs at
  // least 14 elements, as place 13 is read.
  return {p[0], p[1], p[3], p[4], p[6], p[10], p[12], p[13]};
}

STATUSOPSTATES StatusOpStates(const STATUSOPCTRLS& c) {
  STATUSOPSTATES s = {};
  const int statusLeft = c.nLeftKind == STATUSOP_LEFT_STATUS;
  s.bLeftStatus = statusLeft;
  s.bLeftScope = !statusLeft;
  s.left = VarCombo(statusLeft, !statusLeft, c.nLeftTarget, c.nLeftStatus, c.nLeftScope);
  s.bLeftCharaStatuses = c.nLeftTarget != STATUSOP_SYSTEM;
  s.bRightCharaStatuses = c.nRightTarget != STATUSOP_SYSTEM;
  // Needs a status on the left that belongs to self or the target; any other owner disables it.
  s.bInvincible = statusLeft && IsCharaOwner(c.nLeftTarget);
  s.bConstant = c.nRightSource == STATUSOP_CONSTANT;
  s.bRandom = c.nRightSource == STATUSOP_RANDOM;
  s.bRightStatus = c.nRightSource == STATUSOP_STATUS;
  s.bRightScope = c.nRightSource == STATUSOP_VARIABLE;
  s.right = VarCombo(c.nRightSource == STATUSOP_STATUS, c.nRightSource == STATUSOP_VARIABLE, c.nRightTarget,
                     c.nRightStatus, c.nRightScope);
  return s;
}

STATUSOPOPERAND StatusOpOperand(const STATUSOPCTRLS& c) {
  STATUSOPOPERAND o = {};
  // A variable on the left has no status row, so the ranges and all other flags stay 0.
  if (c.nLeftKind == STATUSOP_LEFT_VARIABLE) {
    o.bVariableLeft = 1;
    return o;
  }
  // The system's five statuses take the ranges of the first five character rows; a
  // position from a damaged command falls back to the widest range.
  const int b = c.nLeftStatus;
  const StatusDescriptor wide = {"", -999999, 999999, -999999, 999999, 0, 0};
  const StatusDescriptor& d = b >= 0 && b < CHARA_STATUSES ? CharaStatus[b] : wide;
  o.nMin = d.nInputMin;
  o.nMax = d.nInputMax;
  o.bRangeToConstant = c.nRightSource == STATUSOP_CONSTANT;
  o.bRangeToRandom = c.nRightSource == STATUSOP_RANDOM;
  // Statuses 1 and 2 offer the calculation mode and bar instead of the percent flag, but only
  // against a constant or random operand. Status 1 set from another status takes the else branch
  // and uses its row's percent flag.
  if ((o.bRangeToConstant || o.bRangeToRandom) && (b == 1 || b == 2)) {
    o.bCalcMode = 1;
    o.bBar = 1;
  } else {
    o.bPercent = d.bPercentInOp;
  }
  return o;
}

int StatusOpReclamp(int* lpKept, int nPos, int bInitialised) {
  // Until initialisation is done the kept position is not touched, so early notifications neither
  // count as a change nor overwrite it.
  if (!bInitialised) return 0;
  // With 3 kept, position 3 returns 0, while 5 returns 1 and is kept.
  const int changed = *lpKept != nPos;
  *lpKept = nPos;
  return changed;
}

void StatusNames(int nTarget, cCmdTextList* lpList) {
  lpList->clear();
  const int system = nTarget == STATUSOP_SYSTEM;
  const StatusDescriptor* rows = system ? SystemStatus : CharaStatus;
  const int n = system ? SYSTEM_STATUSES : CHARA_STATUSES;
  // Names go in table order, so for a character the list position is the row StatusOpOperand looks
  // up.
  for (int i = 0; i < n; ++i) lpList->push_back(cString(rows[i].lpName));
}

const StateDescriptor* StateTable(int nTarget, int* lpCount) {
  if (nTarget == STATUSOP_SYSTEM) {
    *lpCount = SYSTEM_STATES;
    return SystemState;
  }
  *lpCount = CHARA_STATES;
  return CharaState;
}

void StateNames(int nTarget, cCmdTextList* lpList) {
  int n = 0;
  const StateDescriptor* rows = StateTable(nTarget, &n);
  lpList->clear();
  for (int i = 0; i < n; ++i) lpList->push_back(cString(rows[i].lpName));
}

int StateValueTexts(int nTarget, int nState, cCmdTextList* lpList) {
  int n = 0;
  const StateDescriptor* rows = StateTable(nTarget, &n);
  // A state number outside the target's table empties the list and returns 0, so old texts do not
  // linger.
  if (nState < 0 || nState >= n) {
    lpList->clear();
    return 0;
  }
  const StateDescriptor& d = rows[nState];
  FillNames(lpList, d.lpChoices, ChoiceCount(d.lpChoices));
  // The result is the state's minimum value, not the number of texts.
  return d.nMin;
}

const char* const* ItemPaletteSources(int nEditTarget) {
  return nEditTarget == EDIT_TARGET_COMMON_PALETTE ? CommonPaletteOnlyText : PaletteText;
}
