/* Resource ids shared by code and resource scripts (plain #defines: windres reads
   this file too). Grouped by range: dialog templates below 1000, control ids from
   1000 on. Each program area adds its own ids in a header of its own. */
#ifndef KORVANE_RESID_H
#define KORVANE_RESID_H

/* Controls shared by many templates */
#define IDC_OK 1000
#define IDC_CANCEL 1001
#define IDC_HSCROLL 1008
#define IDC_VSCROLL 1009

#endif
