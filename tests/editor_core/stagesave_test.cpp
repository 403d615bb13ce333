#include "editor/core/stagesave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/files.h"
#include "common/hooks.h"
#include "common/projectpath.h"
#include "common/wintypes.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "model/stage_files.h"
#include "tests/support/test_support.h"

using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::WriteFile;

namespace {

std::string g_chosen;
int g_asked = 0;

// The save dialog answers with g_chosen (cancelled when empty).
class ChooseUI : public cStageFileUI {
 public:
  int OpenFileDialog(std::string&, const FILEDIALOGSPEC&) override { return 0; }
  int SaveFileDialog(std::string& path, const FILEDIALOGSPEC&) override {
    ++g_asked;
    path = g_chosen;
    return g_chosen.empty() ? 0 : 1;
  }
  int ReadStage(const char*) override { return 0; }
};

int SaveWith(int* lpModified) {
  ChooseUI ui;
  int& m = GetEditState().bStageModified;
  m = *lpModified;
  const int saved = SaveStage(1, ui);
  *lpModified = m;
  return saved;
}


class StageSave : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MakeFolder("data\\stg4"));
    ASSERT_TRUE(MakeFolder("data\\work"));
    GetCurrentStage().Init();
    SetNoStage();
  }
  void TearDown() override {
    GetCurrentStage().Init();
    SetNoStage();
  }
  static cEdChara Player(int graphic) {
    cEdChara c;
    c.m_sGraphic = static_cast<int16_t>(graphic);
    c.m_cControl = 0;
    return c;
  }
  static std::string Read(const char* lpPath) { return ReadFile(HostPath(lpPath)); }
  // An older version's stage, X.stg4_500 with its player, saved and open: its bytes.
  static std::string OpenOlderStage() {
    cEdStage& st = GetCurrentStage();
    st.m_vCharas[3] = Player(1);
    EXPECT_TRUE(st.Save("data\\stg4\\X.stg4_500"));
    SetStageFile("data\\stg4\\X.stg4_500", 1);
    return Read("data\\stg4\\X.stg4_500");
  }

  testing_support::InTempFolder m_dir;
  ReportCapture m_rc;
};

int g_failWrites = 0;
int FailingWriter(cFieldRecord& rec, const char* lpPath) {
  ++g_failWrites;
  rec.Save(lpPath);
  const std::string all = ReadFile(HostPath(lpPath));
  WriteFile(HostPath(lpPath), all.substr(0, all.size() / 3));
  return 0;
}

TEST_F(StageSave, AFailedWriteKeepsTheModifiedStateAndThePreviousFile) {
  const char* kPath = "data\\stg4\\w.stg4_543";
  cEdStage& st = GetCurrentStage();
  st.m_strName.Set("ステージ一");
  st.m_vCharas[st.CellIndex(2, 2)] = Player(4);
  SetStageFile(kPath, 0);
  int modified = 1;
  ASSERT_TRUE(SaveWith(&modified));
  EXPECT_EQ(modified, 0);
  const std::string before = Read(kPath);

  st.m_strName.Set("edited");
  modified = 1;
  STAGEFILEWRITER old = SetStageFileWriter(FailingWriter);
  EXPECT_FALSE(SaveWith(&modified));
  SetStageFileWriter(old);
  EXPECT_EQ(g_failWrites, 1);
  EXPECT_EQ(modified, 1);
  EXPECT_STREQ(st.m_strName.GetStr(), "edited");
  EXPECT_EQ(Read(kPath), before);
  EXPECT_FALSE(PathExists("data\\work\\stg4\\w.stg4_543.copy"));
  cEdStage r;
  ASSERT_TRUE(r.Load(kPath));
  EXPECT_STREQ(r.m_strName.GetStr(), "ステージ一");
  EXPECT_EQ(m_rc.Boxes().back(), "エラー|ステージファイル data\\stg4\\w.stg4_543 の保存に失敗しました！");
  EXPECT_STREQ(GetStageState().strStagePath.GetStr(), kPath);
}

