// The game thread's requests to the main window: each is a message sent to it, so
// the game thread waits while the main thread serves it.
#include "common/win/mainwindow.h"
#include "game/app/win/loadthread.h"
#include "game/app/win/program/gamewin.h"
#include "game/app/win/program/media.h"
#include "game/app/win/program/winprogram.h"
#include "game/data/stageload.h"
#include "game/platform/ddlayer.h"

namespace {
// The done flag is kept by the protocol although SendMessageA already waits: a
// request that was posted instead still finds its answer. A window that is gone
// never answers, so the wait ends with it.
void SendAndWait(std::atomic<int>& done, UINT uMsg, WPARAM wParam, LPARAM lParam = 0) {
  HWND hWnd = GetMainWindow();
  // The main window shows the back buffer while the service runs.
  DDHandOver();
  done = 0;
  SendMessageA(hWnd, uMsg, wParam, lParam);
  while (!done && IsWindow(hWnd)) Sleep(1);
}
}  // namespace

void cWindowsProgram::Sound(int n) { SendMessageA(GetMainWindow(), WM_PLAYSOUND, static_cast<WPARAM>(n), 0); }

// Sized at start-up, before the game thread runs.
int cWindowsProgram::SoundEntries() { return SoundTable.Size(); }

void cWindowsProgram::Music(int nKind, int nNumber) { QueueSceneMusic(nKind, nNumber); }

void cWindowsProgram::CursorSound(DWORD dwInput, int nAxes, int n) { DS_PlayCursorSound(dwInput, nAxes, n); }

void cWindowsProgram::SetSoundEffectVolume(int nVolume) {
  SendMessageA(GetMainWindow(), WM_SOUNDVOLUME, 0, static_cast<LPARAM>(nVolume));
}

void cWindowsProgram::RestartMusic(int bOn) { QueueMusicRestart(bOn); }

// The main thread resets the device: what this thread drew is finished first.
void cWindowsProgram::DeviceReset() {
  DDHandOver();
  SendMessageA(GetMainWindow(), WM_DDRESTORE, 0, 0);
}

int cWindowsProgram::StageFileDialog() {
  SendAndWait(ServiceDone, WM_STAGEFILE, 0);
  return ServiceDone ? ServiceResult.load() : 0;
}

// The path is copied before the read sets it anew.
int cWindowsProgram::NewGameFromStageFile() { return PrepareTestPlay(LoadedStagePath.GetStr(), 0); }

int cWindowsProgram::OpenReplay() {
  SendAndWait(ServiceDone, WM_REPLAYOPEN, 0);
  return ServiceDone ? ServiceResult.load() : 0;
}

int cWindowsProgram::SaveReplay(int nSlot) {
  SendAndWait(ServiceDone, WM_REPLAYSAVE, static_cast<WPARAM>(nSlot));
  return ServiceDone ? ServiceResult.load() : 0;
}

bool cWindowsProgram::NameEntry(cString* lpName) {
  SendAndWait(NameEntryDone, WM_NAMEENTRY, 0, reinterpret_cast<LPARAM>(lpName));
  return NameEntryDone && ServiceResult;
}

int cWindowsProgram::RunOnLoadThread(const std::function<int()>& read) { return ReadOnLoadThread(read); }

cWindowsProgram& WindowsProgram() {
  static cWindowsProgram program;
  return program;
}
