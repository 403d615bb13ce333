/*
 * Checks how a test play finds the game program, saves the stage, starts the game and returns to
 * editing. StartTestPlay and the reply functions run against PlayHost, which stands in for files,
 * clock and shell and writes each step into one call list, so a test can compare the order of
 * steps as well as the outcome. The undo history is freed before the game starts and allocated
 * again when it ends or fails to start. The current stage and its file name are shared by the
 * whole process, so the fixture sets them up and clears them around each test.
 */
#include "editor/core/testplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/files.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/stagesave.h"
#include "editor/core/stringresource.h"
#include "tests/support/test_support.h"

namespace {

// A raw string block with the given entries (index, text); the others empty.
std::string StringBlock(const std::map<int, std::u16string>& entries) {
  // A block is 16 entries in a row, each a 16-bit little-endian length followed by that many
  // UTF-16 units. An empty entry still takes its two length bytes, so the reader can reach entry n
  // only by walking over those before it.
  std::string b;
  for (int i = 0; i < 16; ++i) {
    auto it = entries.find(i);
    const std::u16string t = it == entries.end() ? u"" : it->second;
    // The length counts UTF-16 units, not bytes: "GAME" is stored as 4 and takes 8 bytes after it.
    b.push_back(static_cast<char>(t.size() & 0xff));
    b.push_back(static_cast<char>(t.size() >> 8));
    for (char16_t c : t) {
      b.push_back(static_cast<char>(c & 0xff));
      b.push_back(static_cast<char>(c >> 8));
    }
  }
  return b;
}

TEST(StringResource, ReadsTheEntryOfItsBlock) {
  const std::string block = StringBlock({{1, u"GAME"}, {3, u"ゲーム"}, {15, u"last"}});
  struct {
    int n;
    int found;
    std::u16string text;
  } cases[] = {
      {1, 1, u"GAME"}, {3, 1, u"ゲーム"}, {15, 1, u"last"}, {0, 0, u""}, {2, 0, u""},
      {17, 1, u"GAME"},  // string 17 is entry 1 of block 2
  };
  for (const auto& c : cases) {
    // Starts non-empty so that the cases with no entry prove the text is cleared, not just left
    // alone.
    std::u16string text = u"x";
    EXPECT_EQ(LoadStringResource(block.data(), block.size(), c.n, text), c.found) << c.n;
    EXPECT_EQ(text, c.text) << c.n;
  }
  EXPECT_EQ(StringBlockOf(1), 1);
  // Blocks count from 1: string 17 is in block 17 / 16 + 1 = 2, at entry 17 % 16 = 1.
  EXPECT_EQ(StringBlockOf(17), 2);
}

TEST(StringResource, RefusesABlockCutShort) {
  const std::string block = StringBlock({{1, u"GAME"}});
  std::u16string text;
  // The cuts leave no bytes, half of entry 0's length, half of entry 1's length (bytes 2 and 3),
  // and 5 of the 8 text bytes that start at offset 4.
  for (size_t cut : {size_t{0}, size_t{1}, size_t{3}, size_t{9}}) {
    EXPECT_EQ(LoadStringResource(block.data(), cut, 1, text), 0) << cut;
    EXPECT_TRUE(text.empty());
  }
  // A length running past the end.
  std::string bad = block;
  // The low byte of entry 1's length: 4 becomes 255 units, or 510 bytes, in a block of 40.
  bad[2] = static_cast<char>(0xff);
  EXPECT_EQ(LoadStringResource(bad.data(), bad.size(), 1, text), 0);
  EXPECT_EQ(LoadStringResource(nullptr, 64, 1, text), 0);
}

// The program files, the clock, the shell and the stage window, recorded.
class PlayHost : public cTestPlayHost {
 public:
  int FindFiles(const char* lpPattern, std::vector<std::string>& names) override {
    pattern = lpPattern;
    for (const auto& f : files) names.push_back(f.first);
    return names.empty() ? 0 : 1;
  }
  int ReadStringBlock(const char* lpProgram, int nBlock, std::string& bytes) override {
    // Only block 1 is ever answered, and a file whose second string is empty counts as a program
    // without string resources.
    for (const auto& f : files)
      if (f.first == lpProgram && !f.second.empty() && nBlock == 1) {
        bytes = f.second;
        return 1;
      }
    return 0;
  }
  int FileExists(const char* lpPath) override {
    for (const auto& f : files)
      if (f.first == lpPath) return 1;
    return 0;
  }
  uint32_t Now() override { return now; }
  int SaveStage() override {
    calls.push_back("save");
    // By default the save is only recorded and saveOk decides its result; realSave sends it
    // through the editor's own save so that a real write failure can be tested.
    if (!realSave) return saveOk;
    // The stage window's own save, whose dialog is never reached here.
    struct cNoDialog : cStageFileUI {
      int OpenFileDialog(std::string&, const FILEDIALOGSPEC&) override { return 0; }
      int SaveFileDialog(std::string&, const FILEDIALOGSPEC&) override { return 0; }
      int ReadStage(const char*) override { return 0; }
    } ui;
    return SaveStageResult(1, ui);
  }
  // The editor's own save of the palette file, in a scratch folder.
  int SaveCommonPalette() override {
    calls.push_back("palette");
    return SaveCommonPaletteFile(1);
  }
  void ResetUndo() override {
    calls.push_back("reset");
    es->Undo.Free();
  }
  void AllocUndo() override {
    calls.push_back("alloc");
    es->AllocUndo(GetCurrentStage());
  }
  int StartProgram(const char* lpProgram, const char* lpParameters) override {
    // A space is added only when parameters are passed, even empty ones, so an entry that ends at
    // the program name proves the pointer was null.
    calls.push_back(std::string("start ") + lpProgram + (lpParameters ? std::string(" ") + lpParameters : ""));
    return startOk;
  }
  void Deactivate() override { calls.push_back("inactive"); }
  // The host is its own box owner, which lets a test tell the boxes meant for the stage window
  // from those of the active window.
  BOXOWNER BoxOwner() override { return this; }

