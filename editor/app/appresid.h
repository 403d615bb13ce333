/* Resource ids of the editor's application dialogs (plain #defines: windres reads
   this file too). The shared control ids are in common/win/resid.h. */
#ifndef KORVANE_APPRESID_H
#define KORVANE_APPRESID_H

#include "common/win/resid.h"

/* Dialog templates */
#define IDD_NEWSTAGE 247

/* New-stage dialog */
#define IDC_NEWSTAGE_BASE 1247
#define IDC_NEWSTAGE_BASE_BROWSE 1248
#define IDC_NEWSTAGE_PALETTE 1310
#define IDC_NEWSTAGE_PALETTE_FILE 1311
#define IDC_NEWSTAGE_PALETTE_BROWSE 1312

#endif
