// The editor program as the executable runs it.
#pragma once

#include <windows.h>

// Fills the stage window's creator tables with the windows of every area.
void RegisterEditorWindows();
// The process exit code.
int EditorProgramMain(HINSTANCE hInstance);
