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

/* List page */
#define IDC_L_LIST 2101
#define IDC_L_FRAME 2102
#define IDC_L_FRAME_SPIN 2103
#define IDC_L_TIME 2104
#define IDC_L_TIME_SPIN 2105
#define IDC_L_COMMAND 2106

#endif
