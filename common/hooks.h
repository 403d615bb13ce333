// Windows services that portable code needs, behind replaceable hooks.
// Each program installs the real ones at start-up; tests install recorders.
#pragma once

enum eCloseWay {
  CLOSE_DESTROY = 0,  // DestroyWindow on the main window at once
  CLOSE_POST = 1      // post WM_CLOSE to the main window
};

typedef void (*CloseMainWindowHook)(int nWay);
typedef int (*MessageBoxHook)(const char* lpText, const char* lpCaption, unsigned int uType);

// Each setter returns the hook it replaces. A null hook restores the default:
// closing does nothing, a box answers IDOK without showing anything.
CloseMainWindowHook SetCloseMainWindowHook(CloseMainWindowHook fn);
MessageBoxHook SetMessageBoxHook(MessageBoxHook fn);

void CloseMainWindow(int nWay);
int ShowMessageBox(const char* lpText, const char* lpCaption, unsigned int uType);
