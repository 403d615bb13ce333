// The frame and stage windows through their real procedures on sample copies and
// stages made with the model.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "common/safewrite.h"
#include "common/win/resid.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/editorservices.h"
#include "editor/app/framewnd.h"
#include "editor/app/mapdraw.h"
#include "editor/app/stagewnd.h"
#include "editor/app/stagewnd_hosts.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/databases/stageoptionresid.h"
#include "editor/program/program.h"
#include "tests/editor_app_win/session.h"
#include "tests/support/win/sysmouse.h"
#include "tests/support/win/windriver.h"

using editor_test::cBoxScript;
using editor_test::cProjectFolder;
namespace fs = std::filesystem;

namespace {

class StageWindow : public ::testing::Test {
 protected:
  // The editor started on the remembered stage (none: no stage open, though the sample remembers one).
  void Start(const char* lpStage) {
    m_project.RememberStage(lpStage ? lpStage : "");
    RegisterFrameClass(GetModuleHandleA(nullptr));
    ASSERT_TRUE(InitEditor());
    ASSERT_NE(pCurStageWnd, nullptr);
    m_wnd = pCurStageWnd->GetHwnd();
  }
  UINT MenuState(int nCommand) { return GetMenuState(GetMenu(m_wnd), nCommand, MF_BYCOMMAND); }
  int ButtonState(int nCommand) {
    return static_cast<int>(SendMessageA(pCurStageWnd->GetToolbar(), TB_GETSTATE, nCommand, 0));
  }
  void Command(int nCommand) { SendMessageA(m_wnd, WM_COMMAND, nCommand, 0); }
  // A blank 40 x 30 stage, open and scrolled to its corner, with nGraphic in the normal
  // pen and room for undo steps.
  void StartOnABlankStage(short nGraphic) {
    ASSERT_NO_FATAL_FAILURE(Start(nullptr));
    cEdStage& stage = GetCurrentStage();
    stage.Init();
    stage.SetSize(40, 30, 0, 0);
    SetNewStage();
    EditState& es = GetEditState();
    es.AllocUndo(stage);
    es.SetPenMode(PEN_NORMAL);
    cEdBlock pen;
    pen.m_sGraphic = nGraphic;
    es.vPenBlocks.assign(1, pen);
  }
  // A mouse message at the middle of the view's cell (x, y).
  void MouseOnCell(UINT uMsg, int x, int y, WPARAM keys) {
    const POINT o = pCurStageWnd->GetClientOrigin();
    SendMessageA(m_wnd, uMsg, keys, MAKELPARAM(o.x + x * 32 + 16, o.y + y * 32 + 16));
  }
  // The stage window in front, wholly on the screen, its toolbar and bars laid out.
  void BringToFront() {
    SetWindowPos(m_wnd, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ASSERT_TRUE(windriver::PumpUntil([this] {
      if (GetForegroundWindow() != m_wnd) SetForegroundWindow(m_wnd);
      return GetForegroundWindow() == m_wnd && GetActiveWindow() == m_wnd;
    })) << "the stage window never came to the front";
  }
  // The middle of the view's cell (x, y) on the screen.
  POINT CellOnScreen(int x, int y) {
    const POINT o = pCurStageWnd->GetClientOrigin();
    POINT p = {o.x + x * 32 + 16, o.y + y * 32 + 16};
    ClientToScreen(m_wnd, &p);
    return p;
  }
  static int PlacedBlocks() {
    int n = 0;
    for (const cEdBlock& b : std::as_const(GetCurrentStage().m_vBlocks)) n += b.m_sGraphic != 0;
    return n;
  }
  // The view's pixel as 0xRRGGBB.
  unsigned Pixel(int x, int y) {
    cDibBitmap& dib = pCurStageWnd->View().Canvas();
    const BYTE* p = dib.GetBits() + static_cast<size_t>(y) * dib.GetStride() + x * 4;
    return (p[2] << 16) | (p[1] << 8) | p[0];
  }

  cProjectFolder m_project;
  cBoxScript m_boxes;
  HWND m_wnd = nullptr;
};

TEST_F(StageWindow, MenusAndButtonsFollowWhetherAStageIsOpen) {
  Start(nullptr);
  EXPECT_FALSE(GetStageState().bStageLoaded);
  struct {
    int nCommand;
    bool bEnabled;
  } const noStage[] = {{ID_STAGE_NEW, true},          {ID_STAGE_OPEN, true},        {ID_STAGE_SAVE_COMMON, true},
                       {ID_STAGE_DATABASE, true},     {ID_STAGE_TESTGAME, true},    {ID_STAGE_BMPCONVERT, true},
                       {ID_STAGE_CLEAR_ALL, false},   {ID_STAGE_VIEW_COMMON, true}, {ID_STAGE_CLOSE, false},
                       {ID_STAGE_SAVE, false},        {ID_STAGE_UNDO, false},       {ID_STAGE_LAYER_CHARA, false},
                       {ID_STAGE_CLEAR_ITEMS, false}, {ID_STAGE_TESTPLAY, false},   {ID_STAGE_SETTINGS, false}};
  for (const auto& c : noStage)
    EXPECT_EQ((MenuState(c.nCommand) & MF_GRAYED) == 0, c.bEnabled) << c.nCommand;
  for (int c : {ID_STAGE_NEW, ID_STAGE_OPEN, ID_STAGE_TESTGAME_BUTTON})
    EXPECT_TRUE(ButtonState(c) & TBSTATE_ENABLED) << c;
  for (int c : {ID_STAGE_SAVE, ID_STAGE_UNDO, ID_STAGE_LAYER_BLOCK_BUTTON, ID_STAGE_TESTPLAY_BUTTON})
    EXPECT_FALSE(ButtonState(c) & TBSTATE_ENABLED) << c;
  // Clearing everything (by its key, say) asks nothing and leaves no stage to save.
  m_boxes.Answer(IDYES);
  Command(ID_STAGE_CLEAR_ALL);
  EXPECT_TRUE(m_boxes.Boxes().empty());
  EXPECT_EQ(GetEditState().bStageModified, 0);
  // The view of no stage is black.
  pCurStageWnd->OnPaint();
  EXPECT_EQ(Pixel(100, 100), 0u);
  EXPECT_EQ(Pixel(304, 10), 0u);
  // Space switches the layer without a stage too; the check under パレット変更 follows,
  // the layer buttons stay disabled.
  ASSERT_EQ(GetEditState().nLayer, LAYER_BLOCK);
  windriver::KeyDown(m_wnd, VK_SPACE);
  EXPECT_EQ(GetEditState().nLayer, LAYER_CHARA);
  EXPECT_EQ(MenuState(ID_STAGE_LAYER_CHARA) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(MenuState(ID_STAGE_LAYER_BLOCK) & MF_CHECKED, 0u);
  EXPECT_FALSE(ButtonState(ID_STAGE_LAYER_CHARA_BUTTON) & TBSTATE_ENABLED);
}

TEST_F(StageWindow, AnOpenStageEnablesItsCommandsAndCentresOnThePlayer) {
  Start("data\\stg4\\c01-1.stg4_543");
  ASSERT_TRUE(GetStageState().bStageLoaded);
  for (int c : {ID_STAGE_CLOSE, ID_STAGE_SAVE, ID_STAGE_SAVE_AS, ID_STAGE_LAYER_BLOCK, ID_STAGE_CLEAR_ITEMS,
                ID_STAGE_TESTPLAY, ID_STAGE_SETTINGS})
    EXPECT_EQ(MenuState(c) & MF_GRAYED, 0u) << c;
  // Nothing to undo yet.
  EXPECT_NE(MenuState(ID_STAGE_UNDO) & MF_GRAYED, 0u);
  EXPECT_EQ(ButtonState(ID_STAGE_LAYER_BLOCK_BUTTON), TBSTATE_ENABLED | TBSTATE_CHECKED);
  EXPECT_TRUE(ButtonState(ID_STAGE_TESTPLAY_BUTTON) & TBSTATE_ENABLED);
  // Ten cells left of and seven above the player, within the stage.
  int px = 0, py = 0;
  const cEdStage& stage = GetCurrentStage();
  ASSERT_TRUE(stage.FindPlayer(&px, &py));
  EXPECT_EQ(pCurStageWnd->ScrollX(), std::max(0, std::min(px - 10, stage.m_nWidth - 20)));
  EXPECT_EQ(pCurStageWnd->ScrollY(), std::max(0, std::min(py - 7, stage.m_nHeight - 15)));
  char title[300];
  GetWindowTextA(m_wnd, title, sizeof title);
  EXPECT_STREQ(title, "Korvane  data\\stg4\\c01-1.stg4_543");
}

// The chosen file of a numbered family: a newer file of the same name stands beside it.
const char kWideStage[] = "data\\stg4\\wide.stg4_540";
const char kWideNewer[] = "data\\stg4\\wide.stg4_543";

int OpenTheWideStage(HWND, int bSave, std::string& path, const FILEDIALOGSPEC&) {
  if (bSave) return 0;
  path = kWideStage;
  return 1;
}

// Opened at the start or through the open command, the stage's view starts ten cells
// left of and seven above its player. The open command reads the file chosen, not the
// newest of its name, and does not take it for a numbered family.
TEST_F(StageWindow, TheChosenStageFileOpensCentredOnItsPlayer) {
  {
    cEdStage made;
    ASSERT_TRUE(made.SetSize(100, 50, 0, 0));
    cEdChara player;
    player.m_sGraphic = 1;
    player.m_cControl = 0;  // a new chara record is computer-controlled
    made.m_vCharas[made.CellIndex(30, 20)] = player;
    ASSERT_TRUE(made.Save(kWideStage));
    cEdStage newer;
    ASSERT_TRUE(newer.SetSize(40, 30, 0, 0));
    newer.m_vCharas[newer.CellIndex(3, 2)] = player;
    ASSERT_TRUE(newer.Save(kWideNewer));
  }
  testing_support::cScopedHook<STAGEFILEDIALOG> dialog(SetStageFileDialog, OpenTheWideStage);
  for (const bool bAtStart : {true, false}) {
    Start(bAtStart ? kWideStage : "data\\stg4\\c01-1.stg4_543");
    if (!bAtStart) {
      Command(ID_STAGE_OPEN);
      SendMessageA(hMainWnd, WM_USER, 1, 0);
    }
    ASSERT_STREQ(GetStageState().strStagePath.GetStr(), kWideStage) << bAtStart;
    EXPECT_EQ(GetStageState().bNumbered, 0) << bAtStart;
    EXPECT_EQ(GetCurrentStage().m_nWidth, 100) << bAtStart;
    int px = 0, py = 0;
    ASSERT_TRUE(GetCurrentStage().FindPlayer(&px, &py)) << bAtStart;
    EXPECT_EQ(px, 30);
    EXPECT_EQ(py, 20);
    EXPECT_EQ(pCurStageWnd->ScrollX(), 20) << bAtStart;
    EXPECT_EQ(pCurStageWnd->ScrollY(), 13) << bAtStart;
    EXPECT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Boxes().front();
    editor_test::TakeDownEditor();
  }
}

std::string g_otherDrivePath;

int ChooseOnTheOtherDrive(HWND, int, std::string& path, const FILEDIALOGSPEC&) {
  path = g_otherDrivePath;
  return 1;
}

// A stage file on a drive other than the project's has no relative path: saving and
// opening it warn with the drive box and go on with the absolute path.
TEST_F(StageWindow, AStageFileOnAnotherDriveWarnsAndKeepsItsAbsolutePath) {
  Start("data\\stg4\\c01-1.stg4_543");
  char here[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, here), 2u);
  const char other = (here[0] == 'Z' || here[0] == 'z') ? 'C' : 'Z';
  char folder[MAX_PATH];
  // Wine's Z: is the host's root, writable only below /tmp.
  std::snprintf(folder, sizeof folder, "%c:%s\\korvane-drive-%lu", other, other == 'Z' ? "\\tmp" : "",
                GetCurrentProcessId());
  ASSERT_TRUE(CreateDirectoryA(folder, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) << folder;
  g_otherDrivePath = std::string(folder) + "\\far.stg4_543";
  DeleteFileA(g_otherDrivePath.c_str());
  const size_t projectStages = std::distance(fs::directory_iterator("data\\stg4"), fs::directory_iterator());
  const char kDriveBox[] =
      "Korvane本体が存在するドライブとステージファイルが存在するドライブとが異なります！\n"
      "Korvaneにおける全てのデータファイルは同一ドライブに保存することを推奨します。";
  testing_support::cScopedHook<STAGEFILEDIALOG> dialog(SetStageFileDialog, ChooseOnTheOtherDrive);
  const struct {
    int nCommand;
    const char* lpWhat;
  } cases[] = {{ID_STAGE_SAVE_AS, "save"}, {ID_STAGE_OPEN, "open"}};
  // A block only the file on the other drive holds shows which stage was opened.
  const int cell = GetCurrentStage().CellIndex(0, 0);
  const int16_t farBlock = 77;
  for (const auto& c : cases) {
    const bool bSave = c.nCommand == ID_STAGE_SAVE_AS;
    GetCurrentStage().m_vBlocks[cell].m_sGraphic = bSave ? farBlock : 0;
    GetEditState().bStageModified = bSave;
    const size_t boxes = m_boxes.Boxes().size();
    Command(c.nCommand);
    if (!bSave) SendMessageA(hMainWnd, WM_USER, 1, 0);
    EXPECT_EQ(GetCurrentStage().m_vBlocks[cell].m_sGraphic, farBlock) << c.lpWhat;
    ASSERT_NE(pCurStageWnd, nullptr) << c.lpWhat;
    EXPECT_TRUE(fs::exists(g_otherDrivePath)) << c.lpWhat;
    ASSERT_EQ(m_boxes.Boxes().size(), boxes + 1) << c.lpWhat;
    EXPECT_NE(m_boxes.Boxes().back().find(kDriveBox), std::string::npos) << m_boxes.Boxes().back();
    EXPECT_TRUE(GetStageState().bStageLoaded) << c.lpWhat;
    EXPECT_EQ(_stricmp(GetStageState().strStagePath.GetStr(), g_otherDrivePath.c_str()), 0)
        << c.lpWhat << ": " << GetStageState().strStagePath.GetStr();
    EXPECT_FALSE(GetEditState().bStageModified) << c.lpWhat;
  }
  // Nothing was written into the project's stage folder.
  EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator("data\\stg4"), fs::directory_iterator())),
            projectStages);
  editor_test::TakeDownEditor();
  DeleteFileA(g_otherDrivePath.c_str());
  RemoveDirectoryA(folder);
}

