// Rules of the project options pages that need no window: the enable rule of
// page "全般" and the check boxes of page "継承のデフォルト" with the flag each
// one stands for.
#pragma once

#include "editor/core/settingrules.h"
#include "model/prjoption.h"

// ---- page "全般": the game program's path (1372) is typed only while
// "自動で取得" (1373) is off.
enum { IDC_PRJ_GAME_PATH = 1372, IDC_PRJ_AUTO_PATH = 1373 };
CTRLENABLES PrjGeneralEnables(int bAutoGamePath);

// ---- page "継承のデフォルト".
enum { INHERIT_BOXES = 183 };
// The check boxes in binding order: blocks of situations new, common, stage
// (11 each), then charas (37 each), then items (13 each); ended by -1.
extern const int kInheritBoxIds[INHERIT_BOXES + 1];

// The flag a box of the binding order stands for.
struct INHERITBOX {
  int nKind;       // PLACE_BLOCK, PLACE_CHARA, PLACE_ITEM
  int nSituation;  // INHERIT_NEW, INHERIT_COMMON, INHERIT_STAGE
  int nEntry;      // the property group
};
// 0 for a position past the last box.
int InheritBoxAt(int n, INHERITBOX* lpOut);

// 1 when the table ends (-1) exactly after INHERIT_BOXES ids; no more than
// INHERIT_BOXES + 1 entries are read.
int InheritIdTableFits(const int* lpIds);
extern const char kInheritMismatchBox[];
extern const char kInheritMismatchReport[];

// The source combos of each kind, situations in order.
extern const int kInheritSourceIds[PLACE_KINDS][INHERIT_SITUATIONS];
