/* Templates of the control tests (plain #defines for windres). Ids inside the page-like
   templates are those the editor's own pages use. */
#ifndef KORVANE_CONTROLS_TEST_IDS_H
#define KORVANE_CONTROLS_TEST_IDS_H

#define IDD_TEST_VALUES 300
#define IDD_TEST_LIST 301
#define IDD_TEST_EFFECT 302
#define IDD_TEST_EFFECTFRAME 303
#define IDD_TEST_ANIMESET 304
#define IDD_TEST_CHARAEXC 305
#define IDD_TEST_SINGLE 306
#define IDD_TEST_SORTED 308
#define IDD_TEST_CONDITIONS 309

/* The condition list box of the data pages */
#define IDC_TEST_CONDITIONS 1044

/* Values page */
#define IDC_V_INT 2001
#define IDC_V_INT_SPIN 2002
#define IDC_V_SHORT 2003
#define IDC_V_SHORT_SPIN 2004
#define IDC_V_REAL 2005
#define IDC_V_REAL_SPIN 2006
#define IDC_V_CHAR 2007
#define IDC_V_UCHAR 2008
#define IDC_V_COMBO 2010
#define IDC_V_COMBO2 2011
#define IDC_V_CHECK 2012
#define IDC_V_BUTTON 2013
#define IDC_V_BITMAP 2014
#define IDC_V_BITMAP2 2015
#define IDC_V_TEXT 2016
#define IDC_V_LIST 2017
#define IDC_V_SLIDER 2018
#define IDC_V_SLIDER_EDIT 2019

/* List page */
#define IDC_L_LIST 2101
#define IDC_L_FRAME 2102
#define IDC_L_FRAME_SPIN 2103
#define IDC_L_TIME 2104
#define IDC_L_TIME_SPIN 2105
#define IDC_L_COMMAND 2106
#define IDC_L_OTHER 2107

/* Effect-like page and its frame window (the ids of the editor's own pages) */
#define IDC_E_LIST 1158
#define IDC_E_FRAMES 1206
#define IDC_E_WIDTH 11210
#define IDC_E_WIDTH_SPIN 11212
#define IDC_E_HEIGHT 11211
#define IDC_E_HEIGHT_SPIN 11166
#define IDC_E_NAME 1002
#define IDC_E_FILE 1003
#define IDC_E_SAMEASFILE 14390
#define IDC_E_GIANT 1225
#define IDC_E_INSERT 1227
#define IDC_E_EDIT 1228
#define IDC_E_DELETE 1229
#define IDC_F_FRAME 1202
#define IDC_F_FRAME_SPIN 1203
#define IDC_F_TIME 1204
#define IDC_F_TIME_SPIN 1205

/* AnimeSet-like page */
#define IDC_A_LIST 1159
#define IDC_A_MOTIONS 1160

/* Bmp_CharaExc-like page */
#define IDC_C_LIST 1054
#define IDC_C_GIANTSIZE 1266

#endif
