#include "common/safewrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_support.h"

using testing_support::FileSteps;
using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// The names in a folder, sorted; a folder's names follow it as "<folder>/<name>".
std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    out.push_back(std::filesystem::relative(e.path(), dir).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

// A document stored as "ok:" and its text; anything else is damaged.
struct cDoc {
  std::string strText = "untouched";
  int Load(const char* lpPath) {
    const std::string bytes = ReadFile(HostPath(lpPath));
    if (bytes.compare(0, 3, "ok:") != 0) return 0;
    strText = bytes.substr(3);
    return 1;
  }
  int Save(const char* lpPath) {
    FILE* fp = OpenFileAt(lpPath, "wb");
    if (!fp) return 0;
    std::fputs(("ok:" + strText).c_str(), fp);
    return std::fclose(fp) == 0;
  }
};

TEST(LoadWithFallback, DataThenTwinThenBuiltInsAndTheResultWritten) {
  const std::string kMissing = "\x01";  // no such file
  const struct {
    std::string data, twin;
    bool bTwinGiven;
    int nTaken;
    const char* lpText;
    const char* lpLine;  // the report line naming the fallback, or null
  } cases[] = {
      {"ok:mine", "ok:twin", true, FALLBACK_NONE, "mine", nullptr},
      {kMissing, "ok:twin", true, FALLBACK_DEFAULT, "twin", nullptr},
      {"cut", "ok:twin", true, FALLBACK_DEFAULT, "twin", "d.dat is damaged; %s is used in its place"},
      {kMissing, kMissing, true, FALLBACK_BUILT_IN, "built-in", nullptr},
      {"cut", "broken", true, FALLBACK_BUILT_IN, "built-in",
       "d.dat is damaged; the built-in default is used in its place"},
      {"cut", "", false, FALLBACK_BUILT_IN, "built-in", "d.dat is damaged; the built-in default is used in its place"},
  };
  for (const auto& c : cases) {
    ReportCapture report;
    TempDir dir;
    const std::string data = JoinPath(dir.Path().c_str(), "data\\d.dat");
    const std::string twin = JoinPath(dir.Path().c_str(), "default\\d.dat");
    MakeFolder(JoinPath(dir.Path().c_str(), "data").c_str());
    MakeFolder(JoinPath(dir.Path().c_str(), "default").c_str());
    if (c.data != kMissing) WriteFile(HostPath(data.c_str()), c.data);
    if (c.twin != kMissing && c.bTwinGiven) WriteFile(HostPath(twin.c_str()), c.twin);
    cDoc doc;
    std::vector<std::string> loads;
    const int taken = LoadWithFallback(
        data.c_str(), c.bTwinGiven ? twin.c_str() : nullptr,
        [&](const char* p) {
          loads.push_back(p);
          return doc.Load(p);
        },
        [&doc] { doc.strText = "built-in"; }, [&doc](const char* p) { return doc.Save(p); });
    const std::string label = c.data + "/" + c.twin;
    EXPECT_EQ(taken, c.nTaken) << label;
    EXPECT_EQ(doc.strText, c.lpText) << label;
    EXPECT_EQ(loads.size(), c.nTaken == FALLBACK_NONE || !c.bTwinGiven ? 1u : 2u) << label;
    // What was taken is on disk now; what was read from data\ stays as it was.
    EXPECT_EQ(ReadFile(HostPath(data.c_str())), c.nTaken == FALLBACK_NONE ? c.data : "ok:" + doc.strText) << label;
    // A damaged file is kept aside, a missing one is not invented.
    const bool bDamaged = c.nTaken != FALLBACK_NONE && c.data != kMissing;
    EXPECT_EQ(PathExists((data + ".damaged").c_str()), bDamaged ? 1 : 0) << label;
    if (bDamaged) {
      EXPECT_EQ(ReadFile(HostPath((data + ".damaged").c_str())), c.data) << label;
    }
    if (c.lpLine) {
      char line[512];
      std::snprintf(line, sizeof line, c.lpLine, twin.c_str());
      EXPECT_TRUE(report.HasLineContaining(line)) << label;
    } else {
      EXPECT_FALSE(report.HasLineContaining("is used in its place")) << label;
    }
  }
}

// The file steps whose bit is set fail; every step asked is counted.
unsigned g_nFailMask = 0;
int g_nSteps = 0;
int FailMasked(const char*, const char*) { return (g_nFailMask >> g_nSteps++) & 1u; }

// The new file is on the disk before it takes the old one's name, so that a power cut
// right after the save leaves one of them whole; a flush that fails keeps the old file.
// The new bytes are written in a folder the save makes and holds, which goes with it.
TEST(SaveSafely, TheFreshFileIsFlushedBeforeItReplacesTheOld) {
  TempDir dir;
  const std::string path = JoinPath(dir.Path().c_str(), "f.dat");
  const std::string host = HostPath(path.c_str()), folder = HostPath((path + ".saving").c_str());
  const std::string fresh = HostPath((path + ".saving\\f.dat").c_str());
  const std::string hold = HostPath((path + ".saving\\hold").c_str());
  WriteFile(host, "ok:old");
  cDoc doc;
  doc.strText = "new";
  {
    FileSteps steps;
    EXPECT_EQ(SaveSafely(doc, path.c_str()), 1);
    EXPECT_EQ(steps.Steps(), (std::vector<std::string>{"create " + folder, "lock " + hold, "flush " + fresh,
                                                       "replace " + host, "remove " + hold}));
  }
  EXPECT_EQ(ReadFile(host), "ok:new");
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"f.dat"});

  ReportCapture report;
  {
    FileSteps failFlush("flush");
    doc.strText = "not on the disk";
    EXPECT_EQ(SaveSafely(doc, path.c_str()), 0);
  }
  EXPECT_EQ(ReadFile(host), "ok:new");
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"f.dat"});
}

