#include "model/stage_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

#include "common/files.h"
#include "common/paths.h"
#include "tests/support/bytes.h"
#include "tests/support/test_support.h"

using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::TempDir;
using testing_support::WriteFile;
using testing_support::I32;
namespace fs = std::filesystem;

namespace {


// A project folder as the current folder, with data/stg4 and data/work.
class StageFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(fs::path("data") / "stg4");
    fs::create_directories(fs::path("data") / "work" / "stg4");
  }
  // Stage functions and the record base take project paths; the C library takes host paths.
  static std::string Stg(const std::string& name) { return "data\\stg4\\" + name; }
  static std::string H(const std::string& path) { return HostPath(path.c_str()); }
  // The copy a save of the stage data\stg4\<name> keeps in the work folder, and that copy
  // kept aside under a name of its own (suffix ".old", ".old2", ...).
  static std::string Work(const std::string& name, const std::string& suffix = "") {
    return H(StageWorkCopyPath(Stg(name).c_str()).GetStr() + suffix);
  }

  // A copy in the work folder as a save of the earlier kind left it: whole.
  static std::string WholeCopy() { return I32(543) + "good copy" + I32(STAGE_END_MARKER); }

  testing_support::InTempFolder m_dir;
  ReportCapture m_rc;
};

class cNote : public cFieldRecord {
 public:
  cString m_strText;
  cNote() {
    DefineFields(DATA_VERSION);
    Clear();
  }
  void DefineFields(int) override {
    ClearFields();
    AddField(&m_strText);
  }
};

TEST(StageFileNames, ExtensionCarriesTheVersion) {
  EXPECT_STREQ(StageFileExtension().GetStr(), "stg4_543");
  SetDataVersion(7, 0);
  EXPECT_STREQ(StageFileExtension().GetStr(), "stg4_007");
  SetDataVersion(DATA_VERSION, 0);
}

// The copy follows the stage's path below data\: two stages of one name have two copies,
// and a path that is not a stage file inside the project below data\ has none.
TEST(StageFileNames, TheWorkCopyKeepsTheStagesPathBelowData) {
  const struct {
    const char* lpStage;
    const char* lpCopy;  // "": no copy of its own
  } cases[] = {
      {"data\\stg4\\a.stg4_543", "data\\work\\stg4\\a.stg4_543.copy"},
      {".\\data\\stg4\\a.stg4_543", "data\\work\\stg4\\a.stg4_543.copy"},
      {"data/stg4/sub/a.stg4_543", "data\\work\\stg4\\sub\\a.stg4_543.copy"},
      // Another folder where names tell case apart.
      {"DATA\\stg4\\a.STG4_500", testing_support::kNamesCaseBlind ? "data\\work\\stg4\\a.STG4_500.copy" : ""},
      {"data\\a.stg4_543", "data\\work\\a.stg4_543.copy"},
      // A trail byte 0x5C inside a two-byte character is not a folder separator.
      {"data\\stg4\\\x95\x5C.stg4_543", "data\\work\\stg4\\\x95\x5C.stg4_543.copy"},
      {"stg4\\a.stg4_543", ""},
      {"a.stg4_543", ""},
      {"data\\stg4\\a.stg4", ""},
      {"data\\stg4\\a.stg4_54", ""},
      {"data\\stg4\\a.stg4_54x", ""},
      {"data\\System.dat", ""},
      {"data\\..\\..\\x.stg4_543", ""},
      {"data/stg4/../../../x.stg4_543", ""},
      {"C:\\prj\\data\\stg4\\a.stg4_543", ""},
      {"\\\\server\\prj\\data\\stg4\\a.stg4_543", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpStage);
    EXPECT_STREQ(StageWorkCopyPath(c.lpStage).GetStr(), c.lpCopy);
  }
  EXPECT_STREQ(StageWorkCopyPath("data\\stg4\\a.stg4_543", "prj").GetStr(), "prj\\data\\work\\stg4\\a.stg4_543.copy");
  EXPECT_STREQ(NormaliseStagePath(".\\x\\y").GetStr(), "x\\y");
  EXPECT_STREQ(NormaliseStagePath("./x").GetStr(), "x");
  EXPECT_STREQ(NormaliseStagePath("x").GetStr(), "x");
}

