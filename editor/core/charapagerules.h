// The enable rules of the chara window's pages "2" (display and state) and "3" (abilities,
// action condition, rewards) as functions of what the controls show: the inherit boxes,
// the computer-only groups, and the graphic, mark, vision, action-range and group rules.
#pragma once

#include "editor/core/charapageids.h"
#include "editor/core/cmdgraphicrules.h"
#include "editor/core/settingrules.h"

// One inherit box: the flag of m_bbInherit it stands for and the controls of its group
// (0-terminated).
struct CHARAINHERITROW {
  int nCheck;
  int nFlag;
  int nCtrls[5];
};
enum { CHARA_DISPLAY_INHERITS = 14, CHARA_ABILITY_INHERITS = 13 };
extern const CHARAINHERITROW kCharaDisplayInherits[CHARA_DISPLAY_INHERITS];
extern const CHARAINHERITROW kCharaAbilityInherits[CHARA_ABILITY_INHERITS];

enum { CHARA_CONTROL_PLAYER = 0, CHARA_CONTROL_COMPUTER = 1 };

// What the rules read. lpInherit holds nInherit flags (a short list counts the missing
// ones as clear); nInheritSrc is the working chara's inherit source.
struct CHARAPAGEBASE {
  int nControl;
  int nInheritSrc;
  const char* lpInherit;
  int nInherit;
};

struct CHARADISPLAYVALUES {
  CHARAPAGEBASE base;
  int nGraphicKind;
  int nOwnBmps;  // elements of the Bmp_CharaExc database, element 0 included
  int nMark;
  int nView;
};
// Every inherit box and every control of the groups, enabled or not.
CTRLENABLES CharaDisplayEnables(const CHARADISPLAYVALUES& v);
// Ranges of the graphic number and offset for the graphic kind shown.
inline GRAPHICCMDSTATES CharaGraphicRanges(int nGraphicKind, int nOwnBmps) {
  return GraphicCmdStates(nGraphicKind, nOwnBmps);
}

struct CHARAABILITYVALUES {
  CHARAPAGEBASE base;
  int nActiveRange;
  int bGrouped;
};
enum { ACTIVE_RANGE_ALL = 3 };
CTRLENABLES CharaAbilityEnables(const CHARAABILITYVALUES& v);
// What "グループあり" shows after the action-range rule: "全範囲" clears it while the
// range is the chara's own; an inherited group keeps the entry's value.
int CharaAbilityGrouped(const CHARAABILITYVALUES& v);
