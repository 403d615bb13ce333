/* Resource ids of the item command chooser and the flow-change dialog (plain #defines:
   windres reads this file too). The chooser's buttons share the command chooser's ids. */
#ifndef KORVANE_ITEMCMDRESID_H
#define KORVANE_ITEMCMDRESID_H

#define IDD_ITEMCMDSELECT 216
#define IDD_ITEMFLOWCHANGE 217
#define IDC_ITEMFLOW_OPERATION 1178
#define IDC_ITEMFLOW_ID 1096
#define IDC_ITEMFLOW_FLOWS 1179

#endif