  std::vector<std::pair<std::string, std::string>> files;  // name, string block 1 ("" none)
  std::string pattern;
  std::vector<std::string> calls;
  // The clock in milliseconds. It moves only when a test changes it, so the repeat limit can be
  // hit to the millisecond.
  uint32_t now = 1000;
  int saveOk = 1, startOk = 1, realSave = 0;
  // Set by the fixture before any start; ResetUndo and AllocUndo use it without a check.
  EditState* es = nullptr;
};

class TestPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MakeFolder("data"));
    host.es = &es;
    // The order matters, as the search takes the first match: a program without strings, one whose
    // string 1 merely begins with GAME, then two real matches.
    host.files = {{"Editor.exe", ""},
                  {"Other.exe", StringBlock({{1, u"GAMES"}})},
                  {"Korvane Game.exe", StringBlock({{1, u"GAME"}})},
                  {"Second.exe", StringBlock({{1, u"GAME"}})}};
    cEdStage& st = GetCurrentStage();
    st.Init();
    // The undo history takes its capacity from this count, which is why the tests expect 3
    // wherever the history is present.
    st.m_nUndoCount = 3;
    cEdChara player;
    player.m_sGraphic = 1;
    player.m_cControl = 0;
    st.m_vCharas[st.CellIndex(2, 2)] = player;
    // The space in the file name makes the quotes around the command line's path necessary.
    SetStageFile("data\\stg4\\my stage.stg4_543", 0);
    es.AllocUndo(st);
  }
  void TearDown() override {
    // This is the editor's shared state, not the fixture's es; the case that runs the real save
    // sets its flag.
    GetEditState().bStageModified = 0;
    GetCurrentStage().Init();
    SetNoStage();
  }
 public:
  // Public along with the members below because the case tables reach them through a TestPlay&,
  // which a derived test class may not do with protected members.
  int Start(int mode = TESTPLAY_STAGE) { return StartTestPlay(es, mode, 1, "", host); }

  testing_support::InTempFolder dir;
  EditState es;
  PlayHost host;
  testing_support::ReportCapture rc;
};

TEST_F(TestPlay, AutoDetectTakesTheFirstProgramWhoseStringOneIsGame) {
  char found[GAME_PATH_SIZE] = "x";
  ASSERT_TRUE(SearchGameProgram(host, found));
  EXPECT_STREQ(found, "Korvane Game.exe");
  EXPECT_EQ(host.pattern.substr(host.pattern.size() - 6), "\\*.exe");
  // Leaves the program without strings and the one with GAMES, neither of which may be taken.
  host.files.resize(2);
  EXPECT_FALSE(SearchGameProgram(host, found));
  host.files.clear();
  std::vector<std::string> names;
  EXPECT_FALSE(ListExeFiles(host, names));
}

