// The main job end to end on a copy of the sample with the real game beside it: edit a
// stage through the window, save it, read it back with the model, test-play it with
// Game.exe and get the editor back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/safewrite.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/gameprocess.h"
#include "editor/app/stagewnd.h"
#include "editor/app/stagewnd_hosts.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/projectload.h"
#include "model/prjoption.h"
#include "tests/editor_app_win/session.h"
#include "tests/support/win/windriver.h"

using editor_test::cBoxScript;
using editor_test::cProjectFolder;
namespace fs = std::filesystem;

namespace {

const char kStage[] = "data\\stg4\\c01-1.stg4_543";

class MainJob : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path game(editor_test::GameExe());
    fs::copy_file(game, "Game.exe");
    if (fs::exists(game.parent_path() / "Vox.dll")) fs::copy_file(game.parent_path() / "Vox.dll", "Vox.dll");
    // The editor itself lies beside the game: the search passes over it.
    fs::copy_file(editor_test::EditorExe(), "Editor.exe");
    testing_support::WriteFile("System.ini",
                               "Direct3D=0\r\nWindowMode=1\r\nBpp=0\r\nVSync=0\r\nShowFps=0\r\nFreeStage=\r\nExit\r\n");
    cEdPrjOption o;
    ASSERT_TRUE(o.Load("data\\PrjOption.dat"));
    o.m_bAutoGamePath = 1;
    ASSERT_TRUE(SaveSafely(o, "data\\PrjOption.dat"));
    m_project.RememberStage(kStage);
    _putenv("KORVANE_TEST_FRAMES=30");
    RegisterFrameClass(GetModuleHandleA(nullptr));
    ASSERT_TRUE(InitEditor());
    m_wnd = pCurStageWnd->GetHwnd();
  }
  void TearDown() override {
    if (HANDLE h = GameProcess()) {
      TerminateProcess(h, 1);
      WaitForSingleObject(h, 5000);
    }
    ReleaseGameProcess();
    _putenv("KORVANE_TEST_FRAMES=");
  }

  // A mouse message at the middle of a cell.
  void Mouse(UINT uMsg, int x, int y, WPARAM keys) {
    const POINT o = pCurStageWnd->GetClientOrigin();
    const int px = o.x + (x - pCurStageWnd->ScrollX()) * 32 + 16, py = o.y + (y - pCurStageWnd->ScrollY()) * 32 + 16;
    SendMessageA(m_wnd, uMsg, keys, MAKELPARAM(px, py));
  }
  void Command(int nCommand) { SendMessageA(m_wnd, WM_COMMAND, nCommand, 0); }
  // Messages are handled (the game's replies among them) until the test play ends.
  bool PumpUntilTestPlayEnds(int nSeconds) {
    const DWORD until = GetTickCount() + static_cast<DWORD>(nSeconds) * 1000;
    while (GetEditState().TestPlay.bRunning && GetTickCount() < until) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      PollGameProcess();
      Sleep(10);
    }
    return !GetEditState().TestPlay.bRunning;
  }

  cProjectFolder m_project;
  testing_support::ReportCapture m_report;  // before the box script, which takes the boxes over
  cBoxScript m_boxes;
  HWND m_wnd = nullptr;
};

