/* Resource ids of the project options pages (plain #defines: windres reads this file too).
   The inheritance page's check boxes take the ids of kInheritBoxIds (editor/core/prjoptionrules.h). */
#ifndef KORVANE_PRJOPTIONRESID_H
#define KORVANE_PRJOPTIONRESID_H

#include "common/win/resid.h"

#define IDD_PRJOPT_GENERAL 193
#define IDD_PRJOPT_INHERIT 146
#define IDC_PRJOPT_BITMAP 1006

/* Page "全般". */
#define IDC_PRJOPT_BLOCK 1430
#define IDC_PRJOPT_CHARA 1431
#define IDC_PRJOPT_ITEM 1432
#define IDC_PRJOPT_OLD_STAGES 1436
#define IDC_PRJOPT_AUTO_PATH 1373
#define IDC_PRJOPT_GAME_PATH 1372
#define IDC_PRJOPT_BROWSE 1371

/* Page "継承のデフォルト": the source combos. */
#define IDC_PRJINH_SRC_BLOCK_NEW 1255
#define IDC_PRJINH_SRC_BLOCK_COMMON 1304
#define IDC_PRJINH_SRC_BLOCK_STAGE 1256
#define IDC_PRJINH_SRC_CHARA_NEW 1266
#define IDC_PRJINH_SRC_CHARA_COMMON 1305
#define IDC_PRJINH_SRC_CHARA_STAGE 1267
#define IDC_PRJINH_SRC_ITEM_NEW 1230
#define IDC_PRJINH_SRC_ITEM_COMMON 1306
#define IDC_PRJINH_SRC_ITEM_STAGE 1254

#endif
