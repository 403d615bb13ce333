/* Resource ids of the sword and summon command dialogs (plain #defines: windres reads
   this file too). The controls they share with the shot dialog keep its ids. */
#ifndef KORVANE_CMDSWORDRESID_H
#define KORVANE_CMDSWORDRESID_H

#include "editor/behaviour/cmdshotresid.h"

#define IDD_CMD_SWORD 224
#define IDD_CMD_BLOCKSUMMON 258
#define IDD_CMD_CHARASUMMON 256
#define IDD_CMD_ITEMSUMMON 257

#define IDC_SWORD_TYPE 1221

#define IDC_SUMMON_MODE 1129         /* block summon: the summon mode */
#define IDC_SUMMON_FACTIONRULE 1129  /* chara summon: the faction rule */
#define IDC_SUMMON_SOURCE 1379
#define IDC_SUMMON_INDEX 1385
#define IDC_SUMMON_FAILONPLAYER 1054
#define IDC_SUMMON_FAILONENEMY 1057
#define IDC_SUMMON_REVERSEFACING 1382
#define IDC_SUMMON_NOSCORE 1381

#endif