TEST_F(MainJob, EditSaveReadBackTestPlayAndUndoAgain) {
  EditState& es = GetEditState();
  cEdStage& stage = GetCurrentStage();
  ASSERT_TRUE(GetStageState().bStageLoaded);
  // Cells near the player, inside the view.
  int px = 0, py = 0;
  ASSERT_TRUE(stage.FindPlayer(&px, &py));
  const int y = py - 3 >= 0 ? py - 3 : py + 2, x0 = pCurStageWnd->ScrollX() + 2;

  // A block line of five cells.
  Command(ID_STAGE_LAYER_BLOCK);
  cEdBlock pen;
  pen.m_sGraphic = 7;
  es.vPenBlocks.assign(1, pen);
  es.SetPenMode(PEN_LINE);
  Mouse(WM_LBUTTONDOWN, x0, y, MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, x0 + 4, y, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, x0 + 4, y, 0);
  for (int x = x0; x <= x0 + 4; ++x) EXPECT_EQ(stage.m_vBlocks[stage.CellIndex(x, y)].m_sGraphic, 7) << x;

  // An enemy chara one row below.
  Command(ID_STAGE_LAYER_CHARA);
  cEdChara enemy;
  enemy.m_sGraphic = 3;
  enemy.m_cGraphicSrc = 1;
  enemy.m_cControl = 1;
  es.vPenCharas.assign(1, enemy);
  es.SetPenMode(PEN_NORMAL);
  Mouse(WM_LBUTTONDOWN, x0 + 1, y + 1, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, x0 + 1, y + 1, 0);
  const int charaCell = stage.CellIndex(x0 + 1, y + 1);
  EXPECT_EQ(stage.m_vCharas[charaCell].m_sGraphic, 3);

  Command(ID_STAGE_UNDO);
  EXPECT_EQ(stage.m_vCharas[charaCell].m_sGraphic, 0);
  EXPECT_EQ(stage.m_vBlocks[stage.CellIndex(x0, y)].m_sGraphic, 7);
  Command(ID_STAGE_REDO);
  EXPECT_EQ(stage.m_vCharas[charaCell].m_sGraphic, 3);

  Command(ID_STAGE_SAVE_KEY);
  EXPECT_FALSE(es.bStageModified);
  cEdStage saved;
  ASSERT_TRUE(saved.Load(kStage));
  for (int x = x0; x <= x0 + 4; ++x) EXPECT_EQ(saved.m_vBlocks[saved.CellIndex(x, y)].m_sGraphic, 7) << x;
  EXPECT_EQ(saved.m_vCharas[saved.CellIndex(x0 + 1, y + 1)].m_sGraphic, 3);

  // F5: the real game on the saved stage; a second F5 at once starts nothing.
  SendMessageA(m_wnd, WM_KEYDOWN, VK_F5, 0);
  ASSERT_EQ(es.TestPlay.bRunning, 1) << (m_boxes.Boxes().empty() ? "" : m_boxes.Boxes().back());
  EXPECT_STREQ(es.TestPlay.szGameProgram, "Game.exe");
  HANDLE game = GameProcess();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(es.Undo.Capacity(), 0);
  SendMessageA(m_wnd, WM_KEYDOWN, VK_F5, 0);
  EXPECT_EQ(GameProcess(), game);
  EXPECT_TRUE(m_boxes.Boxes().empty());
  ASSERT_TRUE(PumpUntilTestPlayEnds(120));
  EXPECT_GT(es.Undo.Capacity(), 0);

  // Undo works again.
  es.SetPenMode(PEN_NORMAL);
  Mouse(WM_LBUTTONDOWN, x0 + 3, y + 1, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, x0 + 3, y + 1, 0);
  EXPECT_EQ(stage.m_vCharas[stage.CellIndex(x0 + 3, y + 1)].m_sGraphic, 3);
  Command(ID_STAGE_UNDO);
  EXPECT_EQ(stage.m_vCharas[stage.CellIndex(x0 + 3, y + 1)].m_sGraphic, 0);
  EXPECT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Boxes().front();
  const std::vector<std::string> lines = m_report.Lines();
  EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(MainJob, AKilledGameEndsTheTestPlay) {
  _putenv("KORVANE_TEST_FRAMES=");
  SendMessageA(m_wnd, WM_KEYDOWN, VK_F5, 0);
  ASSERT_EQ(GetEditState().TestPlay.bRunning, 1);
  HANDLE game = GameProcess();
  ASSERT_NE(game, nullptr);
  // Killed once it runs its window's message loop.
  ASSERT_EQ(WaitForInputIdle(game, 30000), 0u);
  TerminateProcess(game, 9);
  ASSERT_TRUE(PumpUntilTestPlayEnds(30));
  EXPECT_EQ(GameProcess(), nullptr);
  EXPECT_GT(GetEditState().Undo.Capacity(), 0);
}

TEST_F(MainJob, AfterAFailedStartEditsUndo) {
  // A file the shell has nothing to open with.
  testing_support::WriteFile("Broken.xyz", "not a program");
  EditorProject().PrjOption.m_bAutoGamePath = 0;
  EditorProject().PrjOption.m_strGamePath = "Broken.xyz";
  SendMessageA(m_wnd, WM_KEYDOWN, VK_F5, 0);
  EXPECT_TRUE(m_boxes.Shown("ゲームプログラムが呼び出せません！"));
  EXPECT_EQ(GetEditState().TestPlay.bRunning, 0);
  cEdStage& stage = GetCurrentStage();
  Command(ID_STAGE_LAYER_BLOCK);
  cEdBlock pen;
  pen.m_sGraphic = 9;
  GetEditState().vPenBlocks.assign(1, pen);
  GetEditState().SetPenMode(PEN_NORMAL);
  const int x = pCurStageWnd->ScrollX() + 1, y = pCurStageWnd->ScrollY() + 1;
  const int before = stage.m_vBlocks[stage.CellIndex(x, y)].m_sGraphic;
  Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, x, y, 0);
  EXPECT_EQ(stage.m_vBlocks[stage.CellIndex(x, y)].m_sGraphic, 9);
  Command(ID_STAGE_UNDO);
  EXPECT_EQ(stage.m_vBlocks[stage.CellIndex(x, y)].m_sGraphic, before);
  EXPECT_NE(hMainWnd, nullptr);
  EXPECT_TRUE(IsWindow(hMainWnd));
}