// Whichever steps of a save fail, the old file or the new one stays whole under
// its name or is found by the next load; a save that says it failed left the
// old file as it was.
TEST(SaveSafely, NoPatternOfFailedStepsLosesBothFiles) {
  for (bool bOld : {true, false})
    for (bool bWritten : {true, false})
      for (unsigned mask = 0; mask < 64; ++mask) {
        const std::string label = std::string(bOld ? "old" : "no old") + (bWritten ? "" : ", cut write") +
                                  ", failing steps " + std::to_string(mask);
        ReportCapture report;
        TempDir dir;
        const std::string path = JoinPath(dir.Path().c_str(), "d.dat");
        if (bOld) WriteFile(HostPath(path.c_str()), "ok:old");
        g_nFailMask = mask;
        g_nSteps = 0;
        const FileStepFault old = SetFileStepFault(FailMasked);
        bool bRan = false;  // the save had a folder of its own to write in
        const int saved = WriteSafely(path.c_str(), [bWritten, &bRan](const char* lpFresh) {
          bRan = true;
          FILE* fp = OpenFileAt(lpFresh, "wb");
          if (!fp) return 0;
          std::fputs(bWritten ? "ok:new" : "cut", fp);  // a cut file does not read
          return std::fclose(fp) == 0 && bWritten ? 1 : 0;
        });
        SetFileStepFault(old);
        if (mask >> g_nSteps) continue;  // the same steps as a smaller mask

        const std::string onDisk = ReadFile(HostPath(path.c_str()));
        // Nothing but the file and the save's own folder (kept only for a missing file's load).
        for (const std::string& e : Entries(dir.Path())) {
          EXPECT_TRUE(e == "d.dat" || e.compare(0, 12, "d.dat.saving") == 0) << label << ": " << e;
        }
        if (saved) {
          EXPECT_EQ(onDisk, "ok:new") << label;
        } else if (bOld) {
          EXPECT_EQ(onDisk, "ok:old") << label;
        }
        cDoc doc;
        LoadWithFallback(
            path.c_str(), nullptr, [&doc](const char* p) { return doc.Load(p); }, [&doc] { doc.strText = "built-in"; },
            [&doc](const char* p) { return doc.Save(p); });
        const char* lpWant = saved ? "new" : bOld ? "old" : bWritten && bRan ? "new" : "built-in";
        EXPECT_EQ(doc.strText, lpWant) << label;
        EXPECT_EQ(ReadFile(HostPath(path.c_str())), std::string("ok:") + lpWant) << label;
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"d.dat"}) << label;
      }
}