TEST_F(StageFolder, NewestNumberedFileWins) {
  WriteFile(H(Stg("s.stg4_540")), I32(540));
  WriteFile(H(Stg("s.stg4_543")), I32(543));
  WriteFile(H(Stg("s.stg4_005")), I32(5));
  WriteFile(H(Stg("t.stg4_120")), I32(120));
  cString found;
  ASSERT_TRUE(FindNumberedFile(found, Stg("s.stg4_540").c_str(), "stg4"));
  EXPECT_EQ(std::string(found.GetStr()), Stg("s.stg4_543"));
  ASSERT_TRUE(FindNumberedFile(found, Stg("t.anything").c_str(), "stg4"));
  EXPECT_EQ(std::string(found.GetStr()), Stg("t.stg4_120"));
  EXPECT_FALSE(FindNumberedFile(found, Stg("u.stg4").c_str(), "stg4"));
}

// Files by version and tail: which are restored from the work copy.
TEST_F(StageFolder, RecoveryDependsOnVersionAndMarker) {
  struct {
    int version;
    bool marker;
    bool restored;
  } cases[] = {{172, false, false}, {173, false, false}, {174, false, true}, {174, true, false}, {543, false, true},
               {543, true, false}};
  for (auto& c : cases) {
    std::string body = I32(c.version) + "cells" + (c.marker ? I32(STAGE_END_MARKER) : "cut");
    WriteFile(H(Stg("r.stg4_543")), body);
    WriteFile(Work("r.stg4_543"), WholeCopy());
    EXPECT_EQ(RecoverStageFile(Stg("r.stg4_543").c_str()), 1) << c.version;
    EXPECT_EQ(ReadFile(H(Stg("r.stg4_543"))), c.restored ? WholeCopy() : body) << c.version;
    EXPECT_EQ(fs::exists(Work("r.stg4_543")), !c.restored) << c.version;
  }
  ASSERT_FALSE(m_rc.Boxes().empty());
  EXPECT_EQ(m_rc.Boxes().back(),
            "ファイルの復旧|破損ファイル " + Stg("r.stg4_543") +
                " を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…");
}

// A save cut off before its buffer reached the disk leaves fewer bytes than a
// version: the work copy is the only whole file, so it is put back.
TEST_F(StageFolder, FileTooShortForItsVersionIsRestored) {
  for (const std::string& body : {std::string(), std::string("\x1f\x02", 2)}) {
    WriteFile(H(Stg("e.stg4_543")), body);
    WriteFile(Work("e.stg4_543"), WholeCopy());
    EXPECT_EQ(RecoverStageFile(Stg("e.stg4_543").c_str()), 1) << body.size();
    EXPECT_EQ(ReadFile(H(Stg("e.stg4_543"))), WholeCopy()) << body.size();
    EXPECT_FALSE(fs::exists(Work("e.stg4_543"))) << body.size();
  }
}

TEST_F(StageFolder, RecoveryWithoutCopyKeepsTheFileAndSaysSo) {
  std::string body = I32(543) + "cut short";
  WriteFile(H(Stg("n.stg4_543")), body);
  EXPECT_EQ(RecoverStageFile((".\\" + Stg("n.stg4_543")).c_str()),
            0);
  EXPECT_EQ(ReadFile(H(Stg("n.stg4_543"))), body);
  ASSERT_EQ(m_rc.Boxes().size(), 1u);
  EXPECT_EQ(m_rc.Boxes()[0], "ファイルの復旧|破損ファイル " + Stg("n.stg4_543") + " の復旧に失敗しました！");
  // A missing file has nothing to check.
  EXPECT_EQ(RecoverStageFile(Stg("none.stg4_543").c_str()), 1);
}

TEST_F(StageFolder, RecoveryThroughDotPathUsesTheSameFile) {
  WriteFile(H(Stg("d.stg4_543")), I32(300) + "cut");
  WriteFile(Work("d.stg4_543"), WholeCopy());
  std::string dotted = ".\\" + Stg("d.stg4_543");
  EXPECT_EQ(RecoverStageFile(dotted.c_str()), 1);
  EXPECT_EQ(ReadFile(H(Stg("d.stg4_543"))), WholeCopy());
}

TEST_F(StageFolder, SafeSaveLeavesNoCopyBehind) {
  cNote n;
  n.m_strText.Set("first");
  ASSERT_TRUE(SaveStageSafely(n, Stg("a.stg4_543").c_str()));
  WriteFile(Work("a.stg4_543"), "stale copy of an earlier interrupted save");
  n.m_strText.Set("second");
  ASSERT_TRUE(SaveStageSafely(n, Stg("a.stg4_543").c_str()));
  EXPECT_FALSE(fs::exists(Work("a.stg4_543")));
  cNote r;
  ASSERT_TRUE(r.Load(Stg("a.stg4_543").c_str()));
  EXPECT_STREQ(r.m_strText.GetStr(), "second");
  EXPECT_TRUE(m_rc.Boxes().empty());
}