TEST_F(StageSave, WarnsKeepsOnePlayerAndAsksForANewName) {
  cEdStage& st = GetCurrentStage();
  SetNewStage();  // no stage file yet
  int modified = 1;
  g_chosen.clear();
  EXPECT_FALSE(SaveWith(&modified));  // the name dialog cancelled
  EXPECT_EQ(modified, 1);
  EXPECT_TRUE(GetStageState().strStagePath.IsEmpty());

  g_chosen = "data\\stg4\\new.stg4_543";
  g_asked = 0;
  ASSERT_TRUE(SaveWith(&modified));
  EXPECT_EQ(g_asked, 1);
  EXPECT_STREQ(GetStageState().strStagePath.GetStr(), g_chosen.c_str());
  EXPECT_EQ(GetStageState().bStageLoaded, 1);
  EXPECT_EQ(m_rc.Boxes().back(), "警告|まだプレイヤーが配置されていないので遊ぶことはできません！");
  const size_t boxes = m_rc.Boxes().size();

  st.m_vCharas[1] = Player(2);
  st.m_vCharas[2] = Player(3);
  modified = 0;  // unmodified: nothing written, but one player kept
  ASSERT_TRUE(SaveWith(&modified));
  EXPECT_EQ(st.m_vCharas[1].m_sGraphic, 0);
  cEdStage r;
  ASSERT_TRUE(r.Load(g_chosen.c_str()));
  EXPECT_FALSE(r.GetPlayerPos());
  modified = 1;
  ASSERT_TRUE(SaveWith(&modified));
  ASSERT_TRUE(r.Load(g_chosen.c_str()));
  EXPECT_EQ(r.m_vCharas[2].m_sGraphic, 3);
  EXPECT_EQ(g_asked, 1);  // the numbered file is kept from then on
  EXPECT_EQ(m_rc.Boxes().size(), boxes);
}


// A file dialog and stage window recorder; the save dialog answers with
// `chosen` (cancelled when empty), the open dialog with `opened`.
class RecordingUI : public cStageFileUI {
 public:
  int OpenFileDialog(std::string& path, const FILEDIALOGSPEC& spec) override {
    calls.push_back(std::string("open ") + spec.strPattern);
    path = opened;
    return opened.empty() ? 0 : 1;
  }
  int SaveFileDialog(std::string& path, const FILEDIALOGSPEC& spec) override {
    calls.push_back(std::string("save as [") + path + "] " + spec.strFilterCaption + " " + spec.lpFolder);
    path = chosen;
    return chosen.empty() ? 0 : 1;
  }
  int ReadStage(const char* lpPath) override {
    calls.push_back(std::string("read ") + lpPath);
    return readOk;
  }
  void ResetUndo() override { calls.push_back("reset"); }
  void AllocUndo() override { calls.push_back("alloc"); }
  void UpdateTitle() override { calls.push_back("title"); }
  int OldStageFileRule() override { return rule; }

  std::string chosen, opened;
  std::vector<std::string> calls;
  int readOk = 0, rule = 0;
};

// Answers the boxes in turn; records nothing else.
std::vector<int> g_answers;
int AnswerBox(const char*, const char*, unsigned int) {
  if (g_answers.empty()) return IDOK;
  const int a = g_answers.front();
  g_answers.erase(g_answers.begin());
  return a;
}

class BoxAnswers {
 public:
  explicit BoxAnswers(std::vector<int> answers) : m_old(SetMessageBoxHook(AnswerBox)) { g_answers = answers; }
  ~BoxAnswers() { SetMessageBoxHook(m_old); }

 private:
  MessageBoxHook m_old;
};

int g_writes = 0;
int CountingWriter(cFieldRecord& rec, const char* lpPath) {
  ++g_writes;
  return rec.Save(lpPath);
}

