// Windows services that portable code needs, behind replaceable hooks.
// Each program installs the real ones at start-up; tests install recorders.
#pragma once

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
// The common error box ("エラー", OK): on Windows owned by the active window and, while the
// game holds a full-screen display, shown over it.
int ShowErrorBox(const char* lpText);
