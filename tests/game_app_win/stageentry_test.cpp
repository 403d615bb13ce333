// Stage 1 entered from the world map again and again in process, with the program's
// own threads: the main window on this thread, the game thread running frames, the
// stage read on the load thread and the music (the stage's is MIDI) on its own. The
// keys a player would press come from a script the game thread picks after each frame.
// The last entry walks to the guide, whose message holds the game on the pause thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/frametimer.h"
#include "common/win/mainwindow.h"
#include "game/app/scenemanager.h"
#include "game/app/scenes/scenecommon.h"
#include "game/app/scenes/worldmap.h"
#include "game/app/stageplayscene.h"
#include "game/app/win/program/gamewin.h"
#include "game/data/globals.h"
#include "game/platform/keysource.h"
#include "game/play/objects/message.h"
#include "tests/game_app_win/fixture.h"
#include "tests/support/win/boxsight.h"
#include "tests/support/win/windriver.h"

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
// Entries that leave through the retry menu; the next one walks right to the guide.
std::atomic<int> g_nLeaving{0};
std::atomic<int> g_nFrames{0};
std::atomic<uint32_t> g_dwClock{0};
int g_nKey = 0;  // the key down during the next frame; game thread only

bool ScriptedKey(int nVirtualKey) { return g_nKey != 0 && nVirtualKey == g_nKey; }

// Every frame is due at once: the run is as fast as the frames are drawn.
uint32_t FastClock() { return g_dwClock += 17; }

cStageScene* PlayingStage() {
  auto* lpPlay = static_cast<cStagePlayScene*>(SceneManager.Scene(SCENE_STAGE));
  return lpPlay ? &lpPlay->Stage() : nullptr;
}

// Taps: a frame down, then a frame up. On the map, onto stage 1 and into it from its
// menu; in the stage, once it plays, out through the retry menu back to the map. The
// entry after those that leave holds right from its first playing frame.
void NextKey() {
  ++g_nFrames;
  if (const cStageScene* lpStage = PlayingStage();
      lpStage && lpStage->m_nState == STAGE_PLAYFRAME && g_nEntries >= g_nLeaving) {
    g_nKey = VK_RIGHT;  // held
    return;
  }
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
      cStageScene* lpStage = PlayingStage();
      if (!lpStage) break;
      cStageScene& stage = *lpStage;
      if (stage.m_nState == STAGE_PLAYFRAME) {
        ++g_nEntries;
        stage.m_nStepCounter = 0;
        stage.m_nState = STAGE_RETRYMENU;
      } else if (stage.m_nState == STAGE_RETRYMENU) {
        g_nKey = stage.m_Cursor.Top()->nValue[1] == 0 ? VK_DOWN : 'Z';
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
    g_nLeaving = Entries();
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

  // Serves the window until done says so, the window closes, no frame has been drawn
  // for the wait limit or nMs pass: a hang stops the frames, a loaded machine only slows
  // them, so the stall limit is the test and the whole limit only ends a loop that draws
  // frames but never gets there.
  bool Serve(const std::function<bool()>& done, DWORD nMs) {
    const DWORD dwStart = GetTickCount();
    testing_support::cWaitLimit stall;
    int nFramesSeen = g_nFrames;
    while (!done() && IsWindow(m_window.Hwnd()) && !stall.Passed() && GetTickCount() - dwStart < nMs) {
      if (g_nFrames != nFramesSeen) {
        nFramesSeen = g_nFrames;
        stall.Restart();
      }
      Pump(5);
    }
    return done();
  }
  // Closes as a user would; false when the window stays. One close ends the game; it is
  // posted again while the window stays, so that a close that fails shows as a test
  // failure, not as a test that never ends.
  bool Close() {
    const testing_support::cWaitLimit limit;
    DWORD dwAsked = 0;
    while (IsWindow(m_window.Hwnd()) && !limit.Passed()) {
      if (GetTickCount() - dwAsked >= 100) {
        PostMessageA(m_window.Hwnd(), WM_CLOSE, 0, 0);
        dwAsked = GetTickCount();
      }
      Pump(5);
    }
    return !IsWindow(m_window.Hwnd());
  }
  HWND Hwnd() const { return m_window.Hwnd(); }

 private:
  static void Pump(DWORD nMs) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, nMs, QS_ALLINPUT);
  }

  cSampleCopy m_copy;
  cTestMainWindow m_window;
  char m_szOldDir[MAX_PATH] = "";
  FrameClock m_oldClock = nullptr;
  KeySource m_oldKeys = nullptr;
  bool m_bInit = false, m_bThread = false;
};

// The guide's text window while its message holds the game: drawn by the pause thread
// from the surface the game thread wrote the text into. Null until then.
const cMessageWindow* PausedMessage() {
  if (!thPause.Running() || thPause.Ended()) return nullptr;
  cStageScene* lpStage = PlayingStage();
  if (!lpStage) return nullptr;
  for (const cMessageWindow& w : lpStage->Live().Messages())
    if (w.m_nKind == MSG_TEXT && w.m_lpSurface) return &w;
  return nullptr;
}

