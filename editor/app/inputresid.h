/* Resource ids of the value input, string input and progress windows (plain #defines:
   windres reads this file too). */
#ifndef KORVANE_INPUTRESID_H
#define KORVANE_INPUTRESID_H

#include "common/win/resid.h"

#define IDD_VALUEINPUT 101
#define IDD_STRINGINPUT 102
#define IDD_PROGRESS 132

#define IDC_INPUT_EDIT 1003
#define IDC_INPUT_SPIN 1011
#define IDC_PROGRESS_TEXT 1017
#define IDC_INPUT_PICTURE 1075

#endif