TEST_F(StageSave, AnUnchangedStageWritesNothing) {
  const char* kPath = "data\\stg4\\u.stg4_543";
  GetCurrentStage().m_vCharas[3] = Player(1);
  ASSERT_TRUE(GetCurrentStage().Save(kPath));
  SetStageFile(kPath, 0);
  GetEditState().bStageModified = 0;
  g_writes = 0;
  STAGEFILEWRITER old = SetStageFileWriter(CountingWriter);
  RecordingUI ui;
  EXPECT_TRUE(SaveStage(1, ui));
  GetEditState().bStageModified = 1;
  EXPECT_TRUE(SaveStage(1, ui));
  SetStageFileWriter(old);
  EXPECT_EQ(g_writes, 1);
  EXPECT_TRUE(ui.calls.empty());
  EXPECT_EQ(GetEditState().bStageModified, 0);
}

// With the option to move it, an older file of that name already in old_ver\ is never
// replaced: both older files stay where they are, and the report says so.
TEST_F(StageSave, AnOlderVersionFileIsMovedKeptOrDeletedByTheProjectOption) {
  struct {
    int rule;
    bool taken;  // old_ver\ holds an earlier X.stg4_500
    bool old, moved;
  } cases[] = {{0, false, false, true}, {1, false, true, false}, {2, false, false, false}, {0, true, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rule) + (c.taken ? ", old_ver's name taken" : ""));
    testing_support::InTempFolder dir;
    ReportCapture rc;
    ASSERT_TRUE(MakeFolder("data\\stg4\\old_ver"));
    if (c.taken) WriteFile(HostPath("data\\stg4\\old_ver\\X.stg4_500"), "an earlier X");
    const std::string older = OpenOlderStage();
    GetEditState().bStageModified = 0;  // a version change saves all the same
    RecordingUI ui;
    ui.rule = c.rule;
    ui.chosen = "data\\stg4\\X.stg4_543";
    ASSERT_TRUE(SaveStage(1, ui));
    EXPECT_EQ(ui.calls, std::vector<std::string>{
                            "save as [data\\stg4\\X.stg4_543] StageFile ( *.stg4_543 ) data\\stg4\\"});
    EXPECT_EQ(PathExists("data\\stg4\\X.stg4_500"), c.old ? 1 : 0);
    if (c.old) {
      EXPECT_TRUE(Read("data\\stg4\\X.stg4_500") == older);
    }
    EXPECT_EQ(PathExists("data\\stg4\\old_ver\\X.stg4_500"), c.taken || c.moved ? 1 : 0);
    EXPECT_TRUE(Read("data\\stg4\\old_ver\\X.stg4_500") == (c.taken ? "an earlier X" : c.moved ? older : ""));
    EXPECT_EQ(rc.HasLineContaining("older stage file data\\stg4\\X.stg4_500 stays where it is"), c.taken);
    cEdStage r;
    ASSERT_TRUE(r.Load("data\\stg4\\X.stg4_543"));
    EXPECT_EQ(r.m_vCharas[3].m_sGraphic, 1);
    EXPECT_STREQ(GetStageState().strStagePath.GetStr(), "data\\stg4\\X.stg4_543");
  }
}

