#include "common/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/files_host.h"
#include "common/safewrite.h"
#include "tests/support/test_support.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

TEST(Files, JoinPathPutsARelativePathUnderTheRoot) {
  const struct {
    const char* lpRoot;
    const char* lpRel;
    const char* lpWant;
  } cases[] = {
      {"", "data\\System.dat", "data\\System.dat"},
      {nullptr, "data\\", "data\\"},
      {"prj", "data\\System.dat", "prj\\data\\System.dat"},
      {"prj\\", "data\\System.dat", "prj\\data\\System.dat"},
      {"/tmp/prj", "data\\x", "/tmp/prj\\data\\x"},
      {"/tmp/prj/", "data\\x", "/tmp/prj/data\\x"},
      // "表" ends in the byte 0x5C, which is no separator.
      {"x\\\x95\x5C", "a.bmp", "x\\\x95\x5C\\a.bmp"},
      {"prj", "C:\\other\\a.stg4_543", "C:\\other\\a.stg4_543"},
      {"prj", "\\top\\a", "\\top\\a"},
      {"prj", "", "prj\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinPath(c.lpRoot, c.lpRel), c.lpWant) << (c.lpRoot ? c.lpRoot : "null");
}

// Project paths ('\' separators) under a root that is a host folder.
class FilesUnderRoot : public ::testing::Test {
 protected:
  std::string P(const char* lpRel) const { return JoinPath(m_dir.Path().c_str(), lpRel); }
  std::string Read(const char* lpRel) const { return ReadFile(HostPath(P(lpRel).c_str())); }
  void Write(const char* lpRel, const std::string& bytes) const { WriteFile(HostPath(P(lpRel).c_str()), bytes); }
  // The names under the root, sorted; a folder's names follow it as "<folder>/<name>".
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(m_dir.Path()))
      out.push_back(std::filesystem::relative(e.path(), m_dir.Path()).generic_string());
    std::sort(out.begin(), out.end());
    return out;
  }
  TempDir m_dir;
};

TEST_F(FilesUnderRoot, FoldersAreMadeCopiedAndRemovedWhole) {
  ASSERT_EQ(MakeFolder(P("a\\b\\c\\").c_str()), 1);
  EXPECT_EQ(IsFolder(P("a\\b\\c").c_str()), 1);
  EXPECT_EQ(IsFolder(P("a\\b\\c\\").c_str()), 1);
  EXPECT_EQ(MakeFolder(P("a\\b").c_str()), 1);  // already there
  Write("a\\b\\f.dat", "f");
  Write("a\\b\\c\\g.dat", "g");
  EXPECT_EQ(IsFile(P("a\\b\\f.dat").c_str()), 1);
  EXPECT_EQ(IsFile(P("a\\b").c_str()), 0);
  EXPECT_EQ(IsFolder(P("a\\b\\f.dat").c_str()), 0);
  EXPECT_EQ(PathExists(P("a\\b").c_str()), 1);
  EXPECT_EQ(PathExists(P("a\\none").c_str()), 0);
  // A file where a folder should go.
  EXPECT_EQ(MakeFolder(P("a\\b\\f.dat\\x").c_str()), 0);

  ASSERT_EQ(CopyFolder(P("a").c_str(), P("copy\\").c_str()), 1);
  EXPECT_EQ(Read("copy\\b\\f.dat"), "f");
  EXPECT_EQ(Read("copy\\b\\c\\g.dat"), "g");
  EXPECT_EQ(CopyFolder(P("none").c_str(), P("copy2").c_str()), 0);

  ASSERT_EQ(RemoveFolder(P("a\\").c_str()), 1);
  EXPECT_EQ(PathExists(P("a").c_str()), 0);
  EXPECT_EQ(Read("copy\\b\\f.dat"), "f");
}

TEST_F(FilesUnderRoot, FilesAreCopiedMovedAndRemoved) {
  Write("a.dat", "a");
  Write("b.dat", "b");
  // A copy never replaces.
  EXPECT_EQ(CopyNewFile(P("a.dat").c_str(), P("b.dat").c_str()), 0);
  EXPECT_EQ(Read("b.dat"), "b");
  EXPECT_EQ(CopyNewFile(P("a.dat").c_str(), P("c.dat").c_str()), 1);
  EXPECT_EQ(Read("c.dat"), "a");
  EXPECT_EQ(Read("a.dat"), "a");
  EXPECT_EQ(CopyNewFile(P("none.dat").c_str(), P("d.dat").c_str()), 0);
  EXPECT_EQ(PathExists(P("d.dat").c_str()), 0);

  // A move replaces, and a missing source leaves the target alone.
  EXPECT_EQ(MoveFileReplacing(P("c.dat").c_str(), P("b.dat").c_str()), 1);
  EXPECT_EQ(Read("b.dat"), "a");
  EXPECT_EQ(PathExists(P("c.dat").c_str()), 0);
  EXPECT_EQ(MoveFileReplacing(P("c.dat").c_str(), P("b.dat").c_str()), 0);
  EXPECT_EQ(Read("b.dat"), "a");
  // A folder in the way is not replaced, empty or not.
  for (const char* folder : {"busy\\inside", "empty"}) ASSERT_EQ(MakeFolder(P(folder).c_str()), 1);
  EXPECT_EQ(MoveFileReplacing(P("a.dat").c_str(), P("busy").c_str()), 0);
  EXPECT_EQ(MoveFileReplacing(P("a.dat").c_str(), P("empty").c_str()), 0);
  EXPECT_EQ(IsFolder(P("empty").c_str()), 1);
  EXPECT_EQ(Read("a.dat"), "a");

  EXPECT_EQ(RemoveFile(P("a.dat").c_str()), 1);
  EXPECT_EQ(RemoveFile(P("a.dat").c_str()), 0);
  EXPECT_EQ(PathExists(P("a.dat").c_str()), 0);
}

