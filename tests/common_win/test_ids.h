/* Resource ids of the test program's own templates (plain #defines for windres). */
#ifndef KORVANE_TEST_IDS_H
#define KORVANE_TEST_IDS_H

#define IDD_TEST_PROBE 100
#define IDD_TEST_PAGE1 101
#define IDD_TEST_PAGE2 102
#define IDA_TEST 200
#define IDA_TEST_EDIT 201

#define IDC_TEST_EDIT 1010
#define IDC_TEST_EDIT2 1011
#define IDC_TEST_COMBO 1012
#define IDC_TEST_BUTTON 1013
#define IDC_TEST_TEXT 1014
#define IDC_TEST_LIST 1015

#define IDM_TEST_ACCEL 40001
#define IDM_TEST_EDIT_ACCEL 40002

#endif
