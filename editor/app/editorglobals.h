// The editor program's process-wide state: its main window, activity flags and
// the one stage window.
#pragma once

#include <windows.h>

class cStageWnd;
class cFrameWnd;
class cWindowList;

extern HINSTANCE hEditorInstance;
extern HWND hMainWnd;
extern int bAppActive;
extern int bFocusRestore;
extern int nEditMode;  // 0 the stage window works, 1 the world-map editor
extern cStageWnd* pCurStageWnd;
extern int nToolBarHeight;
extern int nStatusBarHeight;

cFrameWnd& FrameWindow();
cWindowList& EditorWindows();
