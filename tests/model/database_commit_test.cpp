// A save of the ten database files stopped by a crash at each step of the file layer, and
// the load after it (itself stopped at each of its steps): the files are then those of one
// save, byte for byte, and nothing is left beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/safewrite_journal.h"
#include "model/database_set.h"
#include "model/project_paths.h"
#include "tests/model/database_sets.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;
using testing_support::InTempFolder;
using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::WriteFile;

namespace database_commit_test {

const char kJournal[] = "data\\database\\Commit.jnl";

// The file layer under the test's control while it lives. Its step numbered nCrash (from
// 0) throws Crash, as a crash or a power cut stops the program there: neither that step
// nor any after it happens. A refused step ("<step> <host path>", only its nTime-th
// coming when nTime > 0) fails as the system would. The hook before comes back when it goes.
class StepScript {
 public:
  struct Crash {};
  struct Refusal {
    std::string strStep;
    int nTime;
  };
  explicit StepScript(size_t nCrash = SIZE_MAX, std::vector<Refusal> refuse = {})
      : m_nCrash(nCrash), m_refuse(std::move(refuse)), m_seen(m_refuse.size(), 0) {
    s_lpLive = this;
    m_old = SetFileStepFault(Hook);
  }
  ~StepScript() {
    SetFileStepFault(m_old);
    s_lpLive = nullptr;
  }
  const std::vector<std::string>& Steps() const { return m_steps; }

