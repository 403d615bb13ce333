// One program at a time over the ten database files: a load or a save holds them by the
// lock file beside the journal, so a game loading while the editor saves reads the files
// of one save, never half of one, and never finishes a save that is still under way.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/files.h"
#include "common/hooks.h"
#include "common/wintypes.h"
#include "model/database_set.h"
#include "model/project_paths.h"
#include "tests/model/database_sets.h"
#include "tests/model/database_steps.h"
#include "tests/support/bytes.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;
using namespace database_steps;
using testing_support::InTempFolder;
using testing_support::ReportCapture;
using testing_support::WaitUntil;

namespace database_lock_test {

#ifdef _WIN32
const bool kFewerStepsUnderWine = true;
#else
const bool kFewerStepsUnderWine = false;
#endif

std::vector<int> Counts(const cDatabaseSet& db) {
  std::vector<int> n;
  for (int d = 0; d < DATABASES; ++d) n.push_back(db.Size(d));
  return n;
}
const std::vector<int> kOldCounts = {1, 2, 2, 1, 2, 2, 2, 2, 2, 2};
const std::vector<int> kNewCounts = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// The programs' wait for the files, for the scope.
class cLockWait {
 public:
  explicit cLockWait(int nMs) : m_nOld(SetDatabaseLockWait(nMs)) {}
  ~cLockWait() { SetDatabaseLockWait(m_nOld); }

 private:
  int m_nOld;
};

// A project folder whose ten database files were saved, each from a set that differs from
// the built-in one.
void SaveADifferingSet() {
  fs::create_directories(fs::path("data") / "database");
  cDatabaseSet old;
  MakeEveryDatabaseDiffer(old);
  ASSERT_EQ(old.SaveAll(), DATABASE_SAVED);
}

}  // namespace database_lock_test

using namespace database_lock_test;

