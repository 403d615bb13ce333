// How the editor ends: Editor.exe as a process on a sample copy, closed the ways a user
// closes it, and the idle step that must wait rather than spin.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <thread>
#include <utility>

#include "common/hooks.h"
#include "common/win/resid.h"
#include "common/win/windowlist.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/framewnd.h"
#include "editor/app/stagewnd.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/projectload.h"
#include "editor/databases/worldmapresid.h"
#include "editor/program/program.h"
#include "model/palette_common.h"
#include "tests/editor_app_win/session.h"
#include "tests/editor_app_win/startonstage.h"
#include "tests/support/win/windriver.h"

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
      WaitForSingleObject(m_pi.hProcess, testing_support::kWaitLimitMs);
    }
    CloseHandle(m_pi.hProcess);
    CloseHandle(m_pi.hThread);
  }
  bool Started() const { return m_bStarted; }
  // A window of the process, waited for up to the wait limit.
  HWND Find(const char* lpClass, const char* lpTitlePrefix) const {
    FINDARGS a = {m_pi.dwProcessId, lpClass, lpTitlePrefix, nullptr};
    testing_support::WaitUntil([&a] {
      EnumWindows(FindOfProcess, reinterpret_cast<LPARAM>(&a));
      return a.hFound != nullptr;
    });
    return a.hFound;
  }
  // The exit code once the process has ended, within the wait limit; -1 while it runs.
  long Ended() const {
    if (WaitForSingleObject(m_pi.hProcess, testing_support::kWaitLimitMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(m_pi.hProcess, &code);
    return static_cast<long>(code);
  }

 private:
  PROCESS_INFORMATION m_pi = {};
  bool m_bStarted = false;
};

// The frame window's own close ends the same way (the last row of the exit table below).
TEST(EditorEnding, TheProcessEndsWithCodeZeroOnceItsStageWindowIsClosed) {
  cProjectFolder project;
  project.RememberStage("data\\stg4\\c01-1.stg4_543");
  cEditorProcess editor;
  ASSERT_TRUE(editor.Started());
  HWND hStage = editor.Find("#32770", "Korvane");
  ASSERT_NE(hStage, nullptr);
  PostMessageA(hStage, WM_CLOSE, 0, 0);
  EXPECT_EQ(editor.Ended(), 0);
}

TEST(EditorEnding, WithNoStageWindowTheIdleStepWaitsForTheNextMessage) {
  ASSERT_EQ(pCurStageWnd, nullptr);
  bAppActive = 1;
  const DWORD thread = GetCurrentThreadId();
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before the other thread posts
  // Counted from before the post's thread starts: the message comes 300 ms on at the soonest.
  const DWORD start = GetTickCount();
  std::thread later([thread] {
    Sleep(300);
    PostThreadMessageA(thread, WM_NULL, 0, 0);
  });
  IdleTick();
  const DWORD waited = GetTickCount() - start;
  later.join();
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  bAppActive = 0;
  EXPECT_GE(waited, 200u);
}

// Every way out asks about each kind of unsaved work, and a Cancel keeps the editor with
// the edits; the last row answers No and the editor goes.
TEST(EditorEnding, EveryWayOutAsksAboutUnsavedWorkAndCancelKeepsTheEditorAndTheEdits) {
  cProjectFolder project;
  ASSERT_NO_FATAL_FAILURE(editor_test::StartEditorOn(project));
  EditState& es = GetEditState();
  cEdStage& stage = GetCurrentStage();
  cEdWorldMap& map = EditorProject().WorldMap;
  const std::string kStageAsk = "保存確認|ステージが変更された可能性があります。\n保存しますか？";
  const std::string kPaletteAsk = "保存確認|コモンパレットが変更された可能性があります。\n保存しますか？";
  const std::string kMapAsk = "保存確認|ワールドマップが変更された可能性があります。\n保存しますか？";
  const std::string kExitAsk = "終了確認|終了しますか？\n";
  enum { STAGE, PALETTE, MAP };
  // The stage window's system menu, close box and Alt+F4 all come as SC_CLOSE; while the
  // world map is open the stage window is hidden and disabled, and only a WM_CLOSE from
  // outside reaches it.
  enum { STAGE_MENU, STAGE_CLOSE, FRAME_CLOSE, LOG_OFF };
  struct Case {
    int nWork, nWay;
    int nAnswer;
  } cases[] = {
      {STAGE, STAGE_MENU, IDCANCEL},   {STAGE, STAGE_CLOSE, IDCANCEL},   {STAGE, FRAME_CLOSE, IDCANCEL},
      {STAGE, LOG_OFF, IDCANCEL},      {PALETTE, STAGE_MENU, IDCANCEL},  {PALETTE, STAGE_CLOSE, IDCANCEL},
      {PALETTE, FRAME_CLOSE, IDCANCEL}, {PALETTE, LOG_OFF, IDCANCEL},    {MAP, STAGE_CLOSE, IDCANCEL},
      {MAP, FRAME_CLOSE, IDCANCEL},    {MAP, LOG_OFF, IDCANCEL},         {STAGE, FRAME_CLOSE, IDNO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "work " << c.nWork << " way " << c.nWay << " answer " << c.nAnswer);
    ASSERT_TRUE(IsWindow(hMainWnd));
    ASSERT_NE(pCurStageWnd, nullptr);
    const int cell = stage.CellIndex(1, 1);
    const int graphic = stage.m_vBlocks.At(cell).m_sGraphic + 1;
    if (c.nWork == STAGE) {
      stage.m_vBlocks.At(cell).m_sGraphic = static_cast<short>(graphic);
      es.bStageModified = 1;
    } else if (c.nWork == PALETTE) {
      GetCommonPalette().m_vBlocks.At(1).m_strName = "unsaved";
      es.bCommonPaletteModified = 1;
    } else {
      SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_WORLDMAP, 0);
      ASSERT_NE(pCurStageWnd->SubWindow(SUBWND_WORLDMAP), nullptr);
      map.m_strName = "unsaved";
      es.bWorldMapModified = 1;
    }
    editor_test::cBoxScript boxes;
    std::vector<std::string> asked;
    if (c.nWay == FRAME_CLOSE) {
      boxes.Answer(IDYES);
      asked.push_back(kExitAsk);
    }
    boxes.Answer(c.nAnswer);
    asked.push_back(c.nWork == STAGE ? kStageAsk : c.nWork == PALETTE ? kPaletteAsk : kMapAsk);
    if (c.nWay == STAGE_MENU)
      SendMessageA(pCurStageWnd->GetHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    else if (c.nWay == STAGE_CLOSE)
      SendMessageA(pCurStageWnd->GetHwnd(), WM_CLOSE, 0, 0);
    else if (c.nWay == FRAME_CLOSE)
      SendMessageA(hMainWnd, WM_CLOSE, 0, 0);
    else
      EXPECT_EQ(SendMessageA(hMainWnd, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), c.nAnswer == IDCANCEL ? 0 : 1);
    editor_test::PumpEditor();
    EXPECT_EQ(boxes.Boxes(), asked);
    if (c.nAnswer == IDNO) {
      EXPECT_FALSE(IsWindow(hMainWnd)) << "the editor goes";
      continue;
    }
    EXPECT_TRUE(IsWindow(hMainWnd)) << "the editor stays";
    ASSERT_NE(pCurStageWnd, nullptr);
    EXPECT_TRUE(IsWindow(pCurStageWnd->GetHwnd()));
    if (c.nWork == STAGE) {
      EXPECT_EQ(es.bStageModified, 1);
      EXPECT_EQ(stage.m_vBlocks.At(cell).m_sGraphic, graphic);
      es.bStageModified = 0;
    } else if (c.nWork == PALETTE) {
      EXPECT_EQ(es.bCommonPaletteModified, 1);
      EXPECT_STREQ(GetCommonPalette().m_vBlocks.At(1).m_strName.GetStr(), "unsaved");
      es.bCommonPaletteModified = 0;
    } else {
      EXPECT_EQ(es.bWorldMapModified, 1);
      EXPECT_STREQ(map.m_strName.GetStr(), "unsaved");
      EXPECT_NE(pCurStageWnd->SubWindow(SUBWND_WORLDMAP)->GetHwnd(), nullptr) << "the world map stays open";
      es.bWorldMapModified = 0;
      SendMessageA(pCurStageWnd->SubWindow(SUBWND_WORLDMAP)->GetHwnd(), WM_CLOSE, 0, 0);
      editor_test::PumpEditor();
    }
  }
  editor_test::TakeDownEditor();
}

// A log-off let go on saves what the exit saves before the session ends; one called off
// saves nothing and the editor stays.
TEST(EditorEnding, ALogOffSavesWhatTheExitSaves) {
  cProjectFolder project;
  ASSERT_NO_FATAL_FAILURE(editor_test::StartEditorOn(project));
  editor_test::cBoxScript boxes;
  ASSERT_TRUE(DeleteFileA("e_data\\EditConfig.dat"));
  ASSERT_TRUE(DeleteFileA("data\\GValInfo.dat"));
  ASSERT_EQ(SendMessageA(hMainWnd, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), 1);
  SendMessageA(hMainWnd, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
  EXPECT_TRUE(IsWindow(hMainWnd));
  EXPECT_FALSE(fs::exists("e_data/EditConfig.dat"));
  SendMessageA(hMainWnd, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  EXPECT_TRUE(fs::exists("data/GValInfo.dat"));
  cEdEditConfig saved;
  ASSERT_TRUE(saved.Load("e_data\\EditConfig.dat"));
  EXPECT_STREQ(saved.m_strLastStage.GetStr(), "data\\stg4\\c01-1.stg4_543");
  EXPECT_TRUE(boxes.Boxes().empty());
  editor_test::TakeDownEditor();
}

// A log-off stores the placements of every window open then, as their closing at the exit
// does: the world map's and that of whichever of its two palettes is open too (before,
// only the stage window's and its side windows' were stored).
TEST(EditorEnding, ALogOffStoresTheWorldMapsAndItsPalettesPlacements) {
  const struct {
    const char* name;
    WORD wMode;
    int nPaletteSlot;
  } cases[] = {
      {"map chips", ID_WM_MODE_CHIP, WND_MAPCHIP_PALETTE},
      {"events", ID_WM_MODE_EVENT, WND_EVENT_PALETTE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cProjectFolder project;
    ASSERT_NO_FATAL_FAILURE(editor_test::StartEditorOn(project));
    editor_test::cBoxScript boxes;
    SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_WORLDMAP, 0);
    DLG_CLASS* lpMap = pCurStageWnd->SubWindow(SUBWND_WORLDMAP);
    ASSERT_NE(lpMap, nullptr);
    const HWND hMap = lpMap->GetHwnd();
    ASSERT_NE(hMap, nullptr);
    SendMessageA(hMap, WM_COMMAND, c.wMode, 0);
    const HWND hPalette = FindWindowA("#32770", c.wMode == ID_WM_MODE_CHIP ? "マップチップパレット" : "イベントパレット");
    ASSERT_NE(hPalette, nullptr);
    // Where no start places them.
    SetWindowPos(hMap, nullptr, 61, 73, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(hPalette, nullptr, 707, 91, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT map = {}, palette = {};
    GetWindowRect(hMap, &map);
    GetWindowRect(hPalette, &palette);
    ASSERT_TRUE(DeleteFileA("e_data\\EditConfig.dat"));
    SendMessageA(hMainWnd, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_TRUE(IsWindow(hMap)) << "the world map stays";
    cEdEditConfig saved;
    ASSERT_TRUE(saved.Load("e_data\\EditConfig.dat"));
    const cWindowPos& mapPos = saved.m_WndPos[WND_WORLDMAP];
    EXPECT_EQ(mapPos.m_bSaved, 1);
    EXPECT_EQ(mapPos.m_nX, map.left);
    EXPECT_EQ(mapPos.m_nY, map.top);
    // The view's size, which the next opening lays out again.
    EXPECT_EQ(mapPos.m_nWidth, lpMap->GetUsableWidth());
    EXPECT_EQ(mapPos.m_nHeight, lpMap->GetUsableHeight());
    const cWindowPos& palettePos = saved.m_WndPos[c.nPaletteSlot];
    EXPECT_EQ(palettePos.m_bSaved, 1);
    EXPECT_EQ(palettePos.m_nX, palette.left);
    EXPECT_EQ(palettePos.m_nY, palette.top);
    EXPECT_TRUE(boxes.Boxes().empty());
    GetEditState().bWorldMapModified = 0;
    editor_test::TakeDownEditor();
  }
}

int RealBox(const char* lpText, const char* lpCaption, unsigned int uType) {
  return MessageBoxA(GetActiveWindow(), lpText, lpCaption, uType);
}

// A log-off comes inside whatever box or dialog is open. Inside one that a command of the
// stage window opened, it saves what the exit saves and frees no window: the command goes
// on, when the box is answered, with its window whole (before, the stage window was
// deleted under it and the command and the window's own procedure wrote into it).
TEST(EditorEnding, ALogOffInsideABoxOfTheStageWindowSavesAndKeepsEveryWindow) {
  const struct {
    const char* name;
    WORD wCommand;
    const char* lpClass;
    const char* lpTitle;
    WPARAM answer;
  } cases[] = {
      {"the clear-all question", ID_STAGE_CLEAR_ALL, "#32770", "データクリアの確認", IDYES},
      {"the stage options", ID_STAGE_OPTIONS, "#32770", "ステージオプション", IDC_CANCEL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cProjectFolder project;
    ASSERT_NO_FATAL_FAILURE(editor_test::StartEditorOn(project));
    testing_support::cScopedHook<MessageBoxHook> boxes(SetMessageBoxHook, RealBox);
    ASSERT_TRUE(DeleteFileA("e_data\\EditConfig.dat"));
    ASSERT_TRUE(DeleteFileA("data\\GValInfo.dat"));
    cStageWnd* const lpStage = pCurStageWnd;
    ASSERT_NE(lpStage, nullptr);
    const HWND hStage = lpStage->GetHwnd();
    RECT placed;
    GetWindowRect(hStage, &placed);
    const int blocks = [] {
      int n = 0;
      for (const cEdBlock& b : std::as_const(GetCurrentStage().m_vBlocks)) n += b.m_sGraphic != 0;
      return n;
    }();
    // Checked inside the box: a window freed there is written to when the box returns.
    windriver::cWhenOpen logOff([&] { return FindWindowA(c.lpClass, c.lpTitle); },
                                [&](HWND hBox) {
                                  SendMessageA(hMainWnd, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
                                  EXPECT_TRUE(fs::exists("e_data/EditConfig.dat"));
                                  EXPECT_TRUE(fs::exists("data/GValInfo.dat"));
                                  EXPECT_EQ(FrameWindow().StageWnd(), lpStage) << "the stage window was deleted";
                                  EXPECT_EQ(pCurStageWnd, lpStage);
                                  EXPECT_TRUE(IsWindow(hStage));
                                  EXPECT_TRUE(IsWindow(hBox)) << "the box was taken down";
                                  if (IsWindow(hBox)) PostMessageA(hBox, WM_COMMAND, c.answer, 0);
                                });
    SendMessageA(hStage, WM_COMMAND, c.wCommand, 0);
    ASSERT_TRUE(logOff.Ran());
    // The command went on with its window.
    EXPECT_EQ(pCurStageWnd, lpStage);
    EXPECT_TRUE(IsWindow(hStage));
    EXPECT_TRUE(IsWindow(hMainWnd));
    EXPECT_EQ(GetEditState().bStageModified, c.wCommand == ID_STAGE_CLEAR_ALL ? 1 : 0);
    if (c.wCommand == ID_STAGE_CLEAR_ALL) {
      EXPECT_GT(blocks, 0);
      for (const cEdBlock& b : std::as_const(GetCurrentStage().m_vBlocks)) ASSERT_EQ(b.m_sGraphic, 0);
      EXPECT_EQ(GetEditState().Undo.UndoCount(), 1);
    }
    cEdEditConfig saved;
    ASSERT_TRUE(saved.Load("e_data\\EditConfig.dat"));
    EXPECT_STREQ(saved.m_strLastStage.GetStr(), "data\\stg4\\c01-1.stg4_543");
    const cWindowPos& pos = saved.m_WndPos[WND_STAGE];
    EXPECT_EQ(pos.m_bSaved, 1);
    EXPECT_EQ(pos.m_nX, placed.left);
    EXPECT_EQ(pos.m_nY, placed.top);
    editor_test::TakeDownEditor();
  }
}

}  // namespace