 private:
  static int Hook(const char* lpStep, const char* lpHostPath) {
    StepScript& s = *s_lpLive;
    if (s.m_steps.size() == s.m_nCrash) throw Crash{};
    s.m_steps.push_back(std::string(lpStep) + " " + lpHostPath);
    for (size_t i = 0; i < s.m_refuse.size(); ++i)
      if (s.m_refuse[i].strStep == s.m_steps.back() && (++s.m_seen[i] == s.m_refuse[i].nTime || !s.m_refuse[i].nTime))
        return 1;
    return 0;
  }
  static inline StepScript* s_lpLive = nullptr;
  size_t m_nCrash;
  std::vector<Refusal> m_refuse;
  std::vector<int> m_seen;
  std::vector<std::string> m_steps;
  FileStepFault m_old;
};

// f() until the running script's crash; false when it stopped there.
template <class F>
bool RanToItsEnd(F f) {
  try {
    f();
    return true;
  } catch (const StepScript::Crash&) {
    return false;
  }
}

std::string Data(int nPath) { return HostPath(ProjectPaths[nPath]); }
std::string Host(const std::string& path) { return HostPath(path.c_str()); }

// The bytes of the ten database files in order ("" for a missing one).
std::vector<std::string> DatabaseFiles() {
  std::vector<std::string> files;
  for (int p = PP_DB_ANIME_SET; p <= PP_DB_BGM; p += 2) files.push_back(fs::exists(Data(p)) ? ReadFile(Data(p)) : "");
  return files;
}

// Whatever lies in data\database\ beside the ten files.
std::vector<std::string> LeftBehind() {
  std::vector<std::string> ten, left;
  for (int p = PP_DB_ANIME_SET; p <= PP_DB_BGM; p += 2) ten.push_back(fs::path(Data(p)).filename().string());
  for (const auto& e : fs::directory_iterator(fs::path("data") / "database"))
    if (std::find(ten.begin(), ten.end(), e.path().filename().string()) == ten.end())
      left.push_back(e.path().filename().string());
  return left;
}

// What data\database\ holds, to be laid down again (without flushing a file).
using Folder = std::map<std::string, std::string>;
Folder TakeFolder() {
  Folder f;
  for (const auto& e : fs::directory_iterator(fs::path("data") / "database"))
    f[e.path().string()] = ReadFile(e.path().string());
  return f;
}
void LayFolder(const Folder& f) {
  const Folder now = TakeFolder();
  for (const auto& [path, bytes] : now)
    if (!f.count(path)) fs::remove(path);
  for (const auto& [path, bytes] : f) {
    const auto it = now.find(path);
    if (it == now.end() || it->second != bytes) WriteFile(path, bytes);
  }
}

// The set the project holds before the save; every database of the new set
// (MakeEveryDatabaseDiffer) differs from it.
void MakeOldSet(cDatabaseSet& db) { db.m_vSound[1].m_strName.Set("old sound"); }

enum eLoader { EDITOR_LOAD, GAME_LOAD };
int Load(cDatabaseSet& db, eLoader loader) { return loader == EDITOR_LOAD ? db.LoadAll() : db.LoadForPlay(); }

struct Scene {
  const char* lpWhat;
  eLoader loader;
  bool bBgmMissing;                       // the save makes Bgm.dat; default\ holds its twin
  std::vector<StepScript::Refusal> refuse;  // during the save only
};

// The project before the save: the ten files of the old set, or nine and the twin of
// the tenth in default\. Made once and laid down for each case without flushing.
struct OldProject {
  Folder data;
  std::string strTwin;          // default\'s Bgm.dat, when data\ has none
  std::vector<std::string> files;  // what a load reads: the twin in place of a missing file
};
OldProject MakeOldProject(const Scene& scene) {
  InTempFolder dir;
  fs::create_directories(fs::path("data") / "database");
  cDatabaseSet old;
  MakeOldSet(old);
  EXPECT_EQ(old.SaveAll(), 1);
  OldProject prj;
  prj.files = DatabaseFiles();
  if (scene.bBgmMissing) {
    prj.strTwin = ReadFile(Data(PP_DB_BGM));
    fs::remove(Data(PP_DB_BGM));
  }
  prj.data = TakeFolder();
  return prj;
}
void LayOldProject(const OldProject& prj) {
  fs::create_directories(fs::path("data") / "database");
  fs::create_directories(fs::path("default") / "database");
  LayFolder(prj.data);
  if (!prj.strTwin.empty()) WriteFile(HostPath(DefaultTwin(PP_DB_BGM)), prj.strTwin);
}

// The load after a stopped save is itself stopped at each of its steps natively. Under
// Wine, where each file step costs far more, the Windows file steps are shown on the
// save's stops alone, in fewer scenes: what a load does after a stop, and what the game's
// load and a missing file change, is the same code on both hosts.
#ifdef _WIN32
const bool kUnderWine = true;
#else
const bool kUnderWine = false;
#endif
const size_t kFirstLoadCrash = kUnderWine ? SIZE_MAX : 0;

// A crash at every step of the save, and then at every step of the load after it: a
// fresh load finds the ten files all old or all new. Which of the two is told by the
// journal last put in place: the save's own (new) or its put-back's (old).
void CheckEveryCrash(const Scene& scene) {
  SCOPED_TRACE(scene.lpWhat);
  const std::string journalReplace = "replace " + Host(kJournal);
  const OldProject old = MakeOldProject(scene);
  const std::vector<std::string>& oldFiles = old.files;
  InTempFolder dir;
  LayOldProject(old);
  std::vector<std::string> saveSteps, newFiles;
  {
    cDatabaseSet db;
    MakeEveryDatabaseDiffer(db);
    {
      StepScript script(SIZE_MAX, scene.refuse);
      EXPECT_EQ(db.SaveAll(), scene.refuse.empty() ? 1 : 0);
      saveSteps = script.Steps();
    }
    MakeEveryDatabaseDiffer(db);
    ASSERT_EQ(db.SaveAll(), 1);
    newFiles = DatabaseFiles();
  }
  ASSERT_NE(oldFiles, newFiles);
  ASSERT_EQ(std::count(saveSteps.begin(), saveSteps.end(), journalReplace), scene.refuse.empty() ? 1 : 2);
  std::set<Folder> savedStates, loadedStates;
  auto isFlush = [&saveSteps](size_t n) { return n < saveSteps.size() && saveSteps[n].compare(0, 6, "flush ") == 0; };
  for (size_t crash = 0; crash <= saveSteps.size(); ++crash) {
    // A flush changes no byte a test sees: a stop before it leaves what a stop before the
    // flush just before it left.
    if (crash > 0 && isFlush(crash) && isFlush(crash - 1)) continue;
    SCOPED_TRACE(crash < saveSteps.size() ? "save stopped before " + saveSteps[crash] : "save ran to its end");
    LayOldProject(old);
    bool bSaved;
    {
      cDatabaseSet db;
      MakeEveryDatabaseDiffer(db);
      StepScript script(crash, scene.refuse);
      bSaved = RanToItsEnd([&db] { db.SaveAll(); });
    }
    ASSERT_EQ(bSaved, crash == saveSteps.size());
    const bool bNew =
        std::count(saveSteps.begin(), saveSteps.begin() + static_cast<std::ptrdiff_t>(crash), journalReplace) == 1;
    // A crash between two flushes leaves what one before them left: each state once.
    const Folder afterSave = TakeFolder();
    if (!savedStates.insert(afterSave).second) continue;
    ReportCapture cap;
    for (size_t loadCrash = kFirstLoadCrash;; ++loadCrash) {
      SCOPED_TRACE("load stopped at its step " + std::to_string(loadCrash));
      LayFolder(afterSave);
      bool bLoaded;
      {
        cDatabaseSet db;
        StepScript script(loadCrash);
        bLoaded = RanToItsEnd([&db, &scene] { Load(db, scene.loader); });
      }
      // A load stopped where another was is checked once.
      if (!loadedStates.insert(TakeFolder()).second) {
        if (bLoaded) break;
        continue;
      }
      cDatabaseSet fresh;
      EXPECT_EQ(Load(fresh, scene.loader), 1);
      EXPECT_TRUE(DatabaseFiles() == (bNew ? newFiles : oldFiles)) << (bNew ? "not all new" : "not all old");
      EXPECT_EQ(LeftBehind(), std::vector<std::string>());
      // Read after the files were made whole.
      EXPECT_EQ(fresh.m_vAnimeSet.Size(), bNew ? 3 : 1);
      EXPECT_EQ(fresh.m_vBgm.Size(), bNew ? 12 : 2);
      if (bLoaded) break;
    }
    if (!bSaved) {
      EXPECT_TRUE(cap.HasLineContaining("database save")) << "the recovery is not reported";
    }
  }
}

}  // namespace database_commit_test

