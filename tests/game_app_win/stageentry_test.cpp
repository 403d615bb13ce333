// Stage 1 entered from the world map again and again in process, with the program's
// own threads: the main window on this thread, the game thread running frames, the
// stage read on the load thread and the music (the stage's is MIDI) on its own. The
// keys a player would press come from a script the game thread picks after each frame.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/frametimer.h"
#include "common/win/mainwindow.h"
#include "game/app/scenemanager.h"
#include "game/app/scenes/scenecommon.h"
#include "game/app/scenes/worldmap.h"
#include "game/app/stageplayscene.h"
#include "game/app/win/program/gamewin.h"
#include "game/data/globals.h"
#include "game/platform/keysource.h"
#include "tests/game_app_win/fixture.h"

using namespace gamewin_test;

namespace {

// Each entry builds the stage's surfaces anew, one to three seconds under Wine on a
// quiet machine: the suite's run stops at three a back end; KORVANE_STAGE_ENTRIES asks
// for more (a stress run of fifty).
int Entries() {
  const char* lpCount = std::getenv("KORVANE_STAGE_ENTRIES");
  const int n = lpCount ? std::atoi(lpCount) : 0;
  return n > 0 ? n : 3;
}
std::atomic<int> g_nEntries{0};
std::atomic<int> g_nFrames{0};
std::atomic<uint32_t> g_dwClock{0};
int g_nKey = 0;  // the key down during the next frame; game thread only

bool ScriptedKey(int nVirtualKey) { return g_nKey != 0 && nVirtualKey == g_nKey; }

// Every frame is due at once: the run is as fast as the frames are drawn.
uint32_t FastClock() { return g_dwClock += 17; }

// Taps: a frame down, then a frame up. On the map, onto stage 1 and into it from its
// menu; in the stage, once it plays, out through the retry menu back to the map.
void NextKey() {
  ++g_nFrames;
  if (g_nKey) {
    g_nKey = 0;
    return;
  }
  switch (SceneManager.m_nRunning) {
    case SCENE_TITLE:
      g_nKey = 'Z';
      break;
    case SCENE_WORLDMAP:
      if (auto* lpMap = static_cast<cWorldMapScene*>(SceneManager.Scene(SCENE_WORLDMAP)); lpMap && lpMap->m_nPhase == 1)
        g_nKey = Cursor.Top()->nValue[1] != 0 ? VK_UP : 'Z';
      else
        g_nKey = VK_RIGHT;
      break;
    case SCENE_STAGE: {
      auto* lpPlay = static_cast<cStagePlayScene*>(SceneManager.Scene(SCENE_STAGE));
      if (!lpPlay) break;
      cStageScene& stage = lpPlay->Stage();
      if (stage.m_nState == STAGE_PLAYFRAME) {
        ++g_nEntries;
        stage.m_nStepCounter = 0;
        stage.m_nState = STAGE_RETRYMENU;
      } else if (stage.m_nState == STAGE_RETRYMENU) {
        g_nKey = stage.m_nCursorRow == 0 ? VK_DOWN : 'Z';
      }
      break;
    }
  }
}

unsigned __stdcall RunGameLoop(void*) { return static_cast<unsigned>(GameLoop()); }

class cGameInProcess {
 public:
  explicit cGameInProcess(int nBackEnd) : m_copy(nBackEnd) {
    GetCurrentDirectoryA(sizeof m_szOldDir, m_szOldDir);
    SetCurrentDirectoryA(m_copy.Path().c_str());
    m_oldClock = SetFrameClock(FastClock);
    m_oldKeys = SetKeySource(ScriptedKey);
    g_nEntries = 0;
    g_nFrames = 0;
    g_nKey = 0;
    StageTestPlay = 0;
    StartedByEditor = 0;
    SceneManager.m_nRunning = SCENE_TITLE;
    // The title remembers its last choice; a test run before this one may have left another.
    SceneManager.m_nTitleChoice = TITLE_NEW;
    m_bInit = InitGame("", SW_SHOWNORMAL);
    SceneManager.m_lpBeforePresent = NextKey;
    GameActive = 1;
    GameInitialised = 1;
    m_bThread = m_bInit && StartGameThread(thGame, RunGameLoop);
  }
  ~cGameInProcess() {
    if (IsWindow(m_window.Hwnd())) SendMessageA(m_window.Hwnd(), WM_CLOSE, 0, 0);
    SceneManager.m_lpBeforePresent = nullptr;
    UnInitGame();
    GameInitialised = 0;
    SetKeySource(m_oldKeys);
    SetFrameClock(m_oldClock);
    SetCurrentDirectoryA(m_szOldDir);
  }
  bool Started() const { return m_bInit && m_bThread; }

  // Serves the window until n entries are counted, the window closes, no frame has been
  // drawn for nStallMs or nMs pass: a hang stops the frames, a loaded machine only slows
  // them, so the stall limit is the test and the whole limit only ends a loop that draws
  // frames but never enters.
  bool Serve(int n, DWORD nStallMs, DWORD nMs) {
    const DWORD dwStart = GetTickCount();
    DWORD dwProgress = dwStart;
    int nFramesSeen = g_nFrames;
    while (g_nEntries < n && IsWindow(m_window.Hwnd()) && GetTickCount() - dwProgress < nStallMs &&
           GetTickCount() - dwStart < nMs) {
      if (g_nFrames != nFramesSeen) {
        nFramesSeen = g_nFrames;
        dwProgress = GetTickCount();
      }
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return g_nEntries >= n;
  }

 private:
  cSampleCopy m_copy;
  cTestMainWindow m_window;
  char m_szOldDir[MAX_PATH] = "";
  FrameClock m_oldClock = nullptr;
  KeySource m_oldKeys = nullptr;
  bool m_bInit = false, m_bThread = false;
};

TEST(StageEntry, RepeatedEntriesFromTheWorldMapOnEitherBackEndNeverHang) {
  for (int nBackEnd : {0, 1}) {
    SCOPED_TRACE(nBackEnd ? "Direct3D" : "DirectDraw");
    testing_support::ReportCapture report;
    {
      cGameInProcess game(nBackEnd);
      ASSERT_TRUE(game.Started());
      const DWORD dwStart = GetTickCount();
      const int nEntries = Entries();
      EXPECT_TRUE(game.Serve(nEntries, 90000, 200000 + nEntries * 15000)) << g_nEntries << " entries, scene " << SceneManager.m_nRunning << ", "
                                                << g_nFrames << " frames";
      std::printf("%d entries in %lu ms\n", g_nEntries.load(), static_cast<unsigned long>(GetTickCount() - dwStart));
    }
    EXPECT_TRUE(report.HasLineContaining("In SetStage"));
    // Every bitmap a stage asks for is there, and every thread stopped when asked.
    for (const char* lpNever : {"LoadImage Err", "ended by force", "has not answered"})
      EXPECT_FALSE(report.HasLineContaining(lpNever)) << lpNever;
    EXPECT_EQ(report.CloseCalls(), 0);
    EXPECT_TRUE(report.Boxes().empty());
  }
}

}  // namespace