// A save that could not replace a missing file left its complete new file in its folder:
// the load takes it and puts it in place. Beside a file that exists, or when it does not
// read whole, it is not taken; either way the load removes what the stopped save left.
TEST(LoadWithFallback, AFreshFileBesideAMissingOneIsTaken) {
  const struct {
    const char* lpData;  // null: missing
    const char* lpFresh;
    const char* lpText;
  } cases[] = {
      {nullptr, "ok:new", "new"},
      {"ok:mine", "ok:new", "mine"},
      {nullptr, "cut", "built-in"},
      {"cut", "ok:new", "built-in"},
  };
  for (const auto& c : cases) {
    const std::string label = std::string(c.lpData ? c.lpData : "missing") + "/" + c.lpFresh;
    ReportCapture report;
    TempDir dir;
    const std::string data = JoinPath(dir.Path().c_str(), "d.dat"), folder = data + ".saving";
    if (c.lpData) WriteFile(HostPath(data.c_str()), c.lpData);
    ASSERT_EQ(MakeFolder(folder.c_str()), 1);
    WriteFile(HostPath((folder + "\\hold").c_str()), "");
    WriteFile(HostPath((folder + "\\d.dat").c_str()), c.lpFresh);
    cDoc doc;
    EXPECT_EQ(LoadWithFallback(
                  data.c_str(), nullptr, [&doc](const char* p) { return doc.Load(p); },
                  [&doc] { doc.strText = "built-in"; }, [&doc](const char* p) { return doc.Save(p); }),
              std::string(c.lpText) == "built-in" ? FALLBACK_BUILT_IN : FALLBACK_NONE)
        << label;
    EXPECT_EQ(doc.strText, c.lpText) << label;
    EXPECT_EQ(ReadFile(HostPath(data.c_str())), std::string("ok:") + c.lpText) << label;
    const bool bTaken = !c.lpData && std::string(c.lpFresh) == "ok:new";
    EXPECT_EQ(report.HasLineContaining("d.dat.saving"), bTaken) << label;
    EXPECT_EQ(Entries(dir.Path()), c.lpData && std::string(c.lpData) == "cut"
                                       ? (std::vector<std::string>{"d.dat", "d.dat.damaged"})
                                       : std::vector<std::string>{"d.dat"})
        << label;
  }
}

// A project folder is shared: any name beside a file may be someone else's. Whichever step
// of a save fails, each of them keeps its bytes, and nothing of the save stays but its own
// folder (and that only for the next save or load to remove).
TEST(SaveSafely, NoFileBesideTheFileIsWrittenOverOrRemoved) {
  const std::vector<std::pair<std::string, std::string>> theirs = {
      {"d.dat.new", "theirs: a name an earlier build wrote through"},
      {"d.dat.tmp", "theirs: tmp"},
      {"d.dat.saving/notes.txt", "theirs: a folder of the save's name that is no save's"},
      {"d.dat.saving2", "theirs: a file of the save's second name"},
  };
  for (const char* lpFail : {"", "create", "lock", "flush", "replace", "remove"}) {
    SCOPED_TRACE(std::string("refused: ") + lpFail);
    ReportCapture report;
    TempDir dir;
    const std::string path = JoinPath(dir.Path().c_str(), "d.dat");
    WriteFile(HostPath(path.c_str()), "ok:old");
    std::filesystem::create_directory(dir.File("d.dat.saving"));
    for (const auto& t : theirs) WriteFile(dir.File(t.first), t.second);
    cDoc doc;
    doc.strText = "new";
    int saved;
    {
      FileSteps steps(*lpFail ? lpFail : nullptr);
      saved = SaveSafely(doc, path.c_str());
    }
    EXPECT_EQ(ReadFile(HostPath(path.c_str())), saved ? "ok:new" : "ok:old");
    for (const auto& t : theirs) EXPECT_EQ(ReadFile(dir.File(t.first)), t.second) << t.first;
    // The next save clears what this one left.
    doc.strText = "again";
    EXPECT_EQ(SaveSafely(doc, path.c_str()), 1);
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"d.dat", "d.dat.new", "d.dat.saving",
                                                             "d.dat.saving/notes.txt", "d.dat.saving2", "d.dat.tmp"}));
  }
}

