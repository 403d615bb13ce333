// How the editor ends: Editor.exe as a process on a sample copy, closed the ways a user
// closes it, and the idle step that must wait rather than spin.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <thread>

#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "tests/editor_app_win/session.h"

using editor_test::cProjectFolder;
namespace fs = std::filesystem;

namespace {

struct FINDARGS {
  DWORD dwPid;
  const char* lpClass;
  const char* lpTitlePrefix;
  HWND hFound;
};

BOOL CALLBACK FindOfProcess(HWND hWnd, LPARAM lParam) {
  auto* a = reinterpret_cast<FINDARGS*>(lParam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hWnd, &pid);
  char cls[64] = "", title[256] = "";
  GetClassNameA(hWnd, cls, sizeof cls);
  GetWindowTextA(hWnd, title, sizeof title);
  if (pid != a->dwPid || std::string(cls) != a->lpClass) return TRUE;
  if (std::string(title).rfind(a->lpTitlePrefix, 0) != 0) return TRUE;
  a->hFound = hWnd;
  return FALSE;
}

// Editor.exe with the music library beside it, copied into the current folder and started
// there; ended by force if a test leaves it running.
class cEditorProcess {
 public:
  cEditorProcess() {
    const fs::path game(editor_test::GameExe());
    fs::copy_file(editor_test::EditorExe(), "Editor.exe", fs::copy_options::overwrite_existing);
    if (fs::exists(game.parent_path() / "Vox.dll"))
      fs::copy_file(game.parent_path() / "Vox.dll", "Vox.dll", fs::copy_options::overwrite_existing);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    std::string cmd = "Editor.exe";
    m_bStarted = CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &m_pi) != 0;
  }
  ~cEditorProcess() {
    if (!m_bStarted) return;
    if (WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(m_pi.hProcess, 99);
      WaitForSingleObject(m_pi.hProcess, 5000);
    }
    CloseHandle(m_pi.hProcess);
    CloseHandle(m_pi.hThread);
  }
  bool Started() const { return m_bStarted; }
  // A window of the process, waited for up to nMs.
  HWND Find(const char* lpClass, const char* lpTitlePrefix, DWORD nMs) const {
    const DWORD until = GetTickCount() + nMs;
    do {
      FINDARGS a = {m_pi.dwProcessId, lpClass, lpTitlePrefix, nullptr};
      EnumWindows(FindOfProcess, reinterpret_cast<LPARAM>(&a));
      if (a.hFound) return a.hFound;
      Sleep(50);
    } while (GetTickCount() < until);
    return nullptr;
  }
  // The exit code once the process has ended within nMs; -1 while it runs.
  long EndedWithin(DWORD nMs) const {
    if (WaitForSingleObject(m_pi.hProcess, nMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(m_pi.hProcess, &code);
    return static_cast<long>(code);
  }

 private:
  PROCESS_INFORMATION m_pi = {};
  bool m_bStarted = false;
};

TEST(EditorEnding, TheProcessEndsWithCodeZeroOnceItsStageOrFrameWindowIsClosed) {
  struct Case {
    const char* lpWay;
    bool bFrame;
  } cases[] = {{"the stage window's close", false}, {"the frame window's close, answered Yes", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpWay);
    cProjectFolder project;
    if (c.bFrame) project.RememberStage("data\\stg4\\c01-1.stg4_543");
    cEditorProcess editor;
    ASSERT_TRUE(editor.Started());
    HWND hStage = editor.Find("#32770", "Korvane", 20000);
    ASSERT_NE(hStage, nullptr);
    if (c.bFrame) {
      HWND hFrame = editor.Find("Korvane", "Korvane", 1000);
      ASSERT_NE(hFrame, nullptr);
      PostMessageA(hFrame, WM_CLOSE, 0, 0);
      HWND hAsk = editor.Find("#32770", "終了確認", 10000);
      ASSERT_NE(hAsk, nullptr);
      PostMessageA(hAsk, WM_COMMAND, IDYES, 0);
    } else {
      PostMessageA(hStage, WM_CLOSE, 0, 0);
    }
    EXPECT_EQ(editor.EndedWithin(5000), 0);
  }
}

TEST(EditorEnding, WithNoStageWindowTheIdleStepWaitsForTheNextMessage) {
  ASSERT_EQ(pCurStageWnd, nullptr);
  bAppActive = 1;
  const DWORD thread = GetCurrentThreadId();
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before the other thread posts
  std::thread later([thread] {
    Sleep(300);
    PostThreadMessageA(thread, WM_NULL, 0, 0);
  });
  const DWORD start = GetTickCount();
  IdleTick();
  const DWORD waited = GetTickCount() - start;
  later.join();
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  bAppActive = 0;
  EXPECT_GE(waited, 200u);
}

}  // namespace
