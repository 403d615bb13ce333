/* A test window holding the flow page's four lists (plain #defines: windres
   reads this file too). */
#ifndef KORVANE_FLOWLISTHOSTRESID_H
#define KORVANE_FLOWLISTHOSTRESID_H

#include "common/win/resid.h"

#define IDD_FLOWLISTHOST 29960
#define IDC_FLOWLISTHOST_FLOWS 1082
#define IDC_FLOWLISTHOST_CONDS 1086
#define IDC_FLOWLISTHOST_KEYS 1094
#define IDC_FLOWLISTHOST_CMDS 1095

#endif