// The game's load, started from the step hook at each step of the editor's save on a
// thread of its own (as a game started by hand then would), waits while the save holds
// the files; it then reads all old or all new, as the save said, and the files are so.
TEST(DatabaseLock, AGameLoadingDuringASaveReadsTheFilesOfOneSave) {
  const cLockWait wait(testing_support::kWaitLimitMs);
  const struct {
    const char* lpWhat;
    std::vector<StepScript::Refusal> refuse;  // the save's own steps only
    int nSaved;
  } cases[] = {
      {"saved", {}, DATABASE_SAVED},
      {"a replace refused: the game's load finishes the save", {{"replace " + Data(PP_DB_EFFECT), 0}},
       DATABASE_SAVE_WAITS},
      {"a new file not put on the disk: refused whole", {{"flush " + Fresh(PP_DB_EFFECT), 0}},
       DATABASE_NOT_SAVED},
  };
  const OldProject old = MakeOldProject(false, false);
  const std::vector<std::string> newFiles = NewFiles();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    InTempFolder dir;
    LayOldProject(old);
    std::vector<std::string> saveSteps;
    {
      cDatabaseSet db;
      MakeEveryDatabaseDiffer(db);
      StepScript script(SIZE_MAX, c.refuse);
      EXPECT_EQ(db.SaveAll(), c.nSaved);
      saveSteps = script.Steps();
    }
    ASSERT_FALSE(saveSteps.empty());
    EXPECT_EQ(saveSteps[0], "lock " + Host(kLock)) << "the save holds the files first";
    // A save refused whole makes no record: its last step stands in.
    const size_t journalAt = static_cast<size_t>(
        std::find(saveSteps.begin(), saveSteps.end(), "create " + Host(kRecord)) - saveSteps.begin());
    for (size_t at = 0; at < saveSteps.size(); ++at) {
      // Under Wine, where each step costs far more: a step before the journal, the
      // journal's, one replace and the last.
      if (kFewerStepsUnderWine && at != 0 && at + 1 != journalAt && at != journalAt && at != journalAt + 4 &&
          at + 1 != saveSteps.size())
        continue;
      SCOPED_TRACE("the game starts at the save's step " + saveSteps[at]);
      LayOldProject(old);
      ReportCapture cap;
      cDatabaseSet game;
      std::atomic<int> loaded{-1};
      std::atomic<bool> bDone{false};
      std::vector<std::string> failed, waiting;
      int saved;
      {
        std::thread thread;
        cDatabaseSet db;
        MakeEveryDatabaseDiffer(db);
        StepScript script(SIZE_MAX, c.refuse);
        script.onStep = [&](size_t n, const std::string&) {
          if (n != at) return;
          thread = std::thread([&game, &loaded, &bDone] {
            loaded = game.LoadForPlay();
            bDone = true;
          });
          // Until the game waits for the files (a second try), or has read them while the
          // save did not hold them yet.
          EXPECT_TRUE(WaitUntil([&] { return bDone || script.OtherSteps("lock") >= 2; }));
          EXPECT_EQ(bDone.load(), at == 0) << "the game read the files while the save held them";
        };
        saved = db.SaveAll("", &failed, &waiting);
        thread.join();
      }
      EXPECT_EQ(saved, c.nSaved);
      EXPECT_EQ(loaded, 1);
      // Only at the save's first step, its own try for the files, may the game come first.
      const bool bGameFirst = at == 0;
      const bool bNew = saved != DATABASE_NOT_SAVED;
      EXPECT_EQ(Counts(game), !bGameFirst && bNew ? kNewCounts : kOldCounts);
      if (!bGameFirst) {
        EXPECT_TRUE(DatabaseFiles() == (bNew ? newFiles : old.files)) << "the files after the game's load";
      }
      EXPECT_EQ(waiting, saved == DATABASE_SAVE_WAITS ? std::vector<std::string>{ProjectPaths[PP_DB_EFFECT]}
                                                      : std::vector<std::string>());
      EXPECT_EQ(failed.empty(), saved != DATABASE_NOT_SAVED);
      cDatabaseSet fresh;
      EXPECT_EQ(fresh.LoadForPlay(), 1);
      EXPECT_EQ(Counts(fresh), bNew ? kNewCounts : kOldCounts);
      EXPECT_TRUE(DatabaseFiles() == (bNew ? newFiles : old.files));
      EXPECT_EQ(LeftBehind(), std::vector<std::string>());
      EXPECT_FALSE(cap.HasLineContaining("held by another program"));
    }
  }
}

// A load that finds the files held waits for them, and once they are let go finishes the
// save that was stopped and reads its files.
TEST(DatabaseLock, ALoadWaitsForTheFilesAndThenFinishesTheSave) {
  const cLockWait wait(testing_support::kWaitLimitMs);
  const OldProject old = MakeOldProject(false, false);
  const std::vector<std::string> newFiles = NewFiles();
  for (bool bGame : {false, true}) {
    SCOPED_TRACE(bGame ? "the game's load" : "the editor's load");
    InTempFolder dir;
    LayJournalledSave(old, newFiles, [](std::string&) {});
    ReportCapture cap;
    cFileLock holder;
    ASSERT_EQ(holder.Take(DatabaseLockPath().c_str()), cFileLock::TAKEN);
    cDatabaseSet db;
    std::atomic<bool> bDone{false};
    StepScript script;
    std::thread load([&db, &bDone, bGame] {
      if (bGame) db.LoadForPlay();
      else db.LoadAll();
      bDone = true;
    });
    EXPECT_TRUE(WaitUntil([&script] { return script.OtherSteps("lock") >= 2; }));
    EXPECT_FALSE(bDone.load());
    EXPECT_TRUE(DatabaseFiles() == old.files) << "nothing done while the files are held";
    holder.Release();
    load.join();
    EXPECT_EQ(Counts(db), kNewCounts);
    EXPECT_TRUE(DatabaseFiles() == newFiles);
    EXPECT_EQ(LeftBehind(), std::vector<std::string>());
    EXPECT_FALSE(cap.HasLineContaining("held by another program"));
  }
}

