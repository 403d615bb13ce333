// The sound, music and code command dialogs through the chooser and their real
// procedures: previews and trial plays recorded, the music stopped however the dialog
// closes, the code text checked before it is stored, and the renames it offers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "editor/app/inputresid.h"
#include "editor/behaviour/cmdsound.h"
#include "editor/behaviour/cmdsoundresid.h"
#include "editor/behaviour/cmdstatusresid.h"
#include "editor/controls/combosound.h"
#include "editor/controls/refusal.h"
#include "tests/editor_behaviour_win/cmdrun.h"
#include "tests/editor_behaviour_win/cmdstatus_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/win/boxsight.h"

using cmdtest::Checked;
using cmdtest::ComboRows;
using cmdtest::Enabled;
using cmdtest::RunKind;
using cmdtest::RunNew;
using testing_support::cScopedHook;
using windriver::ChooseItem;
using windriver::Click;
using windriver::Text;

namespace {

// What the players were asked to do, in order: "sound <path>", "play <path>", "stop".
std::vector<std::string>& Played() {
  // One list serves the sound and the music recorders, so the order between their calls is kept.
  // The recorders are free functions with no object to write to, and the list therefore outlives a
  // single test and has to be cleared by each scope.
  static std::vector<std::string> played;
  return played;
}
int RecordSound(HWND, char* lpPath) {
  Played().push_back(std::string("sound ") + lpPath);
  return 1;
}
int RecordMusic(const char* lpPath) {
  // The path is recorded before the result is decided, so a piece that fails to start still
  // appears in the list. "bgm\\broken.mid" is the one path that reports failure.
  Played().push_back(std::string("play ") + lpPath);
  return std::string(lpPath) != "bgm\\broken.mid";
}
void RecordStop() { Played().push_back("stop"); }

// Databases with files, the players replaced by recorders.
struct SoundScope {
  // The databases are members, so they are in place before the constructor body writes file names
  // into them. On the way out the music players are put back first, then the sound player, then
  // the real databases.
  cmdtest::cCmdDatabases db;
  cScopedHook<SOUNDPREVIEWPLAYER> sound{SetSoundPreviewPlayer, RecordSound};
  BGMPREVIEW old;
  SoundScope() {
    // The number in the path is the element's index, so a recorded "wave\\s3.wav" tells which
    // element was played.
    for (int i = 0; i < Database.m_vSound.Size(); ++i)
      Database.m_vSound.At(i).m_strFile.Set(("wave\\s" + std::to_string(i) + ".wav").c_str());
    for (int i = 0; i < Database.m_vBgm.Size(); ++i)
      Database.m_vBgm.At(i).m_strFile.Set(("bgm\\b" + std::to_string(i) + ".mid").c_str());
    // The previous pair of players is kept here for the destructor to put back.
    old = SetBgmPreview({RecordMusic, RecordStop});
    // The list is shared between tests, so entries from an earlier one would otherwise be counted
    // here.
    Played().clear();
  }
  ~SoundScope() { SetBgmPreview(old); }
};

TEST(CmdSoundDlg, ANewSoundPlaysSoundOneOnScreenOnlyAndAChoicePreviews) {
  SoundScope scope;
  cEdCommand cmd;
  // Set to the opposite of the expected default, so the 1 found at the end must have come from the
  // dialog.
  cmd.m_bSoundOnScreen = 0;
  std::string shown;
  bool onScreen = false;
  std::vector<std::string> rows;
  RunNew(&cmd, CMD_PLAY_SOUND, [&](HWND h) {
    shown = Text(h, IDC_CSN_SOUND);
    onScreen = Checked(h, IDC_CSN_OFFSCREEN);
    rows = ComboRows(h, IDC_CSN_SOUND);
    // The list starts at element 1, so position 2 is the third row, "003 snd3". That choice plays
    // s3.wav and stores 3.
    ChooseItem(h, IDC_CSN_SOUND, 2);
    Click(h, IDC_OK);
  });
  EXPECT_EQ(shown, "001 snd1");
  EXPECT_TRUE(onScreen);
  EXPECT_EQ(rows, (std::vector<std::string>{"001 snd1", "002 snd2", "003 snd3"}));
  // A single entry also shows that opening the dialog with sound 1 selected and closing it with OK
  // play nothing.
  EXPECT_EQ(Played(), (std::vector<std::string>{"sound wave\\s3.wav"}));
  EXPECT_EQ(cmd.m_vParams.At(0), 3);
  EXPECT_EQ(cmd.m_bSoundOnScreen, 1);
}

// One run of the music dialog: the position picked, how it is closed, the calls the players should
// receive, and the two parameters left in the command, which are the music number and the loop
// flag.
struct BgmCase {
  const char* lpName;
  int nPick;
  WORD wClose;  // IDC_OK, IDC_CANCEL, or 0 for the close box
  std::vector<std::string> played;
  std::vector<int> stored;
  int nResult;
};

TEST(CmdBgmDlg, TrialPlaysAndNoMusicAfterClosing) {
  // Here position and music number agree, because position 0 is the stop entry: picking 2 plays
  // b2.mid, unlike in the sound list. Each case expects exactly one "stop". The two cases closed
  // without OK keep the new command's {1, 0}, although another music may have been picked and the
  // loop box was ticked.
  const std::vector<BgmCase> cases = {
      {"music 2 tried, kept", 2, IDC_OK, {"play bgm\\b2.mid", "stop"}, {2, 1}, 1},
      {"stop plays nothing and stores 0", 0, IDC_OK, {"stop"}, {0, 1}, 1},
      {"cancel stops the trial", 1, IDC_CANCEL, {"play bgm\\b1.mid", "stop"}, {1, 0}, 0},
      {"the close box stops it too", 2, 0, {"play bgm\\b2.mid", "stop"}, {1, 0}, 0},
  };
  for (const BgmCase& c : cases) {
    SCOPED_TRACE(c.lpName);
    // Made anew for each case, which empties the record of calls.
    SoundScope scope;
    cEdCommand cmd;
    std::string shown;
    const cmdtest::ChooserRun run = RunNew(&cmd, CMD_PLAY_BGM, [&](HWND h) {
      // Read before the pick, so this is the music a new command starts with.
      shown = Text(h, IDC_CSN_BGM);
      ChooseItem(h, IDC_CSN_BGM, c.nPick);
      windriver::SetCheck(h, IDC_CSN_LOOP, 1);
      Click(h, IDC_CSN_PLAY);
      // A zero stands for the close box, which sends WM_CLOSE instead of pressing a button.
      if (c.wClose)
        Click(h, c.wClose);
      else
        SendMessageA(h, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(shown, "001 bgm1");
    EXPECT_EQ(run.nResult, c.nResult);
    EXPECT_EQ(Played(), c.played);
    EXPECT_EQ(std::vector<int>(cmd.m_vParams.begin(), cmd.m_vParams.end()), c.stored);
  }
}

TEST(CmdBgmDlg, AMusicThatCannotStartSaysSo) {
  SoundScope scope;
  // A new command has music 1 selected, so giving element 1 the failing path is enough and nothing
  // needs picking. This has to come after the scope, whose constructor fills in the file names.
  Database.m_vBgm.At(1).m_strFile.Set("bgm\\broken.mid");
  cmdtest::cBoxes boxes;
  cEdCommand cmd;
  RunNew(&cmd, CMD_PLAY_BGM, [&](HWND h) {
    Click(h, IDC_CSN_PLAY);
    Click(h, IDC_CANCEL);
  });
  // Exactly one box is expected, and the ASSERT protects the index in the check that follows.
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_NE(boxes.Shown()[0].find("読み込み失敗！"), std::string::npos) << boxes.Shown()[0];
  // The closing "stop" is sent even though the music never started.
  EXPECT_EQ(Played(), (std::vector<std::string>{"play bgm\\broken.mid", "stop"}));
}

// One text put through OK. When it is refused the dialog stays open, the result is 0 and the
// command keeps its earlier text.
struct CodeCase {
  const char* lpName;
  std::string text;
  bool bStaysOpen;
  int nResult;
  std::string stored;
};

TEST(CmdCodeDlg, OnlyACheckedTextIsStored) {
  cmdtest::cCmdVarNames names;
  const std::vector<CodeCase> cases = {
      {"a valid line", "hp = hp + 10", false, 1, "hp = hp + 10"},
      {"an unmatched parenthesis", "C1 = (2 + 3", true, 0, "old"},
      {"an empty text is checked like any other", "", false, 1, ""},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.lpName);
    cmdtest::cBoxes boxes;
    cEdCommand cmd;
    cmd.m_cKind = CMD_RUN_CODE;
    // A stored text that differs from all the pasted ones, so that a refused text, a stored one
    // and a stored empty one can be told apart.
    cmd.m_strText.Set("old");
    bool open = false;
    const cmdtest::ChooserRun run = RunKind(&cmd, CMD_RUN_CODE, [&](HWND h) {
      windriver::Paste(h, IDC_CSN_CODE, c.text.c_str());
      Click(h, IDC_OK);
      // An accepted OK closes the dialog, while a refused one leaves it on screen. The Cancel is
      // needed in the second case only, to let the run end, and it is also what makes the result
      // 0.
      open = IsWindow(h) && IsWindowVisible(h);
      if (open) Click(h, IDC_CANCEL);
    });
    EXPECT_EQ(open, c.bStaysOpen);
    EXPECT_EQ(run.nResult, c.nResult);
    EXPECT_EQ(std::string(cmd.m_strText.GetStr()), c.stored);
    // A box must appear exactly when the text was refused: an accepted text closes without a word.
    EXPECT_EQ(boxes.Shown().empty(), !c.bStaysOpen);
  }
}

// Ctrl+V over the whole text: the edit puts the clipboard's text in place of the
// selection and tells the dialog, as it does for a person's paste.
void PasteOverAll(HWND hDlg, WORD wId, const std::string& text) {
  HWND h = GetDlgItem(hDlg, wId);
  // The range 0 to -1 selects the whole text, so the replacement leaves nothing of the old one.
  SendMessageA(h, EM_SETSEL, 0, -1);
  SendMessageA(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

// The edit holds the first 100 bytes of what is pasted, cut on a whole character (a
// double-byte character counts two and is never split): the text shown is the one
// checked and stored.
TEST(CmdCodeDlg, APasteShowsItsFirstHundredBytes) {
  cmdtest::cCmdVarNames names;
  // The lengths are exact: "C1 = 1" is 6 bytes and 23 times " + 1" adds 92, making 98. One more
  // digit gives 99 and two give 100, and both still end in a whole number.
  std::string sum = "C1 = 1";
  for (int i = 0; i < 23; ++i) sum += " + 1";
  const std::string sum99 = sum + "0", sum100 = sum + "00";
  ASSERT_EQ(sum100.size(), 100u);
  // Thirteen times " + 2" takes the 100 bytes to 152, and the resize cuts them to 150. The first
  // 100 bytes are still sum100.
  std::string ascii150 = sum100;
  while (ascii150.size() < 150) ascii150 += " + 2";
  ascii150.resize(150);
  struct Case {
    const char* lpName;
    std::string paste, shown;
  };
  // Each expected text must also be a valid line after the cut, because the test goes on to press
  // OK and expects it to be stored.
  const Case cases[] = {
      {"ASCII, 150 bytes", ascii150, sum100},
      // Byte 100 is the lead byte of "変": the character goes whole.
      {"a double-byte character across byte 100", sum99 + "変数" + std::string(20, 'x'), sum99},
      {"exactly 100 bytes", sum100, sum100},
      {"a short text", "hp = hp + 10", "hp = hp + 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpName);
    cmdtest::cBoxes boxes;
    cEdCommand cmd;
    cmd.m_cKind = CMD_RUN_CODE;
    cmd.m_strText.Set("hp = 1");
    std::string shown;
    const cmdtest::ChooserRun run = RunKind(&cmd, CMD_RUN_CODE, [&](HWND h) {
      PasteOverAll(h, IDC_CSN_CODE, c.paste);
      shown = Text(h, IDC_CSN_CODE);
      Click(h, IDC_OK);
    });
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(run.nResult, 1);
    EXPECT_EQ(std::string(cmd.m_strText.GetStr()), c.shown);
    EXPECT_TRUE(boxes.Shown().empty());
  }
}

// Typing at the limit adds nothing; a longer stored text shows cut on a whole character.
TEST(CmdCodeDlg, TheTextIsHeldToOneHundredBytesWhileTyping) {
  cmdtest::cCmdVarNames names;
  std::string sum = "C1 = 1";
  for (int i = 0; i < 23; ++i) sum += " + 1";
  sum += "00";
  ASSERT_EQ(sum.size(), 100u);
  const std::string kanji = "変", a99(99, 'a');
  cEdCommand cmd;
  cmd.m_cKind = CMD_RUN_CODE;
  std::vector<std::string> shown;
  const cmdtest::ChooserRun run = RunKind(&cmd, CMD_RUN_CODE, [&](HWND h) {
    windriver::Paste(h, IDC_CSN_CODE, sum.c_str());
    shown.push_back(Text(h, IDC_CSN_CODE));
    // Puts the caret behind the last byte with nothing selected, so the typed digit would have to
    // lengthen the text rather than replace part of it.
    SendDlgItemMessageA(h, IDC_CSN_CODE, EM_SETSEL, 100, 100);
    windriver::Type(h, IDC_CSN_CODE, "0");
    shown.push_back(Text(h, IDC_CSN_CODE));
    Click(h, IDC_OK);
  });
  EXPECT_EQ(shown, (std::vector<std::string>{sum, sum}));
  EXPECT_EQ(run.nResult, 1);
  EXPECT_EQ(std::string(cmd.m_strText.GetStr()), sum);

  // The stored text is 99 + 2 + 1 = 102 bytes, and the limit falls between the two bytes of the
  // character. The dialog therefore shows the 99 letters alone.
  const std::string stored = a99 + kanji + "x";
  cmd.m_strText.Set(stored.c_str());
  std::string opened;
  RunKind(&cmd, CMD_RUN_CODE, [&](HWND h) {
    opened = Text(h, IDC_CSN_CODE);
    Click(h, IDC_CANCEL);
  });
  EXPECT_EQ(opened, a99);
  EXPECT_EQ(std::string(cmd.m_strText.GetStr()), stored) << "Cancel stores nothing";
}

// The check's error box, shown for real from the dialog's OK and read back from the
// screen while it is open: its text shows, and the dialog stays open for a correction.
TEST(CmdCodeDlg, TheCheckErrorBoxShowsItsText) {
  cmdtest::cCmdVarNames names;
  // The watcher takes the box's caption and is set up before the dialog runs. No cBoxes is used
  // here, because the box has to appear on the screen to be read.
  boxsight::cBoxSight sight("エラー");
  cEdCommand cmd;
  cmd.m_cKind = CMD_RUN_CODE;
  bool open = false;
  RunKind(&cmd, CMD_RUN_CODE, [&](HWND h) {
    windriver::Paste(h, IDC_CSN_CODE, "C1 = (2 + 3");
    Click(h, IDC_OK);
    open = IsWindow(h) && IsWindowVisible(h);
    if (open) Click(h, IDC_CANCEL);
  });
  EXPECT_TRUE(open);
  // Without this the loop below would pass on an empty list.
  ASSERT_FALSE(sight.Seen().empty());
  for (const boxsight::BoxSight& seen : sight.Seen()) {
    SCOPED_TRACE(seen.text);
    EXPECT_FALSE(seen.text.empty());
    EXPECT_TRUE(seen.Readable()) << "ink " << seen.nInk << ", paper " << seen.nPaper;
  }
}

const char kGValInfo[] = "data\\GValInfo.dat";

bool FileExists(const char* lpPath) {
  // stat returns 0 when the path exists; the buffer it fills is not used.
  struct stat st;
  return stat(lpPath, &st) == 0;
}

int g_nCodeBeeps = 0;
void CountCodeBeep() { ++g_nCodeBeeps; }

// "#32770" is the window class of standard Windows dialogs, so the caption is what singles out the
// rename dialog.
HWND FindRenameDialog() { return FindWindowA("#32770", "変数名の入力"); }

// One rename: nPos is the row picked and nVar the variable it stands for, one higher because the
// rows start at variable 1. bFile tells whether the names file must exist afterwards.
struct RenameCase {
  const char* lpName;
  int nKind;
  std::vector<int> params;
  WORD wCombo, wButton;
  int nPos;  // the row chosen before the button
  int nScope, nVar;
  WORD wClose;
  bool bFile;
};

TEST(CmdCodeDlg, RenamesWriteTheCommonNamesAtOnceAndTheStatusDialogLeavesThem) {
  // The code dialog writes a common name to disk at once, so even Cancel does not take it back. A
  // stage name, or a common one changed from the status dialog, changes in memory without creating
  // the file. The status case opens with common variable 4 on the left and then picks row 4, which
  // is variable 5.
  const std::vector<RenameCase> cases = {
      {"code, common, kept through Cancel", CMD_RUN_CODE, {}, IDC_CSN_COMMONVAR, IDC_CSN_COMMONRENAME, 2,
       VAR_SCOPE_COMMON, 3, IDC_CANCEL, true},
      {"code, stage", CMD_RUN_CODE, {}, IDC_CSN_STAGEVAR, IDC_CSN_STAGERENAME, 253, VAR_SCOPE_STAGE, 254, IDC_OK,
       false},
      {"status, common, left to the exit", CMD_STATUS_OP, {1, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0},
       IDC_CST_LEFTVAR, IDC_CST_LEFTRENAME, 4, VAR_SCOPE_COMMON, 5, IDC_OK, false},
  };
  for (const RenameCase& c : cases) {
    SCOPED_TRACE(c.lpName);
    testing_support::InTempFolder folder;
    // The names file goes into this folder by a relative path. The folder is made for each case,
    // so the file written by the first case cannot be found by the others.
    CreateDirectoryA("data", nullptr);
    cmdtest::cCmdVarNames names;
    cScopedHook<RefusalBeepHook> beep(SetRefusalBeepHook, CountCodeBeep);
    g_nCodeBeeps = 0;
    cEdCommand cmd;
    cmd.m_vParams.assign(c.params.begin(), c.params.end());
    std::string shownRow, offered;
    // Set up before the command dialog runs, since the rename dialog opens from inside the button
    // click and the renamed row is read straight after that click.
    windriver::cWhenOpen rename(FindRenameDialog, [&](HWND r) {
      offered = Text(r, IDC_INPUT_EDIT);
      windriver::Paste(r, IDC_INPUT_EDIT, "得点");
      Click(r, IDC_OK);
    });
    RunKind(&cmd, c.nKind, [&](HWND h) {
      ChooseItem(h, c.wCombo, c.nPos);
      Click(h, c.wButton);
      shownRow = Text(h, c.wCombo);
      Click(h, c.wClose);
    });
    char row[32];
    snprintf(row, sizeof row, "%03d 得点", c.nVar);
    EXPECT_TRUE(rename.Ran());
    // The edit offers the current name first, for example "c3" for common variable 3 and "s254"
    // for stage variable 254.
    EXPECT_EQ(offered, (c.nScope == VAR_SCOPE_STAGE ? "s" : "c") + std::to_string(c.nVar));
    EXPECT_EQ(shownRow, row);
    EXPECT_STREQ(VariableNames(c.nScope).At(c.nVar).m_strName.GetStr(), "得点");
    EXPECT_EQ(FileExists(kGValInfo), c.bFile);
    EXPECT_EQ(g_nCodeBeeps, 0);
    if (c.bFile) {
      // Read into a fresh list, so the name found must come from the file and not from the names
      // in memory.
      cVarNameList onDisk;
      ASSERT_EQ(LoadVarNameList(onDisk, kGValInfo), 1);
      ASSERT_GT(onDisk.Size(), c.nVar);
      EXPECT_STREQ(onDisk.At(c.nVar).m_strName.GetStr(), "得点");
    }
  }
}

}  // namespace
