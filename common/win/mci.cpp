/*
 * Plays sounds through MCI from an array of device slots, with nCurrent naming the slot that
 * plays, or -1. MciInit must come first, then MciOpen builds the array that ChangeSound, MciPlay
 * and MciPlayFile index. MciPlayFile joins the other two: it reopens a slot on a file and starts
 * it. After MciExit clears bEnabled, opening and playing do nothing and report success.
 */
#include "common/win/mci.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/paths.h"
#include "common/report.h"

namespace {
MCISENDCOMMAND g_send = mciSendCommandA;

MCIERROR Send(MCIDEVICEID id, UINT msg, DWORD_PTR flags, void* params) {
  return g_send(id, msg, flags, reinterpret_cast<DWORD_PTR>(params));
}

void TouchCurrentFolder() {
  char dir[MAX_PATH];
  if (GetCurrentDirectoryA(sizeof dir, dir)) SetCurrentDirectoryA(dir);
}

bool OpenSlot(MCI_OPEN_PARMSA& slot, const char* lpType, const char* lpElement) {
  slot.lpstrDeviceType = lpType;
  slot.lpstrElementName = lpElement;
  // Cleared first, since a device ID of 0 is how the other functions know that a slot has nothing
  // open.
  slot.wDeviceID = 0;
  return Send(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, &slot) == 0;
}

bool ValidSlot(const MCIDATA* lpMci, int nSlot, const char* lpCaller) {
  if (nSlot >= 0 && nSlot < lpMci->nCount && lpMci->lpSlots) return true;
  ReportAndErrorLogF("MCI %s スロット%d がない（%d 個）", lpCaller, nSlot, lpMci->nCount);
  return false;
}
}  // namespace

MCISENDCOMMAND SetMciSendCommand(MCISENDCOMMAND fn) {
  MCISENDCOMMAND old = g_send;
  // Null puts the real mciSendCommandA back.
  g_send = fn ? fn : mciSendCommandA;
  return old;
}

// Overwrites the slot pointer without freeing it, so it is for a fresh MCIDATA or one already
// closed.
int MciInit(MCIDATA* lpMci) {
  lpMci->bEnabled = 1;
  lpMci->lpSlots = nullptr;
  lpMci->nCount = 0;
  lpMci->nCurrent = -1;
  return 1;
}

int MciExit(MCIDATA* lpMci) {
  MciCloseAll(lpMci);
  lpMci->bEnabled = 0;
  return 1;
}

// Frees the array and resets the counters, so a second call finds nothing to do.
int MciCloseAll(MCIDATA* lpMci) {
  for (int i = 0; i < lpMci->nCount && lpMci->lpSlots; ++i)
    if (lpMci->lpSlots[i].wDeviceID) Send(lpMci->lpSlots[i].wDeviceID, MCI_CLOSE, 0, nullptr);
  std::free(lpMci->lpSlots);
  lpMci->lpSlots = nullptr;
  lpMci->nCount = 0;
  lpMci->nCurrent = -1;
  return 1;
}

// lpNames ends with a null pointer. A name that fails to open keeps its place as a zeroed slot and
// the call still returns 1: with three names and the second failing, nCount is 3 and slot 1 has ID
// 0.
int MciOpen(MCIDATA* lpMci, const char* lpDeviceType, const char* const* lpNames) {
  if (!lpMci->bEnabled) return 1;
  MciCloseAll(lpMci);
  int n = 0;
  while (lpNames && lpNames[n]) ++n;
  // At least one element is allocated, so an empty list does not look like a failed allocation.
  lpMci->lpSlots = static_cast<MCI_OPEN_PARMSA*>(std::calloc(n > 0 ? n : 1, sizeof(MCI_OPEN_PARMSA)));
  if (!lpMci->lpSlots) return 0;
  TouchCurrentFolder();
  for (int i = 0; i < n; ++i)
    if (!OpenSlot(lpMci->lpSlots[i], lpDeviceType, lpNames[i])) lpMci->lpSlots[i] = MCI_OPEN_PARMSA{};
  lpMci->nCurrent = -1;
  lpMci->nCount = n;
  return 1;
}