TEST_F(StageWindow, SpaceCyclesTheLayersWithMenuAndButtons) {
  Start("data\\stg4\\c01-1.stg4_543");
  const int expected[] = {LAYER_CHARA, LAYER_ITEM, LAYER_BLOCK};
  const int items[] = {ID_STAGE_LAYER_BLOCK, ID_STAGE_LAYER_CHARA, ID_STAGE_LAYER_ITEM};
  const int buttons[] = {ID_STAGE_LAYER_BLOCK_BUTTON, ID_STAGE_LAYER_CHARA_BUTTON, ID_STAGE_LAYER_ITEM_BUTTON};
  for (int layer : expected) {
    windriver::KeyDown(m_wnd, VK_SPACE);
    EXPECT_EQ(GetEditState().nLayer, layer);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ((MenuState(items[k]) & MF_CHECKED) != 0, k == layer);
      EXPECT_EQ((ButtonState(buttons[k]) & TBSTATE_CHECKED) != 0, k == layer);
    }
  }
}

TEST_F(StageWindow, ClearingItemsAsksAndOneUndoBringsThemBack) {
  Start("data\\stg4\\c01-1.stg4_543");
  cEdStage& stage = GetCurrentStage();
  auto countItems = [&stage] {
    int n = 0;
    for (const cEdItem& i : stage.m_vItems) n += i.m_sGraphic != 0;
    return n;
  };
  auto countBlocks = [&stage] {
    int n = 0;
    for (const cEdBlock& b : stage.m_vBlocks) n += b.m_sGraphic != 0;
    return n;
  };
  const int items = countItems(), blocks = countBlocks();
  ASSERT_GT(items, 0);
  m_boxes.Answer(IDNO);
  Command(ID_STAGE_CLEAR_ITEMS);
  EXPECT_EQ(countItems(), items);
  EXPECT_EQ(GetEditState().Undo.UndoCount(), 0);
  // A placed item as a cell window holds it: cleared where it lies.
  int placed = 0;
  while (std::as_const(stage.m_vItems)[placed].m_sGraphic == 0) ++placed;
  const cEdItem* held = &stage.m_vItems[placed];
  m_boxes.Answer(IDYES);
  Command(ID_STAGE_CLEAR_ITEMS);
  EXPECT_TRUE(m_boxes.Shown("データクリアの確認|全てのアイテムをクリアしますか？"));
  EXPECT_EQ(held, &stage.m_vItems[placed]);
  EXPECT_EQ(held->m_sGraphic, 0);
  EXPECT_EQ(countItems(), 0);
  EXPECT_EQ(countBlocks(), blocks);
  EXPECT_TRUE(GetEditState().bStageModified);
  EXPECT_EQ(MenuState(ID_STAGE_UNDO) & MF_GRAYED, 0u);
  Command(ID_STAGE_UNDO_KEY);
  EXPECT_EQ(countItems(), items);
  EXPECT_EQ(MenuState(ID_STAGE_REDO) & MF_GRAYED, 0u);
  Command(ID_STAGE_REDO);
  EXPECT_EQ(countItems(), 0);
}

