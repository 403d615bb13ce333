/* Resource ids of the graphic cell picker (plain #defines: windres reads this file too). */
#ifndef KORVANE_PICKERRESID_H
#define KORVANE_PICKERRESID_H

#define IDD_GRAPHICSELECT 276
#define IDC_GRAPHICSELECT_VIEW 1006

#endif
