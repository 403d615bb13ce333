// Short sounds and music previews of the editor through the Media Control Interface:
// slots each opened on one file, one of them current.
#pragma once

#include <windows.h>
#include <mmsystem.h>

struct MCIDATA {
  int bEnabled;            // a disabled record does nothing and reports success
  MCI_OPEN_PARMSA* lpSlots;  // device id 0: not open; the texts stay the caller's
  int nCurrent;            // -1: none
  int nCount;
};

int MciInit(MCIDATA* lpMci);
int MciExit(MCIDATA* lpMci);
// lpNames is a null-terminated list of element names; 0 only when the slots cannot be
// allocated (a file that does not open leaves its slot closed).
int MciOpen(MCIDATA* lpMci, const char* lpDeviceType, const char* const* lpNames);
int ChangeSound(MCIDATA* lpMci, int nSlot, const char* lpDeviceType, const char* lpElement);
int MciPlay(HWND hNotify, MCIDATA* lpMci, int nSlot, int bNotify, int bNoFrom, DWORD dwFrom);
int MciStop(MCIDATA* lpMci, int bPause);
int MciCloseAll(MCIDATA* lpMci);
// By the extension: "mid"/"MID" (rewritten to "mid" in place) on the sequencer with
// notification, "wav"/"WAV" on waveaudio; 0 for others or when the device does not open.
int MciPlayFile(HWND hNotify, MCIDATA* lpMci, int nSlot, char* lpPath, DWORD dwFrom);

// The MCI entry in use; tests put a recorder in its place (null restores winmm's).
typedef MCIERROR(WINAPI* MCISENDCOMMAND)(MCIDEVICEID, UINT, DWORD_PTR, DWORD_PTR);
MCISENDCOMMAND SetMciSendCommand(MCISENDCOMMAND fn);