TEST_F(StageWindow, TheMapShowsLayersGridGuidesAndLimits) {
  Start(nullptr);
  cEdStage& stage = GetCurrentStage();
  stage.Init();
  stage.SetSize(40, 30, 0, 0);
  SetNewStage();
  ASSERT_EQ(pCurStageWnd->ScrollX(), 0);
  ASSERT_EQ(pCurStageWnd->ScrollY(), 0);
  // Known dots in row 1 of both bitmaps of the second chara sheet: opaque colour 200
  // on the left half of the mirrored one, colour 100 all over the plain one.
  for (int n : {4, 5}) {
    cDibBitmap& sheet = EditorBitmaps().At(n);
    for (int y = 32; y < 64; ++y)
      for (int x = 0; x < 32; ++x) {
        const bool dot = n == 4 || x < 16;
        sheet.GetBits()[y * sheet.GetStride() + x] = static_cast<BYTE>(dot ? (n == 4 ? 100 : 200) : 0);
        sheet.GetMaskBits()[y * sheet.GetStride() + x] = static_cast<BYTE>(dot ? 0 : 255);
      }
  }
  cEdChara c;
  c.m_sGraphic = 16;
  c.m_cGraphicSrc = 1;
  c.m_cControl = 1;
  c.m_cFacingRight = 1;
  stage.m_vCharas[stage.CellIndex(1, 1)] = c;
  cEdBlock marked;
  marked.m_sGraphic = 0;
  marked.m_cMark = 1;
  marked.m_sMarkNo = 1;
  stage.m_vBlocks[stage.CellIndex(3, 1)] = marked;
  stage.m_bScrollLimit[0] = 1;
  stage.m_nScrollLimit[0] = 2;
  pCurStageWnd->OnPaint();
  EXPECT_EQ(Pixel(32, 100), 0xffffffu) << "grid";
  EXPECT_EQ(Pixel(304, 100), 0xff4020u) << "guide";
  EXPECT_EQ(Pixel(100, 224), 0xff4020u) << "guide";
  EXPECT_EQ(Pixel(63, 150), 0x20ff40u) << "left scroll limit";
  // Chara 16 facing right: sheet pair 1, its mirrored bitmap, row 1, frame 0.
  const cDibBitmap& sheet = EditorBitmaps().At(5);
  int compared = 0, opaque = 0;
  for (int y = 1; y < 32; ++y)
    for (int x = 1; x < 32; ++x) {
      const COLORREF src = GetPixel(sheet.GetDC(), x, 32 + y);
      const BYTE mask = sheet.GetMaskBits()[(32 + y) * sheet.GetStride() + x];
      if (mask == 255) continue;  // transparent there
      ++opaque;
      const unsigned want = (GetRValue(src) << 16) | (GetGValue(src) << 8) | GetBValue(src);
      compared += Pixel(32 + x, 32 + y) == want;
    }
  ASSERT_GT(opaque, 50);
  EXPECT_EQ(compared, opaque);
  // Graphic number 0 draws nothing, not even its mark.
  for (int y = 33; y < 64; ++y)
    for (int x = 97; x < 128; ++x) ASSERT_EQ(Pixel(x, y), 0u) << x << "," << y;
}

