/* Resource ids of the graphic, animation and effect command dialogs (plain #defines:
   windres reads this file too). */
#ifndef KORVANE_CMDGRAPHICRESID_H
#define KORVANE_CMDGRAPHICRESID_H

#include "common/win/resid.h"

#define IDD_CMD_GRAPHIC 232
#define IDD_CMD_ANIMESET 230
#define IDD_CMD_ANIME 227
#define IDD_CMD_EFFECT 234
#define IDD_CMD_CHARAEFFECT 213
#define IDD_CMD_SCREFFECT 231

/* "グラフィックの変更" */
#define IDC_CGR_KIND 1254
#define IDC_CGR_NUMBER 1036
#define IDC_CGR_NUMBER_SPIN 1037
#define IDC_CGR_OFFSET 1038
#define IDC_CGR_OFFSET_SPIN 1039
#define IDC_CGR_LIST 1446
#define IDC_CGR_PREVIEW 1070

#define IDC_CGR_ANIMESET 1223
#define IDC_CGR_ANIME 1263

/* "エフェクトの実行" */
#define IDC_CGR_EFFECT 1230
#define IDC_CGR_POSITION 1232
#define IDC_CGR_X 1206
#define IDC_CGR_X_SPIN 1207
#define IDC_CGR_Y 1210
#define IDC_CGR_Y_SPIN 1211
#define IDC_CGR_SHIFTX 1040
#define IDC_CGR_SHIFTX_SPIN 1045
#define IDC_CGR_SHIFTY 1048
#define IDC_CGR_SHIFTY_SPIN 1049
#define IDC_CGR_SCALE 1208
#define IDC_CGR_SCALE_SPIN 1209
#define IDC_CGR_PAUSE 1231

/* Character and screen effects */
#define IDC_CGR_CHARAEFFECT 1264
#define IDC_CGR_SCREFFECT 1235
#define IDC_CGR_EXECTYPE 1178
#define IDC_CGR_LOOP 1168

#endif
