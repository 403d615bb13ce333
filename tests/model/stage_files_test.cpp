#include "model/stage_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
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
    fs::create_directories(fs::path("data") / "work");
  }
  // Stage functions and the record base take project paths; the C library takes host paths.
  static std::string Stg(const std::string& name) { return "data\\stg4\\" + name; }
  static std::string H(const std::string& path) { return HostPath(path.c_str()); }
  static std::string Work(const std::string& name) { return (fs::path("data") / "work" / name).string(); }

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

TEST(StageFileNames, WorkCopyKeepsOnlyTheFileName) {
  std::string work = StageWorkFolder();
  EXPECT_EQ(std::string(StageWorkCopyPath(".\\data\\stg4\\a.stg4_543").GetStr()), work + "a.stg4_543");
  EXPECT_EQ(std::string(StageWorkCopyPath("data/stg4/b.stg4_543").GetStr()), work + "b.stg4_543");
  EXPECT_EQ(std::string(StageWorkCopyPath("c.stg4_543").GetStr()), work + "c.stg4_543");
  // A trail byte 0x5C inside a two-byte character is not a folder separator.
  EXPECT_EQ(std::string(StageWorkCopyPath("data\\\x95\x5C.stg4_543").GetStr()), work + "\x95\x5C.stg4_543");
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
    // The copy is made whole in a folder of its own beside its name, then takes the name.
    const std::string slot = copy + ".saving", held = H(slot + "\\hold"), fresh = H(slot + "\\o.stg4_543");
    EXPECT_EQ(steps.Steps(),
              (std::vector<std::string>{"create " + slot, "lock " + held, "copy " + copy, "copying " + fresh,
                                        "flush " + fresh, "move " + copy, "remove " + held, "flush " + copy,
                                        "create " + stage + ".new", "flush " + stage + ".new", "replace " + stage,
                                        "remove " + copy}));
  }
  // A name no file holds yet needs no copy.
  {
    testing_support::FileSteps steps;
    ASSERT_TRUE(SaveStageSafely(n, Stg("p.stg4_543").c_str()));
    const std::string made = H(Stg("p.stg4_543"));
    EXPECT_EQ(steps.Steps(),
              (std::vector<std::string>{"create " + made + ".new", "flush " + made + ".new", "replace " + made}));
  }

  // A new file that cannot be put on the disk is no save: the previous one stays.
  const std::string before = ReadFile(stage);
  {
    testing_support::FileSteps failFlush(std::vector<std::string>{"flush " + stage + ".new"});
    n.m_strText.Set("third");
    EXPECT_FALSE(SaveStageSafely(n, Stg("o.stg4_543").c_str()));
  }
  EXPECT_EQ(ReadFile(stage), before);
  EXPECT_FALSE(fs::exists(Work("o.stg4_543")));
  EXPECT_FALSE(fs::exists(stage + ".new"));
  EXPECT_TRUE(
      m_rc.HasLineContaining("stage file " + Stg("o.stg4_543") + " could not be written; the previous file is kept"));
}

// A copy an earlier run left in the work folder, marked read-only, cannot be replaced:
// it is kept as "<copy>.old" (the next free number after that) and the save goes on.
TEST_F(StageFolder, AReadOnlyStaleCopyIsMovedAsideAndTheSaveGoesOn) {
  cNote n;
  n.m_strText.Set("first");
  ASSERT_TRUE(SaveStageSafely(n, Stg("r.stg4_543").c_str()));
  for (const char* lpKept : {"r.stg4_543.old", "r.stg4_543.old2"}) {
    SCOPED_TRACE(lpKept);
    const std::string stale = "stale copy for " + std::string(lpKept);
    WriteFile(Work("r.stg4_543"), stale);
    fs::permissions(Work("r.stg4_543"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    n.m_strText.Set(lpKept);
    EXPECT_TRUE(SaveStageSafely(n, Stg("r.stg4_543").c_str()));
    cNote r;
    ASSERT_TRUE(r.Load(Stg("r.stg4_543").c_str()));
    EXPECT_STREQ(r.m_strText.GetStr(), lpKept);
    EXPECT_FALSE(fs::exists(Work("r.stg4_543")));
    EXPECT_EQ(ReadFile(Work(lpKept)), stale);
    const cString kept = StageWorkCopyPath(Stg(lpKept).c_str());
    EXPECT_TRUE(m_rc.HasLineContaining(std::string("it is kept as ") + kept.GetStr()));
  }
  EXPECT_TRUE(m_rc.Boxes().empty());
  for (const char* lpKept : {"r.stg4_543.old", "r.stg4_543.old2"})
    fs::permissions(Work(lpKept), fs::perms::owner_write, fs::perm_options::add);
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
  g_written = fs::exists((fs::path("data") / "work" / "i.stg4_543").string()) ? 1 : -1;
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

// The box of a restored stage says what the file was: cut short, or missing (a save of
// it was stopped after the file went to data\work\).
TEST_F(StageFolder, TheRestoredBoxSaysWhetherTheFileWasDamagedOrMissing) {
  const struct {
    const char* lpWhat;
    bool bStage;
    const char* lpKind;
  } cases[] = {
      {"damaged", true, "破損ファイル "},
      {"missing", false, "消失ファイル "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    fs::remove(H(Stg("g.stg4_543")));
    if (c.bStage) WriteFile(H(Stg("g.stg4_543")), I32(543) + "cut short");
    WriteFile(Work("g.stg4_543"), WholeCopy());
    const size_t boxes = m_rc.Boxes().size();
    EXPECT_EQ(RecoverStageFile(Stg("g.stg4_543").c_str()), 1);
    EXPECT_EQ(ReadFile(H(Stg("g.stg4_543"))), WholeCopy());
    ASSERT_EQ(m_rc.Boxes().size(), boxes + 1);
    EXPECT_EQ(m_rc.Boxes().back(), "ファイルの復旧|" + std::string(c.lpKind) + Stg("g.stg4_543") +
                                       " を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…");
  }
}

// A user's files beside the stage of the names a save writes its new bytes to keep their
// bytes, whether the save succeeds (its new bytes under the next free name) or fails; and
// so does a user's "<stage>.copy" when the new file reaches the name through a copy (the
// one-step move refused, as across drives). The save leaves no file of its own behind.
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
      {"saved through a copy", nullptr, 1, true},
      {"refused, also through a copy", nullptr, 0, false},
      {"the write fails", failing, -1, false},
  };
  const std::string stage = H(Stg("u.stg4_543"));
  const std::vector<std::string> theirs = {stage + ".new", stage + ".copy", stage + ".new3"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    cNote n;
    n.m_strText.Set("old");
    ASSERT_TRUE(SaveStageSafely(n, Stg("u.stg4_543").c_str()));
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
      {"missing, its copy cut", false, I32(543) + "cut too"},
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
    EXPECT_EQ(m_rc.Boxes().back(), std::string("ファイルの復旧|") + (c.bStage ? "破損" : "消失") + "ファイル " +
                                        Stg("k.stg4_543") + " の復旧に失敗しました！");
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
  EXPECT_EQ(ReadFile(Work("w.stg4_543.old")), WholeCopy());
  const cString kept = StageWorkCopyPath(Stg("w.stg4_543.old").c_str());
  EXPECT_TRUE(m_rc.HasLineContaining(std::string("it is kept as ") + kept.GetStr()));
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

}  // namespace