// The program ends at each step of a save in turn, or the power goes there (what was not
// put on the disk is lost), or just after the save: the file holds the old bytes or the new,
// whole (the new once the save said so), and what the save left is its own folder only,
// which the next save or the next load of the file removes.
TEST(SaveSafely, AKilledSaveLeavesOnlyItsFolderAndTheNextSaveOrLoadRemovesIt) {
  for (bool bPowerCut : {false, true})
  for (bool bNextIsLoad : {false, true})
    for (size_t stop = 0; !bPowerCut || testing_support::kPowerCutPlayed; ++stop) {
      const std::string label = std::string(bPowerCut ? "power cut, " : "killed, ") +
                                (bNextIsLoad ? "load" : "save") + " after a stop at step " + std::to_string(stop);
      ReportCapture report;
      TempDir dir;
      const std::string path = JoinPath(dir.Path().c_str(), "d.dat");
      WriteFile(HostPath(path.c_str()), "ok:old");
      cDoc doc;
      doc.strText = "new";
      bool bStopped = false;
      int saved = 0;
      {
        testing_support::FileStepScript script(stop);
        script.WatchDisk(dir.Path());
        try {
          saved = SaveSafely(doc, path.c_str());
        } catch (const testing_support::FileStepScript::Stop&) {
          bStopped = true;
        }
        if (bPowerCut) script.DropUnflushed();
      }
      const std::string onDisk = ReadFile(HostPath(path.c_str()));
      EXPECT_TRUE(onDisk == "ok:old" || onDisk == "ok:new") << label << ": " << onDisk;
      if (saved) {
        EXPECT_EQ(onDisk, "ok:new") << label;
      }
      for (const std::string& e : Entries(dir.Path())) {
        EXPECT_TRUE(e == "d.dat" || e.compare(0, 12, "d.dat.saving") == 0) << label << ": " << e;
      }
      cDoc next;
      if (bNextIsLoad) {
        EXPECT_EQ(LoadWithFallback(
                      path.c_str(), nullptr, [&next](const char* p) { return next.Load(p); },
                      [&next] { next.strText = "built-in"; }, [&next](const char* p) { return next.Save(p); }),
                  FALLBACK_NONE)
            << label;
      } else {
        next.strText = "next";
        EXPECT_EQ(SaveSafely(next, path.c_str()), 1) << label;
      }
      EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"d.dat"}) << label;
      if (!bStopped) break;
    }
}

// The load cut at each of its steps, by a crash or by a power cut: when a stopped save left
// the whole new file beside a missing one, and when the file is damaged and the built-in
// default takes its place (written as every file is). The load after it finds the file whole,
// the damaged bytes are kept aside once, and nothing of a save stays.
TEST(LoadWithFallback, ALoadCutAtAnyStepLeavesTheFileWholeForTheNext) {
  const struct {
    const char* lpWhat;
    const char* lpData;  // null: missing
    const char* lpFresh;  // the new file a stopped save left; null: none
    const char* lpText;   // what the load after the cut reads
  } cases[] = {
      {"a new file beside a missing one", nullptr, "ok:new", "new"},
      {"a damaged file", "cut", nullptr, "built-in"},
  };
  for (const auto& c : cases)
    for (const bool bPowerCut : {false, true})
      for (size_t stop = 0; !bPowerCut || testing_support::kPowerCutPlayed; ++stop) {
        SCOPED_TRACE(std::string(c.lpWhat) + (bPowerCut ? ", power cut" : ", crash") + " at step " +
                     std::to_string(stop));
        ReportCapture report;
        TempDir dir;
        const std::string data = JoinPath(dir.Path().c_str(), "d.dat"), folder = data + ".saving";
        if (c.lpData) WriteFile(HostPath(data.c_str()), c.lpData);
        if (c.lpFresh) {
          ASSERT_EQ(MakeFolder(folder.c_str()), 1);
          WriteFile(HostPath((folder + "\\hold").c_str()), "");
          WriteFile(HostPath((folder + "\\d.dat").c_str()), c.lpFresh);
        }
        auto load = [&data](cDoc& doc) {
          return LoadWithFallback(
              data.c_str(), nullptr, [&doc](const char* p) { return doc.Load(p); },
              [&doc] { doc.strText = "built-in"; }, [&doc](const char* p) { return SaveSafely(doc, p); });
        };
        bool bRan;
        {
          testing_support::FileStepScript script(stop);
          script.WatchDisk(dir.Path());
          cDoc first;
          bRan = testing_support::RanToItsEnd([&] { load(first); });
          if (bPowerCut) script.DropUnflushed();
        }
        cDoc next;
        load(next);
        EXPECT_EQ(next.strText, c.lpText);
        EXPECT_EQ(ReadFile(HostPath(data.c_str())), std::string("ok:") + c.lpText);
        if (c.lpData) {
          EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"d.dat", "d.dat.damaged"}));
          EXPECT_EQ(ReadFile(HostPath((data + ".damaged").c_str())), c.lpData);
        } else {
          EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"d.dat"});
        }
        if (bRan) break;
      }
}

// Two saves of one file at once (two programs, or two threads): the folder of the one under
// way is left alone by the other, which takes a folder of its own; both are whole when done.
TEST(SaveSafely, ASaveUnderWayKeepsItsFolderFromAnother) {
  TempDir dir;
  const std::string path = JoinPath(dir.Path().c_str(), "d.dat");
  WriteFile(HostPath(path.c_str()), "ok:old");
  cSaveFolder first;
  ASSERT_EQ(first.Begin(path.c_str()), 1);
  WriteFile(HostPath(first.Fresh().c_str()), "ok:first");
  cDoc doc;
  doc.strText = "second";
  EXPECT_EQ(SaveSafely(doc, path.c_str()), 1);
  EXPECT_EQ(CleanStoppedSaves(path.c_str()), 0) << "the first save's folder is not a stopped one";
  EXPECT_EQ(ReadFile(HostPath(first.Fresh().c_str())), "ok:first");
  EXPECT_EQ(first.Finish(1), 1);
  EXPECT_EQ(ReadFile(HostPath(path.c_str())), "ok:first");
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"d.dat"});
}