// The frame around the cell under the mouse: 0xff0080 (as 0xRRGGBB 0x8000ff) for
// every pen mode on every layer, 0x8000ff (0xff0080) around a range being taken
// with the right button.
TEST_F(StageWindow, TheCursorFrameTakesThePensColourAndTheRangesOwn) {
  Start(nullptr);
  cEdStage& stage = GetCurrentStage();
  stage.Init();
  stage.SetSize(40, 30, 0, 0);
  SetNewStage();
  ASSERT_EQ(pCurStageWnd->ScrollX(), 0);
  ASSERT_EQ(pCurStageWnd->ScrollY(), 0);
  EditState& es = GetEditState();
  auto mouse = [this](UINT uMsg, int x, int y, WPARAM keys) {
    const POINT o = pCurStageWnd->GetClientOrigin();
    SendMessageA(m_wnd, uMsg, keys, MAKELPARAM(o.x + x * 32 + 16, o.y + y * 32 + 16));
  };
  // The cursor on cell (3, 2): its frame's edges run through x 96 and y 64.
  const int layers[] = {ID_STAGE_LAYER_BLOCK, ID_STAGE_LAYER_CHARA, ID_STAGE_LAYER_ITEM};
  const struct {
    int nMode;
    int nRight;  // the frame's right edge: the pen's width, or one cell
  } modes[] = {{PEN_NORMAL, 160}, {PEN_LINE, 128}, {PEN_RECT, 128}, {PEN_FILL, 128}, {PEN_PARAM, 128}};
  for (int layer : layers)
    for (const auto& m : modes) {
      Command(layer);
      es.SetPenMode(m.nMode);
      es.nPenWidth = 2;
      es.nPenHeight = 1;
      mouse(WM_MOUSEMOVE, 10, 10, 0);
      mouse(WM_MOUSEMOVE, 3, 2, 0);
      EXPECT_EQ(Pixel(96, 80), 0x8000ffu) << layer << " " << m.nMode << " left";
      EXPECT_EQ(Pixel(m.nRight, 80), 0x8000ffu) << layer << " " << m.nMode << " right";
      EXPECT_EQ(Pixel(112, 64), 0x8000ffu) << layer << " " << m.nMode << " top";
      EXPECT_EQ(Pixel(112, 96), 0x8000ffu) << layer << " " << m.nMode << " bottom";
      // Past the frame only the grid.
      EXPECT_EQ(Pixel(m.nRight == 160 ? 192 : 160, 80), 0xffffffu) << layer << " " << m.nMode;
      EXPECT_EQ(Pixel(10 * 32 + 8, 10 * 32 + 8), 0u) << layer << " " << m.nMode << " the cell left";
    }
  // A range from (3, 2) to (5, 3) taken with the right button.
  Command(ID_STAGE_LAYER_BLOCK);
  es.SetPenMode(PEN_NORMAL);
  mouse(WM_RBUTTONDOWN, 3, 2, MK_RBUTTON);
  mouse(WM_MOUSEMOVE, 5, 3, MK_RBUTTON);
  ASSERT_EQ(es.nCursorMode, CURSOR_RANGE);
  for (const POINT& p : {POINT{96, 80}, POINT{192, 80}, POINT{112, 64}, POINT{112, 128}, POINT{176, 128}})
    EXPECT_EQ(Pixel(p.x, p.y), 0xff0080u) << p.x << "," << p.y;
  // Inside the range the grid shows: no pen-coloured frame around the cursor cell alone.
  EXPECT_EQ(Pixel(128, 80), 0xffffffu);
  EXPECT_EQ(Pixel(160, 112), 0xffffffu);
}

// A drag pressed on a palette and let go over the map draws nothing; one pressed on the
// map holds the mouse, so its release outside the window ends it, with one undo step
// and the stage marked changed.
TEST_F(StageWindow, OnlyADragPressedOnTheMapDrawsAndItsReleaseEndsItAnywhere) {
  ASSERT_NO_FATAL_FAILURE(StartOnABlankStage(4));
  EditState& es = GetEditState();
  const POINT o = pCurStageWnd->GetClientOrigin();
  auto mouse = [this](UINT uMsg, int x, int y, WPARAM keys) { MouseOnCell(uMsg, x, y, keys); };
  auto placed = PlacedBlocks;
  mouse(WM_MOUSEMOVE, 2, 2, MK_LBUTTON);
  mouse(WM_MOUSEMOVE, 3, 2, MK_LBUTTON);
  mouse(WM_LBUTTONUP, 3, 2, 0);
  EXPECT_EQ(placed(), 0);
  EXPECT_EQ(es.bStageModified, 0);
  EXPECT_EQ(es.Undo.UndoCount(), 0);

  mouse(WM_LBUTTONDOWN, 2, 4, MK_LBUTTON);
  EXPECT_EQ(GetCapture(), m_wnd);
  mouse(WM_MOUSEMOVE, 3, 4, MK_LBUTTON);
  // Out of the window and let go there, far to the left: the pen leaves the edge alone.
  const LPARAM outside = MAKELPARAM(-400 & 0xffff, o.y + 4 * 32 + 16);
  SendMessageA(m_wnd, WM_MOUSEMOVE, MK_LBUTTON, outside);
  SendMessageA(m_wnd, WM_LBUTTONUP, 0, outside);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(placed(), 2);
  EXPECT_EQ(es.bStageModified, 1);
  EXPECT_EQ(es.Undo.UndoCount(), 1);
  mouse(WM_MOUSEMOVE, 6, 6, MK_LBUTTON);  // the next drag is pressed elsewhere
  EXPECT_EQ(placed(), 2);
}

