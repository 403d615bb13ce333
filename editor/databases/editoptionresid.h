/* Resource ids of the edit options dialog (plain #defines: windres reads this file too). */
#ifndef KORVANE_EDITOPTIONRESID_H
#define KORVANE_EDITOPTIONRESID_H

#include "common/win/resid.h"

#define IDD_EDIT_OPTIONS 194
#define IDC_EDITOPT_BITMAP 1006

#endif
