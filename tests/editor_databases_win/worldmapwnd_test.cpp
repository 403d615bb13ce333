// The world-map window opened by the stage window's command on a sample copy, driven
// through its real procedure with mouse messages, commands and scripted boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "common/win/dib.h"
#include "common/win/resid.h"
#include "common/win/windowlist.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/stagewnd.h"
#include "editor/core/editstate.h"
#include "editor/core/projectload.h"
#include "editor/databases/mappalette.h"
#include "editor/databases/worldmapresid.h"
#include "editor/databases/worldmapwnd.h"
#include "tests/editor_app_win/session.h"
#include "tests/support/test_support.h"
#include "tests/support/win/sysmouse.h"
#include "tests/support/win/windriver.h"

using editor_test::cBoxScript;
using editor_test::cProjectFolder;
namespace fs = std::filesystem;

namespace {

// What the event dialog would do: counted, the event renamed, the answer given.
struct EVENTEDITS {
  int nCalls = 0;
  int nAnswer = 1;
  std::string strName = "edited";
};
// Global because the event editor hook is a plain function, with no object to carry the counts.
// SetUp resets it for each test.
EVENTEDITS g_eventEdits;

// The name is written whatever the answer is, so an event found under this name has passed through
// the editor.
int RecordEventEdit(DLG_CLASS*, cEdWorldEvent& ev) {
  ++g_eventEdits.nCalls;
  ev.m_strName.Set(g_eventEdits.strName.c_str());
  return g_eventEdits.nAnswer;
}

class WorldMapWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    g_eventEdits = EVENTEDITS();
    // Installed before any window is opened, so no real event dialog can come up and block the
    // test. The former editor is kept for TearDown to put back.
    m_oldEditor = cWorldMapWnd::SetEventEditor(RecordEventEdit);
    RegisterFrameClass(GetModuleHandleA(nullptr));
    SubWindowCreators()[SUBWND_WORLDMAP] = RunWorldMapWnd;
    ASSERT_TRUE(InitEditor());
    ASSERT_NE(pCurStageWnd, nullptr);
  }
  void TearDown() override { cWorldMapWnd::SetEventEditor(m_oldEditor); }

  // The stage window's command, as its menu sends it.
  cWorldMapWnd* Open() {
    SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_WORLDMAP, 0);
    return Window();
  }
  // Null both when there is no sub-window and when its handle is gone, so a test can compare with
  // nullptr after a close.
  cWorldMapWnd* Window() {
    DLG_CLASS* w = pCurStageWnd->SubWindow(SUBWND_WORLDMAP);
    return w && w->GetHwnd() ? static_cast<cWorldMapWnd*>(w) : nullptr;
  }
  cEdWorldMap& Map() { return EditorProject().WorldMap; }
  // A mouse message at the centre of a visible cell.
  void Mouse(cWorldMapWnd* w, UINT uMsg, int cx, int cy, WPARAM keys) {
    // Turns a map cell into client coordinates: with no scroll, cell (5, 5) lies 5 * 32 + 16 = 176
    // pixels from the view's origin on both axes.
    const POINT o = w->GetClientOrigin();
    const int x = o.x + (cx - w->ScrollX()) * 32 + 16, y = o.y + (cy - w->ScrollY()) * 32 + 16;
    SendMessageA(w->GetHwnd(), uMsg, keys, MAKELPARAM(x, y));
  }
  // The release carries no key flags, as the button is already up when the message comes.
  void Click(cWorldMapWnd* w, int cx, int cy) {
    Mouse(w, WM_LBUTTONDOWN, cx, cy, MK_LBUTTON);
    Mouse(w, WM_LBUTTONUP, cx, cy, 0);
  }
  void Command(cWorldMapWnd* w, int nId) { SendMessageA(w->GetHwnd(), WM_COMMAND, nId, 0); }
  // The context menu opened on a cell and one of its commands chosen.
  void MenuCommand(cWorldMapWnd* w, int cx, int cy, int nId) {
    // The move comes first because the menu's commands act on the cell under the pointer. The menu
    // is prepared but not put up, as a shown menu would run its own message loop and hold the
    // test.
    Mouse(w, WM_MOUSEMOVE, cx, cy, 0);
    w->PrepareContextMenu();
    Command(w, nId);
  }
  // A reference, so that a test can also clear the flag before closing and be spared the save
  // question.
  int& Modified() { return GetEditState().bWorldMapModified; }

  // Members are destroyed in reverse order and after TearDown, so the project folder outlasts the
  // box script.
  cProjectFolder m_project;
  cBoxScript m_boxes;
  WORLDEVENTEDITOR m_oldEditor = nullptr;
};

