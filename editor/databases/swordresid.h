/* Resource ids of the sword-type page and the sword-position dialog (plain #defines:
   windres reads this file too). */
#ifndef KORVANE_SWORDRESID_H
#define KORVANE_SWORDRESID_H

#include "common/win/resid.h"

#define IDD_SWORD_POS 223

/* The sword-position dialog */
#define IDC_SWORD_POS_X 1040
#define IDC_SWORD_POS_X_SPIN 1045
#define IDC_SWORD_POS_Y 1048
#define IDC_SWORD_POS_Y_SPIN 1049
#define IDC_SWORD_POS_MIRROR_X 1053
#define IDC_SWORD_POS_MIRROR_Y 1055
#define IDC_SWORD_POS_TIME 1113
#define IDC_SWORD_POS_TIME_SPIN 1114
#define IDC_SWORD_POS_DIR 1128
#define IDC_SWORD_POS_SRC_X 1216
#define IDC_SWORD_POS_SRC_X_SPIN 1217
#define IDC_SWORD_POS_SRC_Y 1218
#define IDC_SWORD_POS_SRC_Y_SPIN 1219
#define IDC_SWORD_POS_HEIGHT_SPIN 11166
#define IDC_SWORD_POS_WIDTH 11210
#define IDC_SWORD_POS_HEIGHT 11211
#define IDC_SWORD_POS_WIDTH_SPIN 11212

/* The sword-type page */
#define IDC_SWORD_LEFT_BMP 1208
#define IDC_SWORD_LEFT_BROWSE 1209
#define IDC_SWORD_RIGHT_BMP 1210
#define IDC_SWORD_RIGHT_BROWSE 1211
#define IDC_SWORD_EDIT 1212
#define IDC_SWORD_DELETE 1213
#define IDC_SWORD_INSERT 1214
#define IDC_SWORD_POSITIONS 1215

#endif