// While a save is under way the previous file has a copy in the work folder, made and put
// on the disk first; the new bytes are written beside the file and on the disk before they
// take its name in one step; the copy goes last. At no moment is the name without a whole file.
TEST_F(StageFolder, ASaveCopiesTheFileWritesBesideItAndTakesItsNameInOneStep) {
  cNote n;
  ASSERT_TRUE(SaveStageSafely(n, Stg("o.stg4_543").c_str()));
  n.m_strText.Set("second");
  const std::string stage = H(Stg("o.stg4_543")), copy = H(StageWorkCopyPath(Stg("o.stg4_543").c_str()).GetStr());
  {
    testing_support::FileSteps steps;
    ASSERT_TRUE(SaveStageSafely(n, Stg("o.stg4_543").c_str()));
    // The save holds the first folder of the copy's name for its whole length (another save
    // of the stage waits for it; the copy's own clean finds it held). The copy is made whole
    // in a folder of its own beside its name, then takes the name; the new bytes are written
    // in the stage's own save folder.
    const std::string turn = copy + ".saving", turnHold = H(turn + "\\hold");
    const std::string slot = copy + ".saving2", held = H(slot + "\\hold"), fresh = H(slot + "\\o.stg4_543.copy");
    const std::string own = stage + ".saving", ownHold = H(own + "\\hold"), ownFresh = H(own + "\\o.stg4_543");
    EXPECT_EQ(steps.Steps(),
              (std::vector<std::string>{"create " + turn, "lock " + turnHold, "lock " + turnHold, "create " + turn,
                                        "create " + slot, "lock " + held, "copy " + copy, "copying " + fresh,
                                        "flush " + fresh, "move " + copy, "lock " + turnHold, "remove " + held,
                                        "create " + own, "lock " + ownHold, "flush " + ownFresh, "replace " + stage,
                                        "remove " + ownHold, "remove " + copy, "remove " + turnHold}));
  }
  // A name no file holds yet needs no copy.
  {
    testing_support::FileSteps steps;
    ASSERT_TRUE(SaveStageSafely(n, Stg("p.stg4_543").c_str()));
    const std::string made = H(Stg("p.stg4_543")), own = made + ".saving";
    const std::string turn = H(std::string(StageWorkCopyPath(Stg("p.stg4_543").c_str()).GetStr()) + ".saving");
    EXPECT_EQ(steps.Steps(), (std::vector<std::string>{"create " + turn, "lock " + H(turn + "\\hold"),
                                                       "create " + own, "lock " + H(own + "\\hold"),
                                                       "flush " + H(own + "\\p.stg4_543"), "replace " + made,
                                                       "remove " + H(own + "\\hold"), "remove " + H(turn + "\\hold")}));
  }

  // A new file that cannot be put on the disk is no save: the previous one stays.
  const std::string before = ReadFile(stage);
  {
    testing_support::FileSteps failFlush(std::vector<std::string>{"flush " + H(stage + ".saving\\o.stg4_543")});
    n.m_strText.Set("third");
    EXPECT_FALSE(SaveStageSafely(n, Stg("o.stg4_543").c_str()));
  }
  EXPECT_EQ(ReadFile(stage), before);
  EXPECT_FALSE(fs::exists(Work("o.stg4_543")));
  EXPECT_FALSE(fs::exists(stage + ".saving"));
  EXPECT_TRUE(
      m_rc.HasLineContaining("stage file " + Stg("o.stg4_543") + " could not be written; the previous file is kept"));
}

