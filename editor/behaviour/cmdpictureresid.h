/* Resource ids of the picture, screen-colour and background command dialogs (plain
   #defines: windres reads this file too). */
#ifndef KORVANE_CMDPICTURERESID_H
#define KORVANE_CMDPICTURERESID_H

#include "common/win/resid.h"

/* Template numbers must agree with the dialogs in the resource script, which takes them from here. */
#define IDD_CMD_PICTURE 233
#define IDD_CMD_SCREENCOLOR 238
#define IDD_CMD_BACK 240

/* "ピクチャーの表示" */
#define IDC_CPI_PICTURE 1234
#define IDC_CPI_POSITION 1232
#define IDC_CPI_X 1206
#define IDC_CPI_X_SPIN 1207
#define IDC_CPI_Y 1210
#define IDC_CPI_Y_SPIN 1211
#define IDC_CPI_SHIFTX 1040
/* A spin id is not always its edit's id plus one: 1040 pairs with 1045, while 1048 pairs with
   1049. Name both ids instead of computing one. */
#define IDC_CPI_SHIFTX_SPIN 1045
#define IDC_CPI_SHIFTY 1048
#define IDC_CPI_SHIFTY_SPIN 1049
#define IDC_CPI_FRONT 1181
#define IDC_CPI_SCALE 1208
#define IDC_CPI_SCALE_SPIN 1209
#define IDC_CPI_DURATION 1233
#define IDC_CPI_TIME 1113
#define IDC_CPI_TIME_SPIN 1114
#define IDC_CPI_PAUSE 1231

/* "画面の色を変更" */
#define IDC_CPI_RED 1245
#define IDC_CPI_GREEN 1246
#define IDC_CPI_BLUE 1247
#define IDC_CPI_STRENGTH 1251
#define IDC_CPI_RED_EDIT 1242
#define IDC_CPI_GREEN_EDIT 1243
#define IDC_CPI_BLUE_EDIT 1244
#define IDC_CPI_STRENGTH_EDIT 1250
#define IDC_CPI_RESTORE 1241
/* 1113 and 1114 also serve the picture dialog's time edit. That works because a control id has to
   be unique only within its own dialog; 1208 and 1209 are shared likewise. */
#define IDC_CPI_CHANGETIME 1113
#define IDC_CPI_CHANGETIME_SPIN 1114
#define IDC_CPI_FLASH 1248
#define IDC_CPI_FLASHCOUNT 1208
#define IDC_CPI_FLASHCOUNT_SPIN 1209
#define IDC_CPI_COLOUR 1249

/* "背景の変更" */
#define IDC_CPI_BACKNO 1259
#define IDC_CPI_BACKNO_SPIN 1260
#define IDC_CPI_BACKACTION 1261

#endif