TEST_F(TestPlay, AStoredPathMustNameAFile) {
  char found[GAME_PATH_SIZE];
  EXPECT_TRUE(FindGameProgram(host, 0, "Second.exe", found));
  EXPECT_STREQ(found, "Second.exe");
  EXPECT_FALSE(FindGameProgram(host, 0, "bin\\Gone.exe", found));
  EXPECT_STREQ(found, "");
  EXPECT_FALSE(StartTestPlay(es, TESTPLAY_STAGE, 0, "bin\\Gone.exe", host));
  EXPECT_EQ(rc.Boxes().back(), "エラー|ゲームプログラムが見つかりません！");
  // The program is looked up before anything is saved, so a missing one leaves the stage file and
  // the undo history untouched.
  EXPECT_TRUE(host.calls.empty());
}

// A name longer than the buffer cut to fit would name another program, maybe one that is
// there: the cut "bin\\aaa...a" of a longer stored path, or of a found program's name.
TEST_F(TestPlay, AProgramNameTooLongForItsBufferIsNeverCut) {
  // The longest name that still fits: GAME_PATH_SIZE - 1 characters and the terminating zero.
  const std::string fits(GAME_PATH_SIZE - 1, 'a');
  const std::string tooLong = fits + ".exe";
  // Cutting the long name to the buffer would give exactly the other name, and both files exist,
  // so a cut would show up as a wrong success.
  host.files = {{fits, StringBlock({{1, u"GAME"}})}, {tooLong, StringBlock({{1, u"GAME"}})}};
  char found[GAME_PATH_SIZE] = "x";
  EXPECT_FALSE(FindGameProgram(host, 0, tooLong.c_str(), found));
  EXPECT_STREQ(found, "");
  EXPECT_TRUE(FindGameProgram(host, 0, fits.c_str(), found));
  EXPECT_EQ(found, fits);
  // The search passes over a program it cannot name whole and takes the next.
  host.files = {{tooLong, StringBlock({{1, u"GAME"}})}, {"Second.exe", StringBlock({{1, u"GAME"}})}};
  ASSERT_TRUE(SearchGameProgram(host, found));
  EXPECT_STREQ(found, "Second.exe");
  host.files.resize(1);
  EXPECT_FALSE(SearchGameProgram(host, found));
  EXPECT_FALSE(StartTestPlay(es, TESTPLAY_STAGE, 0, tooLong.c_str(), host));
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(TestPlay, StartsTheGameOnTheQuotedStagePathAfterSaving) {
  es.bStageModified = es.bCommonPaletteModified = 1;
  ASSERT_TRUE(Start());
  // Both files are written before the game is started, since it reads them, and the editor goes
  // inactive only once the start has succeeded.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"save", "palette", "reset",
                                                  "start Korvane Game.exe \"data\\stg4\\my stage.stg4_543\"",
                                                  "inactive"}));
  EXPECT_EQ(es.TestPlay.bRunning, 1);
  // The recorded save touches no flag, so it is StartTestPlay that clears this one.
  EXPECT_EQ(es.bStageModified, 0);
  EXPECT_EQ(es.bCommonPaletteModified, 0);
  EXPECT_TRUE(rc.Boxes().empty());
}

TEST_F(TestPlay, ASecondStartWithinThreeSecondsIsSwallowed) {
  ASSERT_TRUE(Start());
  host.calls.clear();
  host.now += TESTPLAY_REPEAT_MS - 1;
  EXPECT_FALSE(Start());
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(rc.Boxes().empty());
  // Exactly at the limit the start is refused with a box instead of silently. The swallowed
  // attempt did not renew the start time, or this one would be 1 ms after it and silent too.
  host.now += 1;
  EXPECT_FALSE(Start());
  EXPECT_EQ(rc.Boxes().back(), "エラー|二重起動はできません！");
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(es.TestPlay.bRunning, 1);
  // Across the wrap of the clock the time is told the same way.
  es.TestPlay.dwLastStart = 0xfffffff0u;
  // In unsigned 32-bit arithmetic 0x10 - 0xfffffff0 is 0x20, so 32 ms have passed and the start is
  // still swallowed.
  host.now = 0x10;
  const size_t boxes = rc.Boxes().size();
  EXPECT_FALSE(Start());
  EXPECT_EQ(rc.Boxes().size(), boxes);
}