// With the option to move it, the older file goes into old_ver\ in one step, or through a
// copy where old_ver\ is on another drive; a move refused for any other reason (the file
// held by another program) leaves it where it is, with nothing in old_ver\, and says so.
TEST_F(StageSave, AnOlderFileWhoseMoveIsRefusedStaysWhereItIs) {
  const struct {
    const char* lpWhat;
    int nAnswer;   // the move's refusal (FILESTEP_OTHER_DRIVE: across drives); 0 none
    bool bHeld;    // its removal refused too, as for a file another program holds
    bool bMoved;
  } cases[] = {
      {"moved on one drive", 0, false, true},
      {"old_ver on another drive", FILESTEP_OTHER_DRIVE, false, true},
      {"held by another program", 1, true, false},
      {"the move refused", 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    testing_support::InTempFolder dir;
    ReportCapture rc;
    ASSERT_TRUE(MakeFolder("data\\stg4\\old_ver"));
    cEdStage& st = GetCurrentStage();
    st.Init();
    const std::string older = OpenOlderStage();
    st.m_vCharas[3] = Player(7);
    RecordingUI ui;
    ui.rule = 0;
    ui.chosen = "data\\stg4\\X.stg4_543";
    {
      std::vector<testing_support::FileStepScript::Refusal> refuse;
      // The file's one-step move is refused; a copy's own taking of the name would not be.
      if (c.nAnswer) refuse.push_back({"move " + HostPath("data\\stg4\\old_ver\\X.stg4_500"), 1, c.nAnswer});
      if (c.bHeld) refuse.push_back({"remove " + HostPath("data\\stg4\\X.stg4_500"), 0});
      testing_support::FileStepScript script(SIZE_MAX, refuse);
      ASSERT_TRUE(SaveStage(1, ui));
    }
    EXPECT_EQ(PathExists("data\\stg4\\X.stg4_500"), c.bMoved ? 0 : 1);
    EXPECT_EQ(PathExists("data\\stg4\\old_ver\\X.stg4_500"), c.bMoved ? 1 : 0);
    EXPECT_TRUE(Read(c.bMoved ? "data\\stg4\\old_ver\\X.stg4_500" : "data\\stg4\\X.stg4_500") == older);
    EXPECT_EQ(rc.HasLineContaining("older stage file data\\stg4\\X.stg4_500 could not be moved to "
                                   "data\\stg4\\old_ver\\X.stg4_500"),
              !c.bMoved);
    std::vector<std::string> inOldVer;
    for (const auto& e : std::filesystem::directory_iterator(HostPath("data\\stg4\\old_ver")))
      inOldVer.push_back(e.path().filename().string());
    EXPECT_EQ(inOldVer.size(), c.bMoved ? 1u : 0u) << "a copy of the save's own is left in old_ver";
    cEdStage r;
    ASSERT_TRUE(r.Load("data\\stg4\\X.stg4_543"));
    EXPECT_EQ(r.m_vCharas[3].m_sGraphic, 7);
  }
}

// Which file is the older version of the stage just written is decided as the system
// decides that two names are one file: the kind of separator makes no difference, nor, on
// Windows, the case of any letter. A remembered name that is the file just written is never
// moved or deleted.
TEST_F(StageSave, TheOlderFileIsFoundAsTheSystemComparesNames) {
  const bool bBlind = testing_support::kNamesCaseBlind;
  const struct {
    const char* lpRemembered;
    const char* lpChosen;
    bool bRetired;
  } cases[] = {
      // Here another file of the same stage where names tell case apart.
      {"data\\stg4\\a.STG4_543", "data\\stg4\\a.stg4_543", !bBlind},
      {"data\\stg4\\A.Stg4_543", "data\\stg4\\a.stg4_543", false},
      {"data\\stg4\\B.stg4_500", "data\\stg4\\b.stg4_543", bBlind},
      {"data/stg4/c.stg4_500", "data\\stg4\\c.stg4_543", true},
      {"data\\stg4\\d.stg4_500", "data\\stg4\\e.stg4_543", false},
      // Full-width A and a: one file on Windows, another stage here.
      {"data\\stg4\\\x82\x60.STG4_543", "data\\stg4\\\x82\x81.stg4_543", false},
      {"data\\stg4\\\x82\x60.stg4_500", "data\\stg4\\\x82\x81.stg4_543", bBlind},
  };
  for (const int rule : {0, 2}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.lpRemembered) + " saved as " + c.lpChosen + ", rule " + std::to_string(rule));
      testing_support::InTempFolder dir;
      ReportCapture rc;
      ASSERT_TRUE(MakeFolder("data\\stg4\\old_ver"));
      cEdStage& st = GetCurrentStage();
      st.Init();
      st.m_vCharas[3] = Player(1);
      ASSERT_TRUE(st.Save(c.lpRemembered));
      SetStageFile(c.lpRemembered, 1);
      st.m_vCharas[3] = Player(7);
      RecordingUI ui;
      ui.rule = rule;
      ui.chosen = c.lpChosen;
      ASSERT_TRUE(SaveStage(1, ui));
      // The stage just written is where it was written, whatever became of the older file.
      cEdStage r;
      ASSERT_TRUE(r.Load(c.lpChosen));
      EXPECT_EQ(r.m_vCharas[3].m_sGraphic, 7);
      EXPECT_EQ(PathExists(c.lpRemembered) != 0, !c.bRetired);
      const std::string kept = std::string("data\\stg4\\old_ver\\") + FileNameOf(c.lpRemembered);
      EXPECT_EQ(PathExists(kept.c_str()) != 0, c.bRetired && rule == 0);
    }
  }
}