#ifndef _WIN32
// Two saves of one file at the same moment, on two threads as two programs would: each
// writes under a name of its own and puts its file in place in one step. Every save is done,
// a reader between them finds the file whole every time (the old one or a saved one, never
// missing or mixed), and it ends as the last save of one of the two, with nothing beside it.
TEST(SaveSafely, TwoSavesOfOneFileAtOnceEachPutAWholeFileInPlace) {
  ReportCapture report;
  TempDir dir;
  const std::string path = JoinPath(dir.Path().c_str(), "d.dat");
  // Large enough that a write takes a while, and a mixed file shows.
  auto text = [](char who, int n) { return std::string(1, who) + std::to_string(n) + std::string(40000, who); };
  WriteFile(HostPath(path.c_str()), "ok:" + text('o', 0));
  const int kSaves = 40;
  std::set<std::string> written = {"ok:" + text('o', 0)};
  for (const char who : {'a', 'b'})
    for (int n = 0; n < kSaves; ++n) written.insert("ok:" + text(who, n));
  std::vector<std::string> seen;
  const std::vector<int> saved = testing_support::RaceTwoSavers(
      kSaves,
      [&](int who, int n) {
        cDoc doc;
        doc.strText = text(who ? 'b' : 'a', n);
        return SaveSafely(doc, path.c_str());
      },
      [&] {
        const std::string now = ReadFile(HostPath(path.c_str()));
        if (!written.count(now)) seen.push_back(now.substr(0, 8) + "... (" + std::to_string(now.size()) + " bytes)");
      },
      "two saves of one file at once did not end");
  std::string lines;
  for (const std::string& l : report.Lines()) lines += "\n" + l;
  EXPECT_EQ(saved[0], kSaves) << lines;
  EXPECT_EQ(saved[1], kSaves) << lines;
  EXPECT_TRUE(seen.empty()) << "read " << seen.size() << " times not whole, first: "
                            << (seen.empty() ? "" : seen.front());
  const std::string last = ReadFile(HostPath(path.c_str()));
  EXPECT_TRUE(last == "ok:" + text('a', kSaves - 1) || last == "ok:" + text('b', kSaves - 1));
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"d.dat"});
}
// Windows refuses to replace a file another program has open, even for a moment (a reader, or
// the other save putting its name on the disk): there one of two saves at once can fail, and
// says so.
#endif

// A save's hold goes with its lock file: when the file is removed, no other program can take
// a hold on it, so none ever acts on a later save's folder of the same name by a hold that
// was ending. Asked at each step that removes a hold (a save's own at its end, and a stopped
// save's that the next save clears), another hold of it is refused.
namespace hold_going {
std::vector<int> g_takes;
int TakeAtHoldRemoval(const char* lpStep, const char* lpHostPath) {
  const std::string path = lpHostPath;
  const bool bHold = path.size() > 5 && path.compare(path.size() - 4, 4, "hold") == 0 &&
                     (path[path.size() - 5] == '/' || path[path.size() - 5] == '\\');
  if (std::string(lpStep) == "remove" && bHold) {
    cFileLock other;
    g_takes.push_back(other.Take(path.c_str()));
  }
  return 0;
}
}  // namespace hold_going

TEST(SaveSafely, NoOtherHoldIsTakenOnASavesHoldWhileItGoes) {
  using namespace hold_going;
  for (const bool bStoppedBefore : {false, true}) {
    SCOPED_TRACE(bStoppedBefore ? "a stopped save's folder cleared" : "a save's own");
    TempDir dir;
    const std::string path = JoinPath(dir.Path().c_str(), "d.dat");
    WriteFile(HostPath(path.c_str()), "ok:old");
    if (bStoppedBefore) {
      cSaveFolder stopped;
      ASSERT_EQ(stopped.Begin(path.c_str()), 1);
    }  // its hold let go, its folder left
    g_takes.clear();
    cDoc doc;
    doc.strText = "new";
    {
      testing_support::cScopedHook<FileStepFault> hook(SetFileStepFault, TakeAtHoldRemoval);
      EXPECT_EQ(SaveSafely(doc, path.c_str()), 1);
    }
    EXPECT_EQ(g_takes, std::vector<int>(bStoppedBefore ? 2 : 1, cFileLock::BUSY));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"d.dat"});
  }
}

