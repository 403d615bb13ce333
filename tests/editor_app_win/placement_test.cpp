// Where the editor keeps its windows: each placed window opens again at the size the user
// left it, whether it is reopened, rebuilt or the editor started again.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/framewnd.h"
#include "editor/app/stagewnd.h"
#include "editor/core/editstate.h"
#include "editor/databases/mappalette.h"
#include "editor/databases/worldmapresid.h"
#include "editor/databases/worldmapwnd.h"
#include "model/editconfig.h"
#include "tests/editor_app_win/session.h"
#include "tests/editor_app_win/startonstage.h"
#include "tests/support/win/windriver.h"

// Named: the unity batch puts its neighbours' anonymous namespaces beside this one.
namespace placement_test {

std::string SizeOf(HWND hWnd) {
  RECT rc = {};
  if (!hWnd || !GetClientRect(hWnd, &rc)) return "no window";
  return std::to_string(rc.right) + " x " + std::to_string(rc.bottom);
}

class PlacedWindows : public editor_test::cEditorOnFirstStage {
 protected:
  static cStageWnd& Stage() { return *pCurStageWnd; }
  static cWorldMapWnd* WorldMap() {
    return pCurStageWnd ? static_cast<cWorldMapWnd*>(pCurStageWnd->SubWindow(SUBWND_WORLDMAP)) : nullptr;
  }
  static HWND Of(const BASE_WINDOW_CLASS* lpWnd) { return lpWnd ? lpWnd->GetHwnd() : nullptr; }
  static void OpenWorldMap() {
    if (!Of(WorldMap())) SendMessageA(Stage().GetHwnd(), WM_COMMAND, ID_STAGE_WORLDMAP, 0);
  }
  static void CloseWorldMap() {
    if (!Of(WorldMap())) return;
    GetEditState().bWorldMapModified = 0;
    SendMessageA(Of(WorldMap()), WM_CLOSE, 0, 0);
    editor_test::PumpEditor();
  }
  static void WorldMapMode(WORD wMode) {
    OpenWorldMap();
    SendMessageA(Of(WorldMap()), WM_COMMAND, wMode, 0);
  }
  // The frame's rebuild, as File > Open posts it.
  static void Rebuild() {
    CloseWorldMap();
    SendMessageA(hMainWnd, WM_USER, 1, 0);
    editor_test::PumpEditor();
  }
  // The editor ended with its saves and started again on the same project.
  void Restart() {
    CloseWorldMap();
    ShutdownEditor();
    editor_test::TakeDownEditor();
    ASSERT_NO_FATAL_FAILURE(editor_test::StartEditorOn(m_project));
  }
};

// Each placed window, narrowed and shortened by the user, keeps that size through three
// reopenings (before, a palette grew by its bars and menu line, the world map by a menu
// line at each one, and a window whose menu wrapped onto two lines shrank by the second).
TEST_F(PlacedWindows, EachKeepsItsSizeAcrossReopeningsAndRebuilds) {
  struct PLACED {
    const char* lpName;
    std::function<HWND()> open;  // opens the window where it is not open, and finds it
  };
  auto side = [](int nSlot) { return [nSlot] { return Of(Stage().SideWindow(nSlot)); }; };
  auto onMap = [](WORD wMode, bool bEvents) {
    return [wMode, bEvents] {
      WorldMapMode(wMode);
      return bEvents ? Of(WorldMap()->EventPalette()) : Of(WorldMap()->ChipPalette());
    };
  };
  const struct {
    std::vector<PLACED> windows;
    std::function<void()> reopen;  // reopens them all, its second time with a new start
  } groups[] = {
      {{{"stage window", [] { return Stage().GetHwnd(); }},
        {"common block palette", side(SIDEWND_COMMON_BLOCK)},
        {"stage block palette", side(SIDEWND_STAGE_BLOCK)},
        {"common chara palette", side(SIDEWND_COMMON_CHARA)},
        {"stage chara palette", side(SIDEWND_STAGE_CHARA)},
        {"common item palette", side(SIDEWND_COMMON_ITEM)},
        {"stage item palette", side(SIDEWND_STAGE_ITEM)},
        {"group window", side(SIDEWND_GROUP)}},
       [] { Rebuild(); }},
      {{{"world map",
         [] {
           WorldMapMode(ID_WM_MODE_CHIP);
           return Of(WorldMap());
         }},
        {"map chip palette", onMap(ID_WM_MODE_CHIP, false)}},
       [] { CloseWorldMap(); }},
      {{{"event palette", onMap(ID_WM_MODE_EVENT, true)}}, [] { WorldMapMode(ID_WM_MODE_CHIP); }},
  };
  for (const auto& group : groups) {
    std::vector<std::string> want;
    for (const PLACED& w : group.windows) {
      const HWND hWnd = w.open();
      ASSERT_NE(hWnd, nullptr) << w.lpName;
      // Made narrower and shorter as a user drags its corner, where it has one to drag: the
      // stage window's and the world map's menus then take two lines.
      RECT rc;
      GetWindowRect(hWnd, &rc);
      if (GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_THICKFRAME)
        SetWindowPos(hWnd, nullptr, 0, 0, (rc.right - rc.left) * 3 / 4, rc.bottom - rc.top - 37,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      want.push_back(SizeOf(hWnd));
    }
    for (int round = 1; round <= 3; ++round) {
      if (round == 2) {
        ASSERT_NO_FATAL_FAILURE(Restart());
      } else {
        group.reopen();
      }
      for (size_t i = 0; i < group.windows.size(); ++i) {
        SCOPED_TRACE(std::string(group.windows[i].lpName) + ", reopening " + std::to_string(round));
        EXPECT_EQ(SizeOf(group.windows[i].open()), want[i]);
      }
    }
    CloseWorldMap();
  }
}

}  // namespace placement_test

namespace placement_test {

// A window minimized or maximized when the session ends is kept where and as large as it
// is restored: before, a minimized stage window was stored at its icon's place with a
// negative size, and the next start fell back to its first place and size.
TEST_F(PlacedWindows, AMinimizedOrMaximizedWindowIsKeptAsItIsRestored) {
  const struct {
    const char* lpName;
    bool bWorldMap;
    int nShow;
  } cases[] = {
      {"stage window minimized", false, SW_MINIMIZE},
      {"stage window maximized", false, SW_MAXIMIZE},
      {"world map minimized", true, SW_MINIMIZE},
      {"world map maximized", true, SW_MAXIMIZE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpName);
    auto find = [&c] {
      if (c.bWorldMap) WorldMapMode(ID_WM_MODE_CHIP);
      return c.bWorldMap ? Of(WorldMap()) : Stage().GetHwnd();
    };
    HWND hWnd = find();
    ASSERT_NE(hWnd, nullptr);
    SetWindowPos(hWnd, nullptr, 60, 70, 420, 330, SWP_NOZORDER | SWP_NOACTIVATE);
    editor_test::PumpEditor();
    RECT before;
    GetWindowRect(hWnd, &before);
    const std::string size = SizeOf(hWnd);
    ShowWindow(hWnd, c.nShow);
    editor_test::PumpEditor();
    SendMessageA(hMainWnd, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    cEdEditConfig saved;
    ASSERT_TRUE(saved.Load("e_data\\EditConfig.dat"));
    const cWindowPos& pos = saved.m_WndPos[c.bWorldMap ? WND_WORLDMAP : WND_STAGE];
    EXPECT_EQ(pos.m_nX, before.left);
    EXPECT_EQ(pos.m_nY, before.top);
    // The next start reads what the exit stores, the window still as it was left.
    ASSERT_NO_FATAL_FAILURE(Restart());
    hWnd = find();
    ASSERT_NE(hWnd, nullptr);
    RECT after;
    GetWindowRect(hWnd, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(SizeOf(hWnd), size);
    CloseWorldMap();
  }
}

}  // namespace placement_test

namespace placement_test {

// The rectangle the system restores a window to leaves out the task bar at the left or top
// of the monitor the window stands on; the store puts back that monitor's own offset (two
// monitors of the test's own, one with its task bar at the left, one at the top).
TEST_F(PlacedWindows, AMinimizedOrMaximizedWindowIsKeptWithItsOwnMonitorsTaskBar) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  ASSERT_GT(w, 1000);
  const RECT primary = {0, 0, w / 2, h}, primaryWork = {40, 0, w / 2, h};
  const RECT second = {w / 2, 0, w, h}, secondWork = {w / 2, 30, w, h};
  const struct {
    const char* lpName;
    int x, nShow;
    POINT offset;
  } cases[] = {
      {"minimized, task bar at the left", 60, SW_MINIMIZE, {40, 0}},
      {"maximized, task bar at the left", 60, SW_MAXIMIZE, {40, 0}},
      {"minimized on the second, task bar at the top", w / 2 + 60, SW_MINIMIZE, {0, 30}},
      {"maximized on the second, task bar at the top", w / 2 + 60, SW_MAXIMIZE, {0, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpName);
    testing_support::cTwoMonitors monitors(primary, primaryWork, second, secondWork);
    const HWND hWnd = Stage().GetHwnd();
    ShowWindow(hWnd, SW_RESTORE);
    SetWindowPos(hWnd, nullptr, c.x, 70, 420, 330, SWP_NOZORDER | SWP_NOACTIVATE);
    editor_test::PumpEditor();
    ShowWindow(hWnd, c.nShow);
    editor_test::PumpEditor();
    // Where the system keeps it (no task bar of its own here: at the screen's place).
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof wp;
    ASSERT_TRUE(GetWindowPlacement(hWnd, &wp));
    SendMessageA(hMainWnd, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    cEdEditConfig saved;
    ASSERT_TRUE(saved.Load("e_data\\EditConfig.dat"));
    const cWindowPos& pos = saved.m_WndPos[WND_STAGE];
    EXPECT_EQ(pos.m_nX, wp.rcNormalPosition.left + c.offset.x);
    EXPECT_EQ(pos.m_nY, wp.rcNormalPosition.top + c.offset.y);
    ShowWindow(hWnd, SW_RESTORE);
    editor_test::PumpEditor();
  }
}

}  // namespace placement_test
