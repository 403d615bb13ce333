// The test play's back channel: the editor's window learns that the game started and
// when it ended.
#include "common/win/mainwindow.h"
#include "game/app/win/program/gamewin.h"

namespace {
// The end is told from the window's destruction: an editor that stopped answering must
// not hold the game's close, so the message is given up after this long (at once when
// its window is already hung).
constexpr UINT kEditorAnswerMs = 5000;

// The editor's frame and the game's window share the class "Korvane": a game titled as
// that frame is would otherwise find, and tell, itself.
HWND FindEditorWindow() {
  const HWND hOwn = MainWindow.GetHwnd();
  HWND h = nullptr;
  do {
    h = FindWindowExA(nullptr, h, "Korvane", "Korvane");
  } while (h && h == hOwn);
  return h;
}

void SendToEditor(ULONG_PTR dwData, int32_t nValue) {
  HWND hEditor = FindEditorWindow();
  COPYDATASTRUCT cds = {};
  cds.dwData = dwData;
  cds.cbData = sizeof nValue;
  cds.lpData = &nValue;
  DWORD_PTR dwResult = 0;
  SendMessageTimeoutA(hEditor, WM_COPYDATA, reinterpret_cast<WPARAM>(MainWindow.GetHwnd()),
                      reinterpret_cast<LPARAM>(&cds), SMTO_ABORTIFHUNG, kEditorAnswerMs, &dwResult);
}
}  // namespace

void NotifyEditorStarted() { SendToEditor(1, 1); }
void NotifyEditor(int nValue) { SendToEditor(0, nValue); }