TEST_F(TestPlay, TheRepliesAndTheEndOfTheGameClearTheState) {
  struct {
    const char* name;
    std::function<int(TestPlay&)> end;
  } ends[] = {
      {"reply 0", [](TestPlay& t) { return OnTestPlayReply(t.es, 0, t.host); }},
      {"killed", [](TestPlay& t) { return OnGameProcessEnded(t.es, t.host); }},
  };
  for (const auto& e : ends) {
    // Drops the running flag and the last start time of the round before.
    es.TestPlay = TESTPLAYSTATE();
    es.AllocUndo(GetCurrentStage());
    ASSERT_TRUE(Start()) << e.name;
    EXPECT_EQ(es.Undo.Capacity(), 0) << e.name;
    // A reply of 1 leaves the game running; only 0 ends the test play.
    EXPECT_FALSE(OnTestPlayReply(es, 1, host)) << e.name;
    EXPECT_EQ(es.TestPlay.bRunning, 1) << e.name;
    EXPECT_TRUE(e.end(*this)) << e.name;
    EXPECT_EQ(es.TestPlay.bRunning, 0) << e.name;
    EXPECT_EQ(es.Undo.Capacity(), 3) << e.name;
    EXPECT_FALSE(OnGameProcessEnded(es, host)) << e.name;  // the end after a reply changes nothing
    // 10 ms is well inside the repeat limit, so this start succeeds only if the end of the game
    // also cleared the last start time.
    host.now += 10;
    EXPECT_TRUE(Start()) << e.name;
    OnTestPlayReply(es, 0, host);
  }
}

// A start the shell refuses leaves the editor active: no game came up to take the
// activation, so nothing would give it back.
TEST_F(TestPlay, AfterAFailedStartEditsUndoAgain) {
  host.startOk = 0;
  EXPECT_FALSE(Start());
  EXPECT_EQ(rc.Boxes().back(), "エラー|ゲームプログラムが呼び出せません！");
  EXPECT_EQ(es.TestPlay.bRunning, 0);
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "inactive"), 0);
  cEdStage& st = GetCurrentStage();
  st.m_vBlocks[0].m_sGraphic = 5;
  // The history was freed before the start was tried, so this push succeeds only if the failure
  // path allocated it again.
  ASSERT_TRUE(es.Undo.Push(LAYER_FLAG_BLOCK, st));
  st.m_vBlocks[0].m_sGraphic = 6;
  ASSERT_TRUE(es.Undo.Undo(st));
  EXPECT_EQ(st.m_vBlocks[0].m_sGraphic, 5);
  EXPECT_EQ(rc.CloseCalls(), 0);
}

