/* Resource ids of the stage options dialog (plain #defines: windres reads this file too). */
#ifndef KORVANE_STAGEOPTIONRESID_H
#define KORVANE_STAGEOPTIONRESID_H

#include "common/win/resid.h"

#define IDD_STAGE_OPTIONS 195
#define IDC_STAGEOPT_BITMAP 1006
#define IDC_STAGEOPT_UNDO 1036
#define IDC_STAGEOPT_UNDO_SPIN 1037
#define IDC_STAGEOPT_WHEEL 1288

#endif