// While another program holds the files past the wait: a load reads them as they are
// (finishing nothing, writing no fallback) and says so; a save writes nothing and names
// the lock file.
TEST(DatabaseLock, WhileAnotherProgramHoldsTheFilesNothingIsWritten) {
  // The programs' own wait, made short: the holder here never lets go, so it runs out.
  const cLockWait wait(200);
  const OldProject old = MakeOldProject(false, true);
  const std::vector<std::string> newFiles = NewFiles();
  InTempFolder dir;
  LayJournalledSave(old, newFiles, [](std::string&) {});
  // A missing file whose twin a held load would write at once (the save's step for it is
  // done: its new bytes went to the twin).
  fs::create_directories(fs::path("default") / "database");
  fs::rename(Fresh(PP_DB_PICTURE), Host(DefaultTwin(PP_DB_PICTURE)));
  fs::remove(Data(PP_DB_PICTURE));
  const Folder before = TakeFolder();
  cFileLock holder;
  ASSERT_EQ(holder.Take(DatabaseLockPath().c_str()), cFileLock::TAKEN);
  for (int what = 0; what < 3; ++what) {
    SCOPED_TRACE(what == 0 ? "the editor's load" : what == 1 ? "the game's load" : "a save");
    ReportCapture cap;
    cDatabaseSet db;
    if (what == 0) {
      EXPECT_EQ(db.LoadAll(), 1);
      EXPECT_EQ(db.m_vAnimeSet.Size(), 3);  // from its new file: the save is not finished
      EXPECT_EQ(db.m_vPicture.Size(), 10);  // the twin, read
      EXPECT_TRUE(cap.HasLineContaining(std::string(ProjectPaths[PP_DB_PICTURE]) + " could not be written"));
    } else if (what == 1) {
      EXPECT_EQ(db.LoadForPlay(), 0);  // the missing file stops the game's load
      EXPECT_EQ(db.m_vAnimeSet.Size(), 3);
    } else {
      MakeEveryDatabaseDiffer(db);
      std::vector<std::string> failed;
      EXPECT_EQ(db.SaveAll("", &failed), DATABASE_NOT_SAVED);
      EXPECT_EQ(failed, std::vector<std::string>{DatabaseLockPath()});
    }
    EXPECT_TRUE(cap.HasLineContaining("held by another program"));
    EXPECT_TRUE(TakeFolder() == before) << "a file was written, moved or removed";
  }
  holder.Release();
  cDatabaseSet db;
  EXPECT_EQ(db.LoadAll(), 1);
  EXPECT_EQ(Counts(db), kNewCounts);
  ExpectUserFilesKept(old);
}

namespace database_lock_test {
// What another program's try for the files found while the game's failure box was open.
int g_nTakenDuringBox = -2;
std::string g_strBox;
int BoxTriesTheFiles(const char* lpText, const char*, unsigned int) {
  cFileLock other;
  g_nTakenDuringBox = other.Take(DatabaseLockPath().c_str());
  g_strBox = lpText;
  return IDOK;
}
}  // namespace database_lock_test

// The game's failure box waits for the user: the files are let go before it shows, so an
// editor's save or start meanwhile holds them at once.
TEST(DatabaseLock, TheGamesFailureBoxIsShownOnceTheFilesAreLetGo) {
  const OldProject old = MakeOldProject(false, false);
  InTempFolder dir;
  LayOldProject(old);
  fs::remove(Data(PP_DB_PICTURE));
  ReportCapture cap;
  g_nTakenDuringBox = -2;
  const MessageBoxHook before = SetMessageBoxHook(BoxTriesTheFiles);
  cDatabaseSet game;
  const int loaded = game.LoadForPlay();
  SetMessageBoxHook(before);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(g_nTakenDuringBox, cFileLock::TAKEN) << "the files were held while the box was open";
  EXPECT_EQ(g_strBox, std::string(ProjectPaths[PP_DB_PICTURE]) + " のロードに失敗！");
}

namespace database_lock_test {
// The host path a program other than ours holds open for the moment ("" none).
std::string g_strHeldOpen;
int RefuseHeldOpen(const char* lpStep, const char* lpHostPath) {
  return std::string(lpStep) == "read" && g_strHeldOpen == lpHostPath;
}
}  // namespace database_lock_test

