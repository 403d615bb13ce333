// The game's dialogs and replay file services, run by the main window on its own
// thread for the game thread's requests.
#pragma once

#include <windows.h>

class BOOTDATA;
class cString;
class cWindowList;

// The display back end choice over boot; IDOK after "ゲーム開始" (the record then
// saved to lpBootPath), 0 after "ゲーム中止" or any other close. lpTitle is the caption.
int RunStartupDialog(HWND hMain, cWindowList* lpList, BOOTDATA& boot, const char* lpBootPath, const char* lpTitle);

// The registration name window, modal. It edits the option's fixed name when
// nTitleChoice is the options choice, otherwise lpStageName (the stage scene's
// registration name; null: no stage scene, nothing is edited). IDOK or 0.
int RunNameEntryWindow(HWND hMain, cWindowList* lpList, int nTitleChoice, cString* lpStageName);

// Bodies of the main window's replay requests (the caller switches the display to
// dialog mode around them). 1 done, 0 cancelled, REPLAY_FAILED when the chosen
// file could not be read or written: lpFailedPath (MAX_PATH bytes) then names it.
// Both answer the game thread's waiting request themselves.
enum { REPLAY_FAILED = -1 };
int ServiceOpenReplay(HWND hMain, char* lpFailedPath);
int ServiceSaveReplay(HWND hMain, int nSlot, char* lpFailedPath);