// Marked read-only (the attribute on Windows, the mode bits elsewhere): as on Windows,
// nothing moves over the file or removes it, even for root; it may still be read or moved away.
TEST_F(FilesUnderRoot, AReadOnlyFileIsNeitherReplacedNorRemoved) {
  namespace fs = std::filesystem;
  Write("ro.dat", "old");
  Write("new.dat", "new");
  EXPECT_EQ(IsReadOnlyFile(P("ro.dat").c_str()), 0);
  const fs::path ro = HostPath(P("ro.dat").c_str());
  fs::permissions(ro, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(IsReadOnlyFile(P("ro.dat").c_str()), 1);
  EXPECT_EQ(IsReadOnlyFile(P("none.dat").c_str()), 0);
  EXPECT_EQ(MoveFileReplacing(P("new.dat").c_str(), P("ro.dat").c_str()), 0);
  EXPECT_EQ(RemoveFile(P("ro.dat").c_str()), 0);
  EXPECT_EQ(Read("ro.dat"), "old");
  EXPECT_EQ(Read("new.dat"), "new");
  fs::permissions(ro, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(MoveFileReplacing(P("new.dat").c_str(), P("ro.dat").c_str()), 1);
  EXPECT_EQ(Read("ro.dat"), "new");
}

std::vector<std::string> g_steps;
int RecordStep(const char* lpStep, const char*) {
  g_steps.push_back(lpStep);
  return 0;
}

// Between two steps no file would have the name.
TEST_F(FilesUnderRoot, AMoveOverAFileIsOneStep) {
  Write("a.dat", "a");
  Write("b.dat", "b");
  g_steps.clear();
  const FileStepFault old = SetFileStepFault(RecordStep);
  EXPECT_EQ(MoveFileReplacing(P("a.dat").c_str(), P("b.dat").c_str()), 1);
  SetFileStepFault(old);
  EXPECT_EQ(g_steps, std::vector<std::string>{"replace"});
  EXPECT_EQ(Read("b.dat"), "a");
  EXPECT_EQ(PathExists(P("a.dat").c_str()), 0);
}

// Another drive (the one-step move refused): the copy made beside the target is on the
// disk before it takes the target's name.
int g_nReplaceRefusals = 0;
int RefuseFirstReplace(const char* lpStep, const char* lpPath) {
  RecordStep(lpStep, lpPath);
  return std::string(lpStep) == "replace" && g_nReplaceRefusals++ == 0 ? FILESTEP_OTHER_DRIVE : 0;
}

TEST_F(FilesUnderRoot, ACopyAcrossDrivesIsFlushedBeforeItTakesTheName) {
  Write("a.dat", "a");
  Write("b.dat", "b");
  g_steps.clear();
  g_nReplaceRefusals = 0;
  const FileStepFault old = SetFileStepFault(RefuseFirstReplace);
  EXPECT_EQ(MoveFileReplacing(P("a.dat").c_str(), P("b.dat").c_str()), 1);
  SetFileStepFault(old);
  // The source is read, and read again once copied to see that it did not change meanwhile.
  EXPECT_EQ(g_steps, (std::vector<std::string>{"replace", "create", "lock", "copy", "read", "copying", "read", "flush",
                                               "replace", "remove", "remove"}));
  EXPECT_EQ(Entries(), std::vector<std::string>{"b.dat"});
  EXPECT_EQ(Read("b.dat"), "a");
  EXPECT_EQ(PathExists(P("a.dat").c_str()), 0);
}

// A move to a free name never replaces: a name taken by a file or a folder refuses it
// and both stay as they were.
TEST_F(FilesUnderRoot, AMoveToAFreeNameNeverReplaces) {
  ASSERT_EQ(MakeFolder(P("folder").c_str()), 1);
  const struct {
    const char* lpTo;
    const char* lpThere;  // the file the name holds before; null: none
    int nMoved;
  } cases[] = {
      {"free.dat", nullptr, 1},
      {"taken.dat", "an earlier file", 0},
      {"folder", nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpTo);
    Write("a.dat", "a");
    if (c.lpThere) Write(c.lpTo, c.lpThere);
    g_steps.clear();
    const FileStepFault old = SetFileStepFault(RecordStep);
    EXPECT_EQ(MoveFileNotReplacing(P("a.dat").c_str(), P(c.lpTo).c_str()), c.nMoved);
    SetFileStepFault(old);
    EXPECT_EQ(g_steps, c.nMoved ? std::vector<std::string>{"move"} : std::vector<std::string>());
    EXPECT_EQ(PathExists(P("a.dat").c_str()), c.nMoved ? 0 : 1);
    if (c.nMoved) {
      EXPECT_EQ(Read(c.lpTo), "a");
    }
    if (c.lpThere) {
      EXPECT_EQ(Read(c.lpTo), c.lpThere);
    }
  }
  EXPECT_EQ(IsFolder(P("folder").c_str()), 1);
  EXPECT_EQ(MoveFileNotReplacing(P("none.dat").c_str(), P("other.dat").c_str()), 0);
  EXPECT_EQ(PathExists(P("other.dat").c_str()), 0);
}

// Another drive (the one-step move refused): a copy beside the target, on the disk, takes
// the free name.
int RefuseFirstMove(const char* lpStep, const char* lpPath) {
  RecordStep(lpStep, lpPath);
  return std::string(lpStep) == "move" && g_nReplaceRefusals++ == 0 ? FILESTEP_OTHER_DRIVE : 0;
}

TEST_F(FilesUnderRoot, AMoveToAFreeNameAcrossDrivesGoesThroughAFlushedCopy) {
  Write("a.dat", "a");
  g_steps.clear();
  g_nReplaceRefusals = 0;
  const FileStepFault old = SetFileStepFault(RefuseFirstMove);
  EXPECT_EQ(MoveFileNotReplacing(P("a.dat").c_str(), P("b.dat").c_str()), 1);
  SetFileStepFault(old);
  EXPECT_EQ(g_steps, (std::vector<std::string>{"move", "create", "lock", "copy", "read", "copying", "read", "flush",
                                               "move", "remove", "remove"}));
  EXPECT_EQ(Entries(), std::vector<std::string>{"b.dat"});
  EXPECT_EQ(Read("b.dat"), "a");
  EXPECT_EQ(PathExists(P("a.dat").c_str()), 0);
  EXPECT_EQ(PathExists(P("b.dat.copy").c_str()), 0);
}

// A move the system refuses goes through a copy only when the two names are on different
// drives. A target another program holds, one marked read-only, a free name taken meanwhile
// or any other refusal fails the move: no copy is made, and source and target stay as they were.
TEST_F(FilesUnderRoot, OnlyAMoveRefusedAcrossDrivesGoesThroughACopy) {
  namespace fs = std::filesystem;
  const struct {
    const char* lpWhat;
    bool bReplacing;
    int nAnswer;         // the hook's answer to the move's first step; 0: the host decides
    bool bReadOnly;      // the target marked read-only
    bool bTakenLate;     // the free name taken by another program just before the move
    bool bCopied;
  } cases[] = {
      {"over a file, across drives", true, FILESTEP_OTHER_DRIVE, false, false, true},
      {"to a free name, across drives", false, FILESTEP_OTHER_DRIVE, false, false, true},
      {"over a file another program holds", true, 1, false, false, false},
      {"to a free name, refused", false, 1, false, false, false},
      {"over a file marked read-only", true, 0, true, false, false},
      {"to a free name taken meanwhile", false, 0, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    Write("a.dat", "new");
    if (c.bReplacing) Write("b.dat", "old");
    const std::string to = HostPath(P("b.dat").c_str());
    if (c.bReadOnly) fs::permissions(to, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                     fs::perm_options::remove);
    int moved;
    std::vector<std::string> steps;
    {
      std::vector<testing_support::FileStepScript::Refusal> refuse;
      if (c.nAnswer) refuse.push_back({(c.bReplacing ? "replace " : "move ") + to, 1, c.nAnswer});
      testing_support::FileStepScript script(SIZE_MAX, refuse);
      if (c.bTakenLate)
        script.onStep = [&to](size_t, const std::string& step) {
          if (step == "move " + to) WriteFile(to, "theirs");
        };
      moved = c.bReplacing ? MoveFileReplacing(P("a.dat").c_str(), P("b.dat").c_str())
                           : MoveFileNotReplacing(P("a.dat").c_str(), P("b.dat").c_str());
      steps = script.Steps();
    }
    EXPECT_EQ(moved, c.bCopied ? MOVE_DONE : MOVE_FAILED);
    const bool bCopyStep = std::any_of(steps.begin(), steps.end(), [](const std::string& s) {
      return s.compare(0, 5, "copy ") == 0 || s.compare(0, 7, "create ") == 0;
    });
    EXPECT_EQ(bCopyStep, c.bCopied);
    if (c.bCopied) {
      EXPECT_EQ(Entries(), std::vector<std::string>{"b.dat"});
      EXPECT_EQ(Read("b.dat"), "new");
    } else if (c.bReplacing || c.bTakenLate) {
      EXPECT_EQ(Entries(), (std::vector<std::string>{"a.dat", "b.dat"}));
      EXPECT_EQ(Read("a.dat"), "new");
      EXPECT_EQ(Read("b.dat"), c.bTakenLate ? "theirs" : "old");
    } else {
      EXPECT_EQ(Entries(), std::vector<std::string>{"a.dat"});
      EXPECT_EQ(Read("a.dat"), "new");
    }
    if (c.bReadOnly) fs::permissions(to, fs::perms::owner_write, fs::perm_options::add);
    RemoveFile(P("a.dat").c_str());
    RemoveFile(P("b.dat").c_str());
  }
}

#ifndef _WIN32
// The host tells a move refused across drives from any other refusal, with a real second
// file system: the memory one at /dev/shm, where the machine has it apart from the temp folder.
TEST_F(FilesUnderRoot, TheHostTellsAMoveAcrossDrivesFromOtherRefusals) {
  struct stat here, shm;
  if (::stat("/dev/shm", &shm) != 0 || ::stat(m_dir.Path().c_str(), &here) != 0 || shm.st_dev == here.st_dev)
    GTEST_SKIP() << "no folder on a file system apart from " << m_dir.Path();
  char other[] = "/dev/shm/korvane_files_XXXXXX";
  ASSERT_NE(mkdtemp(other), nullptr);
  const std::string far = std::string(other) + "/a.dat";
  const std::string b = HostPath(P("b.dat").c_str()), x = HostPath(P("x.dat").c_str());
  const struct {
    const char* lpWhat;
    bool bReplace;
    std::string from, to;
    int nMoved;
  } cases[] = {
      {"over a file on another drive", true, far, b, HOSTMOVE_OTHER_DRIVE},
      {"to a free name on another drive", false, far, HostPath(P("c.dat").c_str()), HOSTMOVE_OTHER_DRIVE},
      {"to a name taken", false, x, b, HOSTMOVE_REFUSED},
      {"from a file that is not there", true, HostPath(P("none.dat").c_str()), b, HOSTMOVE_REFUSED},
      {"over a file on one drive", true, x, b, HOSTMOVE_DONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    WriteFile(far, "far");
    Write("x.dat", "x");
    Write("b.dat", "b");
    const bool bFrom = std::filesystem::exists(c.from);
    const int moved =
        c.bReplace ? HostReplaceFile(c.from.c_str(), c.to.c_str()) : HostMoveNewFile(c.from.c_str(), c.to.c_str());
    EXPECT_EQ(moved, c.nMoved);
    EXPECT_EQ(std::filesystem::exists(c.from), bFrom && c.nMoved != HOSTMOVE_DONE);
    EXPECT_EQ(Read("b.dat"), c.nMoved == HOSTMOVE_DONE ? "x" : "b");
  }
  // Through the file layer: the move across drives is made by a copy, the source goes.
  for (const bool bReplacing : {true, false}) {
    SCOPED_TRACE(bReplacing ? "a move over a file" : "a move to a free name");
    WriteFile(far, "far");
    RemoveFile(P("b.dat").c_str());
    if (bReplacing) Write("b.dat", "b");
    const int moved = bReplacing ? MoveFileReplacing(far.c_str(), P("b.dat").c_str())
                                 : MoveFileNotReplacing(far.c_str(), P("b.dat").c_str());
    EXPECT_EQ(moved, MOVE_DONE);
    EXPECT_EQ(Read("b.dat"), "far");
    EXPECT_FALSE(std::filesystem::exists(far));
  }
  std::filesystem::remove_all(other);
}
#endif

// A user's files of the names a move across drives gives its copy keep their bytes,
// whether the move goes through (its copy under the next free name) or not; the move
// leaves no copy of its own behind.
int g_nMoveRefusals = 0;
std::string g_strRefusedAfter;  // a later step refused too ("" none)
int RefuseTheFirstMoveAndAfter(const char* lpStep, const char* lpPath) {
  const std::string step = lpStep;
  if ((step == "replace" || step == "move") && g_nMoveRefusals++ == 0) return FILESTEP_OTHER_DRIVE;
  return !g_strRefusedAfter.empty() && step == g_strRefusedAfter;
}

TEST_F(FilesUnderRoot, AMoveAcrossDrivesWritesOverNoFileBesideItsTarget) {
  const struct {
    const char* lpWhat;
    bool bReplacing;
    const char* lpRefusedAfter;
  } cases[] = {
      {"over a file", true, ""},
      {"over a file, the copy not put on the disk", true, "flush"},
      {"over a file, the copy not taking the name", true, "replace"},
      {"to a free name", false, ""},
      {"to a free name, the copy not put on the disk", false, "flush"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    Write("a.dat", "a");
    if (c.bReplacing) Write("b.dat", "b");
    Write("b.dat.copy", "theirs");
    g_nMoveRefusals = 0;
    g_strRefusedAfter = c.lpRefusedAfter;
    const FileStepFault old = SetFileStepFault(RefuseTheFirstMoveAndAfter);
    const int moved = c.bReplacing ? MoveFileReplacing(P("a.dat").c_str(), P("b.dat").c_str())
                                   : MoveFileNotReplacing(P("a.dat").c_str(), P("b.dat").c_str());
    SetFileStepFault(old);
    const bool bMoves = *c.lpRefusedAfter == 0;
    EXPECT_EQ(moved, bMoves ? 1 : 0);
    EXPECT_EQ(Read("b.dat.copy"), "theirs");
    EXPECT_EQ(PathExists(P("b.dat.copy2").c_str()), 0);
    EXPECT_EQ(PathExists(P("a.dat").c_str()), bMoves ? 0 : 1);
    if (bMoves || c.bReplacing) {
      EXPECT_EQ(Read("b.dat"), bMoves ? "a" : "b");
    }
    RemoveFile(P("b.dat").c_str());
  }
}

// The three ways a file's bytes are copied: a copy, and a move across drives over a file
// or to a free name.
const struct {
  const char* lpWhat;
  bool bOld;  // b.dat there before
  int (*copy)(const char*, const char*);
} kCopyKinds[] = {
    {"a new file", false, CopyNewFile},
    {"a move over a file across drives", true, MoveFileReplacing},
    {"a move to a free name across drives", false, MoveFileNotReplacing},
};

// A copy cut short (the program ended, or a write refused, partway through its bytes) is
// never found under the name it was to take: the name holds what it held before, and the
// next copy to it finds its way clear, with nothing of the cut one left.
int RefuseMovesAndCopying(const char* lpStep, const char*) {
  const std::string step = lpStep;
  if (step == "replace" || step == "move") return FILESTEP_OTHER_DRIVE;
  return step == "copying";
}

TEST_F(FilesUnderRoot, ACopyCutShortIsNeverFoundUnderItsName) {
  // Two parts of the copy's buffer and a little more: the cut comes after the first part.
  const std::string bytes(150000, 'x');
  for (const auto& k : kCopyKinds)
    for (bool bKilled : {true, false}) {
      SCOPED_TRACE(std::string(k.lpWhat) + (bKilled ? ", killed" : ", refused"));
      Write("a.dat", bytes);
      if (k.bOld) Write("b.dat", "old");
      if (bKilled) {
        // The one-step move is refused (another drive); the program ends with the first part
        // of the copy on its way.
        const std::string to = HostPath(P("b.dat").c_str());
        testing_support::FileStepScript script(static_cast<size_t>(-1), {{"replace " + to, 1, FILESTEP_OTHER_DRIVE},
                                                                         {"move " + to, 1, FILESTEP_OTHER_DRIVE}});
        script.onStep = [](size_t, const std::string& step) {
          if (step.compare(0, 8, "copying ") == 0) throw testing_support::FileStepScript::Stop{};
        };
        EXPECT_THROW(k.copy(P("a.dat").c_str(), P("b.dat").c_str()), testing_support::FileStepScript::Stop);
      } else {
        const FileStepFault old = SetFileStepFault(RefuseMovesAndCopying);
        EXPECT_EQ(k.copy(P("a.dat").c_str(), P("b.dat").c_str()), 0);
        SetFileStepFault(old);
      }
      EXPECT_TRUE(Read("a.dat") == bytes);
      if (k.bOld) {
        EXPECT_EQ(Read("b.dat"), "old");
      } else {
        EXPECT_EQ(PathExists(P("b.dat").c_str()), 0);
      }
      // Only the copy's own folder may stay, to go with the next copy.
      for (const std::string& e : Entries()) {
        EXPECT_TRUE(e == "a.dat" || e == "b.dat" || e.compare(0, 12, "b.dat.saving") == 0) << e;
      }
      EXPECT_EQ(k.copy(P("a.dat").c_str(), P("b.dat").c_str()), 1);
      EXPECT_TRUE(Read("b.dat") == bytes);
      for (const std::string& e : Entries()) {
        EXPECT_TRUE(e == "a.dat" || e == "b.dat") << e;
      }
      RemoveFile(P("a.dat").c_str());
      RemoveFile(P("b.dat").c_str());
    }
}

// A move the system refused because the names are on different drives goes through a copy;
// when the source cannot be removed after it, the caller is told that both are there, and the
// report names the source left.
TEST_F(FilesUnderRoot, AMoveWhoseSourceStaysAfterItsCopySaysSo) {
  for (const auto& k : kCopyKinds) {
    if (k.copy == CopyNewFile) continue;
    SCOPED_TRACE(k.lpWhat);
    testing_support::ReportCapture report;
    Write("a.dat", "a");
    if (k.bOld) Write("b.dat", "old");
    const std::string from = HostPath(P("a.dat").c_str()), to = HostPath(P("b.dat").c_str());
    int moved;
    {
      testing_support::FileStepScript script(
          static_cast<size_t>(-1),
          {{"replace " + to, 1, FILESTEP_OTHER_DRIVE}, {"move " + to, 1, FILESTEP_OTHER_DRIVE}, {"remove " + from, 0}});
      moved = k.copy(P("a.dat").c_str(), P("b.dat").c_str());
    }
    EXPECT_EQ(moved, MOVE_SOURCE_LEFT);
    EXPECT_EQ(Read("a.dat"), "a");
    EXPECT_EQ(Read("b.dat"), "a");
    EXPECT_TRUE(report.HasLineContaining(P("a.dat") + " is copied to " + P("b.dat") + " and could not be removed"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a.dat", "b.dat"}));
    RemoveFile(P("a.dat").c_str());
    RemoveFile(P("b.dat").c_str());
  }
}

// A file read while another program holds it for a moment is refused as the system would:
// the open says so, and a copy or a move across drives of it makes nothing and leaves the
// source where it was. The same file read once it is let go opens.
TEST_F(FilesUnderRoot, AReadRefusedIsAFailureAndACopyOfItMakesNothing) {
  Write("a.dat", "bytes");
  const std::string from = HostPath(P("a.dat").c_str());
  {
    // Held, and the move to c.dat refused as across drives.
    testing_support::FileStepScript script(
        SIZE_MAX, {{"read " + from, 0}, {"move " + HostPath(P("c.dat").c_str()), 0, FILESTEP_OTHER_DRIVE}});
    script.bReads = true;
    EXPECT_EQ(OpenFileAt(P("a.dat").c_str(), "rb"), nullptr);
    EXPECT_EQ(CopyNewFile(P("a.dat").c_str(), P("b.dat").c_str()), 0);
    EXPECT_EQ(MoveFileNotReplacing(P("a.dat").c_str(), P("c.dat").c_str()), 0);
    EXPECT_EQ(std::count(script.Steps().begin(), script.Steps().end(), "read " + from), 3);
  }
  EXPECT_EQ(Entries(), (std::vector<std::string>{"a.dat"}));
  FILE* fp = OpenFileAt(P("a.dat").c_str(), "rb");
  ASSERT_NE(fp, nullptr);
  std::fclose(fp);
}

// Another program writes the source while a copy reads it: the copy would hold parts of two
// files, so it fails and its name is left as it was; a move across drives keeps the source,
// which holds the other program's bytes.
TEST_F(FilesUnderRoot, ASourceChangedWhileItIsCopiedFailsTheCopy) {
  const std::string bytes(150000, 'x'), theirs(150000, 'y');
  for (const auto& k : kCopyKinds)
    for (const bool bLastPart : {false, true}) {
      SCOPED_TRACE(std::string(k.lpWhat) + (bLastPart ? ", after its last part" : ", after its first part"));
      testing_support::ReportCapture report;
      Write("a.dat", bytes);
      if (k.bOld) Write("b.dat", "old");
      const std::string from = HostPath(P("a.dat").c_str()), to = HostPath(P("b.dat").c_str());
      {
        testing_support::FileStepScript script(static_cast<size_t>(-1), {{"replace " + to, 1, FILESTEP_OTHER_DRIVE},
                                                                         {"move " + to, 1, FILESTEP_OTHER_DRIVE}});
        int parts = 0;
        script.onStep = [&](size_t, const std::string& step) {
          if (step.compare(0, 8, "copying ") == 0 && ++parts == (bLastPart ? 3 : 1)) WriteFile(from, theirs);
        };
        EXPECT_EQ(k.copy(P("a.dat").c_str(), P("b.dat").c_str()), 0);
      }
      EXPECT_TRUE(Read("a.dat") == theirs);
      if (k.bOld) {
        EXPECT_EQ(Read("b.dat"), "old");
      } else {
        EXPECT_EQ(PathExists(P("b.dat").c_str()), 0);
      }
      EXPECT_TRUE(report.HasLineContaining("changed while it was copied"));
      for (const std::string& e : Entries()) {
        EXPECT_TRUE(e == "a.dat" || e == "b.dat") << e;
      }
      RemoveFile(P("b.dat").c_str());
    }
}

// A folder copied file by file: a file cut short is not found under its name either.
TEST_F(FilesUnderRoot, AFolderCopyCutShortLeavesNoCutFile) {
  ASSERT_EQ(MakeFolder(P("from").c_str()), 1);
  Write("from\\a.dat", std::string(150000, 'a'));
  {
    testing_support::FileSteps refuse("copying");
    EXPECT_EQ(CopyFolder(P("from").c_str(), P("to").c_str()), 0);
  }
  EXPECT_EQ(PathExists(P("to\\a.dat").c_str()), 0);
  EXPECT_EQ(CopyFolder(P("from").c_str(), P("to").c_str()), 1);
  EXPECT_TRUE(Read("to\\a.dat") == std::string(150000, 'a'));
  for (const std::string& e : Entries()) {
    EXPECT_TRUE(e == "from" || e == "from/a.dat" || e == "to" || e == "to/a.dat") << e;
  }
}

// A file moved aside takes a name nothing has at the moment of the move: a name taken after
// it was seen free is refused by the move itself, and the next is tried.
std::string g_strTakenLate;
int TakeNameLate(const char* lpStep, const char* lpPath) {
  if (std::string(lpStep) == "move" && g_strTakenLate == lpPath && !std::filesystem::exists(lpPath))
    WriteFile(lpPath, "theirs");
  return 0;
}

TEST_F(FilesUnderRoot, AFileMovedAsideNeverReplacesANameTakenMeanwhile) {
  Write("d.dat", "damaged");
  Write("d.dat.damaged", "earlier");
  g_strTakenLate = HostPath(P("d.dat.damaged2").c_str());
  const FileStepFault old = SetFileStepFault(TakeNameLate);
  std::string kept;
  EXPECT_EQ(MoveAsideToFreeName(P("d.dat").c_str(), ".damaged", kept), 1);
  SetFileStepFault(old);
  EXPECT_EQ(kept, P("d.dat.damaged3"));
  EXPECT_EQ(Read("d.dat.damaged"), "earlier");
  EXPECT_EQ(Read("d.dat.damaged2"), "theirs");
  EXPECT_EQ(Read("d.dat.damaged3"), "damaged");
  EXPECT_EQ(PathExists(P("d.dat").c_str()), 0);
}

// A rename is one step or none: refused, even across drives, it writes no copy anywhere.
TEST_F(FilesUnderRoot, ARenameIsOneStepAndNeverACopy) {
  Write("a.dat", "a");
  Write("b.dat", "b");
  Write("b.dat.copy", "theirs");
  g_steps.clear();
  g_nReplaceRefusals = 0;
  const FileStepFault old = SetFileStepFault(RefuseFirstReplace);
  EXPECT_EQ(RenameReplacing(P("a.dat").c_str(), P("b.dat").c_str()), 0);
  SetFileStepFault(old);
  EXPECT_EQ(g_steps, std::vector<std::string>{"replace"});
  EXPECT_EQ(Read("a.dat"), "a");
  EXPECT_EQ(Read("b.dat"), "b");
  EXPECT_EQ(Read("b.dat.copy"), "theirs");
  ASSERT_EQ(MakeFolder(P("folder").c_str()), 1);
  EXPECT_EQ(RenameReplacing(P("a.dat").c_str(), P("folder").c_str()), 0);
  EXPECT_EQ(RenameReplacing(P("folder").c_str(), P("c.dat").c_str()), 0);
  EXPECT_EQ(RenameReplacing(P("none.dat").c_str(), P("b.dat").c_str()), 0);
  EXPECT_EQ(RenameReplacing(P("a.dat").c_str(), P("b.dat").c_str()), 1);
  EXPECT_EQ(Read("b.dat"), "a");
  EXPECT_EQ(PathExists(P("a.dat").c_str()), 0);
}

// Nothing that is there is opened: a file keeps its bytes, a folder stays.
TEST_F(FilesUnderRoot, ANewFileIsMadeOnlyWhereNothingIs) {
  Write("a.dat", "theirs");
  ASSERT_EQ(MakeFolder(P("folder").c_str()), 1);
  EXPECT_EQ(CreateNewFileAt(P("a.dat").c_str()), nullptr);
  EXPECT_EQ(CreateNewFileAt(P("folder").c_str()), nullptr);
  EXPECT_EQ(CreateNewFileAt(P("none\\x.dat").c_str()), nullptr);
  EXPECT_EQ(Read("a.dat"), "theirs");
  EXPECT_EQ(IsFolder(P("folder").c_str()), 1);
  {
    testing_support::FileSteps refuse("create");
    EXPECT_EQ(CreateNewFileAt(P("b.dat").c_str()), nullptr);
    EXPECT_EQ(refuse.Steps(), std::vector<std::string>{"create " + HostPath(P("b.dat").c_str())});
  }
  EXPECT_EQ(PathExists(P("b.dat").c_str()), 0);
  FILE* fp = CreateNewFileAt(P("b.dat").c_str());
  ASSERT_NE(fp, nullptr);
  std::fputs("mine\r\n", fp);
  std::fclose(fp);
  EXPECT_EQ(Read("b.dat"), "mine\r\n");
  EXPECT_EQ(CreateNewFileAt(P("b.dat").c_str()), nullptr);
  EXPECT_EQ(Read("b.dat"), "mine\r\n");
}

// Real holds, as two programs take them (a second hold in one program is refused alike).
// Saves begun in turn follow one another: one waits while another save under way holds the
// first folder, and takes it once that save has ended; a stopped save's folder is cleared and
// taken. A folder of that name that is no save's, or a name that cannot be made, refuses the
// save at once (the wait is longer than any test runs, so a save that waited would stop them).
namespace in_turn {
std::string g_strFirst;
bool g_bRefuse = false;
std::atomic<int> g_nTries{0};
int CountTries(const char* lpStep, const char* lpHostPath) {
  if (std::string(lpStep) != "create" || g_strFirst != lpHostPath) return 0;
  ++g_nTries;
  return g_bRefuse;
}
}  // namespace in_turn

TEST_F(FilesUnderRoot, SavesBegunInTurnFollowOneAnother) {
  using namespace in_turn;
  const std::string file = P("t.dat"), first = SaveFoldersOf(file.c_str()).front();
  g_strFirst = HostPath(first.c_str());
  const struct {
    const char* lpWhat;
    bool bUnderWay;   // another save holds the first folder, and ends once this one has tried
    bool bStopped;    // a stopped save left the first folder
    bool bTheirs;     // a folder of the name holds a file of someone else's
    bool bRefused;    // the folder cannot be made
    int nBegun;
  } cases[] = {
      {"nothing in the way", false, false, false, false, 1},
      {"another save under way", true, false, false, false, 1},
      {"a stopped save's folder", false, true, false, false, 1},
      {"a folder that is no save's", false, false, true, false, 0},
      {"the folder cannot be made", false, false, false, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    testing_support::ReportCapture report;
    cSaveFolder other;
    if (c.bUnderWay) {
      ASSERT_EQ(other.Begin(file.c_str()), 1);
    }
    if (c.bStopped) {
      cSaveFolder stopped;
      ASSERT_EQ(stopped.Begin(file.c_str()), 1);
    }  // its hold let go, its folder left
    if (c.bTheirs) testing_support::BlockSavesOf(file);
    g_bRefuse = c.bRefused;
    g_nTries = 0;
    std::atomic<bool> bEnded{false};
    int begun = -1;
    bool bEndedFirst = false;
    {
      testing_support::cScopedHook<FileStepFault> hook(SetFileStepFault, CountTries);
      std::thread ender;
      if (c.bUnderWay)
        ender = std::thread([&] {
          // Once the save in turn has found the folder held and tried again.
          EXPECT_TRUE(testing_support::WaitUntil([] { return g_nTries >= 2; }));
          bEnded = true;
          other.Finish(0);
        });
      testing_support::RunOrStopTests(
          [&] {
            cSaveFolder turn;
            begun = turn.BeginInTurn(file.c_str(), 2 * testing_support::kWaitLimitMs);
            bEndedFirst = bEnded;
            if (begun) {
              EXPECT_EQ(turn.Fresh(), JoinPath(first.c_str(), "t.dat"));
              turn.Finish(0);
            }
          },
          "a save begun in turn waited for a folder no save holds");
      if (ender.joinable()) ender.join();
    }
    EXPECT_EQ(begun, c.nBegun);
    if (c.bUnderWay) {
      EXPECT_TRUE(bEndedFirst) << "begun while the other save was under way";
    }
    if (c.bTheirs) {
      EXPECT_TRUE(report.HasLineContaining("is no save's"));
      testing_support::UnblockSavesOf(file);
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{});
  }
}

TEST_F(FilesUnderRoot, ALockFileIsHeldByOneAtATime) {
  const std::string lock = P("x.lock");
  cFileLock first, second;
  ASSERT_EQ(first.Take(lock.c_str()), cFileLock::TAKEN);
  EXPECT_TRUE(first.Held());
  EXPECT_EQ(IsFile(lock.c_str()), 1);
  EXPECT_EQ(second.Take(lock.c_str()), cFileLock::BUSY);
  EXPECT_EQ(second.TakeWithin(lock.c_str(), 0), cFileLock::BUSY);
  EXPECT_FALSE(second.Held());
  first.Release();
  EXPECT_FALSE(first.Held());
  ASSERT_EQ(second.Take(lock.c_str()), cFileLock::TAKEN);
  EXPECT_EQ(first.Take(lock.c_str()), cFileLock::BUSY);
  second.Release();
  EXPECT_EQ(IsFile(lock.c_str()), 1) << "the file stays";
  {
    // The test hook stands for another program's hold.
    testing_support::FileSteps refuse("lock");
    EXPECT_EQ(first.Take(lock.c_str()), cFileLock::BUSY);
  }
  // No file can be made: not a hold that others wait for.
  ASSERT_EQ(MakeFolder(P("folder.lock").c_str()), 1);
  EXPECT_EQ(first.Take(P("folder.lock").c_str()), cFileLock::FAILED);
  EXPECT_EQ(first.TakeWithin(P("none\\x.lock").c_str(), testing_support::kWaitLimitMs), cFileLock::FAILED);
  // A hold ends with its object.
  {
    cFileLock scoped;
    ASSERT_EQ(scoped.Take(lock.c_str()), cFileLock::TAKEN);
  }
  EXPECT_EQ(first.Take(lock.c_str()), cFileLock::TAKEN);
}

std::atomic<int> g_nLockTries{0};
int CountLockTries(const char* lpStep, const char*) {
  if (std::string(lpStep) == "lock") ++g_nLockTries;
  return 0;
}

// A wait for the lock ends when the holder lets it go.
TEST_F(FilesUnderRoot, AWaitForALockEndsWhenItIsReleased) {
  const std::string lock = P("x.lock");
  cFileLock holder;
  ASSERT_EQ(holder.Take(lock.c_str()), cFileLock::TAKEN);
  g_nLockTries = 0;
  const FileStepFault old = SetFileStepFault(CountLockTries);
  std::atomic<int> took{-2};
  std::thread waiter([&lock, &took] {
    cFileLock waiting;
    took = waiting.TakeWithin(lock.c_str(), testing_support::kWaitLimitMs);
  });
  // It has found the lock held and tries again.
  EXPECT_TRUE(testing_support::WaitUntil([] { return g_nLockTries >= 2; }));
  EXPECT_EQ(took, -2);
  holder.Release();
  waiter.join();
  SetFileStepFault(old);
  EXPECT_EQ(took, cFileLock::TAKEN);
}

// "表" ends in the byte 0x5C; the names are the system code page's bytes.
TEST_F(FilesUnderRoot, FoldersWithJapaneseNamesAreCopiedAndRemoved) {
  ASSERT_EQ(MakeFolder(P("データ\\表\\中").c_str()), 1);
  Write("データ\\表\\中\\画像.bmp", "x");
  Write("データ\\表.txt", "y");
  ASSERT_EQ(CopyFolder(P("データ").c_str(), P("写し").c_str()), 1);
  EXPECT_EQ(Read("写し\\表\\中\\画像.bmp"), "x");
  EXPECT_EQ(Read("写し\\表.txt"), "y");
  ASSERT_EQ(RemoveFolder(P("データ\\").c_str()), 1);
  EXPECT_EQ(PathExists(P("データ").c_str()), 0);
  EXPECT_EQ(Read("写し\\表\\中\\画像.bmp"), "x");
}

TEST_F(FilesUnderRoot, OpenFileAtTakesAProjectPath) {
  ASSERT_EQ(MakeFolder(P("sub").c_str()), 1);
  FILE* fp = OpenFileAt(P("sub\\x.txt").c_str(), "wb");
  ASSERT_NE(fp, nullptr);
  std::fputs("text", fp);
  std::fclose(fp);
  EXPECT_EQ(Read("sub\\x.txt"), "text");
  EXPECT_EQ(OpenFileAt(P("none\\x.txt").c_str(), "rb"), nullptr);
}


// Each way a file takes a name puts the name on the disk as soon as it is taken, the file
// there then: a rename on one drive is otherwise in the system's memory only, and a power cut
// would bring the old file back under the name after the save said it was done.
std::vector<std::string> g_settledNames;
void RecordSettled(const char* lpHostPath, int bSettled) {
  g_settledNames.push_back(std::string(bSettled ? "settled " : "not settled ") + lpHostPath +
                           (IsFile(lpHostPath) ? " (there)" : " (missing)"));
}

TEST_F(FilesUnderRoot, EveryNameAFileTakesIsPutOnTheDisk) {
  const struct {
    const char* lpWhat;
    bool bOld;  // b.dat there before
    int (*take)(const char* lpFrom, const char* lpTo);
  } cases[] = {
      {"a rename over a file", true, RenameReplacing},
      {"a rename to a free name", false, RenameNew},
      {"a move over a file", true, MoveFileReplacing},
      {"a move to a free name", false, MoveFileNotReplacing},
      {"a save", true,
       [](const char*, const char* lpTo) {
         cSaveFolder slot;
         if (!slot.Begin(lpTo)) return 0;
         WriteFile(HostPath(slot.Fresh().c_str()), "a");
         return slot.Finish(1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    Write("a.dat", "a");
    if (c.bOld) Write("b.dat", "old");
    g_settledNames.clear();
    const NameSettled old = SetNameSettledHook(RecordSettled);
    EXPECT_EQ(c.take(P("a.dat").c_str(), P("b.dat").c_str()), 1);
    SetNameSettledHook(old);
    EXPECT_EQ(Read("b.dat"), "a");
    EXPECT_EQ(g_settledNames, std::vector<std::string>{"settled " + HostPath(P("b.dat").c_str()) + " (there)"});
    RemoveFile(P("a.dat").c_str());
    RemoveFile(P("b.dat").c_str());
  }
}

// A file stored as "ok:" and its text; anything else is not whole.
int LoadWhole(const char* lpPath, std::string* lpText) {
  const std::string bytes = ReadFile(HostPath(lpPath));
  if (bytes.compare(0, 3, "ok:") != 0) return 0;
  *lpText = bytes.substr(3);
  return 1;
}

// A new file a save kept for a missing file that is not whole when the next load reads it
// (its flush was refused and the power went, or it was damaged where it lay) is passed by
// once: the load takes the fallback and writes it over the missing file, and nothing of the
// kept save is left to stop the next load doing the same.
TEST_F(FilesUnderRoot, AKeptNewFileThatIsNotWholeNeverStopsTheLoadsFallback) {
  const struct {
    const char* lpWhat;
    bool bPowerCut;  // its flush refused and the power cut; else damaged afterwards
  } cases[] = {
      {"its flush refused, then a power cut", true},
      {"damaged where it lay", false},
  };
  for (const auto& c : cases) {
    if (c.bPowerCut && !testing_support::kPowerCutPlayed) continue;
    SCOPED_TRACE(c.lpWhat);
    testing_support::ReportCapture report;
    const std::string data = P("d.dat");
    {
      cSaveFolder slot;
      ASSERT_EQ(slot.Begin(data.c_str()), 1);
      const std::string fresh = HostPath(slot.Fresh().c_str());
      testing_support::FileStepScript script(static_cast<size_t>(-1),
                                             {{"replace " + HostPath(data.c_str()), 0}, {"flush " + fresh, 0}});
      script.WatchDisk(m_dir.Path());
      WriteFile(fresh, "ok:new");
      EXPECT_EQ(slot.Finish(1), 0);
      if (c.bPowerCut) script.DropUnflushed();
      else WriteFile(fresh, "cut");
    }
    ASSERT_NE(NewFileLeft(data.c_str()), "");
    for (int load = 1; load <= 2; ++load) {
      SCOPED_TRACE(load);
      std::string text;
      EXPECT_EQ(LoadWithFallback(
                    data.c_str(), nullptr, [&text](const char* p) { return LoadWhole(p, &text); },
                    [&text] { text = "built-in"; },
                    [&text](const char* p) { return WriteSafely(p, [&text](const char* f) {
                                                WriteFile(HostPath(f), "ok:" + text);
                                                return 1;
                                              }); }),
                load == 1 ? FALLBACK_BUILT_IN : FALLBACK_NONE);
      EXPECT_EQ(text, "built-in");
      EXPECT_EQ(Read("d.dat"), "ok:built-in");
      EXPECT_EQ(Entries(), std::vector<std::string>{"d.dat"});
    }
    EXPECT_TRUE(report.HasLineContaining("is not whole"));
    RemoveFile(data.c_str());
  }
}

}  // namespace

namespace {

// Another program's save of the same file starts while a load reads the new file a killed
// save left for the missing file: the load holds that save's folder all the while, so the
// other's clean of stopped saves leaves it, and the load puts the new bytes in place.
TEST_F(FilesUnderRoot, ANewFileALoadReadsIsHeldFromAnotherProgramsClean) {
  const std::string data = P("d.dat"), folder = data + ".saving";
  ASSERT_EQ(MakeFolder(folder.c_str()), 1);
  WriteFile(HostPath((folder + "\\hold").c_str()), "");
  WriteFile(HostPath((folder + "\\d.dat").c_str()), "ok:new");
  testing_support::FileStepScript script;
  script.bReads = true;
  bool bCleaned = false;
  const std::string read = "read " + HostPath((folder + "\\d.dat").c_str());
  script.onStep = [&](size_t, const std::string& step) {
    if (bCleaned || step != read) return;
    bCleaned = true;
    CleanStoppedSaves(data.c_str());
  };
  std::string text;
  auto load = [&text](const char* p) {
    FILE* fp = OpenFileAt(p, "rb");
    if (!fp) return 0;
    std::fclose(fp);
    return LoadWhole(p, &text);
  };
  EXPECT_EQ(LoadWithFallback(
                data.c_str(), nullptr, load, [&text] { text = "built-in"; },
                [&text](const char* p) {
                  return WriteSafely(p, [&text](const char* f) {
                    WriteFile(HostPath(f), "ok:" + text);
                    return 1;
                  });
                }),
            FALLBACK_NONE);
  EXPECT_TRUE(bCleaned);
  EXPECT_EQ(text, "new");
  EXPECT_EQ(Read("d.dat"), "ok:new");
  EXPECT_EQ(Entries(), std::vector<std::string>{"d.dat"});
}

}  // namespace