// A load that could not hold the files writes no fallback: a file it fell back from is
// then not what the set holds; nor does one that held them over a file it could not read
// (another program held it for the moment): that file is not damaged. The user's OK writes
// over a damaged file only once its bytes are kept aside, and never over one that could not
// be read then (it may hold the user's data): that save is refused whole, naming the file,
// and every file stays as it is.
TEST(DatabaseLock, ASaveAfterAFallbackKeepsTheDamagedFileAndNeverWritesOverOneNotRead) {
  const std::string damaged = testing_support::I32(543) + testing_support::I32(70000);
  const struct {
    const char* lpWhat;
    bool bDamaged;
    bool bFilesHeldElsewhere;  // another program holds the lock through the load
    bool bNewer;               // whole, of a newer build's data version: read by none of ours
  } cases[] = {
      {"damaged", true, true, false},
      {"could not be read at a load that could not hold the files", false, true, false},
      {"could not be read at a load that held the files", false, false, false},
      {"written by a newer build", false, false, true},
  };
  for (int p : kPaths) {
    for (const auto& c : cases) {
      const bool bDamaged = c.bDamaged;
      SCOPED_TRACE(std::string(ProjectPaths[p]) + ": " + c.lpWhat);
      InTempFolder dir;
      ASSERT_NO_FATAL_FAILURE(SaveADifferingSet());
      if (bDamaged) testing_support::WriteFile(Data(p), damaged);
      if (c.bNewer)
        testing_support::WriteFile(Data(p), testing_support::I32(544) + testing_support::ReadFile(Data(p)).substr(4));
      const std::vector<std::string> before = DatabaseFiles();
      ReportCapture cap;
      cDatabaseSet db;
      {
        const cLockWait wait(200);
        cFileLock holder;
        if (c.bFilesHeldElsewhere) {
          ASSERT_EQ(holder.Take(DatabaseLockPath().c_str()), cFileLock::TAKEN);
        }
        if (!bDamaged && !c.bNewer) g_strHeldOpen = Data(p);
        const FileStepFault old = SetFileStepFault(RefuseHeldOpen);
        ASSERT_EQ(db.LoadAll(), 1);
        SetFileStepFault(old);
        g_strHeldOpen.clear();
      }
      ASSERT_TRUE(DatabaseFiles() == before) << "the load wrote a file";
      if (!bDamaged) {
        EXPECT_TRUE(LeftBehind().empty());
        EXPECT_FALSE(cap.HasLineContaining(std::string(ProjectPaths[p]) + " is damaged"));
      }
      // The user changes one database, not the one that fell back.
      const int edited = p == PP_DB_SOUND ? PP_DB_BGM : PP_DB_SOUND;
      if (edited == PP_DB_SOUND) db.m_vSound.Reset(13);
      else db.m_vBgm.Reset(13);
      std::vector<std::string> failed, waiting;
      int why = -1;
      const int saved = db.SaveAll("", &failed, &waiting, &why);
      if (bDamaged) {
        EXPECT_EQ(saved, DATABASE_SAVED);
        EXPECT_EQ(testing_support::ReadFile(Data(p) + ".damaged"), damaged);
        EXPECT_TRUE(cap.HasLineContaining(std::string(ProjectPaths[p]) + " is kept as"));
        // The files hold the set as it was saved: the fallback and the change.
        cDatabaseSet again;
        again.LoadAll();
        EXPECT_EQ(Counts(again), Counts(db));
      } else {
        EXPECT_EQ(saved, DATABASE_NOT_SAVED);
        EXPECT_EQ(why, DATABASE_FILE_NOT_READ);
        EXPECT_EQ(failed, std::vector<std::string>{ProjectPaths[p]});
        EXPECT_TRUE(waiting.empty());
        EXPECT_TRUE(DatabaseFiles() == before) << "a file was written";
        EXPECT_TRUE(LeftBehind().empty());
        // The set keeps the user's change for another try.
        EXPECT_EQ(edited == PP_DB_SOUND ? db.m_vSound.Size() : db.m_vBgm.Size(), 13);
      }
    }
  }
}

