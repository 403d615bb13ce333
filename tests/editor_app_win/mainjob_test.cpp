// The main job end to end on a copy of the sample with the real game beside it: edit a
// stage through the window, save it, read it back with the model, test-play it with
// Game.exe and get the editor back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/safewrite.h"
#include "common/win/propsheet.h"
#include "common/win/windowlist.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/gameprocess.h"
#include "editor/app/stagewnd.h"
#include "editor/app/palettewnd.h"
#include "editor/app/stagewnd_hosts.h"
#include "editor/behaviour/charadatawnd.h"
#include "editor/behaviour/cmdflow.h"
#include "editor/behaviour/cmdflowresid.h"
#include "editor/behaviour/flowpageresid.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/projectload.h"
#include "editor/program/program.h"
#include "game/data/stageload.h"
#include "model/behaviour_vocab.h"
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
      WaitForSingleObject(h, testing_support::kWaitLimitMs);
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
  // Messages are handled (the game's replies among them) until the test play ends, or
  // the wait limit passes.
  ::testing::AssertionResult PumpUntilTestPlayEnds() {
    return windriver::PumpUntil([] {
      PollGameProcess();
      return !GetEditState().TestPlay.bRunning;
    });
  }
  // A key pressed on the stage window, with Ctrl held or not: the window is the active
  // one, as it is for a person typing on it.
  void Keystroke(int nKey, bool bCtrl) {
    SetForegroundWindow(m_wnd);
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = keys[VK_LCONTROL] = bCtrl ? 0x80 : 0;
    SetKeyboardState(keys);
    PostMessageA(m_wnd, WM_KEYDOWN, static_cast<WPARAM>(nKey), 1);
    editor_test::PumpEditor();
    keys[VK_CONTROL] = keys[VK_LCONTROL] = 0;
    SetKeyboardState(keys);
  }

  // Keys pressed together and let go as a person types them, through the system's input:
  // the keyboard hook, the loop's accelerators and the window's own keys all see them.
  // Typed on the stage window brought forward first, or on whatever window the editor
  // left active; the editor's loop then runs until done() holds (a loaded display can
  // take seconds to deliver the keys) or the wait limit has passed.
  void TypeTogether(std::initializer_list<WORD> keys, const std::function<bool()>& done, bool bBringForward = true) {
    std::vector<INPUT> in;
    for (WORD k : keys) in.push_back(KeyInput(k, 0));
    for (auto k = keys.end(); k != keys.begin();) in.push_back(KeyInput(*--k, KEYEVENTF_KEYUP));
    if (bBringForward) {
      SetForegroundWindow(m_wnd);
      windriver::PumpUntil([this] { return GetForegroundWindow() == m_wnd; }, nullptr, &EditorWindows());
    }
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
    windriver::PumpUntil(done, nullptr, &EditorWindows());
    editor_test::PumpEditor();
  }
  static INPUT KeyInput(WORD wKey, DWORD dwFlags) {
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = wKey;
    in.ki.dwFlags = dwFlags;
    return in;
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
  ASSERT_TRUE(PumpUntilTestPlayEnds());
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

// Started by Ctrl+T and by F5 typed on the stage window, killed each time. F5 comes
// right after a Ctrl+S: the save's progress window, which set the other windows aside,
// gives the activation back, so the next key still reaches the stage window.
TEST_F(MainJob, AKilledGameEndsTheTestPlay) {
  _putenv("KORVANE_TEST_FRAMES=");
  for (bool bF5 : {false, true}) {
    SCOPED_TRACE(bF5 ? "F5" : "Ctrl+T");
    if (bF5) {
      GetEditState().bStageModified = 1;
      TypeTogether({VK_CONTROL, 'S'}, [] { return !GetEditState().bStageModified; });
      ASSERT_EQ(GetEditState().bStageModified, 0) << "saved";
      char title[128] = "";
      GetWindowTextA(GetActiveWindow(), title, sizeof title);
      EXPECT_EQ(GetActiveWindow(), m_wnd) << "active: " << title;
      TypeTogether({VK_F5}, [] { return GetEditState().TestPlay.bRunning != 0; }, false);
    } else {
      TypeTogether({VK_CONTROL, 'T'}, [] { return GetEditState().TestPlay.bRunning != 0; });
    }
    ASSERT_EQ(GetEditState().TestPlay.bRunning, 1);
    HANDLE game = GameProcess();
    ASSERT_NE(game, nullptr);
    // Killed once it runs its window's message loop.
    ASSERT_EQ(WaitForInputIdle(game, testing_support::kWaitLimitMs), 0u);
    TerminateProcess(game, 9);
    ASSERT_TRUE(PumpUntilTestPlayEnds());
    EXPECT_EQ(GameProcess(), nullptr);
    EXPECT_GT(GetEditState().Undo.Capacity(), 0);
  }
  EXPECT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Boxes().front();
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

// The game's replies to the editor's frame window, codes in order of arrival.
std::vector<ULONG_PTR> g_vGameReplies;
WNDPROC g_lpfnFrameProc = nullptr;
LRESULT CALLBACK RecordGameReply(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_COPYDATA) g_vGameReplies.push_back(reinterpret_cast<const COPYDATASTRUCT*>(lParam)->dwData);
  return CallWindowProcA(g_lpfnFrameProc, hWnd, uMsg, wParam, lParam);
}

// The first message command of a character's flows: flow and command index, or false.
bool FindMessageCommand(const cEdChara& c, int* lpFlow, int* lpCommand) {
  for (int f = 0; f < c.m_vFlows.Size(); ++f)
    for (int i = 0; i < c.m_vFlows.At(f).m_vCommands.Size(); ++i)
      if (c.m_vFlows.At(f).m_vCommands.At(i).m_cKind == CMD_MESSAGE) {
        *lpFlow = f;
        *lpCommand = i;
        return true;
      }
  return false;
}

// A placed character's message, changed through its data window's flow page, the command
// chooser and the message dialog, saved with Ctrl+S, played with F5 by the real game,
// and found by the game's own stage reader.
TEST_F(MainJob, APlacedCharactersMessageChangedInItsWindowReachesTheGame) {
  RegisterEditorWindows();  // the program's start-up: the data windows' openers
  EditState& es = GetEditState();
  cEdStage& stage = GetCurrentStage();
  // A talking character in the view.
  int cell = -1, flow = -1, command = -1;
  const int x0 = pCurStageWnd->ScrollX(), y0 = pCurStageWnd->ScrollY();
  const int x1 = x0 + pCurStageWnd->ViewWidth() / 32, y1 = y0 + pCurStageWnd->ViewHeight() / 32;
  for (int y = y0; y < stage.m_nHeight && y < y1 && cell < 0; ++y)
    for (int x = x0; x < stage.m_nWidth && x < x1; ++x) {
      const cEdChara& c = stage.m_vCharas.At(stage.CellIndex(x, y));
      if (c.m_sGraphic != 0 && FindMessageCommand(c, &flow, &command)) {
        cell = stage.CellIndex(x, y);
        break;
      }
    }
  ASSERT_GE(cell, 0) << "the sample's first stage shows a talking character";
  const int cx = cell % stage.m_nPitch, cy = cell / stage.m_nPitch;
  const char kNewText[] = "新しいあいさつ";
  ASSERT_STRNE(stage.m_vCharas.At(cell).m_vFlows.At(flow).m_vCommands.At(command).m_strText.GetStr(), kNewText);

  // Right double-click on the cell: its character's window, on the stage palette's slot.
  Command(ID_STAGE_LAYER_BLOCK);
  Mouse(WM_RBUTTONDBLCLK, cx, cy, MK_RBUTTON);
  auto* w = static_cast<cCharaDataWnd*>(cPaletteWnd::Slot(PALETTE_STAGE, PALETTE_CHARA)->DataWindow());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Target(), EDIT_TARGET_CELL);
  EXPECT_EQ(es.nLayer, LAYER_CHARA) << "the cell's layer for the while";
  HWND hSheet = w->GetHwnd();
  PropSheet_SetCurSel(hSheet, nullptr, CHARA_FLOW_PAGE);
  HWND page = PropSheet_GetCurrentPageHwnd(hSheet);
  ASSERT_NE(page, nullptr);
  // The placed cell follows its palette entry's flows: they become its own first.
  if (IsDlgButtonChecked(page, IDC_FLOWP_INHERIT) == BST_CHECKED) windriver::SetCheck(page, IDC_FLOWP_INHERIT, BST_UNCHECKED);
  ASSERT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_FLOWP_CMD_EDIT)));
  windriver::SelectRows(page, IDC_FLOWP_FLOWS, {flow}, flow);
  windriver::SelectRows(page, IDC_FLOWP_COMMANDS, {command}, command);
  bool messageOpened = false;
  std::string shownText;
  {
    windriver::cWhenOpen message(
        []() -> HWND {
          auto* d = cCmdMessageDlg::Instance();
          return d && d->GetHwnd() && IsWindowVisible(d->GetHwnd()) ? d->GetHwnd() : nullptr;
        },
        [&](HWND h) {
          messageOpened = true;
          shownText = windriver::Text(h, IDC_MSG_TEXT);
          windriver::Paste(h, IDC_MSG_TEXT, kNewText);
          windriver::Click(h, IDC_OK);
        });
    windriver::Click(page, IDC_FLOWP_CMD_EDIT);
  }
  ASSERT_TRUE(messageOpened);
  EXPECT_EQ(shownText, stage.m_vCharas.At(cell).m_vFlows.At(flow).m_vCommands.At(command).m_strText.GetStr());
  EXPECT_STRNE(stage.m_vCharas.At(cell).m_vFlows.At(flow).m_vCommands.At(command).m_strText.GetStr(), kNewText)
      << "nothing reaches the cell before the sheet's OK";
  SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  editor_test::PumpEditor();
  EXPECT_EQ(cPaletteWnd::Slot(PALETTE_STAGE, PALETTE_CHARA)->DataWindow(), nullptr);
  EXPECT_EQ(es.nLayer, LAYER_BLOCK) << "back on the layer it was";
  ASSERT_STREQ(stage.m_vCharas.At(cell).m_vFlows.At(flow).m_vCommands.At(command).m_strText.GetStr(), kNewText);
  EXPECT_EQ(es.bStageModified, 1);

  // Ctrl+S through the stage window's accelerators.
  Keystroke('S', true);
  EXPECT_EQ(es.bStageModified, 0) << "saved";

  // F5: the real game on the saved stage, talking back to the frame window.
  g_vGameReplies.clear();
  g_lpfnFrameProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hMainWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordGameReply)));
  Keystroke(VK_F5, false);
  ASSERT_EQ(es.TestPlay.bRunning, 1) << (m_boxes.Boxes().empty() ? "" : m_boxes.Boxes().back());
  const bool ended = PumpUntilTestPlayEnds();
  SetWindowLongPtrA(hMainWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_lpfnFrameProc));
  ASSERT_TRUE(ended);
  // Started, then ended: a game that stopped before its window would never have said so.
  EXPECT_EQ(g_vGameReplies, (std::vector<ULONG_PTR>{1, 0}));
  const std::string report = testing_support::ReadFile("Report_Game.txt");
  EXPECT_NE(report.find("In SetStage"), std::string::npos) << "the stage was played, not the title";
  EXPECT_EQ(report.find("読み込みに失敗"), std::string::npos) << report;
  EXPECT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Boxes().front();

  // The game's reader on the saved file.
  ASSERT_TRUE(LoadStageFile(kStage, 0, nullptr));
  // Its placed characters are a list, each with its cell.
  const cEdChara* lpRead = nullptr;
  for (const cEdChara& c : LoadedStage.m_vCharas)
    if (c.m_sX == cx && c.m_sY == cy) lpRead = &c;
  ASSERT_NE(lpRead, nullptr);
  const cEdChara& read = *lpRead;
  ASSERT_GT(read.m_vFlows.Size(), flow);
  ASSERT_GT(read.m_vFlows.At(flow).m_vCommands.Size(), command);
  EXPECT_STREQ(read.m_vFlows.At(flow).m_vCommands.At(command).m_strText.GetStr(), kNewText);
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
  ASSERT_TRUE(PumpUntilTestPlayEnds());
  EXPECT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Boxes().front();
  // Read whole, quotes and all, it is played; a failed read starts the title instead.
  const std::string report = testing_support::ReadFile("Report_Game.txt");
  EXPECT_EQ(report.find("読み込みに失敗"), std::string::npos) << report;
  EXPECT_NE(report.find("In SetStage"), std::string::npos);
}

}  // namespace