// The editor's loop until done() holds; input through the system on a loaded machine can
// take long to arrive, so every wait below is for its condition, up to the tests' limit.
::testing::AssertionResult PumpUntil(const std::function<bool()>& done) {
  return windriver::PumpMessagesUntil(HandleEditorMessage, done);
}

// A drag with the normal pen pressed on the map holds the mouse, so its moves over the
// stage window's own toolbar, status bar and scroll bars come to the window too: they
// reach no pen (before, each stamped the map's edge cell next to the bar). Back on the
// map the drag draws on where the pointer is. With the system's own pointer and button.
TEST_F(StageWindow, ADragOverTheWindowsOwnBarsDrawsOnlyWhereThePointerIsOnTheMap) {
  ASSERT_NO_FATAL_FAILURE(StartOnABlankStage(2));
  cEdStage& stage = GetCurrentStage();
  EditState& es = GetEditState();
  ASSERT_EQ(pCurStageWnd->ScrollX(), 0);
  ASSERT_EQ(pCurStageWnd->ScrollY(), 0);
  ASSERT_GE(pCurStageWnd->ViewWidth(), 20 * 32);
  ASSERT_GE(pCurStageWnd->ViewHeight(), 15 * 32);
  ASSERT_NO_FATAL_FAILURE(BringToFront());

  const POINT o = pCurStageWnd->GetClientOrigin();
  auto onMap = [this](int x, int y) { return CellOnScreen(x, y); };
  auto rectOf = [](HWND h) {
    RECT rc = {};
    GetWindowRect(h, &rc);
    return rc;
  };
  enum { VIEW, TOOLBAR, STATUS, HBAR, VBAR };
  const RECT bars[] = {{}, rectOf(pCurStageWnd->GetToolbar()), rectOf(pCurStageWnd->GetStatusBar()),
                       rectOf(GetDlgItem(m_wnd, IDC_HSCROLL)), rectOf(GetDlgItem(m_wnd, IDC_VSCROLL))};
  // A bar crossed at the column (the vertical bar: the row) of cell n.
  auto onBar = [&](int nBar, int n) {
    const RECT& r = bars[nBar];
    const POINT cell = onMap(n, n);
    return nBar == VBAR ? POINT{(r.left + r.right) / 2, cell.y} : POINT{cell.x, (r.top + r.bottom) / 2};
  };
  const struct {
    const char* where;
    int nOn;
    int x, y;  // on the map: the cell; on a bar: the cell it is crossed at
  } path[] = {
      {"up the map", VIEW, 5, 1},
      {"onto the toolbar", TOOLBAR, 5, 0},
      {"across the toolbar", TOOLBAR, 9, 0},
      {"further across it", TOOLBAR, 13, 0},
      {"back on the map", VIEW, 13, 2},
      {"down the map", VIEW, 13, 13},
      {"onto the horizontal scroll bar", HBAR, 13, 0},
      {"onto the status bar", STATUS, 13, 0},
      {"across the status bar", STATUS, 8, 0},
      {"back on the map again", VIEW, 8, 12},
      {"onto the vertical scroll bar", VBAR, 12, 0},
      {"along it", VBAR, 6, 0},
      {"back on the map once more", VIEW, 18, 6},
  };
  windriver::cSystemMouse mouse(m_wnd, HandleEditorMessage);
  ASSERT_TRUE(mouse.Hooked());
  POINT seen;
  // Straight to the press point, and no further until the display is quiet: a position the
  // display hands on late is one the drag must be able to pass (every point of the path
  // is; the end puts the pointer back on the press point for the next run).
  ASSERT_TRUE(mouse.SettleAt(onMap(5, 3))) << mouse.Where(onMap(5, 3));
  ASSERT_TRUE(mouse.Left(true, &seen)) << "the press never reached the map: " << mouse.Where(onMap(5, 3));
  ASSERT_EQ(GetCapture(), m_wnd);
  EXPECT_EQ((seen.x - o.x) / 32, 5);
  EXPECT_EQ((seen.y - o.y) / 32, 3);
  std::set<std::pair<int, int>> drawn = {{5, 3}};
  for (const auto& p : path) {
    const POINT to = p.nOn == VIEW ? onMap(p.x, p.y) : onBar(p.nOn, p.x);
    if (p.nOn != VIEW) {
      ASSERT_TRUE(PtInRect(&bars[p.nOn], to)) << p.where;
    }
    ASSERT_TRUE(mouse.MoveTo(to, &seen)) << p.where << ": the move never reached the stage window: " << mouse.Where(to);
    ASSERT_EQ(GetCapture(), m_wnd) << p.where;
    if (p.nOn == VIEW) drawn.insert({p.x, p.y});
    std::set<std::pair<int, int>> placed;
    for (int y = 0; y < stage.m_nHeight; ++y)
      for (int x = 0; x < stage.m_nWidth; ++x)
        if (std::as_const(stage.m_vBlocks)[stage.CellIndex(x, y)].m_sGraphic != 0) placed.insert({x, y});
    EXPECT_EQ(placed, drawn) << p.where;
  }
  ASSERT_TRUE(mouse.Left(false, &seen));
  EXPECT_TRUE(PumpUntil([this] { return GetCapture() != m_wnd; }));
  EXPECT_EQ(es.bStageModified, 1);
  EXPECT_EQ(es.Undo.UndoCount(), 1);
  EXPECT_TRUE(mouse.MoveTo(onMap(5, 3), &seen, false));
}

