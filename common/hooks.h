// Windows services that portable code needs, behind replaceable hooks.
// Each program installs the real ones at start-up; tests install recorders.
#pragma once

#include "common/report.h"

enum eCloseWay {
  CLOSE_DESTROY = 0,  // DestroyWindow on the main window at once
  CLOSE_POST = 1      // post WM_CLOSE to the main window
};

typedef void (*CloseMainWindowHook)(int nWay);
typedef int (*MessageBoxHook)(const char* lpText, const char* lpCaption, unsigned int uType);
typedef int (*ErrorBoxHook)(const char* lpText);
// The way boxes take while a program holds a display that would hide a plain box (the
// game's exclusive full screen, whose way is its DDMesBox); null otherwise.
typedef int (*FullScreenBoxRoute)(const char* lpText, const char* lpCaption, unsigned int uType);

// Each setter returns the hook it replaces. A null hook restores the default:
// closing does nothing, a box answers IDOK without showing anything.
CloseMainWindowHook SetCloseMainWindowHook(CloseMainWindowHook fn);
MessageBoxHook SetMessageBoxHook(MessageBoxHook fn);
// The error box's own way; by default the box with the caption "エラー".
ErrorBoxHook SetErrorBoxHook(ErrorBoxHook fn);
// Null: no route, every box is plain.
FullScreenBoxRoute SetFullScreenBoxRoute(FullScreenBoxRoute fn);
FullScreenBoxRoute GetFullScreenBoxRoute();

void CloseMainWindow(int nWay);
// Every box portable code shows: through the full-screen route while one is set, else
// through the box hook.
int ShowMessageBox(const char* lpText, const char* lpCaption, unsigned int uType);
// The box hook alone, past the full-screen route: the route's own box.
int ShowPlainMessageBox(const char* lpText, const char* lpCaption, unsigned int uType);

// A window of the program as the code around the portable code hands it over (a window
// handle on Windows); null stands for the main window.
typedef const void* BOXOWNER;
// The owner of the boxes shown from now on, until it is set back; returns the old one.
// The box hook reads it with GetBoxOwner.
BOXOWNER SetBoxOwner(BOXOWNER lpOwner);
BOXOWNER GetBoxOwner();
// ShowMessageBox owned by lpOwner: the window its code asked from, which the box
// disables while it is open and gives the keyboard back to when it goes.
int ShowOwnedMessageBox(BOXOWNER lpOwner, const char* lpText, const char* lpCaption, unsigned int uType);
// How many boxes are open, one inside another: a close that would ask its question over
// one of them waits (is refused) instead.
int OpenMessageBoxes();
// What is open over the program's windows, one inside another: the boxes (null) and the
// modal windows of the program's own (the object of each, entered around its modal loop).
// The innermost is the one a person answers now; the windows' gate reads it.
void EnterModal(const void* lpWindow);
void LeaveModal();
int OpenModals();
const void* InnermostModal();
// The common error box ("エラー", OK): on Windows owned by the active window and, while the
// game holds a full-screen display, shown over it.
int ShowErrorBox(const char* lpText);
// The error box of a formatted text (1024 bytes at most, a longer one cut), shown only
// while the error log is enabled: the checks the program's own code should never fail.
// 0 when nothing was shown.
int ShowDebugBoxF(const char* lpFormat, ...) KORVANE_PRINTF(1, 2);
