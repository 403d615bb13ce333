// The main window's side of replay files: the file dialogs, the reading and
// writing, and the answer the waiting game thread reads.
#pragma once

#include <windows.h>

// One file dialog on a MAX_PATH buffer (for a save it holds the proposed name);
// 1 when a path was chosen. Tests replace it.
typedef int (*REPLAYFILEDIALOG)(HWND hOwner, char* lpPath, int bSave, const char* lpInitialDir, const char* lpTitle,
                                const char* lpFilter, const char* lpDefExt);
REPLAYFILEDIALOG SetReplayFileDialog(REPLAYFILEDIALOG fn);

// The save dialog with the proposal made from lpProposed (a stage name) in lpPath
// (MAX_PATH bytes); 1 when the user confirmed a path.
int ChooseReplaySavePath(char* lpPath, const char* lpProposed);

// The game thread's request state: cleared before each request, set by the service.
void BeginReplayRequest();
void AnswerReplayRequest(int nResult);
int ReplayRequestAnswered();
int ReplayRequestResult();