// A range held with the system's right button, a key typed on the keyboard while it is
// held: D cuts the range into the pen, Q clears it, R turns the characters in it, each
// once, with one undo step. The mouse and the key go through the editor's loop as a
// person's do (the keyboard hook, the loop's accelerators and dialog keys among them).
TEST_F(StageWindow, TheRangeKeysActOnTheRangeHeldWithTheRightButton) {
  ASSERT_NO_FATAL_FAILURE(StartOnABlankStage(2));
  cEdStage& stage = GetCurrentStage();
  EditState& es = GetEditState();
  ASSERT_NO_FATAL_FAILURE(BringToFront());
  auto onMap = [this](int x, int y) { return CellOnScreen(x, y); };
  // The range (3, 2) to (5, 3) and a cell beside it, filled on both layers.
  auto inRange = [](int x, int y) { return x >= 3 && x <= 5 && y >= 2 && y <= 3; };
  auto fill = [&] {
    for (int y = 1; y <= 4; ++y)
      for (int x = 2; x <= 6; ++x) {
        const int c = stage.CellIndex(x, y);
        stage.m_vBlocks.At(c).m_sGraphic = static_cast<short>(10 + x);
        cEdChara& ch = stage.m_vCharas.At(c);
        ch.m_sGraphic = static_cast<short>(20 + y);
        ch.m_cFacingRight = 0;
      }
  };
  auto block = [&](int x, int y) { return std::as_const(stage.m_vBlocks)[stage.CellIndex(x, y)].m_sGraphic; };
  auto facing = [&](int x, int y) { return std::as_const(stage.m_vCharas)[stage.CellIndex(x, y)].m_cFacingRight; };
  auto rangeCleared = [&] {
    for (int y = 1; y <= 4; ++y)
      for (int x = 2; x <= 6; ++x)
        if ((block(x, y) == 0) != inRange(x, y)) return false;
    return true;
  };
  auto rangeTurned = [&] {
    for (int y = 1; y <= 4; ++y)
      for (int x = 2; x <= 6; ++x)
        if ((facing(x, y) == 1) != inRange(x, y) || block(x, y) != 10 + x) return false;
    return true;
  };
  const struct {
    WORD wKey;
    int nLayer;
    std::function<bool()> done;
    int nCursorAfterKey;  // the range is left at once by D only
    // The pen's first record once the button is up: what the range held at the key (D),
    // the cells as the key left them (the release takes them).
    std::function<bool()> penAfterRelease;
  } cases[] = {
      {'Q', LAYER_BLOCK, rangeCleared, CURSOR_RANGE,
       [&] { return es.vPenBlocks.size() == 6 && std::as_const(es.vPenBlocks)[0].m_sGraphic == 0; }},
      {'D', LAYER_BLOCK, rangeCleared, CURSOR_PEN,
       [&] { return es.vPenBlocks.size() == 6 && std::as_const(es.vPenBlocks)[0].m_sGraphic == 13; }},
      {'R', LAYER_CHARA, rangeTurned, CURSOR_RANGE,
       [&] {
         return es.vPenCharas.size() == 6 && std::as_const(es.vPenCharas)[0].m_sGraphic == 22 &&
                std::as_const(es.vPenCharas)[0].m_cFacingRight == 1;
       }},
  };
  windriver::cSystemMouse mouse(m_wnd, HandleEditorMessage);
  ASSERT_TRUE(mouse.Hooked());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.wKey)));
    fill();
    es.Undo.Free();
    es.AllocUndo(stage);
    es.SetPenMode(PEN_NORMAL);
    es.SetLayer(c.nLayer);
    cEdBlock pen;
    pen.m_sGraphic = 2;
    es.vPenBlocks.assign(1, pen);
    es.nPenWidth = es.nPenHeight = 1;
    es.bStageModified = 0;
    POINT seen;
    ASSERT_TRUE(mouse.SettleAt(onMap(3, 2))) << mouse.Where(onMap(3, 2));
    ASSERT_TRUE(mouse.Right(true, &seen)) << "the press never reached the map: " << mouse.Where(onMap(3, 2));
    ASSERT_TRUE(mouse.MoveTo(onMap(5, 3), &seen)) << mouse.Where(onMap(5, 3));
    ASSERT_EQ(es.nCursorMode, CURSOR_RANGE);
    ASSERT_EQ(es.nPenWidth, 3);
    ASSERT_EQ(es.nPenHeight, 2);
    INPUT key[2] = {};
    for (INPUT& k : key) {
      k.type = INPUT_KEYBOARD;
      k.ki.wVk = c.wKey;
    }
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, key, sizeof(INPUT));
    EXPECT_TRUE(PumpUntil(c.done)) << "the key left the range as it was";
    // Whatever else the key brought (its release, its character) is taken too: it acts once.
    editor_test::PumpEditor();
    EXPECT_TRUE(c.done());
    EXPECT_EQ(es.Undo.UndoCount(), 1);
    EXPECT_EQ(es.bStageModified, 1);
    EXPECT_EQ(es.nCursorMode, c.nCursorAfterKey);
    ASSERT_TRUE(mouse.Right(false, &seen));
    EXPECT_TRUE(PumpUntil([this] { return GetCapture() != m_wnd; }));
    EXPECT_EQ(es.nCursorMode, CURSOR_PEN);
    EXPECT_EQ(es.nPenWidth, 3);
    EXPECT_EQ(es.nPenHeight, 2);
    EXPECT_TRUE(c.penAfterRelease());
  }
}