int ChangeSound(MCIDATA* lpMci, int nSlot, const char* lpDeviceType, const char* lpElement) {
  if (!lpMci->bEnabled) return 1;
  if (!ValidSlot(lpMci, nSlot, "ChangeSound")) return 0;
  // The current sound is stopped while its device ID is still in the slot, before anything is
  // closed.
  MciStop(lpMci, 0);
  MCI_OPEN_PARMSA& slot = lpMci->lpSlots[nSlot];
  if (std::strcmp(lpDeviceType, "sequencer") != 0) {
    if (slot.wDeviceID) {
      MCIERROR r = Send(slot.wDeviceID, MCI_CLOSE, 0, nullptr);
      if (r) ErrorLogF("MCI_CLOSE失敗！ %d", nSlot);
    }
    slot = MCI_OPEN_PARMSA{};
  } else {
    // The sequencer is one device for the whole machine: everything else lets go of it.
    for (int i = 0; i < lpMci->nCount; ++i)
      if (lpMci->lpSlots[i].wDeviceID) Send(lpMci->lpSlots[i].wDeviceID, MCI_CLOSE, 0, nullptr);
  }
  TouchCurrentFolder();
  if (!OpenSlot(slot, lpDeviceType, lpElement)) {
    ErrorLogF("ChangeSound失敗！ %s", lpElement);
    return 0;
  }
  return 1;
}

int MciPlay(HWND hNotify, MCIDATA* lpMci, int nSlot, int bNotify, int bNoFrom, DWORD dwFrom) {
  if (!lpMci->bEnabled) return 1;
  if (!ValidSlot(lpMci, nSlot, "MciPlay")) return 0;
  if (lpMci->nCurrent >= 0) MciStop(lpMci, 0);
  MCI_PLAY_PARMS play = {};
  DWORD flags = 0;
  if (bNotify) {
    flags |= MCI_NOTIFY;
    play.dwCallback = reinterpret_cast<DWORD_PTR>(hNotify);
  }
  // Without MCI_FROM the device plays on from its present position.
  if (!bNoFrom) {
    flags |= MCI_FROM;
    play.dwFrom = dwFrom;
  }
  MCIERROR r = Send(lpMci->lpSlots[nSlot].wDeviceID, MCI_PLAY, flags, &play);
  // The slot becomes current even if the play command failed, so the next MciStop addresses it.
  lpMci->nCurrent = nSlot;
  return r == 0;
}

// Stopping also rewinds to the start, while pausing keeps the position. Both set nCurrent to -1,
// so a paused sound goes on with MciPlay and bNoFrom set.
int MciStop(MCIDATA* lpMci, int bPause) {
  if (!lpMci->bEnabled || lpMci->nCurrent < 0) return 1;
  int slot = lpMci->nCurrent;
  MCIDEVICEID id = (slot < lpMci->nCount && lpMci->lpSlots) ? lpMci->lpSlots[slot].wDeviceID : 0;
  if (!bPause) {
    MCI_GENERIC_PARMS stop = {};
    MCIERROR r = Send(id, MCI_STOP, 0, &stop);
    if (r == 0)
      ErrorLogF("Stop成功！ mr = %8x stop =%d", static_cast<unsigned>(r), slot);
    else
      ErrorLogF("Stop失敗！ mr = %8x stop =%d", static_cast<unsigned>(r), slot);
    MCI_SEEK_PARMS seek = {};
    Send(id, MCI_SEEK, MCI_SEEK_TO_START, &seek);
  } else {
    MCI_GENERIC_PARMS pause = {};
    Send(id, MCI_PAUSE, 0, &pause);
  }
  lpMci->nCurrent = -1;
  return 1;
}

// May rewrite the extension in lpPath, which must therefore be writable. The result tells that the
// file was opened, not that playing started.
int MciPlayFile(HWND hNotify, MCIDATA* lpMci, int nSlot, char* lpPath, DWORD dwFrom) {
  if (!lpMci->bEnabled) return 1;
  std::string ext;
  if (!lpPath || !GetExtension(ext, lpPath)) return 0;
  const char* device;
  int notify;
  if (ext == "mid" || ext == "MID") {
    char changed[MAX_PATH];
    if (!ChangeExtension(changed, lpPath, "mid")) return 0;
    // Only the extension's case changed: the path keeps its length.
    FormatBounded(lpPath, static_cast<int>(std::strlen(lpPath)) + 1, "%s", changed);
    device = "sequencer";
    notify = 1;
  } else if (ext == "wav" || ext == "WAV") {
    device = "waveaudio";
    notify = 0;
  } else {
    return 0;
  }
  if (!ChangeSound(lpMci, nSlot, device, lpPath)) return 0;
  MciPlay(hNotify, lpMci, nSlot, notify, 0, dwFrom);
  return 1;
}