// The window's client area as the screen shows it, 0x00RRGGBB, row by row from the top.
std::vector<uint32_t> ScreenPixels(HWND hWnd, int nWidth, int nHeight) {
  POINT at = {0, 0};
  ClientToScreen(hWnd, &at);
  const std::vector<DWORD> shown = boxsight::ScreenPixels({at.x, at.y, at.x + nWidth, at.y + nHeight});
  std::vector<uint32_t> pixels(shown.begin(), shown.end());
  pixels.resize(static_cast<size_t>(nWidth) * nHeight);  // black where the screen could not be read
  return pixels;
}

int Lightness(uint32_t p) { return static_cast<int>((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)); }

// Pixels inside the window's border (two dots in) much lighter than its fill, the colour
// most of them have: the box is dark, its text light.
int TextPixels(const std::vector<uint32_t>& screen, int x, int y, int w, int h) {
  std::map<uint32_t, int> counts;
  for (int py = std::max(y + 2, 0); py < std::min(y + h - 2, 480); ++py)
    for (int px = std::max(x + 2, 0); px < std::min(x + w - 2, 640); ++px)
      ++counts[screen[static_cast<size_t>(py) * 640 + px]];
  uint32_t fill = 0;
  int nFill = 0;
  for (const auto& c : counts)
    if (c.second > nFill) {
      fill = c.first;
      nFill = c.second;
    }
  int nText = 0;
  for (const auto& c : counts)
    if (Lightness(c.first) >= Lightness(fill) + 200) nText += c.second;
  return nText;
}

TEST(StageEntry, RepeatedEntriesNeverHangAndTheGuidesPausedMessageShowsItsText) {
  for (int nBackEnd : {0, 1}) {
    SCOPED_TRACE(nBackEnd ? "Direct3D" : "DirectDraw");
    testing_support::ReportCapture report;
    int nClosesAsked = -1;  // by the game before the test closed it
    {
      cGameInProcess game(nBackEnd);
      ASSERT_TRUE(game.Started());
      const DWORD dwStart = GetTickCount();
      const int nEntries = Entries();
      EXPECT_TRUE(game.Serve([nEntries] { return g_nEntries >= nEntries; }, 200000 + nEntries * 15000))
          << g_nEntries << " entries, scene " << SceneManager.m_nRunning << ", " << g_nFrames << " frames";
      std::printf("%d entries in %lu ms\n", g_nEntries.load(), static_cast<unsigned long>(GetTickCount() - dwStart));

      // The guide's first message: the game waits for the key behind it.
      EXPECT_TRUE(game.Serve([] { return PausedMessage() != nullptr; }, 2 * testing_support::kWaitLimitMs));
      if (const cMessageWindow* lpWindow = PausedMessage()) {
        // Its frame grows for ten frames; then the pause thread shows the text surface,
        // which reaches the screen a while later: read until it shows.
        EXPECT_TRUE(testing_support::WaitUntil(
            [lpWindow] { return !lpWindow->m_bZoom || lpWindow->m_dZoomCount >= MSG_ZOOM_FRAMES + 5; }));
        const int x = lpWindow->m_nLastX, y = lpWindow->m_nLastY, w = lpWindow->m_nWidth, h = lpWindow->m_nHeight;
        // Two lines of some twenty characters each: hundreds of text pixels.
        int nText = 0;
        EXPECT_TRUE(testing_support::WaitUntil(
            [&] {
              nText = TextPixels(ScreenPixels(game.Hwnd(), 640, 480), x, y, w, h);
              return nText > 300;
            },
            [&] { return std::to_string(nText) + " text pixels"; }));
        std::printf("%d text pixels in the window at (%d, %d), %d x %d\n", nText, x, y, w, h);
        EXPECT_GT(nText, 300);
        if (std::getenv("KORVANE_SHOT_DIR"))
          windriver::SaveWindowBmp(game.Hwnd(), windriver::ShotFile(nBackEnd ? "message_d3d.bmp" : "message_ddraw.bmp").c_str());
      }
      nClosesAsked = report.CloseCalls();
      // Put in the background (a close from the taskbar), the held stage draws nothing and
      // asks for nothing: one close ends its hold and the game.
      SendMessageA(game.Hwnd(), WM_ACTIVATEAPP, FALSE, 0);
      SendMessageA(game.Hwnd(), WM_CLOSE, 0, 0);
      EXPECT_FALSE(IsWindow(game.Hwnd())) << "one close left the window";
      EXPECT_TRUE(game.Close());
    }
    EXPECT_TRUE(report.HasLineContaining("In SetStage"));
    // Every bitmap a stage asks for is there, and every thread stopped when asked.
    for (const char* lpNever : {"LoadImage Err", "ended by force", "has not answered"})
      EXPECT_FALSE(report.HasLineContaining(lpNever)) << lpNever;
    EXPECT_EQ(nClosesAsked, 0);
    EXPECT_TRUE(report.Boxes().empty());
  }
}

}  // namespace