namespace database_lock_test {
// Refuses the nth open for reading of one file, as a program that holds it for a moment does.
std::string g_strLooked;
int g_nLooks = 0, g_nHeldAt = 0;
int HoldAtOneLook(const char* lpStep, const char* lpHostPath) {
  if (std::string(lpStep) != "read" || g_strLooked != lpHostPath) return 0;
  return ++g_nLooks == g_nHeldAt ? 1 : 0;
}
}  // namespace database_lock_test

// A database file of a newer build held by another program for a moment at any one of the
// load's looks at it is still one not read: the load neither keeps it aside as damaged nor
// writes the fallback over it, and the user's OK is refused as for any file not read.
TEST(DatabaseLock, ANewerBuildsFileHeldForAMomentAtAnyLookIsNeverTakenForDamaged) {
  for (int p : {PP_DB_ANIME_SET, PP_DB_SOUND}) {
    int looks = 1;
    for (int held = 0; held <= looks; ++held) {
      SCOPED_TRACE(std::string(ProjectPaths[p]) + (held ? " held at look " + std::to_string(held) : " never held"));
      InTempFolder dir;
      ASSERT_NO_FATAL_FAILURE(SaveADifferingSet());
      testing_support::WriteFile(Data(p), testing_support::I32(544) + testing_support::ReadFile(Data(p)).substr(4));
      const std::vector<std::string> before = DatabaseFiles();
      ReportCapture cap;
      cDatabaseSet db;
      g_strLooked = Data(p);
      g_nLooks = 0;
      g_nHeldAt = held;
      const FileStepFault old = SetFileStepFault(HoldAtOneLook);
      ASSERT_EQ(db.LoadAll(), 1);
      SetFileStepFault(old);
      // The looks of a load held nowhere are those held in turn.
      if (held == 0) looks = g_nLooks;
      ASSERT_GT(looks, 0);
      EXPECT_TRUE(DatabaseFiles() == before) << "the load wrote a file";
      EXPECT_TRUE(LeftBehind().empty());
      EXPECT_FALSE(cap.HasLineContaining(std::string(ProjectPaths[p]) + " is damaged"));
      const int edited = p == PP_DB_SOUND ? PP_DB_BGM : PP_DB_SOUND;
      if (edited == PP_DB_SOUND) db.m_vSound.Reset(13);
      else db.m_vBgm.Reset(13);
      int why = -1;
      EXPECT_EQ(db.SaveAll("", nullptr, nullptr, &why), DATABASE_NOT_SAVED);
      EXPECT_EQ(why, DATABASE_FILE_NOT_READ);
      EXPECT_TRUE(DatabaseFiles() == before) << "a file was written";
      EXPECT_TRUE(LeftBehind().empty());
    }
  }
}

namespace database_lock_test {
int RefuseFlush(const char* lpStep, const char*) { return std::string(lpStep) == "flush"; }
}  // namespace database_lock_test

// A damaged file is moved aside only for a save that then writes the files: one refused
// before its record (here no new file reaches the disk) leaves every file as it was, the
// damaged one in its place, and the next save keeps it aside as ever.
TEST(DatabaseLock, ASaveRefusedAfterTheDamagedFileWasMovedAsidePutsItBack) {
  const std::string damaged = testing_support::I32(543) + testing_support::I32(70000);
  for (int p : {PP_DB_ANIME_SET, PP_DB_SOUND, PP_DB_BGM}) {
    SCOPED_TRACE(ProjectPaths[p]);
    InTempFolder dir;
    ASSERT_NO_FATAL_FAILURE(SaveADifferingSet());
    testing_support::WriteFile(Data(p), damaged);
    const std::vector<std::string> before = DatabaseFiles();
    cDatabaseSet db;
    {
      // Not held, the load writes no fallback: the save is the first to write the file.
      const cLockWait wait(200);
      cFileLock holder;
      ASSERT_EQ(holder.Take(DatabaseLockPath().c_str()), cFileLock::TAKEN);
      ASSERT_EQ(db.LoadAll(), 1);
    }
    db.m_vSound.Reset(13);
    {
      const FileStepFault old = SetFileStepFault(RefuseFlush);
      EXPECT_EQ(db.SaveAll(), DATABASE_NOT_SAVED);
      SetFileStepFault(old);
    }
    EXPECT_TRUE(DatabaseFiles() == before) << "a refused save changed a file";
    EXPECT_TRUE(LeftBehind().empty());
    ASSERT_EQ(db.SaveAll(), DATABASE_SAVED);
    EXPECT_EQ(testing_support::ReadFile(Data(p) + ".damaged"), damaged);
    cDatabaseSet again;
    again.LoadAll();
    EXPECT_EQ(Counts(again), Counts(db));
  }
}