// Another program's save or load of the same file comes at each step of a save in turn and
// clears what stopped saves left: the save under way holds its folder throughout, so
// nothing of it is taken for a stopped save's, and it ends with its bytes in place.
namespace under_way {
std::string g_strPath;
int g_nAt = 0, g_nCalls = 0;
bool g_bInside = false;
int g_nCleaned = -1;
int CleanAtOneStep(const char*, const char*) {
  if (g_bInside || g_nCalls++ != g_nAt) return 0;
  g_bInside = true;
  g_nCleaned = CleanStoppedSaves(g_strPath.c_str());
  g_bInside = false;
  return 0;
}
}  // namespace under_way

TEST(SaveSafely, ASaveUnderWayIsNeverClearedAtAnyOfItsSteps) {
  using namespace under_way;
  for (g_nAt = 0;; ++g_nAt) {
    SCOPED_TRACE("cleared at step " + std::to_string(g_nAt));
    TempDir dir;
    g_strPath = JoinPath(dir.Path().c_str(), "d.dat");
    WriteFile(HostPath(g_strPath.c_str()), "ok:old");
    cDoc doc;
    doc.strText = "new";
    g_nCalls = 0;
    g_nCleaned = -1;
    {
      testing_support::cScopedHook<FileStepFault> hook(SetFileStepFault, CleanAtOneStep);
      EXPECT_EQ(SaveSafely(doc, g_strPath.c_str()), 1);
    }
    EXPECT_EQ(ReadFile(HostPath(g_strPath.c_str())), "ok:new");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"d.dat"});
    if (g_nCleaned < 0) break;
  }
  EXPECT_GT(g_nAt, 3);
}

// The game's thread notes its files' loads while the main thread notes others': no mark of
// either is lost or left behind.
TEST(LoadWithFallback, MarksNotedFromTwoThreadsAtOnceAreEachKept) {
  TempDir dir;
  const int kFiles = 8, kRounds = 400;
  std::vector<std::string> paths[2];
  for (int t = 0; t < 2; ++t)
    for (int i = 0; i < kFiles; ++i) {
      paths[t].push_back(JoinPath(dir.Path().c_str(), ("t" + std::to_string(t) + "_" + std::to_string(i) + ".dat").c_str()));
      WriteFile(HostPath(paths[t].back().c_str()), "damaged");
    }
  auto note = [](const std::vector<std::string>& mine) {
    for (int r = 0; r < kRounds; ++r)
      for (size_t i = 0; i < mine.size(); ++i) {
        const char* lpPath = mine[i].c_str();
        NoteLoadFailed(lpPath);
        if (FileMarkOf(lpPath) != FILE_DAMAGED) return false;
        // Every other file is left marked at the end.
        if (i % 2 == 0 && r + 1 == kRounds) continue;
        NoteLoaded(lpPath);
        if (FileMarkOf(lpPath) != FILE_MARK_NONE) return false;
      }
    return true;
  };
  bool ok[2] = {false, false};
  std::thread other([&] { ok[1] = note(paths[1]); });
  ok[0] = note(paths[0]);
  other.join();
  EXPECT_TRUE(ok[0]);
  EXPECT_TRUE(ok[1]);
  for (int t = 0; t < 2; ++t)
    for (int i = 0; i < kFiles; ++i) {
      EXPECT_EQ(FileMarkOf(paths[t][i].c_str()), i & 1 ? FILE_MARK_NONE : FILE_DAMAGED) << paths[t][i];
      NoteLoaded(paths[t][i].c_str());
    }
}

TEST(LoadWithFallback, AFallbackThatCannotBeWrittenIsReportedAndStaysLoaded) {
  ReportCapture report;
  TempDir dir;
  const std::string data = JoinPath(dir.Path().c_str(), "nowhere\\d.dat");
  cDoc doc;
  EXPECT_EQ(LoadWithFallback(
                data.c_str(), nullptr, [&doc](const char* p) { return doc.Load(p); },
                [&doc] { doc.strText = "built-in"; }, [&doc](const char* p) { return doc.Save(p); }),
            FALLBACK_BUILT_IN);
  EXPECT_EQ(doc.strText, "built-in");
  EXPECT_TRUE(report.HasLineContaining("d.dat could not be written"));
}

