/* Resource ids shared by code and resource scripts (plain #defines: windres reads
   this file too). Grouped by range: dialog templates below 1000, control ids from
   1000 on. */
#ifndef KORVANE_RESID_H
#define KORVANE_RESID_H

/* Dialog templates */
#define IDD_NEWSTAGE 247

/* Controls shared by many templates */
#define IDC_OK 1000
#define IDC_CANCEL 1001
#define IDC_HSCROLL 1008
#define IDC_VSCROLL 1009

/* New-stage dialog */
#define IDC_NEWSTAGE_BASE 1247
#define IDC_NEWSTAGE_BASE_BROWSE 1248
#define IDC_NEWSTAGE_PALETTE 1310
#define IDC_NEWSTAGE_PALETTE_FILE 1311
#define IDC_NEWSTAGE_PALETTE_BROWSE 1312

#endif