TEST_F(TestPlay, TheStageChecksComeBeforeAnythingStarts) {
  struct {
    const char* name;
    std::function<void(TestPlay&)> setUp;
    const char* box;
  } cases[] = {
      {"never saved", [](TestPlay&) { SetNewStage(); },
       "エラー|ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！"},
      {"no player", [](TestPlay&) { GetCurrentStage().m_vCharas.SetAll(cEdChara()); },
       "エラー|プレイヤーが配置されていません！"},
      {"save cancelled", [](TestPlay& t) { t.host.saveOk = 0; },
       "エラー|ステージファイルのパスが無効です！\n1度ステージを保存する必要があります！"},
      // The write's own box, naming the file, is the one box.
      {"stage not written",
       [](TestPlay& t) {
         t.host.realSave = 1;
         // The real save is not handed the fixture's es, so the flag is set in the shared state.
         GetEditState().bStageModified = 1;
         ASSERT_TRUE(MakeFolder("data\\stg4"));
         testing_support::WriteFile(HostPath("data\\stg4\\my stage.stg4_543"), "old");
         // The file exists and is read-only, so opening it for writing fails while its path stays
         // valid.
         std::filesystem::permissions(HostPath("data\\stg4\\my stage.stg4_543"), std::filesystem::perms::owner_read);
       },
       "エラー|ステージファイル data\\stg4\\my stage.stg4_543 の保存に失敗しました！"},
      // The game would read the palette file as it was.
      {"palette not written",
       [](TestPlay&) {
         testing_support::WriteFile(HostPath(CommonPaletteFile()), "old");
         std::filesystem::permissions(HostPath(CommonPaletteFile()), std::filesystem::perms::owner_read);
       },
       "エラー|コモンパレット data\\CommonPalette.cplt4 の保存に失敗しました！"},
  };
  for (const auto& c : cases) {
    // Run by hand so that each row starts from a valid saved stage with a player and breaks just
    // one thing.
    TearDown();
    SetUp();
    host.calls.clear();
    host.saveOk = 1;
    // A stage file made read-only by an earlier row stays in the folder; without the real save
    // later rows do not write to it.
    host.realSave = 0;
    es.bCommonPaletteModified = 1;
    c.setUp(*this);
    const size_t boxes = rc.Boxes().size();
    EXPECT_FALSE(Start()) << c.name;
    EXPECT_EQ(rc.Boxes().size(), boxes + 1) << c.name << ": one box";
    EXPECT_EQ(rc.Boxes().back(), c.box) << c.name;
    EXPECT_EQ(es.TestPlay.bRunning, 0) << c.name;
    // A start that fails must keep the flag, or the unsaved palette changes would be taken for
    // saved.
    EXPECT_EQ(es.bCommonPaletteModified, 1) << c.name;
    for (const auto& call : host.calls) EXPECT_EQ(call.find("start"), std::string::npos) << c.name;
    EXPECT_EQ(es.Undo.Capacity(), 3) << c.name << ": the history stays";
  }
  EXPECT_TRUE(rc.HasLineContaining("data\\CommonPalette.cplt4 could not be written"));
  EXPECT_EQ(testing_support::ReadFile(HostPath(CommonPaletteFile())), "old");
}

// The warning that stops a start and the shell's failure are the stage window's boxes
// (never the hidden main window's), the errors the active window's.
TEST_F(TestPlay, EachBoxBelongsToTheWindowItsPartNames) {
  struct {
    const char* name;
    std::function<int(TestPlay&)> start;
    const char* box;
  } cases[] = {
      {"no player",
       [](TestPlay& t) {
         GetCurrentStage().m_vCharas.SetAll(cEdChara());
         return t.Start();
       },
       "stage window|エラー|プレイヤーが配置されていません！"},
      {"no program", [](TestPlay& t) { return StartTestPlay(t.es, TESTPLAY_STAGE, 0, "Gone.exe", t.host); },
       "active|エラー|ゲームプログラムが見つかりません！"},
      {"never saved",
       [](TestPlay& t) {
         SetNewStage();
         return t.Start();
       },
       "active|エラー|ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！"},
      {"not started",
       [](TestPlay& t) {
         t.host.startOk = 0;
         return t.Start();
       },
       "stage window|エラー|ゲームプログラムが呼び出せません！"},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    // SetUp does not restore this switch, and the last row turns it off.
    host.startOk = 1;
    testing_support::BoxOwners boxes(&host, "stage window");
    EXPECT_FALSE(c.start(*this)) << c.name;
    // Comparing the whole list also proves that there was exactly one box.
    EXPECT_EQ(boxes.Boxes(), std::vector<std::string>{c.box}) << c.name;
  }
}

TEST_F(TestPlay, TheWholeGameWithoutAStageStartsWithNoCommandLine) {
  SetNoStage();
  ASSERT_TRUE(Start(TESTPLAY_WHOLE_GAME));
  // With no stage open there is nothing to save and no history to free, so neither step appears.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"start Korvane Game.exe", "inactive"}));
  TearDown();
  SetUp();
  host.calls.clear();
  // SetUp leaves this state alone; the first start still counts as running and would block the
  // second.
  es.TestPlay = TESTPLAYSTATE();
  ASSERT_TRUE(Start(TESTPLAY_WHOLE_GAME));  // with a stage open it is saved all the same
  EXPECT_EQ(host.calls.front(), "save");
  // Saving the stage does not put its path on the command line: the entry ends at the program
  // name.
  EXPECT_EQ(host.calls[3], "start Korvane Game.exe");
}

}  // namespace