// A write that fails leaves the older-version file where it was, by every rule: it retires
// only once the new file is in place.
TEST_F(StageSave, AFailedWriteLeavesTheOlderFileWhereItWas) {
  for (const int rule : {0, 1, 2}) {
    SCOPED_TRACE("rule " + std::to_string(rule));
    testing_support::InTempFolder dir;
    ReportCapture rc;
    ASSERT_TRUE(MakeFolder("data\\stg4\\old_ver"));
    cEdStage& st = GetCurrentStage();
    st.Init();
    const std::string older = OpenOlderStage();
    GetEditState().bStageModified = 1;
    RecordingUI ui;
    ui.rule = rule;
    ui.chosen = "data\\stg4\\X.stg4_543";
    const STAGEFILEWRITER old = SetStageFileWriter(FailingWriter);
    EXPECT_EQ(SaveStageResult(1, ui), STAGESAVE_FAILED);
    SetStageFileWriter(old);
    EXPECT_TRUE(Read("data\\stg4\\X.stg4_500") == older);
    EXPECT_FALSE(PathExists("data\\stg4\\old_ver\\X.stg4_500"));
    EXPECT_FALSE(PathExists("data\\stg4\\X.stg4_543"));
    EXPECT_EQ(GetEditState().bStageModified, 1);
    EXPECT_STREQ(GetStageState().strStagePath.GetStr(), "data\\stg4\\X.stg4_500");
    EXPECT_EQ(rc.Boxes().back(), "エラー|ステージファイル data\\stg4\\X.stg4_543 の保存に失敗しました！");
  }
}

TEST_F(StageSave, SaveAsStartsEmptyAndLeavesTheOldFile) {
  cEdStage& st = GetCurrentStage();
  st.m_vCharas[3] = Player(1);
  ASSERT_TRUE(st.Save("data\\stg4\\X.stg4_500"));
  SetStageFile("data\\stg4\\X.stg4_500", 1);
  RecordingUI ui;
  ui.rule = 2;
  ui.chosen = "data\\stg4\\X.stg4_543";
  ASSERT_TRUE(SaveStage(0, ui));
  EXPECT_EQ(ui.calls[0].find("save as [] "), 0u);
  EXPECT_TRUE(PathExists("data\\stg4\\X.stg4_500"));
  EXPECT_TRUE(PathExists("data\\stg4\\X.stg4_543"));
}

TEST_F(StageSave, ConfirmSaveStaysOpenWhenTheUserCancelsOrTheSaveFails) {
  const char* kPath = "data\\stg4\\c.stg4_543";
  GetCurrentStage().m_vCharas[3] = Player(1);
  SetStageFile(kPath, 0);
  struct {
    const char* name;
    std::vector<int> answers;
    int writerFails;
    int result, modified;
  } cases[] = {
      {"cancel", {IDCANCEL}, 0, 0, 1},
      {"no", {IDNO}, 0, 1, 1},
      {"yes", {IDYES}, 0, 1, 0},
      {"yes, the write fails", {IDYES}, 1, 0, 1},
      {"no, then cancel on the palette", {IDNO, IDCANCEL}, 0, 0, 1},
  };
  for (const auto& c : cases) {
    EditState& es = GetEditState();
    es.bStageModified = 1;
    es.bCommonPaletteModified = c.answers.size() > 1;
    BoxAnswers answers(c.answers);
    RecordingUI ui;
    STAGEFILEWRITER old = c.writerFails ? SetStageFileWriter(FailingWriter) : nullptr;
    EXPECT_EQ(ConfirmSave(ui), c.result) << c.name;
    if (c.writerFails) SetStageFileWriter(old);
    EXPECT_EQ(es.bStageModified, c.modified) << c.name;
    EXPECT_TRUE(g_answers.empty()) << c.name;
  }
}

