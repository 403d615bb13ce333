/* A test window holding an item command list as the effect page does (plain #defines:
   windres reads this file too). */
#ifndef KORVANE_ITEMLISTHOSTRESID_H
#define KORVANE_ITEMLISTHOSTRESID_H

#include "common/win/resid.h"

#define IDD_ITEMLISTHOST 29952
#define IDC_ITEMLISTHOST_LIST 1095

#endif
