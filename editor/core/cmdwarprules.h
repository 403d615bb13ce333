// What the warp and target command dialogs decide without a window: a new command's
// values and the controls the current values enable.
#pragma once

#include "editor/core/cmdshotrules.h"
#include "model/behaviour_command.h"

// Parameters of "ターゲットの設定" by place.
enum {
  TGTPARAM_TARGET = 0,
  TGTPARAM_FACTION = 1,
  TGTPARAM_ALL_FACTIONS = 2,
  TGTPARAM_RANGE = 3,
  TGTPARAM_NOT_SELF = 4,
  TGTPARAM_NOT_HIT_INVINCIBLE = 5,
  TGTPARAM_NOT_PASS_INVINCIBLE = 6,
  TGTPARAM_NOT_BLOCK = 7,
  TGTPARAM_BY_ID = 8,
  TGTPARAM_ID = 9,
  TGTPARAM_COUNT = 10,
};

// A new command's values; the warp's move part is replaced by a default one first.
void SetNewWarpCommand(cEdCommand& cmd);
void SetNewTargetCommand(cEdCommand& cmd);

// Warp: a mode outside the table changes nothing (bKnown false).
struct WARPSTATES {
  bool bKnown;
  bool bDirection;   // "方向", "距離(hbl)" and its clone factor
  bool bTarget;      // "目標タイプ", the target edits
  bool bMirror;      // both "右向きなら反転"
  int nMirrorCheck;  // CHECK_*
};
WARPSTATES WarpStates(int nMode, int nCoordKind);

// Target: a target outside the table changes nothing (bKnown false).
struct TARGETSTATES {
  bool bKnown;
  bool bRange;    // "対象範囲"
  bool bChecks;   // the six exclusion, faction and ID check boxes
  bool bFaction;  // "対象勢力"
  bool bId;       // the chara ID
};
TARGETSTATES TargetStates(int nTarget, int bAllFactions, int bById);
