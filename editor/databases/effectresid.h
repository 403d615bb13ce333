/* Resource ids of the effect pages and the effect-frame dialog (plain #defines:
   windres reads this file too). */
#ifndef KORVANE_EFFECTRESID_H
#define KORVANE_EFFECTRESID_H

#include "common/win/resid.h"

#define IDD_EFFECT_FRAME 236

/* The effect-frame dialog */
#define IDC_EFFECT_FRAME_CELL 1202
#define IDC_EFFECT_FRAME_CELL_SPIN 1203
#define IDC_EFFECT_FRAME_TIME 1204
#define IDC_EFFECT_FRAME_TIME_SPIN 1205

/* The effect page */
#define IDC_EFFECT_WIDTH 11210
#define IDC_EFFECT_WIDTH_SPIN 11212
#define IDC_EFFECT_HEIGHT 11211
#define IDC_EFFECT_HEIGHT_SPIN 11166
#define IDC_EFFECT_ALLOW_GIANT 1225
#define IDC_EFFECT_FRAMES 1206
#define IDC_EFFECT_INSERT 1227
#define IDC_EFFECT_EDIT 1228
#define IDC_EFFECT_DELETE 1229

/* The character-effect and screen-effect pages */
#define IDC_KIND_COMBO 1040
#define IDC_KIND_NOTE 1455
#define IDC_KIND_LABEL1 1165
#define IDC_KIND_LABEL2 1166
#define IDC_KIND_LABEL3 1167
#define IDC_KIND_LABEL4 1168
#define IDC_KIND_LABEL5 1170
#define IDC_KIND_PARAM1 1160
#define IDC_KIND_PARAM2 1161
#define IDC_KIND_PARAM3 1162
#define IDC_KIND_PARAM4 1169
#define IDC_KIND_PARAM5 1171
#define IDC_KIND_PARAM1_SPIN 1163
#define IDC_KIND_PARAM2_SPIN 1164
#define IDC_KIND_PARAM3_SPIN 1057
#define IDC_KIND_PARAM4_SPIN 1058
#define IDC_KIND_PARAM5_SPIN 1059
#define IDC_KIND_SAMPLE 1185

#endif
