/* Resource ids of the data-move dialog of the palette windows (plain #defines:
   windres reads this file too). */
#ifndef KORVANE_ROWOPRESID_H
#define KORVANE_ROWOPRESID_H

#include "common/win/resid.h"

#define IDD_ROWOP 138
#define IDC_ROWOP_LAST 1004
#define IDC_ROWOP_DEST 1005
#define IDC_ROWOP_BITMAP 1006
#define IDC_ROWOP_LAST_SPIN 1012
#define IDC_ROWOP_DEST_SPIN 1013
#define IDC_ROWOP_FIRST 1038
#define IDC_ROWOP_FIRST_SPIN 1039
#define IDC_ROWOP_OPERATION 1040

#endif