namespace database_lock_test {
// The reads of g_strHeldOpen counted from 1; the one numbered g_nReadRefused is refused.
std::atomic<int> g_nReadsSeen{0};
int g_nReadRefused = 0;
int RefuseOneRead(const char* lpStep, const char* lpHostPath) {
  return std::string(lpStep) == "read" && g_strHeldOpen == lpHostPath && ++g_nReadsSeen == g_nReadRefused;
}
}  // namespace database_lock_test

// A load that holds the files reads each whole and looks at it before and after; another
// program holding the file for a moment at one of those looks is no save of its: the set
// read is saved as any other, never refused as outdated.
TEST(DatabaseLock, AFileHeldForAMomentAtALookBesideItsReadIsNoChange) {
  const struct {
    const char* lpWhat;
    int nRead;
  } cases[] = {{"the look before the read", 1}, {"the look after the read", 3}};
  for (int p : {PP_DB_ANIME_SET, PP_DB_BGM}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(ProjectPaths[p]) + ": " + c.lpWhat);
      InTempFolder dir;
      ASSERT_NO_FATAL_FAILURE(SaveADifferingSet());
      cDatabaseSet db;
      g_strHeldOpen = Data(p);
      g_nReadsSeen = 0;
      g_nReadRefused = c.nRead;
      const FileStepFault old = SetFileStepFault(RefuseOneRead);
      ASSERT_EQ(db.LoadAll(), 1);
      SetFileStepFault(old);
      g_strHeldOpen.clear();
      ASSERT_GE(g_nReadsSeen, c.nRead) << "no such read";
      db.m_vSound.Reset(13);
      int why = -1;
      EXPECT_EQ(db.SaveAll("", nullptr, nullptr, &why), DATABASE_SAVED) << "refused: " << why;
    }
  }
}

namespace database_lock_test {
// Opens of the journal refused while the count lasts: another program holds it for a moment.
std::atomic<int> g_nJournalRefusals{0};
int RefuseJournal(const char* lpStep, const char* lpHostPath) {
  return std::string(lpStep) == "read" && Host(kRecord) == lpHostPath && g_nJournalRefusals-- > 0;
}
}  // namespace database_lock_test

