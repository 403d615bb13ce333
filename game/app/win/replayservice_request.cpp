// The game thread's replay requests on Windows. SendMessage returns once the main
// window's handler is done, and the service answers inside it, so there is
// nothing left to wait for afterwards.
#include "common/win/mainwindow.h"
#include "game/app/win/replayservice.h"
#include "game/seam/replayrequest.h"

namespace {
enum { WM_REPLAY_OPEN = WM_USER + 3, WM_REPLAY_SAVE = WM_USER + 4 };

int Request(UINT uMsg, WPARAM wParam) {
  BeginReplayRequest();
  HWND hMain = GetMainWindow();
  if (!hMain) return 0;
  SendMessageA(hMain, uMsg, wParam, 0);
  // A handler that never reached the service answers nothing.
  return ReplayRequestAnswered() ? ReplayRequestResult() : 0;
}
}  // namespace

int RequestOpenReplay() { return Request(WM_REPLAY_OPEN, 0); }
int RequestSaveReplay(int nSlot) { return Request(WM_REPLAY_SAVE, static_cast<WPARAM>(nSlot)); }
