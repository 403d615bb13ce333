// Message boxes of both programs. Every box goes through the replaceable box hook
// (common/hooks.h), so tests record boxes instead of waiting on them.
#pragma once

#include <windows.h>

#include "common/hooks.h"
#include "common/report.h"

enum { MESBOX_TEXT_SIZE = 1024 };

// Every box of the family ends here: through the full-screen route when one is set (the
// game's graphics layer sets its DDMesBox while it holds an exclusive full screen), else
// through the box hook with the given owner.
int MesBox(HWND hOwner, const char* lpText, const char* lpCaption, UINT uType);
int MesBoxActive(const char* lpText, const char* lpCaption, UINT uType);
int ErrorMesBox(const char* lpText);
int ErrorMesBoxF(const char* lpFormat, ...) KORVANE_PRINTF(1, 2);
int ErrorMesBoxToF(HWND hOwner, const char* lpFormat, ...) KORVANE_PRINTF(2, 3);
// Shown only while the error log is enabled; 0 otherwise.
int DebugMesBoxF(const char* lpFormat, ...) KORVANE_PRINTF(1, 2);
// The box, then WM_CLOSE to the main window; the caller returns failure meanwhile.
void OutOfMemoryExit();
void ResourceShortageExit();