TEST_F(StageSave, ConfirmSaveWritesTheCommonPaletteOnYes) {
  EditState& es = GetEditState();
  es.bStageModified = 0;
  es.bCommonPaletteModified = 1;
  BoxAnswers answers({IDYES});
  RecordingUI ui;
  EXPECT_TRUE(ConfirmSave(ui));
  EXPECT_TRUE(PathExists(CommonPaletteFile()));
  EXPECT_EQ(es.bCommonPaletteModified, 0);
}

TEST_F(StageSave, AStageThatCannotBeReadLeavesTheOpenOneAndItsHistory) {
  SetStageFile("data\\stg4\\a.stg4_543", 0);
  GetEditState().bStageModified = 1;
  {
    BoxAnswers answers({IDCANCEL});
    RecordingUI ui;
    ui.opened = "data\\stg4\\b.stg4_543";
    EXPECT_FALSE(LoadStage(ui));
    EXPECT_TRUE(ui.calls.empty());  // asked first: nothing opened
  }
  GetEditState().bStageModified = 0;
  RecordingUI ui;
  ui.opened = "data\\stg4\\b.stg4_543";
  EXPECT_FALSE(LoadStage(ui));
  // The history is neither freed nor made anew: its steps still undo the open stage.
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"open *.stg4_*", "read data\\stg4\\b.stg4_543"}));
  EXPECT_EQ(m_rc.CloseCalls(), 0);
  ui.calls.clear();
  ui.readOk = 1;
  EXPECT_TRUE(LoadStage(ui));
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"open *.stg4_*", "read data\\stg4\\b.stg4_543", "reset"}));
}

TEST_F(StageSave, AnUnreadablePaletteFileChangesNothing) {
  ASSERT_TRUE(MakeFolder("data\\plt4"));
  WriteFile(HostPath("data\\plt4\\bad.plt4"), "\x1f\x02\x00");
  cEdStage& st = GetCurrentStage();
  st.m_vPalBlocks.resize(2);
  st.m_vPalBlocks[1].m_sGraphic = 33;
  const int n = st.m_vPalBlocks.Size();
  GetEditState().bStageModified = 1;
  RecordingUI ui;
  ui.opened = "data\\plt4\\bad.plt4";
  EXPECT_FALSE(LoadStagePalette(ui));
  EXPECT_EQ(st.m_vPalBlocks.Size(), n);
  EXPECT_EQ(st.m_vPalBlocks[1].m_sGraphic, 33);
  EXPECT_EQ(GetEditState().bStageModified, 1);
  EXPECT_EQ(m_rc.Boxes().back(), "エラー|ステージパレットファイル data\\plt4\\bad.plt4 の読み込みに失敗しました！");
  EXPECT_EQ(m_rc.CloseCalls(), 0);
  // Written and read back.
  ui.chosen = "data\\plt4\\good.plt4";
  ASSERT_TRUE(SaveStagePalette(ui));
  st.m_vPalBlocks[1].m_sGraphic = 1;
  ui.opened = ui.chosen;
  GetEditState().bStageModified = 0;
  ASSERT_TRUE(LoadStagePalette(ui));
  EXPECT_EQ(st.m_vPalBlocks[1].m_sGraphic, 33);
  // The stage's palettes differ from its file's now.
  EXPECT_EQ(GetEditState().bStageModified, 1);
}