BOOL CALLBACK AddLanguage(HMODULE, LPCSTR, LPCSTR, WORD wLanguage, LONG_PTR lParam) {
  reinterpret_cast<std::vector<WORD>*>(lParam)->push_back(wLanguage);
  return TRUE;
}

// Gives the program's string 1 that text, in every language its first string block has.
bool SetStringOne(const char* lpProgram, const std::u16string& text) {
  std::vector<WORD> languages;
  if (HMODULE m = LoadLibraryExA(lpProgram, nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
    EnumResourceLanguagesA(m, reinterpret_cast<LPCSTR>(RT_STRING), MAKEINTRESOURCEA(1), AddLanguage,
                           reinterpret_cast<LONG_PTR>(&languages));
    FreeLibrary(m);
  }
  if (languages.empty()) return false;
  // Sixteen counted strings; all but string 1 empty.
  std::vector<WORD> block(16, 0);
  block[1] = static_cast<WORD>(text.size());
  block.insert(block.begin() + 2, text.begin(), text.end());
  HANDLE h = BeginUpdateResourceA(lpProgram, FALSE);
  if (!h) return false;
  bool ok = true;
  for (WORD language : languages)
    ok = ok && UpdateResourceA(h, reinterpret_cast<LPCSTR>(RT_STRING), MAKEINTRESOURCEA(1), language, block.data(),
                               static_cast<DWORD>(block.size() * sizeof(WORD)));
  return EndUpdateResourceA(h, ok ? FALSE : TRUE) && ok;
}

// Beside the editor only programs whose string 1 is not exactly "GAME": F5 finds none
// and starts nothing. With "GAME" it starts that program.
TEST_F(MainJob, AutoDetectPassesOverProgramsWhoseStringOneIsNotGame) {
  const struct {
    const char* lpText;
    bool bFound;
  } cases[] = {{"GAMES", false}, {"game", false}, {"GAM", false}, {"EDIT", false}, {"GAME", true}};
  for (const auto& c : cases) {
    const std::string text = c.lpText;
    ASSERT_TRUE(SetStringOne("Game.exe", std::u16string(text.begin(), text.end()))) << text;
    const size_t boxes = m_boxes.Boxes().size();
    SendMessageA(m_wnd, WM_KEYDOWN, VK_F5, 0);
    EXPECT_EQ(GameProcess() != nullptr, c.bFound) << text;
    EXPECT_EQ(GetEditState().TestPlay.bRunning, c.bFound ? 1 : 0) << text;
    ASSERT_EQ(m_boxes.Boxes().size(), boxes + (c.bFound ? 0 : 1)) << text;
    if (!c.bFound) {
      EXPECT_NE(m_boxes.Boxes().back().find("ゲームプログラムが見つかりません！"), std::string::npos) << text;
    }
  }
  EXPECT_STREQ(GetEditState().TestPlay.szGameProgram, "Game.exe");
}

int SaveWithABlank(HWND, int bSave, std::string& path, const FILEDIALOGSPEC&) {
  if (!bSave) return 0;
  path = "data\\stg4\\my stage.stg4_543";
  return 1;
}

TEST_F(MainJob, AStagePathWithABlankReachesTheGameWhole) {
  testing_support::cScopedHook<STAGEFILEDIALOG> dialog(SetStageFileDialog, SaveWithABlank);
  SendMessageA(m_wnd, WM_COMMAND, ID_STAGE_SAVE_AS, 0);
  ASSERT_STREQ(GetStageState().strStagePath.GetStr(), "data\\stg4\\my stage.stg4_543");
  ASSERT_TRUE(fs::exists("data\\stg4\\my stage.stg4_543"));
  SendMessageA(m_wnd, WM_KEYDOWN, VK_F5, 0);
  ASSERT_EQ(GetEditState().TestPlay.bRunning, 1);
  // A stage path cut at the blank would stop the game at its start with a box, never replying.
  ASSERT_TRUE(PumpUntilTestPlayEnds(120));
  EXPECT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Boxes().front();
}

}  // namespace
