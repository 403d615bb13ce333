/* The test page's template (plain #defines: windres reads this file too). */
#ifndef KORVANE_TEST_STAGEBACK_IDS_H
#define KORVANE_TEST_STAGEBACK_IDS_H
#define IDD_TEST_STAGEBACKPAGE 9144
#endif