// A drag whose window loses the mouse with the button still down ends there: the release
// will come to another window. A press made later on a palette and dragged over the map
// then stamps nothing (before, the held stroke stamped, with no undo step of its own and
// the stage possibly already saved).
TEST_F(StageWindow, ADragEndsWhenItsWindowLosesTheMouse) {
  ASSERT_NO_FATAL_FAILURE(StartOnABlankStage(4));
  cEdStage& stage = GetCurrentStage();
  EditState& es = GetEditState();
  auto mouse = [this](UINT uMsg, int x, int y, WPARAM keys) { MouseOnCell(uMsg, x, y, keys); };
  auto placed = PlacedBlocks;
  // Another top-level window of the program, to take the mouse or the activation.
  HWND hOther = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 900, 600, 80, 80, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(hOther, nullptr);
  auto front = [](HWND h) {
    return PumpUntil([h] {
      if (GetForegroundWindow() != h) SetForegroundWindow(h);
      return GetForegroundWindow() == h && GetActiveWindow() == h;
    });
  };
  const struct {
    const char* way;
    std::function<void()> lose;
  } ways[] = {
      {"a box comes up",
       [this] {
         windriver::cWhenOpen ok([] { return FindWindowA("#32770", "held drag"); },
                                 [](HWND h) { PostMessageA(h, WM_COMMAND, IDOK, 0); });
         MessageBoxA(m_wnd, "a box over the drag", "held drag", MB_OK);
       }},
      {"another window takes the mouse",
       [hOther] {
         SetCapture(hOther);
         ReleaseCapture();
       }},
      {"the editor is left for another window", [&] { EXPECT_TRUE(front(hOther)); }},
      {"the system cancels the mode", [this] { SendMessageA(m_wnd, WM_CANCELMODE, 0, 0); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    stage.Init();
    stage.SetSize(40, 30, 0, 0);
    es.AllocUndo(stage);
    es.bStageModified = 0;
    ASSERT_TRUE(front(m_wnd));
    mouse(WM_LBUTTONDOWN, 2, 4, MK_LBUTTON);
    ASSERT_EQ(GetCapture(), m_wnd);
    mouse(WM_MOUSEMOVE, 3, 4, MK_LBUTTON);
    ASSERT_EQ(placed(), 2);
    w.lose();
    EXPECT_NE(GetCapture(), m_wnd);
    // A press on a palette, dragged over the map and let go there.
    mouse(WM_MOUSEMOVE, 6, 6, MK_LBUTTON);
    mouse(WM_MOUSEMOVE, 7, 6, MK_LBUTTON);
    mouse(WM_LBUTTONUP, 7, 6, 0);
    EXPECT_EQ(placed(), 2);
    EXPECT_EQ(es.Undo.UndoCount(), 1);
    EXPECT_EQ(es.bStageModified, 1);
  }
  DestroyWindow(hOther);
}

TEST_F(StageWindow, CharaGraphicsPastTheEightSheetsDrawNothing) {
  Start("data\\stg4\\c01-1.stg4_543");
  cDibBitmap dib;
  ASSERT_TRUE(dib.Create(64, 64, 32, 0));
  cEdChara c;
  c.m_cGraphicSrc = 1;
  for (int n : {1, 120, 200, 32000}) {
    dib.Fill(0);
    c.m_sGraphic = static_cast<int16_t>(n);
    DrawObject(&dib, 0, 0, OBJECT_ITEM, 1, n, 0, nullptr, 0, 0, 0);
    DrawChara(&dib, 32, 32, c, 0);
    int lit = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) lit += dib.GetBits()[y * dib.GetStride() + x * 4 + 1] != 0;
    if (n < 120)
      EXPECT_GT(lit, 0) << n;
    else
      EXPECT_EQ(lit, 0) << n;
  }
}

TEST_F(StageWindow, TheGamesReplyIsCheckedAndEndsTheTestPlay) {
  Start("data\\stg4\\c01-1.stg4_543");
  EditState& es = GetEditState();
  es.TestPlay.bRunning = 1;
  es.Undo.Free();
  int32_t value = 0;
  COPYDATASTRUCT cds = {0, 0, &value};
  SendMessageA(hMainWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));  // no payload
  EXPECT_EQ(es.TestPlay.bRunning, 1);
  cds = {0, sizeof value, nullptr};
  SendMessageA(hMainWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
  EXPECT_EQ(es.TestPlay.bRunning, 1);
  cds = {1, sizeof value, &value};  // started
  SendMessageA(hMainWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
  EXPECT_EQ(es.TestPlay.bRunning, 1);
  cds = {0, sizeof value, &value};  // ended
  SendMessageA(hMainWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
  EXPECT_EQ(es.TestPlay.bRunning, 0);
  EXPECT_GT(es.Undo.Capacity(), 0);
}

// The close then asks to end and about unsaved changes (the exit table of ending_test).
TEST_F(StageWindow, EscOnTheFrameClosesIt) {
  Start("data\\stg4\\c01-1.stg4_543");
  MSG msg;
  SendMessageA(hMainWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(m_boxes.Boxes().empty());
  EXPECT_TRUE(PeekMessageA(&msg, hMainWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
}

// The stage options as the menu opens them: the undo count typed is the count kept and
// shown again, Escape closes the dialog.
TEST_F(StageWindow, TheStageOptionsKeepTheUndoCountAndEscapeClosesThem) {
  RegisterEditorWindows();
  Start("data\\stg4\\c01-1.stg4_543");
  auto run = [this](const std::function<void(HWND)>& act) {
    windriver::cWhenOpen open([] { return FindWindowA("#32770", "ステージオプション"); }, act);
    Command(ID_STAGE_OPTIONS);
    EXPECT_TRUE(open.Ran());
    EXPECT_EQ(FindWindowA("#32770", "ステージオプション"), nullptr) << "closed";
  };
  std::string hint;
  run([&hint](HWND h) {
    // The range stands beside the field.
    for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char text[64] = "";
      GetWindowTextA(c, text, sizeof text);
      if (std::string(text).find("0～9") != std::string::npos) hint = text;
    }
    windriver::Paste(h, IDC_STAGEOPT_UNDO, "12");
    EXPECT_EQ(windriver::Text(h, IDC_STAGEOPT_UNDO), "9") << "held in its range";
    windriver::Paste(h, IDC_STAGEOPT_UNDO, "5");
    windriver::Click(h, IDC_OK);
  });
  EXPECT_EQ(hint, "(0～9)");
  EXPECT_EQ(GetCurrentStage().m_nUndoCount, 5);
  EXPECT_EQ(GetEditState().Undo.Capacity(), 5);
  std::string shown;
  // A dialog Escape left open is closed after the wait limit, and the test says so.
  const testing_support::cWaitLimit limit;
  bool rescued = false;
  windriver::cWhenOpen rescue(
      [&limit] { return limit.Passed() ? FindWindowA("#32770", "ステージオプション") : nullptr; },
      [&rescued](HWND h) {
        rescued = true;
        PostMessageA(h, WM_COMMAND, IDC_CANCEL, 0);
      });
  run([&shown](HWND h) {
    shown = windriver::Text(h, IDC_STAGEOPT_UNDO);
    PostMessageA(GetDlgItem(h, IDC_STAGEOPT_UNDO), WM_KEYDOWN, VK_ESCAPE, 0);
  });
  EXPECT_EQ(shown, "5");
  EXPECT_FALSE(rescued);
  EXPECT_TRUE(m_boxes.Boxes().empty());
}

// The stage window, the first and every rebuilt one, is owned by the frame window: the
// editor has one taskbar button, and the stage window goes with the frame.
TEST_F(StageWindow, RebuildKeepsTheStageAndMakesANewWindow) {
  Start("data\\stg4\\c01-1.stg4_543");
  EXPECT_EQ(GetWindow(pCurStageWnd->GetHwnd(), GW_OWNER), hMainWnd);
  SendMessageA(hMainWnd, WM_USER, 1, 0);
  ASSERT_NE(pCurStageWnd, nullptr);
  EXPECT_TRUE(IsWindow(pCurStageWnd->GetHwnd()));
  EXPECT_EQ(GetWindow(pCurStageWnd->GetHwnd(), GW_OWNER), hMainWnd);
  EXPECT_STREQ(GetStageState().strStagePath.GetStr(), "data\\stg4\\c01-1.stg4_543");
  EXPECT_TRUE(GetStageState().bStageLoaded);
}

// New stage's rebuild paints the new stage window and the palettes it shows before the
// next message: nothing stands blank until the pointer moves.
TEST_F(StageWindow, NewStagePaintsTheNewWindowsAtOnce) {
  Start("data\\stg4\\c01-1.stg4_543");
  windriver::cWhenOpen ok(
      [] {
        HWND h = GetActiveWindow();
        return h && GetDlgItem(h, IDC_NEWSTAGE_PALETTE) ? h : nullptr;
      },
      [](HWND hDlg) { windriver::Click(hDlg, IDC_OK); });
  SetPropA(m_wnd, "before", reinterpret_cast<HANDLE>(1));
  m_boxes.Answer(IDYES);  // the open stage may go
  SendMessageA(m_wnd, WM_COMMAND, ID_STAGE_NEW, 0);
  ASSERT_TRUE(ok.Ran());
  // The rebuild the command posted (the dialog's own loop may have taken it already), and
  // no message after it.
  MSG msg;
  if (PeekMessageA(&msg, hMainWnd, WM_USER, WM_USER, PM_REMOVE)) DispatchMessageA(&msg);
  ASSERT_NE(pCurStageWnd, nullptr);
  ASSERT_EQ(GetPropA(pCurStageWnd->GetHwnd(), "before"), nullptr) << "a new stage window";
  int shown = 0;
  for (DLG_CLASS* d : EditorWindows().Dialogs()) {
    HWND h = d->GetHwnd();
    if (!h || !IsWindowVisible(h)) continue;
    ++shown;
    char title[128] = "";
    GetWindowTextA(h, title, sizeof title);
    EXPECT_FALSE(GetUpdateRect(h, nullptr, FALSE)) << title;
  }
  EXPECT_GE(shown, 3) << "the stage window and its two block palettes";
}

void Desktop640(RECT* lpRect) { *lpRect = {0, 0, 640, 480}; }

TEST_F(StageWindow, AFullScreenGameStopsTheIdleTick) {
  Start("data\\stg4\\c01-1.stg4_543");
  testing_support::cScopedHook<DESKTOPRECTSOURCE> desk(SetDesktopRectSource, Desktop640);
  bAppActive = 1;
  PostMessageA(hMainWnd, WM_NULL, 0, 0);
  IdleTick();
  EXPECT_EQ(bAppActive, 0);
  // Activation starts it again.
  SendMessageA(hMainWnd, WM_ACTIVATEAPP, 1, 0);
  EXPECT_EQ(bAppActive, 1);
}

TEST_F(StageWindow, TheWheelScrollsTheBarTheStageChooses) {
  Start("data\\stg4\\c01-1.stg4_543");
  const int x = pCurStageWnd->ScrollX(), y = pCurStageWnd->ScrollY();
  SendMessageA(m_wnd, WM_MOUSEWHEEL, MAKEWPARAM(0, -240), 0);
  EXPECT_EQ(pCurStageWnd->ScrollX(), x + 2);
  SendMessageA(m_wnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(pCurStageWnd->ScrollX(), x + 1);
  // A stage taller than the view, its direction option on vertical.
  cEdStage& stage = GetCurrentStage();
  stage.SetSize(stage.m_nWidth, 60, 0, 0);
  stage.m_nDirection = 1;
  SendMessageA(m_wnd, WM_SIZE, SIZE_RESTORED, 0);
  SendMessageA(m_wnd, WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0);
  EXPECT_EQ(pCurStageWnd->ScrollY(), y + 1);
  EXPECT_EQ(pCurStageWnd->ScrollX(), x + 1);
}

// Narrowed until its menu wraps onto two lines, the window lays out the client area it
// really has: the map, then the horizontal bar, then the status bar, each below the other;
// the vertical bar beside the map and no longer than it (before, the bars were placed by
// the frame a one-line menu leaves: the horizontal bar lay under the status bar and the
// vertical bar hung below the map). Made again from the placement it stored, it has the
// map's size it had, and widened again it lays out the one-line menu's client area.
TEST_F(StageWindow, NarrowedTillItsMenuWrapsItLaysOutTheRealClientArea) {
  ASSERT_NO_FATAL_FAILURE(StartOnABlankStage(2));
  auto menuRows = [this] {
    std::set<LONG> tops;
    HMENU menu = GetMenu(m_wnd);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      RECT rc;
      if (GetMenuItemRect(m_wnd, menu, static_cast<UINT>(i), &rc)) tops.insert(rc.top);
    }
    return tops.size();
  };
  auto inClient = [this](HWND h) {
    RECT rc = {};
    GetWindowRect(h, &rc);
    MapWindowPoints(nullptr, m_wnd, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
  };
  auto laidOut = [&] {
    RECT client;
    GetClientRect(m_wnd, &client);
    const RECT view = inClient(pCurStageWnd->View().GetHwnd());
    const RECT hbar = inClient(GetDlgItem(m_wnd, IDC_HSCROLL));
    const RECT vbar = inClient(GetDlgItem(m_wnd, IDC_VSCROLL));
    const RECT status = inClient(pCurStageWnd->GetStatusBar());
    EXPECT_EQ(status.bottom, client.bottom);
    EXPECT_EQ(hbar.bottom, status.top) << "the horizontal bar right above the status bar";
    EXPECT_EQ(view.bottom, hbar.top);
    EXPECT_EQ(vbar.top, view.top);
    EXPECT_EQ(vbar.bottom, view.bottom) << "the vertical bar as long as the map";
    EXPECT_EQ(vbar.left, view.right);
    EXPECT_EQ(pCurStageWnd->ViewHeight(), view.bottom - view.top);
    EXPECT_EQ(pCurStageWnd->ViewWidth(), view.right - view.left);
  };
  ASSERT_EQ(menuRows(), 1u);
  RECT outer;
  GetWindowRect(m_wnd, &outer);
  SetWindowPos(m_wnd, nullptr, 0, 0, 450, outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  editor_test::PumpEditor();
  ASSERT_EQ(menuRows(), 2u) << "the menu wraps";
  {
    SCOPED_TRACE("narrowed");
    laidOut();
  }
  const int viewW = pCurStageWnd->ViewWidth(), viewH = pCurStageWnd->ViewHeight();
  FrameWindow().CreateStageWnd();
  pCurStageWnd = FrameWindow().StageWnd();
  ASSERT_NE(pCurStageWnd, nullptr);
  m_wnd = pCurStageWnd->GetHwnd();
  editor_test::PumpEditor();
  EXPECT_EQ(EditConfig().m_WndPos[WND_STAGE].m_nHeight, viewH);
  EXPECT_EQ(menuRows(), 2u);
  EXPECT_EQ(pCurStageWnd->ViewWidth(), viewW);
  EXPECT_EQ(pCurStageWnd->ViewHeight(), viewH) << "opened again at the size it was left";
  {
    SCOPED_TRACE("opened again");
    laidOut();
  }
  SetWindowPos(m_wnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  editor_test::PumpEditor();
  EXPECT_EQ(menuRows(), 1u);
  {
    SCOPED_TRACE("widened");
    laidOut();
  }
}

}  // namespace
