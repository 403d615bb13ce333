/* A test window that holds a variable combo and its "_" button (plain #defines: windres
   reads this file too). */
#ifndef KORVANE_RENAMEHOSTRESID_H
#define KORVANE_RENAMEHOSTRESID_H

#include "common/win/resid.h"

#define IDD_RENAMEHOST 29950
#define IDC_RENAMEHOST_COMBO 1046
#define IDC_RENAMEHOST_BUTTON 1378

#endif
