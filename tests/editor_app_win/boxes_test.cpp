// The stage window's boxes as the editor shows them: each owned by the window its command
// names, which takes the keyboard again once the box is answered; while one is open no
// second question is asked over it and no window is freed under it; and a close that comes
// while a stage file is read ends the editor with its saves.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/hooks.h"
#include "common/report.h"
#include "common/win/mesbox.h"
#include "common/win/windowlist.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/framewnd.h"
#include "editor/app/stagewnd.h"
#include "editor/app/stageloader.h"
#include "editor/app/stagewnd_hosts.h"
#include "editor/controls/refusal.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/projectload.h"
#include "editor/core/stageload.h"
#include "model/editconfig.h"
#include "model/palette_common.h"
#include "model/prjoption.h"
#include "model/record.h"
#include "tests/editor_app_win/session.h"
#include "tests/support/win/scopes.h"
#include "tests/editor_app_win/startonstage.h"
#include "tests/support/win/windriver.h"

// Named: the unity batch puts its neighbours' anonymous namespaces beside this one.
namespace boxes_test {

namespace fs = std::filesystem;

const char kFirstStage[] = "data\\stg4\\c01-1.stg4_543";
const char kPaletteFile[] = "data\\plt4\\boxes.plt4";
const char kBadStage[] = "data\\stg4\\bad.stg4_543";

// The file dialogs of the stage window's commands: the stage or palette file of the test.
const char* g_lpChosen = kFirstStage;
int ChooseFile(HWND, int, std::string& path, const FILEDIALOGSPEC& spec) {
  path = spec.strPattern == "*.plt4" ? kPaletteFile : g_lpChosen;
  return 1;
}

// The player taken off the stage for a case and put back after it.
class cNoPlayer {
 public:
  cNoPlayer() {
    cEdStage& stage = GetCurrentStage();
    int x = 0, y = 0;
    EXPECT_TRUE(stage.FindPlayer(&x, &y));
    m_nCell = stage.CellIndex(x, y);
    m_player = stage.m_vCharas.At(m_nCell);
    stage.m_vCharas.At(m_nCell) = cEdChara();
  }
  ~cNoPlayer() { GetCurrentStage().m_vCharas.At(m_nCell) = m_player; }

 private:
  int m_nCell = 0;
  cEdChara m_player;
};

// A game program named in the project options instead of the one searched for.
class cGameProgram {
 public:
  explicit cGameProgram(const char* lpPath) {
    cEdPrjOption& o = EditorProject().PrjOption;
    m_bAuto = o.m_bAutoGamePath;
    m_path = o.m_strGamePath.GetStr();
    o.m_bAutoGamePath = 0;
    o.m_strGamePath.Set(lpPath);
  }
  ~cGameProgram() {
    cEdPrjOption& o = EditorProject().PrjOption;
    o.m_bAutoGamePath = m_bAuto;
    o.m_strGamePath.Set(m_path.c_str());
  }

 private:
  int m_bAuto = 0;
  std::string m_path;
};

// A visible message box of this process captioned lpCaption.
HWND FindBox(const char* lpCaption) {
  HWND h = FindWindowA("#32770", lpCaption);
  DWORD pid = 0;
  if (h) GetWindowThreadProcessId(h, &pid);
  return h && pid == GetCurrentProcessId() && IsWindowVisible(h) ? h : nullptr;
}

INPUT Key(WORD wKey, DWORD dwFlags) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = wKey;
  in.ki.dwFlags = dwFlags;
  return in;
}

class StageWindowBoxes : public editor_test::cEditorOnFirstStage {
 protected:
  void SetUp() override {
    cEditorOnFirstStage::SetUp();
    m_lpOldDialog = SetStageFileDialog(ChooseFile);
    g_lpChosen = kFirstStage;
  }
  void TearDown() override {
    SetStageFileDialog(m_lpOldDialog);
    cEditorOnFirstStage::TearDown();
  }
  STAGEFILEDIALOG m_lpOldDialog = nullptr;
};

