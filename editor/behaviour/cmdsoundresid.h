/* Resource ids of the sound, music and code command dialogs (plain #defines: windres
   reads this file too). */
#ifndef KORVANE_CMDSOUNDRESID_H
#define KORVANE_CMDSOUNDRESID_H

#include "common/win/resid.h"

#define IDD_CMD_SOUND 228
#define IDD_CMD_BGM 229
#define IDD_CMD_CODE 252

#define IDC_CSN_SOUND 1131
#define IDC_CSN_OFFSCREEN 1435
#define IDC_CSN_BGM 11222
#define IDC_CSN_LOOP 1168
#define IDC_CSN_PLAY 1309

/* "コードの実行" */
#define IDC_CSN_CODE 1377
#define IDC_CSN_COMMONVAR 1045
#define IDC_CSN_STAGEVAR 1049
#define IDC_CSN_COMMONRENAME 1378
#define IDC_CSN_STAGERENAME 1051

#endif
