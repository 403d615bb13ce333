// Small builders for the flows, conditions and commands of the sample's
// characters and items; each returns a record ready to store.
#pragma once

#include <initializer_list>
#include <string>

#include "model/behaviour_command.h"
#include "model/behaviour_flow.h"

// Key indices of a key condition.
enum { KEY_LEFT = 1, KEY_RIGHT = 2, KEY_UP = 3, KEY_DOWN = 4, KEY_Z = 11, KEY_X = 12, KEY_C = 13 };
// Trigger kinds used here.
enum {
  TRG_ALWAYS = 0,
  TRG_DAMAGE = 1,
  TRG_DEATH = 3,
  TRG_TOUCH_CHARA = 4,
};

// A flow command of the character numbering with its parameters in order.
cEdCommand Cmd(int nKind, std::initializer_list<int> params = {});
// The same kind in an item's own numbering (character kinds 17 to 36).
cEdCommand ItemCmd(int nCharaKind, std::initializer_list<int> params = {});
cEdCommand Code(const std::string& text, bool bItem = false);
cEdCommand Message(const std::string& text, int nPosition, int nMode, int nTime);
// A move of the character numbering with a default move record to fill.
cEdCommand MoveCmd(int nKind, int nDirection, int nSpeed, int nTime);
// Shot, sword and summon commands with a default shot record to fill.
cEdCommand ShotCmd(int nKind);
// "ステータスの操作": owner 0 self (the hero for items), 2 the system; row of that owner's table.
cEdCommand StatusAdd(int nOwner, int nRow, int nAmount, bool bItem);

// A key held (press time 1 to any) or just pressed (press time 1 to 1).
cEdKeyCond KeyHeld(int nKey);
cEdKeyCond KeyPressed(int nKey);

cEdCond StageVarCond(int nNumber, int nComparison, int nValue);
cEdCond CommonVarCond(int nNumber, int nComparison, int nValue);
// "ステータス条件3": 2 standing on a block, negated with bNot.
cEdCond SituationCond(int nSituation, bool bNot);
// "距離条件": within nHbl half blocks of the target, measured horizontally.
cEdCond DistanceCond(int nHbl);

cEdFlow Flow(int nTrigger, std::initializer_list<cEdCommand> commands);
