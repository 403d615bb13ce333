// What the stage window offers the application dialogs: its progress window
// and the reset of its undo history. The stage window installs the real ones;
// until then the progress window is not shown and there is no history to reset.
#pragma once

typedef void (*PROGRESSSHOW)(const char* lpText, const char* lpCaption);
typedef void (*PROGRESSCLOSE)();
typedef void (*UNDORESET)();

struct STAGEHOOKS {
  PROGRESSSHOW lpShowProgress = nullptr;
  PROGRESSCLOSE lpCloseProgress = nullptr;
  UNDORESET lpResetUndo = nullptr;
};
// Returns the set it replaces.
STAGEHOOKS SetStageHooks(const STAGEHOOKS& hooks);

// Closes a progress window still shown and shows one with that text and caption.
void ShowProgress(const char* lpText, const char* lpCaption);
// Closes the progress window and restores the arrow cursor.
void CloseProgress();
// Empties the undo and redo snapshots of the stage editor.
void ResetUndoHistory();
