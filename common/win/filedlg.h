// The common open and save dialogs, the folder browser, the exit question and
// the wait cursor.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// What the game's graphics layer tells the dialogs; the editor sets nothing.
struct FILEDIALOGDISPLAY {
  int (*IsDirect3D)();  // Direct3D back end: no overwrite prompt
  int (*IsPalette8)();  // DirectDraw back end at 8 bits per pixel
  PALETTEENTRY (*GetEntry0)();  // palette entry 0 of the display
  void (*SetEntry0)(PALETTEENTRY entry);
};
// Null removes it.
void SetFileDialogDisplay(const FILEDIALOGDISPLAY* lpDisplay);

// Clears the buffer and runs the open dialog; filter is "text\0pattern\0...\0".
// 0 on cancel. With out, every chosen file is appended as a full path.
int OpenFileDialog(HWND hOwner, char* lpBuffer, DWORD dwBufferSize, const char* lpInitialDir, const char* lpTitle,
                   const char* lpFilter, const char* lpDefExt, int bMultiSelect, std::vector<std::string>* lpOut);
// The save dialog on a MAX_PATH buffer, cleared unless bKeepName (then it is
// the proposed name). 1 when a name was chosen.
int SaveFileDialog(HWND hOwner, char* lpBuffer, const char* lpInitialDir, const char* lpTitle, const char* lpFilter,
                   const char* lpDefExt, int bKeepName);
// The files of an open dialog's buffer: one full path, or a folder followed
// by names (several chosen), each appended as "folder\name".
void AppendDialogSelection(const char* lpBuffer, DWORD dwBufferSize, std::vector<std::string>& out);

// Folder browser opening at lpStartPath; the chosen folder goes to lpDest
// (MAX_PATH). 1, or 0 when cancelled.
int ChooseFolder(HWND hOwner, char* lpDest, const char* lpStartPath, const char* lpTitle);

// "終了しますか？"; 1 for Yes.
int ConfirmExit(HWND hOwner);

void BeginWaitCursor();
void EndWaitCursor();