// A journal another program holds for a moment is waited for, as the files are, and the save
// it stands for is finished; held past the wait, the next save or load reads it again: it is
// never taken for no journal, nor given to the user to remove.
TEST(DatabaseLock, AJournalHeldForAMomentIsWaitedForAndNeverCalledNoJournal) {
  using namespace database_lock_test;
  const struct {
    const char* lpWhat;
    int nRefusals;
    bool bFinished;
  } cases[] = {
      {"held for a moment", 5, true},
      {"held past the wait", 1 << 30, false},
  };
  const std::vector<std::string> newFiles = NewFiles();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    InTempFolder dir;
    fs::create_directories(fs::path("data") / "database");
    {
      cDatabaseSet old;
      ASSERT_EQ(old.SaveAll(), DATABASE_SAVED);
      cDatabaseSet db;
      MakeEveryDatabaseDiffer(db);
      testing_support::FileSteps refuse(("replace " + Data(PP_DB_SOUND)).c_str());
      ASSERT_EQ(db.SaveAll(), DATABASE_SAVE_WAITS);
    }
    ReportCapture cap;
    int saved, why = -1;
    {
      const cLockWait wait(300);
      g_nJournalRefusals = c.nRefusals;
      const FileStepFault old = SetFileStepFault(RefuseJournal);
      cDatabaseSet next;
      EXPECT_EQ(next.LoadAll(), 1);
      saved = next.SaveAll("", nullptr, nullptr, &why);
      SetFileStepFault(old);
    }
    EXPECT_FALSE(cap.HasLineContaining("cannot be followed"));
    EXPECT_FALSE(cap.HasLineContaining("remove it"));
    EXPECT_EQ(cap.HasLineContaining("was found: the save it names is finished"), c.bFinished);
    EXPECT_EQ(cap.HasLineContaining("cannot be read now"), !c.bFinished);
    EXPECT_EQ(saved, c.bFinished ? DATABASE_SAVED : DATABASE_NOT_SAVED);
    if (!c.bFinished) {
      EXPECT_EQ(why, DATABASE_EARLIER_WAITS);
    }
    EXPECT_EQ(fs::exists(Host(kRecord)), !c.bFinished);
    // Let go, it is read and its save finished.
    cDatabaseSet after;
    EXPECT_EQ(after.LoadAll(), 1);
    EXPECT_TRUE(DatabaseFiles() == newFiles);
    EXPECT_FALSE(fs::exists(Host(kRecord)));
  }
}

namespace database_lock_test {
// Another program's save that changes one database file the moment the load, reading without
// the hold, opens the next file after it (for the last, the next open of any other file).
int g_nChanged = -1;
bool g_bSeen = false, g_bChanged = false;
std::string g_strChangeTo;
int ChangeBetweenReads(const char* lpStep, const char* lpHostPath) {
  if (std::string(lpStep) != "read") return 0;
  const std::string changed = Data(kPaths[g_nChanged]);
  if (changed == lpHostPath) g_bSeen = true;
  else if (g_bSeen && !g_bChanged) {
    g_bChanged = true;
    testing_support::WriteFile(changed, g_strChangeTo);
  }
  return 0;
}
}  // namespace database_lock_test

// A load that waited out the lock reads the files as they are: when another program's save
// changes a file between two of its reads, it reads the set again, so that the set it holds
// is what the files hold, never some files of before that save and some of after.
TEST(DatabaseLock, ASetReadWithoutTheHoldIsReadAgainWhenAFileChangesDuringTheRead) {
  using namespace database_lock_test;
  const std::vector<std::string> newFiles = NewFiles();
  for (bool bPlay : {false, true})
    for (int changed = 0; changed < 10; ++changed) {
      SCOPED_TRACE(std::string(bPlay ? "the game's load, " : "the editor's load, ") + ProjectPaths[kPaths[changed]]);
      InTempFolder dir;
      fs::create_directories(fs::path("data") / "database");
      {
        cDatabaseSet old;
        ASSERT_EQ(old.SaveAll(), DATABASE_SAVED);
      }
      ReportCapture cap;
      cDatabaseSet db;
      {
        const cLockWait wait(200);
        cFileLock holder;
        ASSERT_EQ(holder.Take(DatabaseLockPath().c_str()), cFileLock::TAKEN);
        g_nChanged = changed;
        g_bSeen = g_bChanged = false;
        g_strChangeTo = newFiles[static_cast<size_t>(changed)];
        const FileStepFault old = SetFileStepFault(ChangeBetweenReads);
        EXPECT_EQ(bPlay ? db.LoadForPlay() : db.LoadAll(), 1);
        SetFileStepFault(old);
      }
      ASSERT_TRUE(g_bChanged);
      std::vector<int> want = kOldCounts;
      want[static_cast<size_t>(changed)] = kNewCounts[static_cast<size_t>(changed)];
      EXPECT_EQ(Counts(db), want);
      // Read as the files hold it, the set saves over them.
      if (!bPlay) {
        db.m_vSound[0].m_strName.Set("edited");
        EXPECT_EQ(db.SaveAll(), DATABASE_SAVED);
      }
    }
}
