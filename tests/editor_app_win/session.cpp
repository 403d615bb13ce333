/*
 * Gives an editor test its surroundings within the test process: a scratch project as current
 * folder, scripted message box answers and a reset of the editor's globals. Hooks and the current
 * folder belong to the whole process, so each scope object stores what it replaced and its
 * destructor puts that back; nested scopes must end in reverse order. Ending the project folder
 * also takes the editor down, ready for another start.
 */
#include "tests/editor_app_win/session.h"

#include <filesystem>

#include "common/frametimer.h"
#include "common/hooks.h"
#include "common/safewrite.h"
#include "common/win/hook.h"
#include "common/win/mainwindow.h"
#include "common/win/windowlist.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/framewnd.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "model/editconfig.h"
#include "tests/support/win/windriver.h"

namespace editor_test {

// Static because the hook is a plain function that gets no object; constructing a script empties
// both.
std::deque<int> cBoxScript::s_answers;
std::vector<std::string> cBoxScript::s_boxes;

std::string SampleDir() { return WinPath(KORVANE_SAMPLE_DIR); }
std::string GameExe() { return WinPath(KORVANE_GAME_EXE); }
std::string EditorExe() { return WinPath(KORVANE_EDITOR_EXE); }

cBoxScript::cBoxScript() {
  s_answers.clear();
  s_boxes.clear();
  m_lpOld = reinterpret_cast<void*>(SetMessageBoxHook(Record));
}

cBoxScript::~cBoxScript() { SetMessageBoxHook(reinterpret_cast<MessageBoxHook>(m_lpOld)); }

int cBoxScript::Record(const char* lpText, const char* lpCaption, unsigned int) {
  // Stored as caption|text, so one search through Shown can match both, as in "Error|Disk full".
  s_boxes.push_back(std::string(lpCaption) + "|" + lpText);
  if (s_answers.empty()) return IDOK;
  const int a = s_answers.front();
  s_answers.pop_front();
  return a;
}

bool cBoxScript::Shown(const std::string& textPart) const {
  for (const std::string& b : s_boxes)
    if (b.find(textPart) != std::string::npos) return true;
  return false;
}

cProgramBoxes::cProgramBoxes() {
  // InstallWindowsHooks may replace all four, so the current ones are lifted out first. Putting
  // box back then returns the program's own hook, and m_lpOld ends up holding box.
  const CloseMainWindowHook close = SetCloseMainWindowHook(nullptr);
  const MessageBoxHook box = SetMessageBoxHook(nullptr);
  const ErrorBoxHook error = SetErrorBoxHook(nullptr);
  const FrameClock clock = SetFrameClock(nullptr);
  InstallWindowsHooks();
  const MessageBoxHook program = SetMessageBoxHook(box);
  SetCloseMainWindowHook(close);
  SetErrorBoxHook(error);
  SetFrameClock(clock);
  m_lpOld = reinterpret_cast<void*>(SetMessageBoxHook(program));
}

cProgramBoxes::~cProgramBoxes() { SetMessageBoxHook(reinterpret_cast<MessageBoxHook>(m_lpOld)); }

cProjectFolder::cProjectFolder(bool bSample) {
  namespace fs = std::filesystem;
  if (bSample)
    fs::copy(fs::path(SampleDir()), fs::path(m_dir.Path()),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  char old[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, old);
  m_old = old;
  SetCurrentDirectoryA(m_dir.Path().c_str());
}

cProjectFolder::~cProjectFolder() {
  // Members are destroyed after this body, so the process has left the folder before m_dir goes.
  TakeDownEditor();
  SetCurrentDirectoryA(m_old.c_str());
}

void cProjectFolder::RememberStage(const char* lpPath) {
  CreateDirectoryA("e_data", nullptr);
  cEdEditConfig cfg;
  // Loaded first so that the save changes only the remembered stage.
  cfg.Load("e_data\\EditConfig.dat");
  cfg.m_strLastStage = lpPath;
  SaveSafely(cfg, "e_data\\EditConfig.dat");
}

void TakeDownEditor() {
  FrameWindow().DeleteStageWnd();
  if (hMainWnd && IsWindow(hMainWnd)) DestroyWindow(hMainWnd);
  hMainWnd = nullptr;
  SetMainWindow(nullptr);
  // The next start registers the frame class again, as a new process would.
  UnregisterClassA("Korvane", GetModuleHandleA(nullptr));
  pCurStageWnd = nullptr;
  bAppActive = 0;
  MSG msg;
  // Messages are dropped undispatched; a WM_QUIT left queued would end the next start's loop.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  cHook::UnhookAll();
  GetEditState().Reset();
  GetEditState().TestPlay = TESTPLAYSTATE();
  GetEditState().Undo.Free();
  GetCurrentStage().Init();
  SetNoStage();
  EditConfig() = cEdEditConfig();
}

void PumpEditor() { windriver::PumpThrough(EditorWindows()); }

void CloseSheet(HWND hSheet, const std::function<void(HWND)>& close) {
  close(hSheet);
  PostMessageA(hSheet, WM_NULL, 0, 0);
  PumpEditor();
}

}  // namespace editor_test