// A save whose new file could not take the place of a missing file keeps it, marked, as all
// there is of the data: the next save's start leaves it, a later save that keeps newer bytes
// or puts them in place drops it, and the load takes the newest kept.
TEST(SaveSafely, ANewFileKeptForAMissingFileOutlivesTheNextSaveUntilNewerBytesReplaceIt) {
  const struct {
    const char* lpWhat;
    const char* lpLater;  // what the later save does: "fails", "kept" (refused too) or "saved"
    const char* lpLoaded;
  } cases[] = {
      {"a later save that fails", "fails", "first"},
      {"a later save refused too", "kept", "later"},
      {"a later save that goes through", "saved", "later"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    ReportCapture report;
    TempDir dir;
    const std::string path = JoinPath(dir.Path().c_str(), "d.dat");
    cDoc doc;
    doc.strText = "first";
    {
      FileSteps refuse("replace");
      EXPECT_EQ(SaveSafely(doc, path.c_str()), 0);
    }
    EXPECT_TRUE(report.HasLineContaining("it is kept for the next load"));
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"d.dat.saving", "d.dat.saving/d.dat",
                                                             "d.dat.saving/kept"}));
    doc.strText = "later";
    const std::string later = c.lpLater;
    {
      FileSteps refuse(later == "kept" ? "replace" : nullptr);
      EXPECT_EQ(WriteSafely(path.c_str(), [&](const char* lpFresh) { return doc.Save(lpFresh) && later != "fails"; }),
                later == "saved" ? 1 : 0);
    }
    cDoc loaded;
    LoadWithFallback(
        path.c_str(), nullptr, [&loaded](const char* p) { return loaded.Load(p); },
        [&loaded] { loaded.strText = "built-in"; }, [&loaded](const char* p) { return loaded.Save(p); });
    EXPECT_EQ(loaded.strText, c.lpLoaded);
    EXPECT_EQ(ReadFile(HostPath(path.c_str())), std::string("ok:") + c.lpLoaded);
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"d.dat"});
  }
}

// Saves refused over a missing file while older kept folders cannot be removed fill the
// four names: the next save says which file and why, and the load takes the newest bytes.
TEST(SaveSafely, WhenKeptNewFilesFillEveryNameTheSaveSaysSo) {
  ReportCapture report;
  TempDir dir;
  const std::string path = JoinPath(dir.Path().c_str(), "d.dat");
  cDoc doc;
  for (int n = 1; n <= 4; ++n) {
    doc.strText = "kept " + std::to_string(n);
    FileSteps refuse(std::vector<std::string>{"replace", "remove"});
    EXPECT_EQ(SaveSafely(doc, path.c_str()), 0) << n;
  }
  doc.strText = "fifth";
  EXPECT_EQ(SaveSafely(doc, path.c_str()), 0);
  EXPECT_TRUE(report.HasLineContaining(path + " could not be saved: 4 of the folders a save of it works in"));
  EXPECT_TRUE(report.HasLineContaining("hold new bytes earlier saves kept for it while it was missing"));
  cDoc loaded;
  LoadWithFallback(
      path.c_str(), nullptr, [&loaded](const char* p) { return loaded.Load(p); },
      [&loaded] { loaded.strText = "built-in"; }, [&loaded](const char* p) { return loaded.Save(p); });
  EXPECT_EQ(loaded.strText, "kept 4");
  EXPECT_EQ(ReadFile(HostPath(path.c_str())), "ok:kept 4");
  // The file holds the newest bytes: the next save drops the older ones.
  doc.strText = "sixth";
  EXPECT_EQ(SaveSafely(doc, path.c_str()), 1);
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"d.dat"});
}

// The path another program holds for a moment: opening it for reading is refused.
std::string g_held;
int RefuseHeld(const char* lpStep, const char* lpHostPath) { return std::string(lpStep) == "read" && g_held == lpHostPath; }

