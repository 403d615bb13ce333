// The program's main window and the real Windows versions of the portable hooks.
#pragma once

#include <windows.h>

void SetMainWindow(HWND hWnd);
HWND GetMainWindow();
// Owner of the next boxes (none: the main window); returns the previous owner.
HWND SetMessageBoxOwner(HWND hOwner);
// The window that owns a box the main window or a hidden window would own (the editor's
// main window lies off the desktop): the one the person works in. Returns the previous
// one; null: none.
typedef HWND (*VisibleBoxOwner)();
VisibleBoxOwner SetVisibleBoxOwner(VisibleBoxOwner fn);
// Closing the main window (DestroyWindow or WM_CLOSE), message boxes through
// user32 (the error box as ErrorMesBox) and the system's clock for the frame timer.
void InstallWindowsHooks();
// Under Wine the display moves the keyboard to a window this thread shows or activates
// only on a request newer than its last move, and the request is dated by the last
// message the thread took: none yet (a program starting) or none since another program
// took the keyboard (an editor idle through a test play) leaves the keys with the other
// window. Taking a message of its own dates the next request now; on Windows it is
// harmless.
void FreshenMessageTime();