// A copy an earlier run left in the work folder, marked read-only, cannot be replaced:
// it is kept as "<copy>.old" (the next free number after that) and the save goes on.
TEST_F(StageFolder, AReadOnlyStaleCopyIsMovedAsideAndTheSaveGoesOn) {
  cNote n;
  n.m_strText.Set("first");
  ASSERT_TRUE(SaveStageSafely(n, Stg("r.stg4_543").c_str()));
  for (const char* lpKept : {".old", ".old2"}) {
    SCOPED_TRACE(lpKept);
    const std::string stale = "stale copy kept as " + std::string(lpKept);
    WriteFile(Work("r.stg4_543"), stale);
    fs::permissions(Work("r.stg4_543"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    n.m_strText.Set(lpKept);
    EXPECT_TRUE(SaveStageSafely(n, Stg("r.stg4_543").c_str()));
    cNote r;
    ASSERT_TRUE(r.Load(Stg("r.stg4_543").c_str()));
    EXPECT_STREQ(r.m_strText.GetStr(), lpKept);
    EXPECT_FALSE(fs::exists(Work("r.stg4_543")));
    EXPECT_EQ(ReadFile(Work("r.stg4_543", lpKept)), stale);
    const std::string kept = StageWorkCopyPath(Stg("r.stg4_543").c_str()).GetStr() + std::string(lpKept);
    EXPECT_TRUE(m_rc.HasLineContaining("it is kept as " + kept));
  }
  EXPECT_TRUE(m_rc.Boxes().empty());
  for (const char* lpKept : {".old", ".old2"})
    fs::permissions(Work("r.stg4_543", lpKept), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(StageFolder, SafeSaveCreatesAMissingWorkFolder) {
  fs::remove_all(fs::path("data") / "work");
  cNote n;
  ASSERT_TRUE(SaveStageSafely(n, Stg("m.stg4_543").c_str()));
  ASSERT_TRUE(SaveStageSafely(n, Stg("m.stg4_543").c_str()));
  EXPECT_TRUE(fs::is_directory(fs::path("data") / "work"));
}

// Writes half of what the real writer would, then reports the failure.
int g_written = 0;
int HalfWriter(cFieldRecord& rec, const char* lpPath) {
  std::string tmp = std::string(lpPath) + ".full";
  rec.Save(tmp.c_str());
  std::string all = ReadFile(HostPath(tmp.c_str()));
  fs::remove(HostPath(tmp.c_str()));
  WriteFile(HostPath(lpPath), all.substr(0, all.size() / 2));
  // The previous file has its copy in the work folder while the write runs.
  g_written = IsFile(StageWorkCopyPath("data\\stg4\\i.stg4_543").GetStr()) ? 1 : -1;
  return 0;
}

TEST_F(StageFolder, InterruptedSaveKeepsThePreviousFile) {
  cNote n;
  n.m_strText.Set("previous");
  ASSERT_TRUE(SaveStageSafely(n, Stg("i.stg4_543").c_str()));
  std::string before = ReadFile(H(Stg("i.stg4_543")));
  n.m_strText.Set("a much longer text that the interrupted save never finishes");
  STAGEFILEWRITER old = SetStageFileWriter(HalfWriter);
  EXPECT_FALSE(SaveStageSafely(n, Stg("i.stg4_543").c_str()));
  SetStageFileWriter(old);
  EXPECT_EQ(g_written, 1);
  EXPECT_EQ(ReadFile(H(Stg("i.stg4_543"))), before);
  EXPECT_FALSE(fs::exists(Work("i.stg4_543")));
  cNote r;
  ASSERT_TRUE(r.Load(Stg("i.stg4_543").c_str()));
  EXPECT_STREQ(r.m_strText.GetStr(), "previous");
  EXPECT_TRUE(m_rc.HasLineContaining("could not be written"));
}

TEST_F(StageFolder, FailedBackupMoveWritesNothing) {
  cNote n;
  ASSERT_TRUE(SaveStageSafely(n, Stg("f.stg4_543").c_str()));
  std::string before = ReadFile(H(Stg("f.stg4_543")));
  // A folder where the copy should go cannot be replaced.
  fs::create_directories(fs::path(Work("f.stg4_543")) / "blocker");
  n.m_strText.Set("changed");
  EXPECT_FALSE(SaveStageSafely(n, Stg("f.stg4_543").c_str()));
  EXPECT_EQ(ReadFile(H(Stg("f.stg4_543"))), before);
}

// A damaged stage is restored from its own copy, with the box; a missing one is never
// made again from a copy (a save never leaves its stage missing: the user removed or renamed
// it, and the copy is an older one): nothing is written, the copy is left, a line says why.
TEST_F(StageFolder, ADamagedStageIsRestoredAndAMissingOneNeverRebuilt) {
  const struct {
    const char* lpWhat;
    bool bStage;  // the stage file is there, cut short
  } cases[] = {{"damaged", true}, {"missing", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    fs::remove(H(Stg("g.stg4_543")));
    if (c.bStage) WriteFile(H(Stg("g.stg4_543")), I32(543) + "cut short");
    WriteFile(Work("g.stg4_543"), WholeCopy());
    const size_t boxes = m_rc.Boxes().size();
    EXPECT_EQ(RecoverStageFile(Stg("g.stg4_543").c_str()), 1);
    EXPECT_EQ(fs::exists(H(Stg("g.stg4_543"))), c.bStage);
    EXPECT_EQ(fs::exists(Work("g.stg4_543")), !c.bStage);
    if (c.bStage) {
      EXPECT_EQ(ReadFile(H(Stg("g.stg4_543"))), WholeCopy());
      ASSERT_EQ(m_rc.Boxes().size(), boxes + 1);
      EXPECT_EQ(m_rc.Boxes().back(), "ファイルの復旧|破損ファイル " + Stg("g.stg4_543") +
                                         " を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…");
    } else {
      EXPECT_EQ(ReadFile(Work("g.stg4_543")), WholeCopy());
      EXPECT_EQ(m_rc.Boxes().size(), boxes);
      EXPECT_TRUE(m_rc.HasLineContaining("stage file " + Stg("g.stg4_543") + " is missing; the copy " +
                                         StageWorkCopyPath(Stg("g.stg4_543").c_str()).GetStr() +
                                         " of an earlier save is left as it is"));
    }
  }
}

// A stage a user keeps in the work folder is never taken for the copy of a stage of its
// path below data\: a save of that stage leaves it as it is, and a cut file of that stage is
// never "restored" from it.
TEST_F(StageFolder, AStageKeptInTheWorkFolderIsNoOtherStagesCopy) {
  const std::string mine = Stg("a.stg4_543"), theirs = "data\\work\\stg4\\a.stg4_543";
  const std::string theirBytes = I32(543) + "theirs" + I32(STAGE_END_MARKER);
  const struct {
    const char* lpWhat;
    bool bCut;  // mine is cut short and the start restores it; else saved anew
  } cases[] = {{"a restore of the cut stage", true}, {"a save of the stage", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    WriteFile(H(theirs), theirBytes);
    if (c.bCut) {
      const std::string cut = I32(543) + "cut short";
      WriteFile(H(mine), cut);
      EXPECT_EQ(RecoverStageFile(mine.c_str()), 0);
      EXPECT_EQ(ReadFile(H(mine)), cut);
    } else {
      WriteFile(H(mine), I32(543) + "mine" + I32(STAGE_END_MARKER));
      cNote n;
      n.m_strText.Set("mine again");
      EXPECT_EQ(SaveStageSafely(n, mine.c_str()), 1);
      cNote r;
      ASSERT_TRUE(r.Load(mine.c_str()));
      EXPECT_STREQ(r.m_strText.GetStr(), "mine again");
    }
    EXPECT_EQ(ReadFile(H(theirs)), theirBytes);
  }
  EXPECT_NE(std::string(StageWorkCopyPath(mine.c_str()).GetStr()), theirs);
}

// Two stages of one name in two folders: a save of one stopped after its replace leaves its
// copy, and a cut file of the other is never "restored" from it.
TEST_F(StageFolder, TwoStagesOfOneNameNeverShareACopy) {
  fs::create_directories(fs::path("data") / "stg4" / "sub");
  const std::string a = Stg("a.stg4_543"), sub = Stg("sub\\a.stg4_543");
  cNote n;
  n.m_strText.Set("first a");
  ASSERT_TRUE(SaveStageSafely(n, a.c_str()));
  n.m_strText.Set("second a");
  {
    // Stopped before it removes its copy: the copy of stg4\a stays in the work folder.
    testing_support::FileStepScript script;
    const std::string removeCopy = "remove " + H(StageWorkCopyPath(a.c_str()).GetStr());
    script.onStep = [&removeCopy](size_t, const std::string& step) {
      if (step == removeCopy) throw testing_support::FileStepScript::Stop{};
    };
    EXPECT_FALSE(testing_support::RanToItsEnd([&] { SaveStageSafely(n, a.c_str()); }));
    ASSERT_GE(script.Steps().size(), 2u);
    EXPECT_EQ(script.Steps()[script.Steps().size() - 2], "replace " + H(a));
    EXPECT_EQ(script.Steps().back(), "remove " + H(a + ".saving\\hold"));
  }
  // The copy of a real stage ends in its marker, as the copy of stg4\a would.
  const std::string copyOfA = StageWorkCopyPath(a.c_str()).GetStr();
  ASSERT_TRUE(IsFile(copyOfA.c_str()));
  WriteFile(H(copyOfA), WholeCopy());
  const std::string cut = I32(543) + "cut short";
  WriteFile(H(sub), cut);
  EXPECT_EQ(RecoverStageFile(sub.c_str()), 0);
  EXPECT_EQ(ReadFile(H(sub)), cut);
  EXPECT_TRUE(IsFile(StageWorkCopyPath(a.c_str()).GetStr()));
  ASSERT_FALSE(m_rc.Boxes().empty());
  EXPECT_EQ(m_rc.Boxes().back(), "ファイルの復旧|破損ファイル " + sub + " の復旧に失敗しました！");
  // Its own copy is what restores it.
  fs::create_directories(fs::path("data") / "work" / "stg4" / "sub");
  WriteFile(H(StageWorkCopyPath(sub.c_str()).GetStr()), WholeCopy());
  EXPECT_EQ(RecoverStageFile(sub.c_str()), 1);
  EXPECT_EQ(ReadFile(H(sub)), WholeCopy());
  cNote r;
  ASSERT_TRUE(r.Load(a.c_str()));
  EXPECT_STREQ(r.m_strText.GetStr(), "second a");
}

// A save stopped before any of its steps leaves its own files in the work folder at most;
// the next save of the stage clears them, and nothing of a save is ever left beside the
// stage, however many saves were stopped.
TEST_F(StageFolder, WhatAStoppedSaveLeftIsClearedByTheNextSave) {
  const std::string stage = Stg("k.stg4_543");
  cNote n;
  n.m_strText.Set("first");
  ASSERT_TRUE(SaveStageSafely(n, stage.c_str()));
  size_t nSteps;
  {
    testing_support::FileStepScript script;
    ASSERT_TRUE(SaveStageSafely(n, stage.c_str()));
    nSteps = script.Steps().size();
  }
  for (int round = 0; round < 3; ++round) {
    for (size_t stop = 0; stop < nSteps; ++stop) {
      SCOPED_TRACE("stopped before step " + std::to_string(stop));
      n.m_strText.Set("stopped");
      testing_support::FileStepScript script(stop);
      EXPECT_FALSE(testing_support::RanToItsEnd([&] { SaveStageSafely(n, stage.c_str()); }));
    }
  }
  n.m_strText.Set("last");
  ASSERT_TRUE(SaveStageSafely(n, stage.c_str()));
  cNote r;
  ASSERT_TRUE(r.Load(stage.c_str()));
  EXPECT_STREQ(r.m_strText.GetStr(), "last");
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator("data")) left.push_back(e.path().generic_string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"data/stg4", "data/stg4/k.stg4_543", "data/work", "data/work/stg4"}));
}

// The save cannot make its own file in the work folder (a file named data\work, a folder
// where the copy would go), or its own folder beside the stage (every name of it taken by
// folders of someone else's): nothing is written, and the caller learns which it was. A new
// stage needs no copy, so the work folder does not stand in its way.
TEST_F(StageFolder, AWorkFileThatCannotBeMadeIsNamed) {
  const std::string stage = Stg("m.stg4_543");
  const std::string copy = StageWorkCopyPath(stage.c_str()).GetStr();
  const struct {
    const char* lpWhat;
    bool bStage;  // the stage is on the disk before the save
    bool bWorkIsAFile;
    const char* lpFolderAt;  // a folder in the way, of the work folder's names ("" none)
    bool bSavesBlocked;
    std::string strUnmade;  // "": saved
  } cases[] = {
      {"a file named data\\work", true, true, "", false, copy},
      {"a file named data\\work, a new stage", false, true, "", false, ""},
      {"a folder where the copy goes", true, false, "m.stg4_543", false, copy},
      {"the save's folders taken", true, false, "", true, stage + ".saving"},
      {"the save's folders taken, a new stage", false, false, "", true, stage + ".saving"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    fs::remove_all("data");
    fs::create_directories(fs::path("data") / "stg4");
    if (c.bWorkIsAFile) WriteFile((fs::path("data") / "work").string(), "a user's file");
    if (*c.lpFolderAt) fs::create_directories(fs::path(Work(c.lpFolderAt)) / "x");
    if (c.bSavesBlocked) testing_support::BlockSavesOf(stage);
    cNote n;
    n.m_strText.Set("old");
    if (c.bStage) {
      ASSERT_TRUE(n.Save(stage.c_str()));
    }
    const std::string before = c.bStage ? ReadFile(H(stage)) : "";
    n.m_strText.Set("new");
    std::string unmade = "untouched";
    const bool bSaved = c.strUnmade.empty();
    EXPECT_EQ(SaveStageSafely(n, stage.c_str(), &unmade), bSaved ? 1 : 0);
    EXPECT_EQ(unmade, c.strUnmade);
    EXPECT_EQ(fs::exists(H(stage)), c.bStage || bSaved);
    if (c.bStage) {
      EXPECT_EQ(ReadFile(H(stage)), before);
    }
    if (bSaved) {
      cNote r;
      ASSERT_TRUE(r.Load(stage.c_str()));
      EXPECT_STREQ(r.m_strText.GetStr(), "new");
    }
    if (c.bWorkIsAFile) {
      EXPECT_EQ(ReadFile((fs::path("data") / "work").string()), "a user's file");
    }
    if (c.bSavesBlocked) {
      for (const std::string& f : SaveFoldersOf(stage.c_str())) {
        EXPECT_EQ(ReadFile(H(f + "\\theirs.txt")), "theirs") << f;
      }
    }
  }
}

// A user's files beside the stage, of names a save might write (earlier builds' names, and a
// folder of the save's own first name holding a file of theirs), keep their bytes whether
// the save succeeds (in a folder of the next name) or fails. The save leaves nothing of its
// own behind.
TEST_F(StageFolder, ASaveWritesOverNoFileOfTheUsersBesideTheStage) {
  int (*const failing)(cFieldRecord&, const char*) = [](cFieldRecord& rec, const char* lpPath) {
    rec.Save(lpPath);
    return 0;
  };
  const struct {
    const char* lpWhat;
    STAGEFILEWRITER writer;  // null: the real one
    int nReplaceRefused;     // the stage's replace refused: -1 never, 1 the first time (another
                             // drive), 0 every time
    bool bSaved;
  } cases[] = {
      {"saved", nullptr, -1, true},
      {"the replace refused once", nullptr, 1, false},
      {"the replace refused", nullptr, 0, false},
      {"the write fails", failing, -1, false},
  };
  const std::string stage = H(Stg("u.stg4_543"));
  const std::vector<std::string> theirs = {stage + ".new", stage + ".copy", stage + ".new3",
                                           H(Stg("u.stg4_543.saving\\notes.txt"))};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    cNote n;
    n.m_strText.Set("old");
    ASSERT_TRUE(SaveStageSafely(n, Stg("u.stg4_543").c_str()));
    fs::create_directories(stage + ".saving");
    for (const std::string& f : theirs) WriteFile(f, "theirs: " + f);
    n.m_strText.Set(c.lpWhat);
    const STAGEFILEWRITER old = SetStageFileWriter(c.writer);
    int saved;
    {
      std::vector<testing_support::FileStepScript::Refusal> refuse;
      if (c.nReplaceRefused >= 0) refuse.push_back({"replace " + stage, c.nReplaceRefused});
      testing_support::FileStepScript script(SIZE_MAX, refuse);
      saved = SaveStageSafely(n, Stg("u.stg4_543").c_str());
    }
    SetStageFileWriter(old);
    EXPECT_EQ(saved, c.bSaved ? 1 : 0);
    cNote r;
    ASSERT_TRUE(r.Load(Stg("u.stg4_543").c_str()));
    EXPECT_STREQ(r.m_strText.GetStr(), c.bSaved ? c.lpWhat : "old");
    for (const std::string& f : theirs) EXPECT_EQ(ReadFile(f), "theirs: " + f);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(fs::path("data") / "stg4")) left.push_back(e.path().string());
    EXPECT_EQ(left.size(), 1 + theirs.size()) << "a file of the save's own is left";
    EXPECT_FALSE(fs::exists(Work("u.stg4_543")));
  }
}

// A copy that is not whole itself is never put in the place of the stage file: the
// damaged file (or the missing one) stays as it is, and the start says it was not restored.
TEST_F(StageFolder, RecoveryNeverTakesACopyThatIsNotWhole) {
  const std::string stage = I32(543) + "cut short";
  const struct {
    const char* lpWhat;
    bool bStage;  // the stage file is there, damaged
    std::string strCopy;
  } cases[] = {
      {"damaged, its copy cut", true, I32(543) + "cut too"},
      {"damaged, its copy empty", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    fs::remove(H(Stg("k.stg4_543")));
    if (c.bStage) WriteFile(H(Stg("k.stg4_543")), stage);
    WriteFile(Work("k.stg4_543"), c.strCopy);
    const size_t boxes = m_rc.Boxes().size();
    EXPECT_EQ(RecoverStageFile(Stg("k.stg4_543").c_str()), 0);
    EXPECT_EQ(fs::exists(H(Stg("k.stg4_543"))), c.bStage);
    if (c.bStage) {
      EXPECT_EQ(ReadFile(H(Stg("k.stg4_543"))), stage);
    }
    EXPECT_EQ(ReadFile(Work("k.stg4_543")), c.strCopy);
    ASSERT_EQ(m_rc.Boxes().size(), boxes + 1);
    EXPECT_EQ(m_rc.Boxes().back(), "ファイルの復旧|破損ファイル " + Stg("k.stg4_543") + " の復旧に失敗しました！");
    EXPECT_TRUE(m_rc.HasLineContaining("is not whole either"));
  }
}

// A copy left in the work folder beside a damaged stage file is the only whole stage of
// that name: a save over the damaged file keeps it under a name of its own.
TEST_F(StageFolder, ASaveOverADamagedFileKeepsTheWholeCopyBesideIt) {
  WriteFile(H(Stg("w.stg4_543")), I32(543) + "cut short");
  WriteFile(Work("w.stg4_543"), WholeCopy());
  cNote n;
  n.m_strText.Set("new");
  ASSERT_TRUE(SaveStageSafely(n, Stg("w.stg4_543").c_str()));
  cNote r;
  ASSERT_TRUE(r.Load(Stg("w.stg4_543").c_str()));
  EXPECT_STREQ(r.m_strText.GetStr(), "new");
  EXPECT_FALSE(fs::exists(Work("w.stg4_543")));
  EXPECT_EQ(ReadFile(Work("w.stg4_543", ".old")), WholeCopy());
  const std::string kept = StageWorkCopyPath(Stg("w.stg4_543").c_str()).GetStr() + std::string(".old");
  EXPECT_TRUE(m_rc.HasLineContaining("it is kept as " + kept));
}

#ifndef _WIN32
// A real short write: the file size limit makes fwrite or fclose fail.
TEST_F(StageFolder, WriteErrorOfTheFileSystemKeepsThePreviousFile) {
  cNote n;
  n.m_strText.Set("small");
  ASSERT_TRUE(SaveStageSafely(n, Stg("e.stg4_543").c_str()));
  std::string before = ReadFile(H(Stg("e.stg4_543")));
  n.m_strText.Set(std::string(300000, 'x').c_str());
  struct rlimit oldLimit;
  getrlimit(RLIMIT_FSIZE, &oldLimit);
  struct rlimit small = oldLimit;
  small.rlim_cur = 100000;
  auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int ok = SaveStageSafely(n, Stg("e.stg4_543").c_str());
  setrlimit(RLIMIT_FSIZE, &oldLimit);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_FALSE(ok);
  EXPECT_EQ(ReadFile(H(Stg("e.stg4_543"))), before);
  EXPECT_FALSE(fs::exists(Work("e.stg4_543")));
}
#endif

#ifndef _WIN32
// A stage as the stage save writes it: a text, then the end marker.
class cMarkedNote : public cNote {
 public:
  int Write(FILE* fp) override { return cFieldRecord::Write(fp) && WriteInt32(fp, STAGE_END_MARKER); }
};

// Two editors save one stage at the same moment (two threads here): each writes under a name
// of its own and puts its file in place in one step. Every save is done and says so, a reader
// between them finds the stage whole every time, and it ends as the last save of one of the
// two, with nothing beside it nor in the work folder.
TEST_F(StageFolder, TwoSavesOfOneStageAtOnceEachPutAWholeStageInPlace) {
  const std::string stage = Stg("s.stg4_543");
  auto text = [](char who, int n) { return std::string(1, who) + std::to_string(n) + std::string(30000, who); };
  auto bytesOf = [](const std::string& t) {
    TempDir scratch;
    cMarkedNote n;
    n.m_strText.Set(t.c_str());
    EXPECT_TRUE(n.Save(scratch.File("s").c_str()));
    return ReadFile(scratch.File("s"));
  };
  const int kSaves = 30;
  std::set<std::string> whole = {bytesOf(text('o', 0))};
  for (const char who : {'a', 'b'})
    for (int n = 0; n < kSaves; ++n) whole.insert(bytesOf(text(who, n)));
  {
    cMarkedNote n;
    n.m_strText.Set(text('o', 0).c_str());
    ASSERT_TRUE(SaveStageSafely(n, stage.c_str()));
  }
  int nNotWhole = 0;
  const std::vector<int> saved = testing_support::RaceTwoSavers(
      kSaves,
      [&](int who, int n) {
        cMarkedNote note;
        note.m_strText.Set(text(who ? 'b' : 'a', n).c_str());
        return SaveStageSafely(note, stage.c_str());
      },
      [&] {
        if (!whole.count(ReadFile(H(stage)))) ++nNotWhole;
      },
      "two saves of one stage at once did not end");
  EXPECT_EQ(saved[0], kSaves);
  EXPECT_EQ(saved[1], kSaves);
  EXPECT_EQ(nNotWhole, 0);
  const std::string last = ReadFile(H(stage));
  EXPECT_TRUE(last == bytesOf(text('a', kSaves - 1)) || last == bytesOf(text('b', kSaves - 1)));
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator("data")) left.push_back(e.path().generic_string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"data/stg4", "data/stg4/s.stg4_543", "data/work", "data/work/stg4"}));
  EXPECT_TRUE(m_rc.Boxes().empty()) << (m_rc.Boxes().empty() ? "" : m_rc.Boxes().front());
}
// Windows refuses to replace a file another program has open for a moment (here the reader):
// a save then fails and says so.
#endif

}  // namespace