// A whole new file a save left for a missing file, which cannot be opened at the moment of a
// load (a scanner holds it), is neither removed nor made stale by the fallback written over the
// missing file: the next load takes it. Both a killed save's and one kept on purpose.
TEST(LoadWithFallback, ANewFileThatCannotBeOpenedForAMomentStaysForTheNextLoad) {
  for (const char* lpMark : {"hold", "kept"}) {
    SCOPED_TRACE(lpMark);
    ReportCapture report;
    TempDir dir;
    const std::string data = JoinPath(dir.Path().c_str(), "d.dat"), folder = data + ".saving";
    ASSERT_EQ(MakeFolder(folder.c_str()), 1);
    WriteFile(HostPath((folder + "\\" + lpMark).c_str()), "1");
    WriteFile(HostPath((folder + "\\d.dat").c_str()), "ok:new");
    // A read through the file layer, which the held file refuses.
    auto load = [](cDoc& doc, const std::string& path) {
      auto read = [&doc](const char* p) {
        FILE* fp = OpenFileAt(p, "rb");
        if (!fp) return 0;
        std::fclose(fp);
        return doc.Load(p);
      };
      return LoadWithFallback(
          path.c_str(), nullptr, read, [&doc] { doc.strText = "built-in"; },
          [&doc](const char* p) { return SaveSafely(doc, p); });
    };
    cDoc first;
    g_held = HostPath((folder + "\\d.dat").c_str());
    const FileStepFault old = SetFileStepFault(RefuseHeld);
    EXPECT_EQ(load(first, data), FALLBACK_BUILT_IN);
    SetFileStepFault(old);
    EXPECT_EQ(first.strText, "built-in");
    EXPECT_FALSE(IsFile(data.c_str()));
    EXPECT_TRUE(report.HasLineContaining("cannot be read now"));
    cDoc next;
    EXPECT_EQ(load(next, data), FALLBACK_NONE);
    EXPECT_EQ(next.strText, "new");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"d.dat"});
  }
}

// Another program's save of the same file starts its clean the moment this save lets its
// hold go, and removes the folder first.
std::string g_racedPath;
bool g_bRacing = false;
int CleanedByAnother(const char* lpStep, const char* lpHostPath) {
  if (g_bRacing || std::string(lpStep) != "remove" || std::string(lpHostPath).find("hold") == std::string::npos)
    return 0;
  g_bRacing = true;
  CleanStoppedSaves(g_racedPath.c_str());
  g_bRacing = false;
  return 0;
}

// A save's folder that another program's clean removed between this save letting its hold go
// and removing it is gone as it should be: no line says it could not be removed.
TEST(SaveSafely, AFolderAnotherSaveRemovedFirstIsNotReportedLeft) {
  ReportCapture report;
  TempDir dir;
  g_racedPath = JoinPath(dir.Path().c_str(), "d.dat");
  cDoc doc;
  doc.strText = "new";
  const FileStepFault old = SetFileStepFault(CleanedByAnother);
  EXPECT_EQ(SaveSafely(doc, g_racedPath.c_str()), 1);
  SetFileStepFault(old);
  EXPECT_EQ(ReadFile(HostPath(g_racedPath.c_str())), "ok:new");
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"d.dat"});
  EXPECT_FALSE(report.HasLineContaining("could not be removed"));
}


// Where the file system takes names that differ only in case for one file, what a save of the
// file left under one spelling is the file's under every spelling: a killed save's folder goes
// with the next save, and a new file kept for the missing file is taken by the next load.
TEST(SaveSafely, WhatASaveLeftIsTheFilesUnderEverySpellingOfItsName) {
  if (!testing_support::kNamesCaseBlind) GTEST_SKIP() << "this host tells names apart by the case of their letters";
  struct Case {
    const char* lpWhat;
    const char* lpMark;  // beside the new file in the folder the save left
    bool bData;          // the file is there
  } cases[] = {
      {"killed save", "hold", true},
      {"new file kept for the missing file", "kept", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    ReportCapture report;
    TempDir dir;
    const std::string saved = JoinPath(dir.Path().c_str(), "Save.DAT"), now = JoinPath(dir.Path().c_str(), "save.dat");
    const std::string folder = saved + ".saving";
    MakeFolder(folder.c_str());
    WriteFile(HostPath(JoinPath(folder.c_str(), c.lpMark).c_str()), "1");
    WriteFile(HostPath(JoinPath(folder.c_str(), "Save.DAT").c_str()), "ok:left");
    if (c.bData) WriteFile(HostPath(saved.c_str()), "ok:old");
    cDoc doc;
    if (c.bData) {
      doc.strText = "new";
      EXPECT_EQ(SaveSafely(doc, now.c_str()), 1);
    } else {
      EXPECT_EQ(LoadWithFallback(now.c_str(), nullptr, [&doc](const char* p) { return doc.Load(p); },
                                 [&doc] { doc.strText = "built-in"; }, [&doc](const char* p) { return doc.Save(p); }),
                FALLBACK_NONE);
      EXPECT_EQ(doc.strText, "left");
    }
    EXPECT_EQ(ReadFile(HostPath(now.c_str())), c.bData ? "ok:new" : "ok:left");
    EXPECT_EQ(Entries(dir.Path()).size(), 1u) << "what the save left stays: " << Entries(dir.Path()).back();
  }
}

}  // namespace
