/* The test page of the name rule and the file pick (plain #defines: windres reads it). */
#ifndef KORVANE_NAMETEST_IDS_H
#define KORVANE_NAMETEST_IDS_H
#define IDD_TEST_NAMERULE 9301
#endif