using namespace database_commit_test;

TEST(DatabaseCommit, ACrashAtAnyStepOfASaveOrOfTheLoadAfterItLeavesTheFilesOfOneSave) {
  const std::string effect = "replace " + Data(PP_DB_EFFECT);
  const struct {
    Scene scene;
    bool bUnderWine;  // the rest differs from these in what is the same code on both hosts
  } cases[] = {
      {{"the editor's load", EDITOR_LOAD, false, {}}, true},
      {{"the game's load", GAME_LOAD, false, {}}, false},
      {{"a file the save makes, the editor's load", EDITOR_LOAD, true, {}}, false},
      // Effect.dat refuses its new bytes: the four files before it are put back.
      {{"a refused save put back, the editor's load", EDITOR_LOAD, false, {{effect, 0}}}, true},
  };
  for (const auto& c : cases)
    if (c.bUnderWine || !kUnderWine) CheckEveryCrash(c.scene);
}

// The ten files the new set is saved as.
std::vector<std::string> NewFiles() {
  InTempFolder dir;
  fs::create_directories(fs::path("data") / "database");
  cDatabaseSet db;
  MakeEveryDatabaseDiffer(db);
  EXPECT_EQ(db.SaveAll(), 1);
  return DatabaseFiles();
}

// A replace refused after others were done, and then a put-back that fails too: the file
// that keeps its new bytes is named. Where its put-back journal stands, the next load (or
// the next save) finishes the put-back.
TEST(DatabaseCommit, AFailedPutBackNamesTheFilesThatHoldTheNewBytes) {
  const std::string effect = "replace " + Data(PP_DB_EFFECT), anime = Data(PP_DB_ANIME);
  const struct {
    const char* lpWhat;
    std::vector<StepScript::Refusal> refuse;
    bool bJournalKept;  // the put-back is left to the next load
  } cases[] = {
      {"its old bytes cannot be put on the disk", {{effect, 0}, {"flush " + anime + ".old", 0}}, false},
      // The second replace of Anime.dat is its put-back; nor can a copy take its place.
      {"its old bytes cannot take its place",
       {{effect, 0}, {"replace " + anime, 2}, {"copy " + anime + ".copy", 0}},
       true},
  };
  const OldProject old = MakeOldProject(Scene{"", EDITOR_LOAD, false, {}});
  const std::vector<std::string> newFiles = NewFiles();
  // Anime.dat alone holds the new bytes; the files before it were put back, and those
  // after it never had them.
  std::vector<std::string> newAnime = old.files;
  newAnime[1] = newFiles[1];
  for (const auto& c : cases) {
    for (bool bSaveAgain : {false, true}) {
      SCOPED_TRACE(std::string(c.lpWhat) + (bSaveAgain ? ", then saved again" : ", then loaded"));
      InTempFolder dir;
      LayOldProject(old);
      ReportCapture cap;
      cDatabaseSet db;
      MakeEveryDatabaseDiffer(db);
      std::vector<std::string> failed, keptNew;
      {
        StepScript script(SIZE_MAX, c.refuse);
        EXPECT_EQ(db.SaveAll("", &failed, &keptNew), 0);
      }
      EXPECT_EQ(failed, std::vector<std::string>{ProjectPaths[PP_DB_EFFECT]});
      EXPECT_EQ(keptNew, std::vector<std::string>{ProjectPaths[PP_DB_ANIME]});
      EXPECT_TRUE(cap.HasLineContaining(std::string(ProjectPaths[PP_DB_ANIME]) + " could not be put back"));
      EXPECT_TRUE(DatabaseFiles() == newAnime);
      EXPECT_EQ(LeftBehind().empty(), !c.bJournalKept);
      if (bSaveAgain) {
        // Nothing is refused now: the save finishes the put-back, then writes every file.
        EXPECT_EQ(db.SaveAll(), 1);
        EXPECT_TRUE(DatabaseFiles() == newFiles);
      } else {
        cDatabaseSet fresh;
        EXPECT_EQ(fresh.LoadAll(), 1);
        EXPECT_TRUE(DatabaseFiles() == (c.bJournalKept ? old.files : newAnime));
      }
      EXPECT_EQ(LeftBehind(), std::vector<std::string>());
      EXPECT_EQ(cap.HasLineContaining("the save it names is finished"), c.bJournalKept);
    }
  }
}

