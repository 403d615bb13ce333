/* Resource ids of the block data page and the item data pages (plain #defines:
   windres reads this file too). The two kinds share most ids, as their templates do. */
#ifndef KORVANE_BLOCKITEMRESID_H
#define KORVANE_BLOCKITEMRESID_H

#define IDD_BLOCKDATA 137
#define IDD_ITEMBASIC 202
#define IDD_ITEMEFFECT 203

/* Both kinds */
#define IDC_BI_CORNER 1006
#define IDC_BI_NAME 1002
#define IDC_BI_PREV 1021
#define IDC_BI_NEXT 1022
#define IDC_BI_NO 1023
#define IDC_BI_INHERIT0 1024 /* "継承→" boxes 1024 + flag on a page */
#define IDC_BI_INHERIT_SRC 1268
#define IDC_BI_INHERIT_IDX 1269
#define IDC_BI_CONDS 1044
#define IDC_BI_COND_INSERT 1041
#define IDC_BI_COND_EDIT 1042
#define IDC_BI_COND_DELETE 1043
#define IDC_BI_COND_RULE 1255
#define IDC_BI_COND_LATCH 1051
#define IDC_BI_GRAPHIC 1036
#define IDC_BI_GRAPHIC_SPIN 1037
#define IDC_BI_GRAPHIC_SRC 1254
#define IDC_BI_GRAPHIC_PICK 1446
#define IDC_BI_FRAME 1038
#define IDC_BI_FRAME_SPIN 1039
#define IDC_BI_TRANSPARENT 1258
#define IDC_BI_MARK 1260
#define IDC_BI_MARK_NO 11040
#define IDC_BI_MARK_SPIN 1047
#define IDC_BI_MARK_PICK 1445
#define IDC_BI_PREVIEW 1060
#define IDC_BI_PREVIEW2 1070

/* Block page */
#define IDC_BD_FRONT 1181
#define IDC_BD_TYPE 1259
#define IDC_BD_FORCE 1262
#define IDC_BD_ACTION 1263
#define IDC_BD_ACTION_VALUE 1130
#define IDC_BD_ACTION_SPIN 1087
#define IDC_BD_ITEM_SRC 1270
#define IDC_BD_ITEM_IDX 12640
#define IDC_BD_NO_SUMMON 1182

/* Item page "1" */
#define IDC_IT_OFFSET_X 1040
#define IDC_IT_OFFSET_X_SPIN 1045
#define IDC_IT_OFFSET_Y 1048
#define IDC_IT_OFFSET_Y_SPIN 1049
#define IDC_IT_Z 1256
#define IDC_IT_Z_SPIN 1257

/* Item page "2" */
#define IDC_IT_SHOW_ABOVE 1177
#define IDC_IT_PICK_UP 1265
#define IDC_IT_GIANT 1266
#define IDC_IT_SOUND 1131
#define IDC_IT_COMMANDS 1095
#define IDC_IT_CMD_INSERT 1068
#define IDC_IT_CMD_EDIT 1070
#define IDC_IT_CMD_DELETE 1069

#endif