// After each box the window its Part names is the active one and takes the next key: a
// Ctrl+Z through the system's input, with no click, undoes the last edit. A box no window
// of its own names is the stage window's, never the hidden frame's.
TEST_F(StageWindowBoxes, AfterEachBoxItsWindowIsActiveAndTakesTheNextKey) {
  editor_test::cProgramBoxes realBoxes;
  testing_support::cScopedHook<ErrorBoxHook> errorBoxes(SetErrorBoxHook, ErrorMesBox);
  ASSERT_TRUE(CreateDirectoryA("data\\stg4", nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  // A stage file whose end is whole but whose inside cannot be read.
  testing_support::WriteFile(kBadStage, std::string("\x1f\x02\x00\x00", 4) + std::string(16, '\xff') +
                                            std::string("\x15\xcd\x5b\x07", 4));
  EditState& es = GetEditState();
  cEdStage& stage = GetCurrentStage();
  const HWND hStage = pCurStageWnd->GetHwnd();
  struct BOXCASE {
    const char* lpName;
    std::function<void()> open;  // the user's input that opens the box
    const char* lpCaption;
    WPARAM answer;
    bool bOwnedByStage;  // else the active window's error box
    bool bUndoKept = true;  // else the next key is Space, which takes the next layer
  };
  std::unique_ptr<cNoPlayer> noPlayer;
  std::unique_ptr<cGameProgram> program;
  auto command = [hStage](WORD wId) { return [hStage, wId] { SendMessageA(hStage, WM_COMMAND, wId, 0); }; };
  const BOXCASE cases[] = {
      {"the save question of Ctrl+O",
       [&] {
         es.bStageModified = 1;
         command(ID_STAGE_OPEN_KEY)();
       },
       "保存確認", IDCANCEL},
      {"the save question of Alt+F4",
       [&] {
         es.bStageModified = 1;
         SendMessageA(hStage, WM_SYSCOMMAND, SC_CLOSE, 0);
       },
       "保存確認", IDCANCEL},
      {"the common palette's question of Alt+F4",
       [&] {
         es.bCommonPaletteModified = 1;
         SendMessageA(hStage, WM_SYSCOMMAND, SC_CLOSE, 0);
       },
       "保存確認", IDCANCEL},
      {"the missing player's warning of Ctrl+S",
       [&] {
         noPlayer.reset(new cNoPlayer);
         es.bStageModified = 1;
         command(ID_STAGE_SAVE_KEY)();
       },
       "警告", IDOK},
      {"the missing player of a test play",
       [&] {
         noPlayer.reset(new cNoPlayer);
         program.reset(new cGameProgram("data\\PrjOption.dat"));
         command(ID_STAGE_TESTPLAY_KEY)();
       },
       "エラー", IDOK},
      {"the clear question", command(ID_STAGE_CLEAR_ALL), "データクリアの確認", IDNO},
      {"a stage file that cannot be written",
       [&] {
         SetFileAttributesA(kFirstStage, FILE_ATTRIBUTE_READONLY);
         es.bStageModified = 1;
         command(ID_STAGE_SAVE_KEY)();
       },
       "エラー", IDOK, false},
      {"no game program",
       [&] {
         program.reset(new cGameProgram("none.exe"));
         command(ID_STAGE_TESTPLAY_KEY)();
       },
       "エラー", IDOK, false},
      {"a stage file that cannot be read",
       [&] {
         g_lpChosen = kBadStage;
         command(ID_STAGE_OPEN_KEY)();
       },
       "エラー", IDOK, false},
      // The two the hidden frame owned: the keyboard went there with them.
      {"a game program the system cannot start",
       [&] {
         testing_support::WriteFile("data\\notagame.exe", std::string(64, 'x'));
         program.reset(new cGameProgram("data\\notagame.exe"));
         command(ID_STAGE_TESTPLAY_KEY)();
       },
       "エラー", IDOK, true, false},
      {"the frame's exit question", [] { SendMessageA(hMainWnd, WM_CLOSE, 0, 0); }, "終了確認", IDNO},
  };
  const int cell = stage.CellIndex(1, 1);
  for (const BOXCASE& c : cases) {
    SCOPED_TRACE(c.lpName);
    ASSERT_EQ(pCurStageWnd->GetHwnd(), hStage);
    // The edit the key undoes.
    pCurStageWnd->PushUndo(LAYER_FLAG_BLOCK);
    const short before = stage.m_vBlocks.At(cell).m_sGraphic;
    stage.m_vBlocks.At(cell).m_sGraphic = static_cast<short>(before + 1);
    SetForegroundWindow(hStage);
    ASSERT_TRUE(windriver::PumpUntil([hStage] { return GetActiveWindow() == hStage; }, nullptr, &EditorWindows()));
    HWND hOwner = nullptr;
    bool bOwnerEnabled = true;
    windriver::cWhenOpen answer([&c] { return FindBox(c.lpCaption); },
                                [&](HWND hBox) {
                                  hOwner = GetWindow(hBox, GW_OWNER);
                                  bOwnerEnabled = hOwner && IsWindowEnabled(hOwner);
                                  PostMessageA(hBox, WM_COMMAND, c.answer, 0);
                                });
    c.open();
    ASSERT_TRUE(answer.Ran());
    if (c.bOwnedByStage) {
      EXPECT_EQ(hOwner, hStage) << "the box's owner";
      EXPECT_FALSE(bOwnerEnabled) << "the stage window is disabled under its box";
    }
    editor_test::PumpEditor();
    EXPECT_EQ(GetActiveWindow(), hStage);
    if (GetActiveWindow() == hStage && !c.bUndoKept) {
      // A start releases the undo history.
      const int layer = es.nLayer;
      const INPUT keys[] = {Key(VK_SPACE, 0), Key(VK_SPACE, KEYEVENTF_KEYUP)};
      SendInput(2, const_cast<INPUT*>(keys), sizeof(INPUT));
      EXPECT_TRUE(windriver::PumpUntil([&] { return es.nLayer != layer; }, nullptr, &EditorWindows()))
          << "Space takes the next layer";
      es.SetLayer(layer);
    } else if (GetActiveWindow() == hStage) {
      const INPUT keys[] = {Key(VK_CONTROL, 0), Key('Z', 0), Key('Z', KEYEVENTF_KEYUP), Key(VK_CONTROL, KEYEVENTF_KEYUP)};
      SendInput(4, const_cast<INPUT*>(keys), sizeof(INPUT));
      EXPECT_TRUE(windriver::PumpUntil([&] { return stage.m_vBlocks.At(cell).m_sGraphic == before; },
                                       [&] { return std::to_string(stage.m_vBlocks.At(cell).m_sGraphic); },
                                       &EditorWindows()))
          << "Ctrl+Z undoes";
    }
    noPlayer.reset();
    program.reset();
    SetFileAttributesA(kFirstStage, FILE_ATTRIBUTE_NORMAL);
    g_lpChosen = kFirstStage;
    es.bStageModified = es.bCommonPaletteModified = 0;
  }
}

// The world map's save question is Yes, No and Cancel without an icon.
unsigned int g_uSaveQuestion = 0;
int NoteSaveQuestion(const char*, const char* lpCaption, unsigned int uType) {
  if (std::string(lpCaption) == "保存確認") g_uSaveQuestion = uType;
  return IDCANCEL;
}

TEST_F(StageWindowBoxes, TheWorldMapsSaveQuestionIsYesNoCancelWithNoIcon) {
  SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_WORLDMAP, 0);
  const DLG_CLASS* lpMap = pCurStageWnd->SubWindow(SUBWND_WORLDMAP);
  ASSERT_NE(lpMap, nullptr);
  const HWND hMap = lpMap->GetHwnd();
  GetEditState().bWorldMapModified = 1;
  g_uSaveQuestion = ~0u;
  {
    testing_support::cScopedHook<MessageBoxHook> boxes(SetMessageBoxHook, NoteSaveQuestion);
    SendMessageA(hMap, WM_CLOSE, 0, 0);
  }
  EXPECT_EQ(g_uSaveQuestion, static_cast<unsigned int>(MB_YESNOCANCEL));
  EXPECT_TRUE(IsWindow(hMap)) << "cancelled";
  GetEditState().bWorldMapModified = 0;
  SendMessageA(hMap, WM_CLOSE, 0, 0);
  editor_test::PumpEditor();
}


// A second request that closes or replaces the stage, or closes the world map with its
// changes, sent while a question of the stage window (or the frame's exit question) is
// open: it asks nothing over the open question, frees no window under it and is refused
// with the refusal's sound, whichever window it comes to; a rebuild waits until the
// question's command has returned.
struct NESTING {
  std::function<void()> second;  // sent from inside the first box
  int nFirstAnswer = IDOK;
  std::vector<std::string> boxes;  // "<boxes open>|<caption>", as each came
  bool bSecondSent = false;
  const cStageWnd* lpStageInBox = nullptr;  // once the box's loop has taken what was posted
  int nBeeps = 0;
};
NESTING g_nest;
void NoteBeep() { ++g_nest.nBeeps; }

int NestedBox(const char*, const char* lpCaption, unsigned int uType) {
  g_nest.boxes.push_back(std::to_string(OpenMessageBoxes()) + "|" + lpCaption);
  if (!g_nest.bSecondSent) {
    g_nest.bSecondSent = true;
    g_nest.second();
    // What the box's own loop would take meanwhile, a posted rebuild among it.
    editor_test::PumpEditor();
    g_nest.lpStageInBox = FrameWindow().StageWnd();
    return g_nest.nFirstAnswer;
  }
  // A question asked over the first is answered as a user going on would answer it.
  if (std::string(lpCaption) == "終了確認") return IDYES;
  return (uType & 0xF) == MB_OK ? IDOK : IDNO;
}

TEST_F(StageWindowBoxes, ASecondRequestWhileAQuestionIsOpenAsksNothingAndFreesNoWindow) {
  ASSERT_TRUE(CreateDirectoryA("data\\plt4", nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(GetCurrentStage().WritePaletteFile(kPaletteFile));
  EditState& es = GetEditState();
  std::unique_ptr<cNoPlayer> noPlayer;
  std::unique_ptr<cGameProgram> program;
  auto stageCommand = [](WORD wId) { SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, wId, 0); };
  struct FIRST {
    const char* lpName;
    std::function<void()> open;
    const char* lpCaption;
    int nAnswer;  // keeps the editor and the stage
  } firsts[] = {
      {"the save question of the stage window's close",
       [&] {
         es.bStageModified = 1;
         SendMessageA(pCurStageWnd->GetHwnd(), WM_CLOSE, 0, 0);
       },
       "保存確認", IDCANCEL},
      {"the save question of Open",
       [&] {
         es.bStageModified = 1;
         stageCommand(ID_STAGE_OPEN);
       },
       "保存確認", IDCANCEL},
      {"the common palette's question",
       [&] {
         es.bCommonPaletteModified = 1;
         SendMessageA(pCurStageWnd->GetHwnd(), WM_CLOSE, 0, 0);
       },
       "保存確認", IDCANCEL},
      {"the clear question", [&] { stageCommand(ID_STAGE_CLEAR_ALL); }, "データクリアの確認", IDNO},
      {"the missing player's warning of a save",
       [&] {
         noPlayer.reset(new cNoPlayer);
         es.bStageModified = 1;
         stageCommand(ID_STAGE_SAVE);
       },
       "警告", IDOK},
      {"a test play that is starting",
       [&] {
         noPlayer.reset(new cNoPlayer);
         program.reset(new cGameProgram("data\\PrjOption.dat"));
         stageCommand(ID_STAGE_TESTPLAY);
       },
       "エラー", IDOK},
      {"the frame's exit question", [] { SendMessageA(hMainWnd, WM_CLOSE, 0, 0); }, "終了確認", IDNO},
  };
  enum { KEEP, REBUILD };
  auto worldMap = [] { return pCurStageWnd->SubWindow(SUBWND_WORLDMAP); };
  struct SECOND {
    const char* lpName;
    std::function<void()> send;
    int nAfter;  // what the stage window is once the first box is answered
    bool bWorldMapOpen = false;  // opened, with changes, before the first
  } seconds[] = {
      {"File > Close", [&] { stageCommand(ID_STAGE_CLOSE); }, KEEP},
      {"File > Open", [&] { stageCommand(ID_STAGE_OPEN); }, KEEP},
      {"File > New", [&] { stageCommand(ID_STAGE_NEW); }, KEEP},
      {"Stage > Load palette", [&] { stageCommand(ID_STAGE_LOAD_PALETTE); }, KEEP},
      {"the stage window's close", [] { SendMessageA(pCurStageWnd->GetHwnd(), WM_CLOSE, 0, 0); }, KEEP},
      {"the frame's close", [] { SendMessageA(hMainWnd, WM_CLOSE, 0, 0); }, KEEP},
      {"the world map opened", [&] { stageCommand(ID_STAGE_WORLDMAP); }, KEEP},
      {"the close of the world map with changes", [&] { SendMessageA(worldMap()->GetHwnd(), WM_CLOSE, 0, 0); }, KEEP,
       true},
      {"the frame's rebuild", [] { SendMessageA(hMainWnd, WM_USER, 1, 0); }, REBUILD},
  };
  for (const FIRST& f : firsts)
    for (const SECOND& s : seconds) {
      SCOPED_TRACE(std::string(f.lpName) + ", then " + s.lpName);
      cStageWnd* const lpStage = pCurStageWnd;
      ASSERT_NE(lpStage, nullptr);
      const HWND hStage = lpStage->GetHwnd();
      g_nest = NESTING();
      g_nest.second = s.send;
      g_nest.nFirstAnswer = f.nAnswer;
      if (s.bWorldMapOpen) {
        stageCommand(ID_STAGE_WORLDMAP);
        ASSERT_NE(worldMap(), nullptr);
        ASSERT_NE(worldMap()->GetHwnd(), nullptr);
        es.bWorldMapModified = 1;
      }
      const bool bMapOpenBefore = worldMap() && worldMap()->GetHwnd();
      {
        testing_support::cScopedHook<MessageBoxHook> boxes(SetMessageBoxHook, NestedBox);
        testing_support::cScopedHook<RefusalBeepHook> beeps(SetRefusalBeepHook, NoteBeep);
        // A new-stage dialog that a second request opened is cancelled.
        windriver::cWhenOpen cancelNew(
            [] {
              HWND h = GetActiveWindow();
              return h && GetDlgItem(h, IDC_NEWSTAGE_PALETTE) ? h : nullptr;
            },
            [](HWND hDlg) { PostMessageA(hDlg, WM_CLOSE, 0, 0); });
        f.open();
      }
      EXPECT_TRUE(g_nest.bSecondSent);
      EXPECT_EQ(g_nest.boxes, std::vector<std::string>{std::string("1|") + f.lpCaption}) << "one question at a time";
      EXPECT_EQ(g_nest.lpStageInBox, lpStage) << "the stage window stays while its box is open";
      EXPECT_EQ(g_nest.nBeeps, s.nAfter == KEEP ? 1 : 0) << "a refusal sounds, once";
      editor_test::PumpEditor();
      if (pCurStageWnd) {
        EXPECT_EQ(worldMap() && worldMap()->GetHwnd(), bMapOpenBefore) << "no window opened or closed under the box";
      }
      if (pCurStageWnd && worldMap() && worldMap()->GetHwnd()) {
        EXPECT_TRUE(es.bWorldMapModified) << "the world map's changes kept";
        es.bWorldMapModified = 0;
        SendMessageA(worldMap()->GetHwnd(), WM_CLOSE, 0, 0);
        editor_test::PumpEditor();
      }
      noPlayer.reset();
      program.reset();
      es.bStageModified = es.bCommonPaletteModified = 0;
      if (!IsWindow(hMainWnd) || !pCurStageWnd) {
        ADD_FAILURE() << "the editor went";
        editor_test::TakeDownEditor();
        ASSERT_NO_FATAL_FAILURE(editor_test::StartEditorOn(m_project));
        continue;
      }
      if (s.nAfter == REBUILD) {
        EXPECT_FALSE(IsWindow(hStage)) << "rebuilt once the box's command returned";
        EXPECT_NE(pCurStageWnd->GetHwnd(), hStage);
      } else {
        EXPECT_EQ(pCurStageWnd, lpStage);
        EXPECT_TRUE(IsWindow(hStage));
      }
      EXPECT_TRUE(GetStageState().bStageLoaded);
    }
}

// A read held until it is asked to stop, up to the wait limit. At its end it notes what the
// close or the log-off had done by then: its questions asked, its saves written.
std::atomic<bool> g_bReading{false};
std::atomic<bool> g_bReadAskedToStop{false};
std::atomic<bool> g_bReadEnded{false};
std::atomic<bool> g_bLetStuckReadGo{false};
std::vector<std::string> g_leaving;
std::atomic<int> g_nBoxesAtReadEnd{-1};
std::atomic<bool> g_bSavedAtReadEnd{false};
const char kConfigPath[] = "e_data\\EditConfig.dat";
void NoteReadEnd() {
  g_nBoxesAtReadEnd = static_cast<int>(g_leaving.size());
  g_bSavedAtReadEnd = GetFileAttributesA(kConfigPath) != INVALID_FILE_ATTRIBUTES;
  g_bReadEnded = true;
}
int HeldRead(cEdStage& stage, const char* lpPath) {
  g_bReading = true;
  g_bReadAskedToStop = static_cast<bool>(testing_support::WaitUntil([] { return DataReadStopRequested() != 0; }));
  const int ok = stage.Load(lpPath);
  NoteReadEnd();
  return ok;
}
// A read that answers no stop request, as one on a drive that hangs: it goes on until the
// test lets it go, after the editor has ended.
int StuckRead(cEdStage& stage, const char* lpPath) {
  g_bReading = true;
  testing_support::WaitUntil([] { return g_bLetStuckReadGo.load(); });
  const int ok = stage.Load(lpPath);
  NoteReadEnd();
  return ok;
}

// Each box with the number open as it came, answered as a user leaving without saving.
int LeaveWithoutSaving(const char*, const char* lpCaption, unsigned int) {
  g_leaving.push_back(std::to_string(OpenMessageBoxes()) + "|" + lpCaption);
  return std::string(lpCaption) == "終了確認" ? IDYES : IDNO;
}

// A stage file read with read while the test's other thread asks for an end with
// asking(hFrame), from when the read runs; Open returns once the read is over.
void ReadWhileAsked(STAGEREADROUTINE read, const std::function<void(HWND)>& asking) {
  cStageWnd* const lpStage = pCurStageWnd;
  const HWND hStage = lpStage->GetHwnd();
  const HWND hFrame = hMainWnd;
  ASSERT_TRUE(DeleteFileA(kConfigPath));
  GetEditState().bStageModified = 1;
  g_bReading = false;
  g_bReadAskedToStop = false;
  g_bReadEnded = false;
  g_bLetStuckReadGo = false;
  g_nBoxesAtReadEnd = -1;
  g_bSavedAtReadEnd = false;
  g_leaving.clear();
  const STAGEREADROUTINE oldRead = SetStageReadRoutine(read);
  {
    testing_support::cScopedHook<MessageBoxHook> boxes(SetMessageBoxHook, LeaveWithoutSaving);
    std::atomic<bool> bAsked{false};
    std::thread asker([hFrame, &asking, &bAsked] {
      testing_support::WaitUntil([] { return g_bReading.load(); });
      asking(hFrame);
      bAsked = true;
    });
    SendMessageA(hStage, WM_COMMAND, ID_STAGE_OPEN, 0);
    // What the other thread sends after the read is answered here, as the loop would.
    EXPECT_TRUE(windriver::PumpUntil([&bAsked] { return bAsked.load(); }, nullptr, &EditorWindows()));
    asker.join();
    // A close kept through the read is carried out by the editor's loop, with its questions.
    editor_test::PumpEditor();
  }
  SetStageReadRoutine(oldRead);
  EXPECT_TRUE(g_bReading);
}

// The editor's loop ends by itself, with exit code 0; one that would wait for ever is
// given a quit of 99 at the wait limit.
int RunLoopToItsEnd() {
  std::atomic<bool> bEnded{false};
  const DWORD dwThread = GetCurrentThreadId();
  std::thread watchdog([&bEnded, dwThread] {
    const testing_support::cWaitLimit limit;
    while (!bEnded && !limit.Passed()) Sleep(5);
    if (!bEnded) PostThreadMessageA(dwThread, WM_QUIT, 99, 0);
  });
  const int code = RunMainLoop();
  bEnded = true;
  watchdog.join();
  return code;
}

// The frame's close sent while Open reads the stage file with read: the close is kept, the
// read is asked to stop, and once it has ended the close is carried out as at any other
// time: its questions one after the other, the editor's loop ending with exit code 0 and
// the exit's saves.
void CloseDuringARead(STAGEREADROUTINE read) {
  cStageWnd* const lpStage = pCurStageWnd;
  const HWND hFrame = hMainWnd;
  ASSERT_NO_FATAL_FAILURE(ReadWhileAsked(read, [](HWND hFrame) { SendMessageA(hFrame, WM_CLOSE, 0, 0); }));
  EXPECT_EQ(g_leaving, (std::vector<std::string>{"1|保存確認", "1|終了確認", "1|保存確認"}));
  EXPECT_FALSE(IsWindow(hFrame));
  EXPECT_EQ(FrameWindow().StageWnd(), lpStage) << "the stage window lives on to the editor's end";
  EXPECT_EQ(RunLoopToItsEnd(), 0);
  cEdEditConfig saved;
  ASSERT_TRUE(saved.Load(kConfigPath)) << "the configuration written";
  EXPECT_STREQ(saved.m_strLastStage.GetStr(), kFirstStage);
}

TEST_F(StageWindowBoxes, ACloseSentDuringAStageReadIsCarriedOutOnceTheReaderHasEnded) {
  // The read ends once asked: waited for until it has, however busy the machine.
  testing_support::cStopClockGiven still(testing_support::StillClock);
  ASSERT_NO_FATAL_FAILURE(CloseDuringARead(HeldRead));
  // The close stopped the read: asked to stop, it ended by itself, before the close's
  // questions and saves.
  EXPECT_TRUE(g_bReadAskedToStop);
  EXPECT_EQ(g_nBoxesAtReadEnd, 1) << "only Open's own question came before the reader ended";
  EXPECT_FALSE(g_bSavedAtReadEnd);
  EXPECT_EQ(StageLoaderThread().Handle(), nullptr);
}

// A read that never answers the stop is left once the close has waited its time for it
// (never ended by force), and the close is carried out all the same.
TEST_F(StageWindowBoxes, ACloseDuringAStageReadThatNeverAnswersLeavesTheReader) {
  ASSERT_NO_FATAL_FAILURE(CloseDuringARead(StuckRead));
  EXPECT_FALSE(g_bReadEnded) << "the close waited for the read to end by itself";
  EXPECT_NE(StageLoaderThread().Handle(), nullptr) << "left running, not ended";
  g_bLetStuckReadGo = true;
  StageLoaderThread().Wait();
}

// A log-off while a stage file is read: the read is stopped and its reader has ended
// before the log-off's question is asked and its saves are written; the editor goes on.
TEST_F(StageWindowBoxes, ALogOffDuringAStageReadSavesOnceTheReaderHasEnded) {
  // The read ends once asked: waited for until it has, however busy the machine.
  testing_support::cStopClockGiven still(testing_support::StillClock);
  std::atomic<LRESULT> query{-1};
  std::atomic<bool> bEndedAtAnswer{false};
  ASSERT_NO_FATAL_FAILURE(ReadWhileAsked(HeldRead, [&](HWND hFrame) {
    query = SendMessageA(hFrame, WM_QUERYENDSESSION, 0, 0);
    bEndedAtAnswer = g_bReadEnded.load();
    SendMessageA(hFrame, WM_ENDSESSION, TRUE, 0);
  }));
  EXPECT_EQ(query, TRUE);
  EXPECT_TRUE(bEndedAtAnswer);
  EXPECT_TRUE(g_bReadAskedToStop);
  EXPECT_EQ(g_nBoxesAtReadEnd, 1) << "only Open's own question came before the reader ended";
  EXPECT_FALSE(g_bSavedAtReadEnd);
  EXPECT_EQ(g_leaving, (std::vector<std::string>{"1|保存確認", "1|保存確認"}));
  cEdEditConfig saved;
  EXPECT_TRUE(saved.Load(kConfigPath)) << "the log-off's saves written";
  EXPECT_TRUE(IsWindow(hMainWnd));
  EXPECT_EQ(StageLoaderThread().Handle(), nullptr);
}

// A box opened from the idle tick (the end of a test play reaches the undo's allocation
// and its box there): a rebuild sent while it is open waits until the tick has returned,
// as under a box of a window procedure (before, it freed the stage window under the box).
HWND g_hStageBeforeIdleBox = nullptr;
bool g_bStageInIdleBox = false;
bool g_bIdleBoxShown = false;
int RebuildFromTheBox(const char*, const char*, unsigned int) {
  SendMessageA(hMainWnd, WM_USER, 1, 0);
  editor_test::PumpEditor();
  g_bStageInIdleBox = IsWindow(g_hStageBeforeIdleBox) && pCurStageWnd &&
                      pCurStageWnd->GetHwnd() == g_hStageBeforeIdleBox;
  return IDOK;
}
void FrameWithABox(int) {
  if (g_bIdleBoxShown) return;
  g_bIdleBoxShown = true;
  MesBox(hMainWnd, "idle", "idle", MB_OK);
}
const IDLEANIMATION kBoxOnTheIdleTick = {[] { return 1; }, [] { return 1; }, FrameWithABox};

TEST_F(StageWindowBoxes, ARebuildSentUnderABoxOfTheIdleTickWaitsForTheTick) {
  const HWND hStage = pCurStageWnd->GetHwnd();
  g_hStageBeforeIdleBox = hStage;
  g_bStageInIdleBox = false;
  g_bIdleBoxShown = false;
  const IDLEANIMATION* lpOld = SetIdleAnimation(&kBoxOnTheIdleTick);
  {
    testing_support::cScopedHook<MessageBoxHook> boxes(SetMessageBoxHook, RebuildFromTheBox);
    // The tick paces itself: its frame comes on one of the next.
    EXPECT_TRUE(testing_support::WaitUntil([] {
      IdleTick();
      return g_bIdleBoxShown;
    }));
  }
  SetIdleAnimation(lpOld);
  EXPECT_TRUE(g_bStageInIdleBox) << "the stage window stays while the box is open";
  editor_test::PumpEditor();
  ASSERT_NE(pCurStageWnd, nullptr);
  EXPECT_NE(pCurStageWnd->GetHwnd(), hStage) << "rebuilt once the tick returned";
}

}  // namespace boxes_test