// The ten new files beside the old ones and a journal naming them, as a save leaves them
// just before its first replace; change(journal bytes) then spoils the journal.
template <class Change>
void LayJournalledSave(const OldProject& old, const std::vector<std::string>& newFiles, Change change) {
  LayOldProject(old);
  std::vector<JOURNALSTEP> steps;
  for (int p = PP_DB_ANIME_SET, i = 0; p <= PP_DB_BGM; p += 2, ++i) {
    WriteFile(Data(p) + ".new", newFiles[static_cast<size_t>(i)]);
    steps.push_back(JOURNALSTEP{ProjectPaths[p], std::string(ProjectPaths[p]) + ".new"});
  }
  ASSERT_EQ(WriteJournal("", kJournal, steps), 1);
  std::string bytes = ReadFile(Host(kJournal));
  change(bytes);
  WriteFile(Host(kJournal), bytes);
}

// A journal that is not whole was never put in place: no file was replaced on its word,
// so the load drops the new files, whatever the cut. A whole one is finished.
TEST(DatabaseCommit, AJournalThatIsNotWholeDropsTheNewFilesItNames) {
  const OldProject old = MakeOldProject(Scene{"", EDITOR_LOAD, false, {}});
  const std::vector<std::string> newFiles = NewFiles();
  const struct {
    const char* lpWhat;
    void (*change)(std::string&);
    bool bWhole;
  } cases[] = {
      {"whole", [](std::string&) {}, true},
      {"empty", [](std::string& b) { b.clear(); }, false},
      {"cut in its head", [](std::string& b) { b.resize(5); }, false},
      {"cut after its first step", [](std::string& b) { b.resize(b.find("\r\n", b.find("\r\n") + 2) + 2); }, false},
      {"cut in its end line", [](std::string& b) { b.resize(b.size() - 5); }, false},
      {"without its last line end", [](std::string& b) { b.resize(b.size() - 2); }, false},
      {"one step's byte changed", [](std::string& b) { b[b.find("Anime.dat")] ^= 0x20; }, false},
      {"a byte after its end", [](std::string& b) { b += "x"; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    InTempFolder dir;
    ReportCapture cap;
    LayJournalledSave(old, newFiles, c.change);
    cDatabaseSet db;
    EXPECT_EQ(db.LoadForPlay(), 1);
    EXPECT_TRUE(DatabaseFiles() == (c.bWhole ? newFiles : old.files));
    EXPECT_EQ(db.m_vBgm.Size(), c.bWhole ? 12 : 2);
    EXPECT_EQ(LeftBehind(), std::vector<std::string>());
    EXPECT_EQ(cap.HasLineContaining("is not whole"), !c.bWhole);
  }
}

// A journal that names any file but the ten and their new and old bytes is not followed:
// a project folder never makes a load move or remove other files.
TEST(DatabaseCommit, AJournalNamingOtherFilesIsNotFollowed) {
  const OldProject old = MakeOldProject(Scene{"", EDITOR_LOAD, false, {}});
  const std::vector<std::string> newFiles = NewFiles();
  const struct {
    const char* lpWhat;
    JOURNALSTEP step;
  } cases[] = {
      {"a file outside the project", {"..\\victim.dat", "data\\database\\Anime.dat.new"}},
      {"another project file", {"data\\System.dat", "data\\database\\Anime.dat.new"}},
      {"a source outside the project", {"data\\database\\Anime.dat", "..\\victim.dat"}},
      {"another database's new file", {"data\\database\\Anime.dat", "data\\database\\Bgm.dat.new"}},
      {"a file removed", {"data\\System.dat", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    InTempFolder dir;
    fs::create_directories("project");
    fs::current_path("project");
    ReportCapture cap;
    LayJournalledSave(old, newFiles, [](std::string&) {});
    WriteFile("../victim.dat", "theirs");
    WriteFile("data/System.dat", "system");
    std::vector<JOURNALSTEP> steps;
    ASSERT_EQ(ReadJournal("", kJournal, &steps), JOURNAL_WHOLE);
    steps.push_back(c.step);
    ASSERT_EQ(WriteJournal("", kJournal, steps), 1);
    cDatabaseSet db;
    EXPECT_EQ(db.LoadAll(), 1);
    EXPECT_EQ(ReadFile("../victim.dat"), "theirs");
    EXPECT_EQ(ReadFile("data/System.dat"), "system");
    EXPECT_TRUE(DatabaseFiles() == old.files);
    EXPECT_EQ(LeftBehind(), std::vector<std::string>());
    EXPECT_TRUE(cap.HasLineContaining("which is no database file"));
  }
}
