/* The host window the element dialogs are opened from in the tests (plain #defines:
   windres reads this file too). */
#ifndef KORVANE_TEST_EDITHOST_IDS_H
#define KORVANE_TEST_EDITHOST_IDS_H

#define IDD_TEST_EDIT_HOST 950
#define IDC_HOST_FRAMES 1206
#define IDC_HOST_POSITIONS 1215

#endif
