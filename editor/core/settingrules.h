// Rules of the settings dialogs that need no window: which controls are
// enabled for the values the controls show, and whether the stage may take a
// larger undo count.
#pragma once

#include <vector>

#include "editor/core/editstate.h"
#include "model/stage_document.h"
#include "model/system_record.h"

// A control and whether it is enabled.
struct CTRLENABLE {
  int nId;
  int bEnable;
};
typedef std::vector<CTRLENABLE> CTRLENABLES;

// ---- the undo count of the stage options

extern const char kUndoMemoryMessage[];

// Bytes that d more undo steps of a stage of that size are planned to take: one
// step's snapshot, twice (both sides), in 64 bits.
unsigned long long UndoCountNeed(int nWidth, int nHeight, int nMore);

enum { UNDO_COUNT_UNCHANGED = 0, UNDO_COUNT_REALLOCATED = 1, UNDO_COUNT_REFUSED = 2 };
// After the dialog stored a new count into the stage: a larger count the free
// memory cannot hold goes back to nOldCount (UNDO_COUNT_REFUSED, the caller
// tells the user); otherwise a changed count re-allocates the history, whose
// steps are lost.
int ApplyUndoCount(EditState& es, cEdStage& stage, int nOldCount);

// ---- system settings, page "1": score per extra life (1327) follows 1357,
// the effect speed (1329) follows 1361.
CTRLENABLES SysGeneralEnables(int bStageClearLife, int bInvincibleEffect);

// ---- page "2": the modes' story, challenge and free controls.
struct SYSMODEIDS {
  int nLives;            // lives edit
  int nInfinite;         // "∞"
  int nRankingOn;        // "ランキングON"
  int nColumns[5];       // the ranking's column boxes
};
extern const SYSMODEIDS kSysModeIds[3];
enum { IDC_SYS_SHARE_LIVES = 1320, IDC_SYS_BACK_TO_MAP = 1356, IDC_SYS_LIVES_ON_MAP = 1358 };
struct SYSMODEVALUES {
  int bInfinite[3];
  int bShareLives;
  int bRankingOn[3];
};
CTRLENABLES SysModeEnables(const SYSMODEVALUES& v);
// The boxes that are cleared as well as disabled (while lives are not shared).
std::vector<int> SysModeClears(const SYSMODEVALUES& v);

// ---- page "3": stock rows and the bitmap format.
enum { SYS_STOCK_ROWS = SYS_STOCK_TARGETS };
struct SYSSTOCKIDS {
  int nStock;
  int nReset;
};
extern const SYSSTOCKIDS kSysStockIds[SYS_STOCK_ROWS];
extern const int kSysColourIds[3];  // R, G, B edits
extern const int kSysColourSpinIds[3];
enum { IDC_SYS_BITMAP_FORMAT = 1409 };
struct SYSSOUNDIDS {
  int nEdit;
  int nBrowse;  // "参照"
  int nPlay;    // "再生"
};
extern const SYSSOUNDIDS kSysSoundIds[SYS_SOUNDS];
struct SYSMUSICIDS {
  int nCombo;
  int nPlay;
  int nLoop;
};
extern const SYSMUSICIDS kSysMusicIds[SYS_SCENES];
// A format other than 0 and 1 leaves the colour edits out of the list.
CTRLENABLES SysSoundEnables(int nFormat, const unsigned char* lpStock /* SYS_STOCK_ROWS */);

// ---- page "4": status items and menu entries.
enum { SYS_MENU_ENTRIES = SYS_TITLE_MENU + SYS_MAP_MENU + SYS_OPTION_MENU };
struct SYSSTATUSIDS {
  int nShow;
  int nSymbol;
  int nText;
  int nDigits;      // 0: the item has no digit count
  int nDigitsSpin;
  int nDigitsMax;
  int nNumber;      // "数値を表示"; 0: none
};
extern const SYSSTATUSIDS kSysStatusIds[SYS_STATUS_ITEMS];
struct SYSMENUIDS {
  int nCheck;
  int nText;
};
// Title menu 0..6, world-map menu 7..10, option menu 11..16.
extern const SYSMENUIDS kSysMenuIds[SYS_MENU_ENTRIES];
CTRLENABLES SysMenuEnables(const int* lpShow, const int* lpSymbol /* SYS_STATUS_ITEMS */,
                           const int* lpMenu /* SYS_MENU_ENTRIES */);

// ---- page "5": one text per term, each with its own length in characters.
struct SYSTERMIDS {
  int nEdit;
  int nMax;
};
extern const SYSTERMIDS kSysTermIds[SYS_TERMS];

// ---- page "6": the "System.ini" entries. The default control is a number or a text
// as the entry's type says; the last entry has no spin.
struct SYSINIIDS {
  int nKey;
  int nDefault;
  int nSpin;  // 0: none
};
extern const SYSINIIDS kSysIniIds[SYS_INI_OPTIONS];

// The entry for nId in the list; null when the list leaves it alone.
const CTRLENABLE* FindEnable(const CTRLENABLES& list, int nId);