// A read-only target of each file the stage window writes: the box and the report line
// name the file, the flag stays, the file stays whole; writable again, the same save
// goes through and clears the flag.
TEST_F(StageSave, AReadOnlyTargetIsToldAndKeptAndTheSameSaveThenSucceeds) {
  ASSERT_TRUE(MakeFolder("data\\plt4"));
  const char* kStage = "data\\stg4\\ro.stg4_543";
  const char* kPalette = "data\\plt4\\ro.plt4";
  struct {
    const char* lpFile;
    int* lpFlag;  // null: the file has no flag of its own
    std::function<int(RecordingUI&)> save;
    const char* lpBox;
  } cases[] = {
      {kStage, &GetEditState().bStageModified, [](RecordingUI& ui) { return SaveStageCommand(1, ui); },
       "エラー|ステージファイル data\\stg4\\ro.stg4_543 の保存に失敗しました！"},
      {CommonPaletteFile(), &GetEditState().bCommonPaletteModified,
       [](RecordingUI& ui) { return SaveStageCommand(1, ui); },
       "エラー|コモンパレット data\\CommonPalette.cplt4 の保存に失敗しました！"},
      {CommonPaletteFile(), &GetEditState().bCommonPaletteModified, [](RecordingUI&) { return SaveCommonPaletteFile(); },
       "エラー|コモンパレット data\\CommonPalette.cplt4 の保存に失敗しました！"},
      {kPalette, nullptr, [](RecordingUI& ui) { return SaveStagePalette(ui); },
       "エラー|ステージパレットファイル data\\plt4\\ro.plt4 の保存に失敗しました！"},
  };
  namespace fs = std::filesystem;
  for (const auto& c : cases) {
    GetCurrentStage().m_vCharas[3] = Player(1);
    SetStageFile(kStage, 0);
    WriteFile(HostPath(c.lpFile), "old bytes");
    fs::permissions(HostPath(c.lpFile), fs::perms::owner_read);
    GetEditState().bStageModified = GetEditState().bCommonPaletteModified = 1;
    RecordingUI ui;
    ui.chosen = kPalette;
    EXPECT_EQ(c.save(ui), 0) << c.lpBox;
    EXPECT_EQ(m_rc.Boxes().back(), c.lpBox);
    EXPECT_TRUE(m_rc.HasLineContaining(std::string(c.lpFile) + " could not be written")) << c.lpFile;
    if (c.lpFlag) {
      EXPECT_EQ(*c.lpFlag, 1) << c.lpBox;
    }
    EXPECT_EQ(Read(c.lpFile), "old bytes") << c.lpBox;
    EXPECT_FALSE(PathExists("data\\work\\stg4\\ro.stg4_543.copy")) << c.lpBox;

    fs::permissions(HostPath(c.lpFile), fs::perms::owner_write, fs::perm_options::add);
    const size_t boxes = m_rc.Boxes().size();
    EXPECT_EQ(c.save(ui), 1) << c.lpBox;
    EXPECT_EQ(m_rc.Boxes().size(), boxes) << c.lpBox;
    if (c.lpFlag) {
      EXPECT_EQ(*c.lpFlag, 0) << c.lpBox;
    }
    EXPECT_NE(Read(c.lpFile), "old bytes") << c.lpBox;
    RemoveFile(c.lpFile);
  }
}

