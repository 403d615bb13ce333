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

#endif
