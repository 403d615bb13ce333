/* Resource ids of the status, state and item-acquisition command dialogs (plain
   #defines: windres reads this file too). */
#ifndef KORVANE_CMDSTATUSRESID_H
#define KORVANE_CMDSTATUSRESID_H

#include "common/win/resid.h"

/* Template ids, one for each dialog class of cmdstatus.h. */
#define IDD_CMD_STATUS 215
#define IDD_CMD_STATUS2 266
#define IDD_CMD_GETITEM 268

/* "ステータスの操作" */
#define IDC_CST_LEFTKIND 11175
#define IDC_CST_LEFTSCOPE 11176
#define IDC_CST_LEFTVAR 1402
#define IDC_CST_LEFTTARGET 1400
#define IDC_CST_LEFTSTATUS 1401
#define IDC_CST_OPERATION 1174
#define IDC_CST_SOURCE 11177
#define IDC_CST_CONSTANT 1403
/* An edit and its spin have separate ids, and CmdEditRow takes both. */
#define IDC_CST_CONSTANT_SPIN 1404
#define IDC_CST_RANDMIN 1048
#define IDC_CST_RANDMIN_SPIN 1053
#define IDC_CST_RANDMAX 1054
#define IDC_CST_RANDMAX_SPIN 1055
#define IDC_CST_RIGHTSCOPE 11179
/* The code dialog uses 1051 too, for its stage rename button. Control ids have to be unique just
   within one dialog. */
#define IDC_CST_RIGHTVAR 1051
#define IDC_CST_RIGHTTARGET 11178
#define IDC_CST_RIGHTSTATUS 1176
#define IDC_CST_PERCENT 1175
#define IDC_CST_CALCMODE 11180
#define IDC_CST_BAR 1398
#define IDC_CST_INVINCIBLE 1399
#define IDC_CST_LEFTRENAME 1405
#define IDC_CST_RIGHTRENAME 1052

/* "ステータスの操作2" */
#define IDC_CST2_TARGET 11174
#define IDC_CST2_STATE 1173
#define IDC_CST2_VALUE 1397

/* "アイテムの取得" */
#define IDC_CGI_PALETTE 1408
#define IDC_CGI_ITEM 1409
/* A note that is shown or hidden as a whole; it holds no parameter. */
#define IDC_CGI_NOTE 1450

#endif
