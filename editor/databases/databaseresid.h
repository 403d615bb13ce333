// Templates and control ids of the database window's pages and dialogs.
#pragma once

// Page templates, in tab order.
#define IDD_DB_ANIMESET 212
#define IDD_DB_ANIME 226
#define IDD_DB_BMPCHARAEXC 141
#define IDD_DB_SWORDTYPE 222
#define IDD_DB_EFFECT 211
#define IDD_DB_CHARAEFFECT 210
#define IDD_DB_SCREFFECT 235
#define IDD_DB_PICTURE 237
#define IDD_DB_SOUND 199
#define IDD_DB_BGM 220
// The animation pattern window.
#define IDD_ANIME_PATTERN 221

// Element lists, in tab order.
#define IDC_DB_LIST_ANIMESET 1159
#define IDC_DB_LIST_ANIME 1160
#define IDC_DB_LIST_BMPCHARAEXC 1054
#define IDC_DB_LIST_SWORDTYPE 1207
#define IDC_DB_LIST_EFFECT 1158
#define IDC_DB_LIST_CHARAEFFECT 1157
#define IDC_DB_LIST_SCREFFECT 1224
#define IDC_DB_LIST_PICTURE 1232
#define IDC_DB_LIST_SOUND 1057
#define IDC_DB_LIST_BGM 1198

// Common to the pages.
#define IDC_DB_NAME 1002
#define IDC_DB_PATH 1003
#define IDC_DB_BROWSE 1055
#define IDC_DB_SAMEASFILE 14390
#define IDC_DB_COUNT 11071
#define IDC_DB_NEW 1066
#define IDC_DB_CLEAR 1056

// The animation pages.
#define IDC_AN_MOTIONS 1160
#define IDC_AN_EDIT_MOTION 1067
#define IDC_AN_SAMPLE_KIND 1254
#define IDC_AN_SAMPLE_NO 1036
#define IDC_AN_SAMPLE_NO_SPIN 1037
#define IDC_AN_SAMPLE_START 1038
#define IDC_AN_SAMPLE_START_SPIN 1039
#define IDC_AN_PICK 1446
#define IDC_AN_PREVIEW 1070
#define IDC_AN_EDIT_PATTERN 1226
#define IDC_AS_FLY 1201
#define IDC_AS_FLY_SPIN 1202
#define IDC_AS_INVINCIBLE 1199
#define IDC_AS_INVINCIBLE_SPIN 1200
#define IDC_AS_BLOCK 1263
#define IDC_AS_BLOCK_SPIN 1264
#define IDC_AS_GROUP 1265

// The pattern window.
#define IDC_AP_FRAMES 1206
#define IDC_AP_INSERT 1066
#define IDC_AP_DELETE 1067
#define IDC_AP_CELL 1202
#define IDC_AP_CELL_SPIN 1203
#define IDC_AP_TIME 1204
#define IDC_AP_TIME_SPIN 1205
#define IDC_AP_COMMAND 1201
#define IDC_AP_PREVIEW 1070
#define IDC_AP_OK 1000
#define IDC_AP_CANCEL 1001
