// The program's main window and the real Windows versions of the portable hooks.
#pragma once

#include <windows.h>

void SetMainWindow(HWND hWnd);
HWND GetMainWindow();
// Closing the main window (DestroyWindow or WM_CLOSE) and message boxes through user32.
void InstallWindowsHooks();
