// The program's main window and the real Windows versions of the portable hooks.
#pragma once

#include <windows.h>

void SetMainWindow(HWND hWnd);
HWND GetMainWindow();
// Owner of the next boxes (none: the main window); returns the previous owner.
HWND SetMessageBoxOwner(HWND hOwner);
// Closing the main window (DestroyWindow or WM_CLOSE), message boxes through
// user32 (the error box as ErrorMesBox) and the system's clock for the frame timer.
void InstallWindowsHooks();
