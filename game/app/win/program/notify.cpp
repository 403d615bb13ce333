// The test play's back channel: the editor's window learns that the game started and
// when it ended.
#include "common/win/mainwindow.h"
#include "game/app/win/program/gamewin.h"

namespace {
void SendToEditor(ULONG_PTR dwData, int32_t nValue) {
  HWND hEditor = FindWindowA("Korvane", "Korvane");
  COPYDATASTRUCT cds = {};
  cds.dwData = dwData;
  cds.cbData = sizeof nValue;
  cds.lpData = &nValue;
  SendMessageA(hEditor, WM_COPYDATA, reinterpret_cast<WPARAM>(MainWindow.GetHwnd()), reinterpret_cast<LPARAM>(&cds));
}
}  // namespace

void NotifyEditorStarted() { SendToEditor(1, 1); }
void NotifyEditor(int nValue) { SendToEditor(0, nValue); }