TEST_F(WorldMapWindow, OpensOverTheStageWindowAndClosesBackToIt) {
  cWorldMapWnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(nEditMode, 1);
  EXPECT_FALSE(IsWindowVisible(pCurStageWnd->GetHwnd()));
  ASSERT_NE(w->ChipPalette(), nullptr);
  EXPECT_TRUE(IsWindow(w->ChipPalette()->GetHwnd()));
  EXPECT_EQ(GetMenuState(GetMenu(w->GetHwnd()), ID_WM_MODE_CHIP, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_NE(SendMessageA(w->GetToolbar(), TB_ISBUTTONCHECKED, ID_WM_CHIP_BUTTON, 0), 0);
  EXPECT_EQ(SendMessageA(w->GetToolbar(), TB_ISBUTTONENABLED, ID_WM_UNDO, 0), FALSE);
  // Not minimised: the system command is swallowed.
  SendMessageA(w->GetHwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_FALSE(IsIconic(w->GetHwnd()));
  SendMessageA(w->GetHwnd(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(m_boxes.Shown("保存確認"));
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(nEditMode, 0);
  EXPECT_TRUE(IsWindowVisible(pCurStageWnd->GetHwnd()));
  EXPECT_TRUE(IsWindowEnabled(pCurStageWnd->GetHwnd()));
  // A fresh object read from disk shows that the close wrote the window's place to the file and
  // did not just keep it in memory.
  cEdEditConfig cfg;
  ASSERT_TRUE(cfg.Load("e_data\\EditConfig.dat"));
  EXPECT_EQ(cfg.m_WndPos[WND_WORLDMAP].m_bSaved, 1);
  EXPECT_EQ(cfg.m_WndPos[WND_WORLDMAP].m_nWidth, 640);
}

TEST_F(WorldMapWindow, CloseWithChangesFollowsTheAnswer) {
  const struct {
    const char* lpName;
    int nAnswer;
    bool bWindowStays;
    int nChipAfter;  // cell (2, 3) after the close
    // The same cell read back from the file. Only the cancelled close makes it differ from the map
    // in memory.
    int nChipInFile;
  } cases[] = {
      {"いいえ reloads the saved map", IDNO, false, 0, 0},
      {"キャンセル keeps window and edits", IDCANCEL, true, 4, 0},
      {"はい saves", IDYES, false, 4, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpName);
    // Every case starts from a blank map that is also saved, so a 4 can come only from the click,
    // and the 0 after "no" only from the reload.
    Map().ClearChips();
    ASSERT_TRUE(Map().Save(kWorldMapPath));
    cWorldMapWnd* w = Open();
    ASSERT_NE(w, nullptr);
    GetWorldMapEdit().Brush(0, 0) = 4;
    Click(w, 2, 3);
    EXPECT_EQ(Map().Chip(2, 3), 4);
    ASSERT_EQ(Modified(), 1);
    // Set before the close is sent: SendMessage returns only once the question has been answered.
    m_boxes.Answer(c.nAnswer);
    SendMessageA(w->GetHwnd(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(m_boxes.Shown("保存確認|ワールドマップが変更された可能性があります。\n保存しますか？"));
    EXPECT_EQ(Window() != nullptr, c.bWindowStays);
    EXPECT_EQ(Map().Chip(2, 3), c.nChipAfter);
    // Loaded into a map of its own, since loading into the project's would overwrite the edits
    // being checked.
    cEdWorldMap file;
    ASSERT_TRUE(file.Load(kWorldMapPath));
    EXPECT_EQ(file.Chip(2, 3), c.nChipInFile);
    // Only the cancelled close gets here. With the flag cleared the second close asks nothing, and
    // the next case can open a new window.
    if (Window()) {
      Modified() = 0;
      SendMessageA(w->GetHwnd(), WM_CLOSE, 0, 0);
    }
    ASSERT_EQ(Window(), nullptr);
  }
}

TEST_F(WorldMapWindow, AClickAloneSetsTheModifiedFlag) {
  cWorldMapWnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Modified(), 0);
  // The click leaves the chip as it was and still sets the flag, so the flag means "possibly
  // changed", as the save question words it.
  GetWorldMapEdit().Brush(0, 0) = -1;  // draws nothing
  const int before = Map().Chip(1, 1);
  Click(w, 1, 1);
  EXPECT_EQ(Map().Chip(1, 1), before);
  EXPECT_EQ(Modified(), 1);
  m_boxes.Answer(IDNO);
  SendMessageA(w->GetHwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(m_boxes.Shown("保存確認"));
}

TEST_F(WorldMapWindow, AFailedSaveIsShownAndKeepsWindowAndEdits) {
  cWorldMapWnd* w = Open();
  ASSERT_NE(w, nullptr);
  // The new file cannot be made where folders of someone else's stand.
  testing_support::BlockSavesOf("data\\WorldMap.dat");
  GetWorldMapEdit().Brush(0, 0) = 3;
  Click(w, 5, 5);
  // The answer is yes, yet the failed save must act like a cancel: closing here would lose the
  // edits.
  m_boxes.Answer(IDYES);
  SendMessageA(w->GetHwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(m_boxes.Shown("data\\WorldMap.dat の保存に失敗しました！"));
  ASSERT_EQ(Window(), w);
  EXPECT_EQ(Modified(), 1);
  EXPECT_EQ(Map().Chip(5, 5), 3);
  // Ctrl+S's command alike keeps the flag on failure.
  Command(w, ID_WM_SAVE);
  EXPECT_EQ(Modified(), 1);
  testing_support::UnblockSavesOf("data\\WorldMap.dat");
  // The same command, in the same window, now succeeds and clears the flag, so a failed save
  // leaves the edits ready for another try.
  Command(w, ID_WM_SAVE);
  EXPECT_EQ(Modified(), 0);
  cEdWorldMap file;
  ASSERT_TRUE(file.Load(kWorldMapPath));
  EXPECT_EQ(file.Chip(5, 5), 3);
  SendMessageA(w->GetHwnd(), WM_CLOSE, 0, 0);
}

TEST_F(WorldMapWindow, APickedRectangleStampsAndUndoRestores) {
  cWorldMapWnd* w = Open();
  ASSERT_NE(w, nullptr);
  Map().ClearChips();
  // Six different kinds, 1 2 3 over 4 5 6, so a stamp that is shifted or turned shows up in the
  // cells checked below.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) Map().Chip(4 + x, 6 + y) = 1 + x + 3 * y;
  Mouse(w, WM_RBUTTONDOWN, 4, 6, MK_RBUTTON);
  EXPECT_EQ(GetWorldMapEdit().bPicking, 1);
  Mouse(w, WM_MOUSEMOVE, 6, 7, MK_RBUTTON);
  Mouse(w, WM_RBUTTONUP, 6, 7, 0);
  // Both corners count: columns 4 to 6 make 3 and rows 6 to 7 make 2.
  EXPECT_EQ(GetWorldMapEdit().nBrushWidth, 3);
  EXPECT_EQ(GetWorldMapEdit().nBrushHeight, 2);
  Click(w, 18, 13);  // the map is 20 x 15: one column and one row are clipped
  // The stamp's top left goes to the clicked cell, so (19, 14) takes the brush's second column and
  // second row, kind 5. Its third column, kinds 3 and 6, would fall at x = 20 and is dropped.
  EXPECT_EQ(Map().Chip(18, 13), 1);
  EXPECT_EQ(Map().Chip(19, 13), 2);
  EXPECT_EQ(Map().Chip(19, 14), 5);
  EXPECT_NE(SendMessageA(w->GetToolbar(), TB_ISBUTTONENABLED, ID_WM_UNDO, 0), 0);
  // A whole click is one undo step: a single command takes the stamp away again.
  Command(w, ID_WM_UNDO);
  EXPECT_EQ(Map().Chip(18, 13), 0);
  EXPECT_NE(SendMessageA(w->GetToolbar(), TB_ISBUTTONENABLED, ID_WM_REDO, 0), 0);
  Modified() = 0;
  SendMessageA(w->GetHwnd(), WM_CLOSE, 0, 0);
}

// A drag with the pen pressed on the map holds the mouse: its moves off the map, over the
// small square between the two scroll bars too, reach no pen (before, a move there stamped
// the bottom-right cell of the view, which the path never crossed). Back on the map the
// drag draws on where the pointer is. A drag whose press is a double-click's second draws
// as one pressed once (before, it drew nothing: the double-click took no hold). With the
// system's own pointer and button.
TEST_F(WorldMapWindow, ADragAcrossTheSquareBetweenTheBarsDrawsOnlyWhereThePointerIsOnTheMap) {
  cWorldMapWnd* w = Open();
  ASSERT_NE(w, nullptr);
  const HWND hMap = w->GetHwnd();
  Map().ClearChips();
  GetWorldMapEdit().Brush(0, 0) = 4;
  // A brush of one cell makes the chips on the map an exact record of where the pen drew.
  GetWorldMapEdit().nBrushWidth = GetWorldMapEdit().nBrushHeight = 1;
  SetWindowPos(hMap, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  windriver::cSystemMouse mouse(hMap, HandleEditorMessage);
  ASSERT_TRUE(mouse.Hooked());
  // Windows may refuse a single request for the foreground, so it is repeated until the window is
  // both in front and active. Real pointer input could otherwise go to another window.
  ASSERT_TRUE(mouse.PumpUntil([hMap] {
    if (GetForegroundWindow() != hMap) SetForegroundWindow(hMap);
    return GetForegroundWindow() == hMap && GetActiveWindow() == hMap;
  })) << "the world map never came to the front";
  ASSERT_EQ(w->ScrollX(), 0);
  ASSERT_EQ(w->ScrollY(), 0);
  // The whole map, 640 by 480 pixels, has to fit unscrolled: the cells used below are turned into
  // screen points with no scroll offset.
  ASSERT_GE(w->GetUsableWidth(), 20 * 32);
  ASSERT_GE(w->GetUsableHeight(), 15 * 32);
  const POINT o = w->GetClientOrigin();
  // The system pointer works in screen coordinates, unlike the messages sent by Mouse. Cell (17,
  // 12) is the client point (560, 400) from the view's origin before the conversion.
  auto onMap = [&](int x, int y) {
    POINT p = {o.x + x * 32 + 16, o.y + y * 32 + 16};
    ClientToScreen(hMap, &p);
    return p;
  };
  RECT hbar = {}, vbar = {};
  GetWindowRect(GetDlgItem(hMap, IDC_HSCROLL), &hbar);
  GetWindowRect(GetDlgItem(hMap, IDC_VSCROLL), &vbar);
  // The vertical bar's middle column crosses the horizontal bar's middle row here, a point that
  // lies in neither bar.
  const POINT square = {(vbar.left + vbar.right) / 2, (hbar.top + hbar.bottom) / 2};
  ASSERT_FALSE(PtInRect(&hbar, square));
  ASSERT_FALSE(PtInRect(&vbar, square));
  ASSERT_EQ(WindowFromPoint(square), hMap) << "the square is the window's own";
  // Starting from the press at (17, 12), the pointer goes to a neighbouring cell, leaves the map
  // and comes back at another cell.
  const struct {
    const char* where;
    bool bOnMap;
    int x, y;
  } path[] = {
      {"down the map", true, 18, 13},
      {"onto the square between the bars", false, 0, 0},
      {"back on the map", true, 16, 13},
  };
  // The double-click first: a press after it is a press again, where one after a lone
  // press could make a double-click of its own.
  for (const bool bDouble : {true, false}) {
    SCOPED_TRACE(bDouble ? "pressed by a double-click" : "pressed once");
    Map().ClearChips();
    POINT seen;
    ASSERT_TRUE(mouse.SettleAt(onMap(17, 12))) << mouse.Where(onMap(17, 12));
    ASSERT_TRUE(bDouble ? mouse.LeftDoubleClick(&seen) : mouse.Left(true, &seen))
        << "the press never reached the map: " << mouse.Where(onMap(17, 12));
    // Starts with the pressed cell and grows by each target on the map. Comparing whole sets
    // catches a missing chip as well as an extra one, such as one at (19, 14) after the move to
    // the square.
    std::set<std::pair<int, int>> drawn = {{17, 12}};
    for (const auto& p : path) {
      const POINT to = p.bOnMap ? onMap(p.x, p.y) : square;
      ASSERT_TRUE(mouse.MoveTo(to, &seen)) << p.where << ": the move never reached the map: " << mouse.Where(to);
      if (p.bOnMap) drawn.insert({p.x, p.y});
      // The map was cleared before the press, so every chip that is not 0 was put there by this
      // drag.
      std::set<std::pair<int, int>> placed;
      for (int y = 0; y < Map().m_nHeight; ++y)
        for (int x = 0; x < Map().m_nWidth; ++x)
          if (Map().Chip(x, y) != 0) placed.insert({x, y});
      EXPECT_EQ(placed, drawn) << p.where;
    }
    ASSERT_TRUE(mouse.Left(false, &seen));
    // The hold has to be gone before the next round, whose press must start a drag of its own.
    EXPECT_TRUE(mouse.PumpUntil([hMap] { return GetCapture() != hMap; }));
    EXPECT_TRUE(mouse.MoveTo(onMap(17, 12), &seen, false));
  }
  Modified() = 0;
  SendMessageA(hMap, WM_CLOSE, 0, 0);
}

// A drag pressed off the map (on the chip palette, on the square between the bars) and
// carried over the map draws nothing there: only a press on the map starts the pen.
TEST_F(WorldMapWindow, ADragPressedOffTheMapDrawsNothingOnIt) {
  cWorldMapWnd* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->ChipPalette(), nullptr);
  RECT vbar = {}, hbar = {};
  GetWindowRect(GetDlgItem(w->GetHwnd(), IDC_HSCROLL), &hbar);
  GetWindowRect(GetDlgItem(w->GetHwnd(), IDC_VSCROLL), &vbar);
  POINT square = {(vbar.left + vbar.right) / 2, (hbar.top + hbar.bottom) / 2};
  // Sent mouse messages carry client coordinates, so the screen point has to be converted.
  ScreenToClient(w->GetHwnd(), &square);
  // The slots are 32 pixels wide: 4 * 32 + 5 = 133 falls in the fifth slot of the first row, which
  // is kind 4.
  const POINT slot = w->ChipPalette()->GetClientOrigin();
  const struct {
    const char* where;
    HWND hWnd;
    POINT at;
  } presses[] = {
      {"on the chip palette's kind 4", w->ChipPalette()->GetHwnd(), {slot.x + 4 * 32 + 5, slot.y + 5}},
      {"on the square between the bars", w->GetHwnd(), square},
  };
  for (const auto& p : presses) {
    SCOPED_TRACE(p.where);
    Map().ClearChips();
    // Kind 4 is also what the palette press picks, so both cases carry the same visible brush over
    // the map and a stray stamp could not pass as 0.
    GetWorldMapEdit().Brush(0, 0) = 4;
    GetWorldMapEdit().nBrushWidth = GetWorldMapEdit().nBrushHeight = 1;
    SendMessageA(p.hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.at.x, p.at.y));
    ASSERT_EQ(GetWorldMapEdit().Brush(0, 0), 4);
    EXPECT_NE(GetCapture(), w->GetHwnd());
    // These moves say that the left button is down. That alone must not start the pen, as the
    // press was not on the map.
    Mouse(w, WM_MOUSEMOVE, 5, 5, MK_LBUTTON);
    Mouse(w, WM_MOUSEMOVE, 6, 5, MK_LBUTTON);
    Mouse(w, WM_LBUTTONUP, 6, 5, 0);
    EXPECT_EQ(Map().Chip(5, 5), 0);
    EXPECT_EQ(Map().Chip(6, 5), 0);
    // The cell at the map's bottom right corner, nearest to the square: a press there that was
    // pulled onto the map would stamp it.
    EXPECT_EQ(Map().Chip(19, 14), 0);
    // One pressed on the map draws, and its release anywhere lets the mouse go.
    Mouse(w, WM_LBUTTONDOWN, 5, 6, MK_LBUTTON);
    EXPECT_EQ(GetCapture(), w->GetHwnd());
    Mouse(w, WM_MOUSEMOVE, 6, 6, MK_LBUTTON);
    // Masking keeps the negative x inside the low word: -300 becomes 65236, which reads as -300
    // again when taken as a signed 16-bit value. The release therefore lies left of the window.
    SendMessageA(w->GetHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(-300 & 0xffff, 10));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Map().Chip(5, 6), 4);
    EXPECT_EQ(Map().Chip(6, 6), 4);
    EXPECT_EQ(Map().Chip(0, 0), 0);
  }
  Modified() = 0;
  SendMessageA(w->GetHwnd(), WM_CLOSE, 0, 0);
}

TEST_F(WorldMapWindow, ARightPressOutsideTheViewCancelsAPick) {
  cWorldMapWnd* w = Open();
  ASSERT_NE(w, nullptr);
  Mouse(w, WM_RBUTTONDOWN, 2, 2, MK_RBUTTON);
  ASSERT_EQ(GetWorldMapEdit().bPicking, 1);
  // Taken while the pick is running, to show that cancelling leaves the brush's width alone.
  const int width = GetWorldMapEdit().nBrushWidth;
  EXPECT_EQ(w->FollowPickOutside(-20, 50, 1, 0, 1), 1);
  EXPECT_EQ(GetWorldMapEdit().bPicking, 0);
  EXPECT_EQ(GetWorldMapEdit().nDragKind, WORLDMAP_DRAG_NONE);
  EXPECT_EQ(GetWorldMapEdit().nBrushWidth, width);
  // A release outside finishes the pick at the clamped cell instead.
  Mouse(w, WM_RBUTTONDOWN, 2, 2, MK_RBUTTON);
  EXPECT_EQ(w->FollowPickOutside(-20, 50, 0, 1, 0), 1);
  EXPECT_EQ(GetWorldMapEdit().bPicking, 0);
  // The point (-20, 50) is clamped to column 0 and falls in row 1 (50 / 32). From the press at (2,
  // 2) that spans columns 0 to 2 and rows 1 to 2, so 3 by 2.
  EXPECT_EQ(GetWorldMapEdit().nBrushWidth, 3);
  EXPECT_EQ(GetWorldMapEdit().nBrushHeight, 2);
  Modified() = 0;
  SendMessageA(w->GetHwnd(), WM_CLOSE, 0, 0);
}

TEST_F(WorldMapWindow, ThePenPlacesEventsAsTheOptionsSay) {
  // The name found afterwards tells which way the click went: the template's own name for a plain
  // placing, "edited" when the event editor ran, "placed" if the old event had been left alone.
  const struct {
    const char* lpName;
    int bEditPlaced, bEditBefore;
    bool bPlacedFirst;
    int nCalls;
    const char* lpNameAfter;
    int nEvents;
  } cases[] = {
      {"plain placing", 0, 0, false, 0, "デフォルト", 1},
      {"配置直前に編集: once per click while held", 0, 1, false, 1, "edited", 1},
      {"配置済みなら編集 on a placed event", 1, 0, true, 1, "edited", 1},
      {"配置済みなら編集 on an empty cell places", 1, 0, false, 0, "デフォルト", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpName);
    // The project's map outlives the window, so each case empties it to make the final count of 1
    // mean something.
    Map().m_vEvents.clear();
    if (c.bPlacedFirst) {
      cEdWorldEvent ev;
      ev.m_strName.Set("placed");
      Map().SetEvent(ev, 3, 3);
    }
    EditConfig().m_bEventEditPlaced = c.bEditPlaced;
    EditConfig().m_bEventEditBeforePlace = c.bEditBefore;
    g_eventEdits = EVENTEDITS();
    cWorldMapWnd* w = Open();
    ASSERT_NE(w, nullptr);
    Command(w, ID_WM_MODE_EVENT);
    EXPECT_EQ(GetMenuState(GetMenu(w->GetHwnd()), ID_WM_MODE_EVENT, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    ASSERT_EQ(GetWorldMapEdit().nPaletteIndex, c.bPlacedFirst ? 0 : -1);
    // With no event placed at the opening, the template is chosen as the palette does.
    GetWorldMapEdit().nPaletteIndex = 0;
    GetWorldMapEdit().nBrushWidth = GetWorldMapEdit().nBrushHeight = 1;
    GetWorldMapEdit().EventBrush = Map().m_vPalette.At(0);
    Mouse(w, WM_LBUTTONDOWN, 3, 3, MK_LBUTTON);
    // Three more moves in the same cell with the button held: an editor opened for each pen step
    // would be counted four times instead of once.
    for (int i = 0; i < 3; ++i) Mouse(w, WM_MOUSEMOVE, 3, 3, MK_LBUTTON);
    Mouse(w, WM_LBUTTONUP, 3, 3, 0);
    EXPECT_EQ(g_eventEdits.nCalls, c.nCalls);
    ASSERT_EQ(Map().m_vEvents.Size(), c.nEvents);
    EXPECT_STREQ(Map().FindEvent(3, 3)->m_strName.GetStr(), c.lpNameAfter);
    Modified() = 0;
    SendMessageA(w->GetHwnd(), WM_CLOSE, 0, 0);
  }
}

TEST_F(WorldMapWindow, ContextCommandsActOnTheMenuCell) {
  Map().m_vEvents.clear();
  cEdWorldEvent ev;
  // World numbers 1 and 2 are taken from the start, so the numbers given by the pastes below can
  // be foretold.
  ev.m_vEntries.At(0).m_nWorld = 1;
  ev.m_strName.Set("one");
  Map().SetEvent(ev, 1, 1);
  ev.m_vEntries.At(0).m_nWorld = 2;
  ev.m_strName.Set("two");
  Map().SetEvent(ev, 2, 1);
  EditConfig().m_bEventAutoWorld = 1;
  cWorldMapWnd* w = Open();
  ASSERT_NE(w, nullptr);
  Command(w, ID_WM_MODE_EVENT);
  // Preparing a menu and running its command must leave the cursor count where it was, or it would
  // drift with each menu.
  const int depth = w->Cursor().Count();
  // Copy on (1, 1), paste on (5, 5): the copy takes the lowest free number, 1 being its source's.
  MenuCommand(w, 1, 1, ID_WM_COPY);
  EXPECT_EQ(w->Cursor().Count(), depth);
  MenuCommand(w, 5, 5, ID_WM_PASTE);
  ASSERT_NE(Map().FindEvent(5, 5), nullptr);
  EXPECT_STREQ(Map().FindEvent(5, 5)->m_strName.GetStr(), "one");
  // 1 and 2 are in use, so 3 is the lowest free number.
  EXPECT_EQ(Map().FindEvent(5, 5)->m_vEntries.At(0).m_nWorld, 3);
  // Cut takes (2, 1) away; its paste numbers from what remains.
  MenuCommand(w, 2, 1, ID_WM_CUT);
  EXPECT_EQ(Map().FindEvent(2, 1), nullptr);
  MenuCommand(w, 7, 2, ID_WM_PASTE);
  ASSERT_NE(Map().FindEvent(7, 2), nullptr);
  EXPECT_STREQ(Map().FindEvent(7, 2)->m_strName.GetStr(), "two");
  // The cut gave 2 back. With 1 and 3 still on the map, the paste gets 2 again.
  EXPECT_EQ(Map().FindEvent(7, 2)->m_vEntries.At(0).m_nWorld, 2);
  MenuCommand(w, 5, 5, ID_WM_DELETE);
  EXPECT_EQ(Map().FindEvent(5, 5), nullptr);
  // Items follow the cell: nothing to edit on an empty one, paste once something was copied.
  Mouse(w, WM_MOUSEMOVE, 9, 9, 0);
  w->PrepareContextMenu();
  EXPECT_EQ(GetMenuState(w->Popup(), ID_WM_EDIT_EVENT, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(GetMenuState(w->Popup(), ID_WM_PASTE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  // Acts on (9, 9), the cell of the last move. The new event passes through the event editor once
  // and so bears its name.
  Command(w, ID_WM_NEW_EVENT);
  EXPECT_EQ(g_eventEdits.nCalls, 1);
  ASSERT_NE(Map().FindEvent(9, 9), nullptr);
  EXPECT_STREQ(Map().FindEvent(9, 9)->m_strName.GetStr(), "edited");
  EXPECT_EQ(w->Cursor().Count(), depth);
  // Three undo steps back: the cut event returns.
  for (int i = 0; i < 3; ++i) Command(w, ID_WM_UNDO);
  EXPECT_NE(Map().FindEvent(2, 1), nullptr);
  Modified() = 0;
  SendMessageA(w->GetHwnd(), WM_CLOSE, 0, 0);
}

TEST_F(WorldMapWindow, ClearingAsksFirstAndCanBeUndone) {
  const struct {
    int nCommand;
    const char* lpQuestion;
    int nAnswer;
    // What the map must hold after the answer: the chip at (2, 2) and the number of events. Each
    // command may empty only its own kind of data.
    int nChip, nEvents;
  } cases[] = {
      {ID_WM_CLEAR_CHIPS, "全てのマップチップをクリアしますか？", IDNO, 6, 1},
      {ID_WM_CLEAR_CHIPS, "全てのマップチップをクリアしますか？", IDYES, 0, 1},
      {ID_WM_CLEAR_EVENTS, "全てのイベントをクリアしますか？", IDNO, 6, 1},
      {ID_WM_CLEAR_EVENTS, "全てのイベントをクリアしますか？", IDYES, 6, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.nCommand) + " " + std::to_string(c.nAnswer));
    // Rebuilt for every case: one event and one chip, so that either clearing would show.
    Map().m_vEvents.clear();
    cEdWorldEvent ev;
    Map().SetEvent(ev, 1, 1);
    Map().Chip(2, 2) = 6;
    cWorldMapWnd* w = Open();
    ASSERT_NE(w, nullptr);
    m_boxes.Answer(c.nAnswer);
    Command(w, c.nCommand);
    EXPECT_TRUE(m_boxes.Shown(std::string("データクリアの確認|") + c.lpQuestion));
    EXPECT_EQ(Map().Chip(2, 2), c.nChip);
    EXPECT_EQ(Map().m_vEvents.Size(), c.nEvents);
    EXPECT_EQ(Modified(), c.nAnswer == IDYES ? 1 : 0);
    // After a yes this brings the cleared data back. After a no there is no clearing to take back
    // and the data must stay, so the same two checks serve both answers.
    Command(w, ID_WM_UNDO);
    EXPECT_EQ(Map().Chip(2, 2), 6);
    EXPECT_EQ(Map().m_vEvents.Size(), 1);
    Modified() = 0;
    SendMessageA(w->GetHwnd(), WM_CLOSE, 0, 0);
  }
}

TEST_F(WorldMapWindow, FileValuesOutOfRangeDrawNothing) {
  const struct {
    // The colour as stored and the palette entry it must be drawn with: 1000 is held to 255, -7 to
    // 0, and 40 is used as it is.
    int nColour, nTableIndex;
  } cases[] = {{1000, 255}, {-7, 0}, {40, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nColour);
    Map().m_nBackColour = c.nColour;
    Map().m_bBackImage = 0;
    Map().m_vEvents.clear();
    Map().Chip(0, 0) = 50;  // no such kind
    Map().Chip(1, 0) = 1;
    Map().m_vChips.At(1).m_nGraphic = 99;  // no such cell of the chip bitmap
    Map().Chip(2, 0) = 2;
    Map().m_vChips.At(2).m_nGraphic = 2;
    cWorldMapWnd* w = Open();
    ASSERT_NE(w, nullptr);
    // Called directly, so the canvas is filled before its pixels are read, with no wait for a
    // paint message.
    w->OnPaint();
    cDibBitmap& dib = w->View().Canvas();
    // The pixel reader below steps 4 bytes per pixel and would read wrong places at another depth.
    ASSERT_EQ(dib.GetBitCount(), 32);
    // The bytes lie in the order blue, green, red. They are packed as red, green, blue to match
    // how `back` is built.
    auto pixel = [&dib](int x, int y) {
      const BYTE* p = dib.GetBits() + static_cast<size_t>(y) * dib.GetStride() + x * 4;
      return (p[2] << 16) | (p[1] << 8) | p[0];
    };
    const RGBQUAD& q = GetDibPalette()[c.nTableIndex];
    const int back = (q.rgbRed << 16) | (q.rgbGreen << 8) | q.rgbBlue;
    // (16, 16) and (48, 16) are the centres of cells (0, 0) and (1, 0), the two with values out of
    // range.
    EXPECT_EQ(pixel(16, 16), back);
    EXPECT_EQ(pixel(48, 16), back);
    // A valid kind is drawn from the chip bitmap over the background.
    int differs = 0;
    // The inner 24 by 24 pixels of cell (2, 0), which starts at x = 64. One pixel unlike the
    // background is enough, as a chip need not cover its whole cell.
    for (int y = 4; y < 28; ++y)
      for (int x = 68; x < 92; ++x) differs += pixel(x, y) != back;
    EXPECT_GT(differs, 0);
    Modified() = 0;
    SendMessageA(w->GetHwnd(), WM_CLOSE, 0, 0);
  }
}

// The right button as the frame's mouse update reads it.
int g_rightDown = 0;
// Every other button reads as up, so a real press during the test cannot disturb the frames.
int FakeButtons(int nKey) { return nKey == VK_RBUTTON ? g_rightDown : 0; }

TEST_F(WorldMapWindow, OnlyTheEventModeHasAContextMenu) {
  const struct {
    int nMode;
    bool bMenu;
  } cases[] = {{WORLDMAP_MODE_CHIP, false}, {WORLDMAP_MODE_EVENT, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nMode);
    cWorldMapWnd* w = Open();
    ASSERT_NE(w, nullptr);
    Command(w, c.nMode ? ID_WM_MODE_EVENT : ID_WM_MODE_CHIP);
    // Scoped to the loop body, so the former button source is back before the next case opens its
    // window.
    testing_support::cScopedHook<MouseButtonSource> buttons(SetMouseButtonSource, FakeButtons);
    SetForegroundWindow(w->GetHwnd());
    SetActiveWindow(w->GetHwnd());
    ASSERT_EQ(GetActiveWindow(), w->GetHwnd());
    // The cursor over the view, so the frame sees a click there.
    const POINT o = w->GetClientOrigin();
    // A point in cell (3, 2), 5 pixels in from its corner. SetCursorPos wants screen coordinates,
    // hence the conversion.
    POINT at = {o.x + 3 * 32 + 5, o.y + 2 * 32 + 5};
    ClientToScreen(w->GetHwnd(), &at);
    SetCursorPos(at.x, at.y);
    const int depth = w->Cursor().Count();
    bool shown = false;
    // "#32768" is the window class of Windows' popup menus. A shown menu runs its own message
    // loop, so the watcher has to end it or OnFrame would not return.
    windriver::cWhenOpen menu([] { return FindWindowA("#32768", nullptr); },
                              [&shown](HWND) {
                                shown = true;
                                EndMenu();
                              });
    // Up, down and up again over three frames gives the window both edges of a right click.
    g_rightDown = 0;
    w->OnFrame();
    g_rightDown = 1;
    w->OnFrame();
    g_rightDown = 0;
    w->OnFrame();
    EXPECT_EQ(shown, c.bMenu);
    // The menu was ended without a command, which leaves the count one higher. In chip mode no
    // menu opens and it stays.
    EXPECT_EQ(w->Cursor().Count(), depth + (c.bMenu ? 1 : 0));
    Modified() = 0;
    SendMessageA(w->GetHwnd(), WM_CLOSE, 0, 0);
  }
}

TEST_F(WorldMapWindow, SpaceSwitchesModesAndBackKeepsEachModesChoice) {
  cWorldMapWnd* w = Open();
  ASSERT_NE(w, nullptr);
  Mouse(w, WM_RBUTTONDOWN, 1, 1, MK_RBUTTON);
  // From (1, 1) to (2, 3) is 2 columns by 3 rows, a size easily told from a plain 1 by 1 brush.
  Mouse(w, WM_RBUTTONUP, 2, 3, 0);
  ASSERT_EQ(GetWorldMapEdit().nBrushWidth, 2);
  SendMessageA(w->GetHwnd(), WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(GetWorldMapEdit().nMode, WORLDMAP_MODE_EVENT);
  // Only the current mode's palette exists, so a palette pointer must be fetched again after each
  // switch.
  EXPECT_EQ(w->ChipPalette(), nullptr);
  EXPECT_NE(SendMessageA(w->GetToolbar(), TB_ISBUTTONCHECKED, ID_WM_EVENT_BUTTON, 0), 0);
  SendMessageA(w->GetHwnd(), WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(GetWorldMapEdit().nMode, WORLDMAP_MODE_CHIP);
  ASSERT_NE(w->ChipPalette(), nullptr);
  EXPECT_EQ(GetWorldMapEdit().nBrushWidth, 2);
  EXPECT_EQ(GetWorldMapEdit().nBrushHeight, 3);
  // A brush picked from the map matches no palette slot, and the switch back must not choose one
  // in its place.
  EXPECT_EQ(GetWorldMapEdit().nPaletteIndex, -1);
  Modified() = 0;
  SendMessageA(w->GetHwnd(), WM_CLOSE, 0, 0);
}

TEST_F(WorldMapWindow, AChipPaletteClickPastTheLastKindDrawsNothing) {
  cWorldMapWnd* w = Open();
  ASSERT_NE(w, nullptr);
  cMapChipPaletteWnd* p = w->ChipPalette();
  ASSERT_NE(p, nullptr);
  // Slots are 32 pixels square, five to a row: (40, 5) is column 1 of row 0, slot 1, and (140, 40)
  // is column 4 of row 1, slot 5 + 4 = 9.
  const struct {
    int px, py;
    int nIndex;
    bool bDraws;
  } cases[] = {{40, 5, 1, true}, {140, 40, 9, false}};
  Map().m_vChips.resize(9);  // slot 9 is past the last kind
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nIndex);
    Map().ClearChips();
    const POINT o = p->GetClientOrigin();
    SendMessageA(p->GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(o.x + c.px, o.y + c.py));
    // The index follows the clicked slot even where no kind exists. It is the pen that must then
    // leave the cell at 0.
    EXPECT_EQ(GetWorldMapEdit().nPaletteIndex, c.nIndex);
    Click(w, 3, 4);
    EXPECT_EQ(Map().Chip(3, 4), c.bDraws ? c.nIndex : 0);
  }
  Modified() = 0;
  SendMessageA(w->GetHwnd(), WM_CLOSE, 0, 0);
}

TEST_F(WorldMapWindow, AChipWithALongNameFromTheFileIsPickedAndNamedWhole) {
  // The map file counts each name's bytes: nothing bounds them below a status text. The
  // longer name would run far past any stack buffer the status text were made in.
  for (size_t nBytes : {100u, 1000u}) {
    SCOPED_TRACE(nBytes);
    std::string name = "ab";
    while (name.size() < nBytes) name += "チ";
    // Holds only where the added character takes two bytes: 49 of them bring "ab" to 100. With
    // three bytes each the name would end at 101.
    ASSERT_EQ(name.size(), nBytes);
    // The name goes through a save and a load, so it reaches the window as a name from a map file
    // does.
    cEdWorldMap file;
    ASSERT_TRUE(file.Load(kWorldMapPath));
    file.m_vChips.At(1).m_strName.Set(name.c_str());
    ASSERT_TRUE(file.Save(kWorldMapPath));
    ASSERT_TRUE(Map().Load(kWorldMapPath));
    cWorldMapWnd* w = Open();
    ASSERT_NE(w, nullptr);
    cMapChipPaletteWnd* p = w->ChipPalette();
    ASSERT_NE(p, nullptr);
    const POINT o = p->GetClientOrigin();
    SendMessageA(p->GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(o.x + 40, o.y + 5));
    EXPECT_EQ(GetWorldMapEdit().nPaletteIndex, 1);
    HWND hStatus = GetDlgItem(p->GetHwnd(), IDC_WORLDMAP_STATUS);
    ASSERT_NE(hStatus, nullptr);
    // SB_GETTEXTA is given no buffer size, so the buffer must be large enough beforehand: the
    // longest text is 1004 bytes, "1 : " and the name.
    std::string text(2048, '\0');
    SendMessageA(hStatus, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(&text[0]));  // a simple bar's one part
    // c_str() ends the text at its first zero byte. Compared as it stands, the 2048-byte string
    // would never match.
    EXPECT_EQ(std::string(text.c_str()), "1 : " + name);
    Modified() = 0;
    SendMessageA(w->GetHwnd(), WM_CLOSE, 0, 0);
  }
}

}  // namespace