// Both save commands write the common palette first: the stage's dialog finds it
// written, and a cancelled or failed stage save leaves it so.
TEST_F(StageSave, TheSaveCommandsWriteTheCommonPaletteFirst) {
  namespace fs = std::filesystem;
  struct Watch : RecordingUI {
    int SaveFileDialog(std::string& path, const FILEDIALOGSPEC& spec) override {
      paletteThere = PathExists(CommonPaletteFile());
      return RecordingUI::SaveFileDialog(path, spec);
    }
    int paletteThere = -1;
  };
  const char* kReadOnly = "data\\stg4\\ro.stg4_543";
  WriteFile(HostPath(kReadOnly), "old bytes");
  fs::permissions(HostPath(kReadOnly), fs::perms::owner_read);
  struct {
    const char* lpName;
    int bOverwrite;
    const char* lpStage;   // the open stage's file
    const char* lpChosen;  // the save dialog's answer; empty: cancelled
    int nResult;
    int bStageWritten;
  } cases[] = {
      {"save as, cancelled", 0, "data\\stg4\\s.stg4_543", "", 0, 0},
      {"save as", 0, "data\\stg4\\s.stg4_543", "data\\stg4\\t.stg4_543", 1, 1},
      {"save over a read-only file", 1, kReadOnly, "", 0, 0},
      {"save", 1, "data\\stg4\\u.stg4_543", "", 1, 1},
  };
  for (const auto& c : cases) {
    RemoveFile(CommonPaletteFile());
    GetCurrentStage().m_vCharas[3] = Player(1);
    SetStageFile(c.lpStage, 0);
    GetEditState().bStageModified = GetEditState().bCommonPaletteModified = 1;
    Watch ui;
    ui.chosen = c.lpChosen;
    EXPECT_EQ(SaveStageCommand(c.bOverwrite, ui), c.nResult) << c.lpName;
    EXPECT_TRUE(PathExists(CommonPaletteFile())) << c.lpName;
    EXPECT_EQ(GetEditState().bCommonPaletteModified, 0) << c.lpName;
    EXPECT_EQ(GetEditState().bStageModified, c.bStageWritten ? 0 : 1) << c.lpName;
    if (!c.bOverwrite) {
      EXPECT_EQ(ui.paletteThere, 1) << c.lpName;
    }
  }
  EXPECT_EQ(Read(kReadOnly), "old bytes");
  EXPECT_TRUE(PathExists("data\\stg4\\t.stg4_543"));
  EXPECT_TRUE(PathExists("data\\stg4\\u.stg4_543"));
  fs::permissions(HostPath(kReadOnly), fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace

namespace {

// The stage window as the file commands know it.
class OwnedUI : public RecordingUI {
 public:
  BOXOWNER BoxOwner() override { return this; }
};

// Each box of the file commands has the owner its window's command names: the questions
// and the warning are the stage window's, the errors the active window's.
TEST_F(StageSave, EachBoxBelongsToTheWindowItsCommandNames) {
  ASSERT_TRUE(MakeFolder("data\\plt4"));
  WriteFile(HostPath("data\\plt4\\bad.plt4"), "\x1f\x02\x00");
  struct {
    const char* lpName;
    std::function<void(OwnedUI&)> act;
    int nAnswer;
    const char* lpBox;
  } cases[] = {
      {"stage question",
       [](OwnedUI& ui) {
         GetEditState().bStageModified = 1;
         ConfirmSave(ui);
       },
       IDCANCEL, "stage window|保存確認|ステージが変更された可能性があります。\n保存しますか？"},
      {"palette question",
       [](OwnedUI& ui) {
         GetEditState().bCommonPaletteModified = 1;
         ConfirmSave(ui);
       },
       IDCANCEL, "stage window|保存確認|コモンパレットが変更された可能性があります。\n保存しますか？"},
      {"no player",
       [](OwnedUI& ui) {
         GetCurrentStage().m_vCharas.SetAll(cEdChara());
         GetEditState().bStageModified = 1;
         SaveStage(1, ui);
       },
       IDOK, "stage window|警告|まだプレイヤーが配置されていないので遊ぶことはできません！"},
      {"write failed",
       [](OwnedUI& ui) {
         GetEditState().bStageModified = 1;
         const STAGEFILEWRITER old = SetStageFileWriter(FailingWriter);
         SaveStage(1, ui);
         SetStageFileWriter(old);
       },
       IDOK, "active|エラー|ステージファイル data\\stg4\\o.stg4_543 の保存に失敗しました！"},
      {"palette unreadable",
       [](OwnedUI& ui) {
         ui.opened = "data\\plt4\\bad.plt4";
         LoadStagePalette(ui);
       },
       IDOK, "active|エラー|ステージパレットファイル data\\plt4\\bad.plt4 の読み込みに失敗しました！"},
  };
  for (const auto& c : cases) {
    GetCurrentStage().Init();
    GetCurrentStage().m_vCharas[3] = Player(1);
    SetStageFile("data\\stg4\\o.stg4_543", 0);
    GetEditState().bStageModified = GetEditState().bCommonPaletteModified = 0;
    OwnedUI ui;
    testing_support::BoxOwners boxes(&ui, "stage window");
    boxes.Answer(c.nAnswer);
    c.act(ui);
    ASSERT_FALSE(boxes.Boxes().empty()) << c.lpName;
    EXPECT_EQ(boxes.Boxes().front(), c.lpBox) << c.lpName;
  }
}

}  // namespace
