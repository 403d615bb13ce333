// A save of the ten database files stopped by a crash at each step of the file layer, or
// refused from each step on, and the load after it (itself stopped at each of its steps):
// the files are then those of one save, byte for byte, a user's files beside them keep
// their bytes, and what the save said of itself was true.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/safewrite_journal.h"
#include "model/database_set.h"
#include "model/project_paths.h"
#include "tests/model/database_sets.h"
#include "tests/model/database_steps.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;
using testing_support::InTempFolder;
using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::WriteFile;

namespace database_commit_test {

using namespace database_steps;

enum eLoader { EDITOR_LOAD, GAME_LOAD };
int Load(cDatabaseSet& db, eLoader loader) { return loader == EDITOR_LOAD ? db.LoadAll() : db.LoadForPlay(); }

struct Scene {
  const char* lpWhat;
  eLoader loader;
  bool bBgmMissing;                         // the save makes Bgm.dat; default\ holds its twin
  bool bUserFiles;                          // the user's files lie beside the ten
  std::vector<StepScript::Refusal> refuse;  // during the save only
  bool bPowerCut = false;                   // each stop loses what was not on the disk
  bool bLosesNewFiles = false;              // and a file made and never flushed is gone, name and all
};

OldProject MakeOldProject(const Scene& scene) {
  return database_steps::MakeOldProject(scene.bBgmMissing, scene.bUserFiles);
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

// After a load: the ten files all old or all new, read so, and beside them only the
// user's files, each with its bytes.
void ExpectOneSave(const cDatabaseSet& loaded, bool bNew, const OldProject& old,
                   const std::vector<std::string>& newFiles) {
  EXPECT_TRUE(DatabaseFiles() == (bNew ? newFiles : old.files)) << (bNew ? "not all new" : "not all old");
  EXPECT_EQ(LeftBehind(), old.userNames);
  ExpectUserFilesKept(old);
  EXPECT_EQ(loaded.m_vAnimeSet.Size(), bNew ? 3 : 1);
  EXPECT_EQ(loaded.m_vBgm.Size(), bNew ? 12 : 2);
}

// The steps of a save of the new set over the project laid in the current folder; each
// step refused as asked (the save then waits for the next one to finish it).
std::vector<std::string> StepsOfASave(const std::vector<StepScript::Refusal>& refuse = {}) {
  cDatabaseSet db;
  MakeEveryDatabaseDiffer(db);
  StepScript script(SIZE_MAX, refuse);
  EXPECT_EQ(db.SaveAll(), refuse.empty() ? DATABASE_SAVED : DATABASE_SAVE_WAITS);
  return script.Steps();
}

// A crash at every step of the save, and then at every step of the load after it: a
// fresh load finds the ten files all old or all new. The save stands once its journal is
// written: it is new from there on, whatever stopped it, a refused replace too.
void CheckEveryCrash(const Scene& scene) {
  SCOPED_TRACE(scene.lpWhat);
  const OldProject old = MakeOldProject(scene);
  const std::vector<std::string> newFiles = NewFiles();
  InTempFolder dir;
  LayOldProject(old);
  const std::vector<std::string> saveSteps = StepsOfASave(scene.refuse);
  const size_t journalAt = StepAt(saveSteps, "create " + Host(kRecord));
  const size_t folderAt = StepAt(saveSteps, "create " + Host(kFolder));
  ASSERT_LT(folderAt, journalAt);
  ASSERT_LT(journalAt, saveSteps.size());
  std::set<Folder> savedStates, loadedStates;
  auto isFlush = [&saveSteps](size_t n) { return n < saveSteps.size() && saveSteps[n].compare(0, 6, "flush ") == 0; };
  for (size_t crash = 0; crash <= saveSteps.size(); ++crash) {
    // A flush changes no byte a test sees: a stop before it leaves what a stop before the
    // flush just before it left.
    // A power cut there loses what the flush would have kept.
    if (!scene.bPowerCut && crash > 0 && isFlush(crash) && isFlush(crash - 1)) continue;
    SCOPED_TRACE(crash < saveSteps.size() ? "save stopped before " + saveSteps[crash] : "save ran to its end");
    LayOldProject(old);
    bool bSaved;
    {
      cDatabaseSet db;
      MakeEveryDatabaseDiffer(db);
      StepScript script(crash, scene.refuse);
      if (scene.bPowerCut) script.WatchDisk(fs::current_path().string());
      bSaved = RanToItsEnd([&db] { db.SaveAll(); });
      if (scene.bPowerCut) script.DropUnflushed(scene.bLosesNewFiles);
    }
    ASSERT_EQ(bSaved, crash == saveSteps.size());
    // After a power cut the record stands once it is on the disk.
    const bool bNew = crash > (scene.bPowerCut ? StepAt(saveSteps, "flush " + Host(kRecord)) : journalAt);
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
        if (scene.bPowerCut) script.WatchDisk(fs::current_path().string());
        bLoaded = RanToItsEnd([&db, &scene] { Load(db, scene.loader); });
        if (scene.bPowerCut && !bLoaded) script.DropUnflushed(scene.bLosesNewFiles);
      }
      // A load stopped where another was is checked once.
      if (!loadedStates.insert(TakeFolder()).second) {
        if (bLoaded) break;
        continue;
      }
      cDatabaseSet fresh;
      EXPECT_EQ(Load(fresh, scene.loader), 1);
      ExpectOneSave(fresh, bNew, old, newFiles);
      if (bLoaded) break;
    }
    if (crash > folderAt && (!bSaved || !scene.refuse.empty())) {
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
      {{"the editor's load", EDITOR_LOAD, false, false, {}}, true},
      {{"the game's load, a user's files beside the ten", GAME_LOAD, false, true, {}}, false},
      {{"a file the save makes, the editor's load", EDITOR_LOAD, true, false, {}}, false},
      // Effect.dat refuses its new bytes: the save stands, and waits for a load.
      {{"a refused replace, the editor's load, a user's files beside the ten", EDITOR_LOAD, false, true, {{effect, 0}}},
       true},
      {{"a refused replace, the game's load", GAME_LOAD, false, false, {{effect, 0}}}, false},
      // What was written but not put on the disk is lost at each stop (natively only).
      {{"a power cut, the editor's load, a user's files beside the ten", EDITOR_LOAD, false, true, {}, true}, false},
      {{"a power cut, a refused replace, the game's load", GAME_LOAD, false, false, {{effect, 0}}, true}, false},
      // A file never flushed, the save's mark among them, may be gone altogether.
      {{"a power cut that loses files never flushed, the editor's load", EDITOR_LOAD, false, false, {}, true, true},
       false},
  };
  for (const auto& c : cases)
    if (c.bUnderWine || !kUnderWine) CheckEveryCrash(c.scene);
}

// Every step of the save refused from one on, as a disk that fills or goes away would: a
// save refused whole changed no file; one that stands but waits names exactly the files
// that still hold their old bytes; after the next load the files are those of one save,
// the one the save said.
TEST(DatabaseCommit, ASaveWhoseEveryLaterStepFailsSaysWhatItLeft) {
  // A refused lock is a program that holds the files: no wait for it here.
  const int wait = SetDatabaseLockWait(0);
  const struct {
    Scene scene;
    bool bUnderWine;
  } cases[] = {
      {{"the editor's load", EDITOR_LOAD, false, false, {}}, true},
      {{"the game's load, a user's files beside the ten", GAME_LOAD, false, true, {}}, true},
      {{"a file the save makes", EDITOR_LOAD, true, true, {}}, false},
  };
  for (const auto& c : cases) {
    if (kUnderWine && !c.bUnderWine) continue;
    SCOPED_TRACE(c.scene.lpWhat);
    const OldProject old = MakeOldProject(c.scene);
    const std::vector<std::string> newFiles = NewFiles();
    InTempFolder dir;
    LayOldProject(old);
    const std::vector<std::string> saveSteps = StepsOfASave();
    ASSERT_FALSE(saveSteps.empty());
    const size_t journalAt = StepAt(saveSteps, "create " + Host(kRecord));
    // The folder goes last: its record, then its mark.
    const size_t lastAt = StepAt(saveSteps, "remove " + Host(kRecord));
    ASSERT_EQ(lastAt + 2, saveSteps.size());
    for (size_t from = 0; from <= saveSteps.size(); ++from) {
      SCOPED_TRACE(from < saveSteps.size() ? "every step refused from " + saveSteps[from] : "none refused");
      LayOldProject(old);
      ReportCapture cap;
      std::vector<std::string> failed, waiting;
      int saved;
      {
        cDatabaseSet db;
        MakeEveryDatabaseDiffer(db);
        StepScript script(SIZE_MAX, {}, from);
        saved = db.SaveAll("", &failed, &waiting);
      }
      // Refused whole up to the record's making; it stands once the record is written,
      // and is done once every file is in place (the folder's removal comes last).
      EXPECT_EQ(saved, from <= journalAt ? DATABASE_NOT_SAVED : from < lastAt ? DATABASE_SAVE_WAITS : DATABASE_SAVED);
      const std::vector<std::string> files = DatabaseFiles();
      if (saved == DATABASE_NOT_SAVED) {
        EXPECT_FALSE(failed.empty());
        EXPECT_TRUE(files == old.onDisk) << "refused, yet a file changed";
      }
      if (saved == DATABASE_SAVED) {
        EXPECT_TRUE(failed.empty());
        EXPECT_TRUE(files == newFiles);
      }
      if (saved != DATABASE_NOT_SAVED) {
        EXPECT_TRUE(failed.empty());
      }
      for (size_t i = 0; i < files.size(); ++i) {
        const bool bWaits = std::count(waiting.begin(), waiting.end(), ProjectPaths[kPaths[i]]) == 1;
        EXPECT_EQ(bWaits, saved == DATABASE_SAVE_WAITS && files[i] != newFiles[i]) << ProjectPaths[kPaths[i]];
        EXPECT_TRUE(files[i] == old.onDisk[i] || files[i] == newFiles[i]) << ProjectPaths[kPaths[i]];
        if (bWaits) {
          EXPECT_TRUE(cap.HasLineContaining(ProjectPaths[kPaths[i]])) << ProjectPaths[kPaths[i]];
        }
      }
      ExpectUserFilesKept(old);
      cDatabaseSet fresh;
      EXPECT_EQ(Load(fresh, c.scene.loader), 1);
      ExpectOneSave(fresh, saved != DATABASE_NOT_SAVED, old, newFiles);
    }
  }
  SetDatabaseLockWait(wait);
}

// A load that cannot finish a save that stands (a file refuses its new bytes, or another
// program holds the files past the wait) keeps its journal, says so, and reads the set
// the save stands for: a file whose step is not done from its new file. The next save
// finishes that save and writes the edit, and no file goes back to its old bytes.
TEST(DatabaseCommit, ALoadThatCannotFinishASaveReadsTheSetItStandsFor) {
  const OldProject old = MakeOldProject(false, true);
  const std::vector<std::string> newFiles = NewFiles();
  const struct {
    const char* lpWhat;
    bool bHeldByAnother;
  } cases[] = {
      {"Effect.dat refuses its new bytes", false},
      {"another program holds the files", true},
  };
  for (const auto& c : cases) {
    for (eLoader loader : {EDITOR_LOAD, GAME_LOAD}) {
      SCOPED_TRACE(std::string(c.lpWhat) + (loader == EDITOR_LOAD ? ", the editor's load" : ", the game's load"));
      InTempFolder dir;
      const std::vector<JOURNALSTEP> steps = LayJournalledSave(old, newFiles, [](std::string&) {});
      // The first three took their places before the stop.
      for (int i = 0; i < 3; ++i) fs::rename(Fresh(kPaths[i]), Data(kPaths[i]));
      const Folder before = TakeFolder();
      ReportCapture cap;
      cDatabaseSet db;
      {
        const int wait = SetDatabaseLockWait(c.bHeldByAnother ? 0 : testing_support::kWaitLimitMs);
        cFileLock holder;
        if (c.bHeldByAnother) {
          ASSERT_EQ(holder.Take(DatabaseLockPath().c_str()), cFileLock::TAKEN);
        }
        StepScript script(SIZE_MAX, {{"replace " + Data(PP_DB_EFFECT), 0}});
        EXPECT_EQ(Load(db, loader), 1);
        SetDatabaseLockWait(wait);
      }
      EXPECT_EQ(db.m_vAnimeSet.Size(), 3);
      EXPECT_EQ(db.m_vEffect.Size(), 7) << "Effect.dat waits: its new bytes are in its new file";
      EXPECT_EQ(db.m_vBgm.Size(), 12);
      if (c.bHeldByAnother) {
        EXPECT_TRUE(TakeFolder() == before) << "the save was finished without the hold";
      }
      EXPECT_TRUE(fs::exists(Host(kRecord)));
      EXPECT_TRUE(fs::exists(Fresh(PP_DB_EFFECT)));
      EXPECT_TRUE(cap.HasLineContaining(c.bHeldByAnother ? "held by another program"
                                                         : std::string(ProjectPaths[PP_DB_EFFECT]) +
                                                               " could not be finished"));
      if (loader == EDITOR_LOAD) {
        // The user edits one database and saves.
        db.m_vSound.Reset(20);
        std::vector<std::string> failed, waiting;
        EXPECT_EQ(db.SaveAll("", &failed, &waiting), DATABASE_SAVED);
        EXPECT_TRUE(failed.empty());
        const std::vector<std::string> files = DatabaseFiles();
        for (size_t i = 0; i < files.size(); ++i)
          if (kPaths[i] != PP_DB_SOUND) {
            EXPECT_TRUE(files[i] == newFiles[i]) << ProjectPaths[kPaths[i]] << " lost the bytes of the save that stood";
          }
        cDatabaseSet fresh;
        EXPECT_EQ(fresh.LoadAll(), 1);
        EXPECT_EQ(fresh.m_vSound.Size(), 20);
        EXPECT_EQ(fresh.m_vEffect.Size(), 7);
        EXPECT_EQ(LeftBehind(), old.userNames);
      } else {
        cDatabaseSet fresh;
        EXPECT_EQ(Load(fresh, loader), 1);
        ExpectOneSave(fresh, true, old, newFiles);
      }
      ExpectUserFilesKept(old);
    }
  }
}

// A set read from the files is never written over a save that stands and that it did not
// read (one made since, here by another program): that save is finished and nothing of the
// set is written. Nor is a set read while another program held the files, which that
// program's save has changed since. A set that stands for that save (its own, waiting) or
// one made in memory is saved, and the earlier save finished first.
TEST(DatabaseCommit, ASetOlderThanTheSaveThatStandsIsNotWritten) {
  const OldProject old = MakeOldProject(false, false);
  const std::vector<std::string> newFiles = NewFiles();
  enum eHow { READ_BEFORE, READ_WHILE_HELD, OWN_WAITS, IN_MEMORY };
  const struct {
    const char* lpWhat;
    eHow how;
    int nSaved;
  } cases[] = {
      {"read before another save stood", READ_BEFORE, DATABASE_NOT_SAVED},
      {"read while another program held the files and saved them whole", READ_WHILE_HELD, DATABASE_NOT_SAVED},
      {"its own save waits", OWN_WAITS, DATABASE_SAVED},
      {"made in memory", IN_MEMORY, DATABASE_SAVED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    InTempFolder dir;
    LayOldProject(old);
    ReportCapture cap;
    cDatabaseSet db;
    if (c.how == READ_BEFORE) {
      EXPECT_EQ(db.LoadAll(), 1);
      LayJournalledSave(old, newFiles, [](std::string&) {});
    } else if (c.how == READ_WHILE_HELD) {
      {
        const int wait = SetDatabaseLockWait(0);
        cFileLock holder;
        ASSERT_EQ(holder.Take(DatabaseLockPath().c_str()), cFileLock::TAKEN);
        EXPECT_EQ(db.LoadAll(), 1);
        SetDatabaseLockWait(wait);
        // The holder's save, finished whole before it lets the files go.
        LayJournalledSave(old, newFiles, [](std::string&) {});
        for (int p : kPaths) fs::rename(Fresh(p), Data(p));
        fs::remove_all(Host(kFolder));
      }
      EXPECT_TRUE(DatabaseFiles() == newFiles);
    } else if (c.how == OWN_WAITS) {
      EXPECT_EQ(db.LoadAll(), 1);
      MakeEveryDatabaseDiffer(db);
      StepScript script(SIZE_MAX, {{"replace " + Data(PP_DB_EFFECT), 0}});
      EXPECT_EQ(db.SaveAll(), DATABASE_SAVE_WAITS);
    } else {
      LayJournalledSave(old, newFiles, [](std::string&) {});
      MakeEveryDatabaseDiffer(db);
    }
    db.m_vSound.Reset(20);
    std::vector<std::string> failed;
    int why = -1;
    EXPECT_EQ(db.SaveAll("", &failed, nullptr, &why), c.nSaved);
    if (c.nSaved == DATABASE_NOT_SAVED) {
      EXPECT_EQ(why, DATABASE_SET_OUTDATED);
      EXPECT_TRUE(DatabaseFiles() == newFiles) << "the other save is not whole, or the set was written";
      EXPECT_TRUE(cap.HasLineContaining("read again"));
      cDatabaseSet fresh;
      EXPECT_EQ(fresh.LoadAll(), 1);
      EXPECT_TRUE(DatabaseFiles() == newFiles);
    } else {
      EXPECT_TRUE(failed.empty());
      const std::vector<std::string> files = DatabaseFiles();
      for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(files[i] == newFiles[i], kPaths[i] != PP_DB_SOUND) << ProjectPaths[kPaths[i]];
    }
    EXPECT_EQ(LeftBehind(), std::vector<std::string>());
  }
}

// A set read from the files is saved only over files that still hold what it was read
// from: once another program saved since, the set is refused for as long as the files hold
// that save, whether it finished whole, stands, or was finished later by a load, and
// whether or not its journal names the same files as one the set was read from. A set read
// while another program held the files is saved once they hold what it read.
TEST(DatabaseCommit, ASetIsSavedOnlyOverTheFilesItWasReadFrom) {
  const OldProject old = MakeOldProject(false, false);
  // Another program's save of Effect.dat, whose replace is refused when it is to wait.
  auto otherSaves = [](int nEffect, bool bWaits) {
    cDatabaseSet b;
    EXPECT_EQ(b.LoadAll(), 1);
    b.m_vEffect.Reset(nEffect);
    std::vector<StepScript::Refusal> refuse;
    if (bWaits) refuse.push_back({"replace " + Data(PP_DB_EFFECT), 0});
    StepScript script(SIZE_MAX, refuse);
    EXPECT_EQ(b.SaveAll(), bWaits ? DATABASE_SAVE_WAITS : DATABASE_SAVED);
  };
  const struct {
    const char* lpWhat;
    std::function<void(cDatabaseSet&)> read;  // reads the set; what other programs do then
    bool bSaved;
    int nEffect;  // Effect.dat's elements in the end
  } cases[] = {
      {"another save finished whole since",
       [&](cDatabaseSet& a) {
         EXPECT_EQ(a.LoadAll(), 1);
         otherSaves(9, false);
       },
       false, 9},
      {"another save stands since",
       [&](cDatabaseSet& a) {
         EXPECT_EQ(a.LoadAll(), 1);
         otherSaves(9, true);
       },
       false, 9},
      {"read from a save that stood, and a second save of the same file stands since",
       [&](cDatabaseSet& a) {
         otherSaves(7, true);
         {
           StepScript script(SIZE_MAX, {{"replace " + Data(PP_DB_EFFECT), 0}});
           EXPECT_EQ(a.LoadAll(), 1);
         }
         EXPECT_EQ(a.m_vEffect.Size(), 7);
         otherSaves(9, true);
       },
       false, 9},
      {"read while another program held the files, which hold what it read",
       [&](cDatabaseSet& a) {
         LayJournalledSave(old, NewFiles(), [](std::string&) {});
         const int wait = SetDatabaseLockWait(0);
         cFileLock holder;
         ASSERT_EQ(holder.Take(DatabaseLockPath().c_str()), cFileLock::TAKEN);
         EXPECT_EQ(a.LoadAll(), 1);
         SetDatabaseLockWait(wait);
       },
       true, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    InTempFolder dir;
    LayOldProject(old);
    ReportCapture cap;
    cDatabaseSet a;
    c.read(a);
    a.m_vSound.Reset(20);
    // Tried twice, a test play's load of the files between the tries.
    for (int attempt = 0; attempt < 2; ++attempt) {
      SCOPED_TRACE(attempt == 0 ? "the first try" : "the second try, after the game's load");
      const std::string soundBefore = ReadFile(Data(PP_DB_SOUND));
      std::vector<std::string> failed;
      int why = -1;
      const int saved = a.SaveAll("", &failed, nullptr, &why);
      if (c.bSaved) {
        EXPECT_EQ(saved, DATABASE_SAVED);
        EXPECT_TRUE(failed.empty());
      } else {
        EXPECT_EQ(saved, DATABASE_NOT_SAVED);
        EXPECT_EQ(why, DATABASE_SET_OUTDATED);
        EXPECT_EQ(failed, std::vector<std::string>{ProjectPaths[PP_DB_EFFECT]}) << "the file saved since";
        EXPECT_TRUE(ReadFile(Data(PP_DB_SOUND)) == soundBefore) << "the set was written";
        EXPECT_TRUE(cap.HasLineContaining("read again"));
      }
      cDatabaseSet game;
      EXPECT_EQ(game.LoadForPlay(), 1);
    }
    cDatabaseSet fresh;
    EXPECT_EQ(fresh.LoadAll(), 1);
    EXPECT_EQ(fresh.m_vEffect.Size(), c.nEffect) << "another program's save undone";
    EXPECT_EQ(fresh.m_vSound.Size(), c.bSaved ? 20 : 2);
    EXPECT_EQ(LeftBehind(), std::vector<std::string>());
  }
}

namespace database_commit_test {
// A record, summed right, whose one step moves the folder's mark (empty) beside the data.
std::string MarkStepRecord() {
  InTempFolder dir;
  WriteFile("begun", "");
  EXPECT_EQ(WriteJournal("", "record", {JOURNALSTEP{"begun"}}), JOURNAL_ON_DISK);
  return ReadFile("record");
}
}  // namespace database_commit_test

// A record that is not whole was never on the disk: no file was replaced on its word. The
// load removes its save's folder whole, whatever the cut, and the set stays old; a whole
// one is finished.
TEST(DatabaseCommit, ASaveFolderWithoutAWholeRecordIsRemovedWhole) {
  const OldProject old = MakeOldProject(false, true);
  const std::vector<std::string> newFiles = NewFiles();
  const struct {
    const char* lpWhat;
    void (*change)(std::string&);
    bool bRecord;
    bool bWhole;
  } cases[] = {
      {"whole", [](std::string&) {}, true, true},
      {"no record", [](std::string&) {}, false, false},
      {"empty", [](std::string& b) { b.clear(); }, true, false},
      {"only NULs (never put on the disk)", [](std::string& b) { b.assign(b.size(), '\0'); }, true, false},
      {"cut in its head", [](std::string& b) { b.resize(5); }, true, false},
      {"cut after its first step", [](std::string& b) { b.resize(b.find("\r\n", b.find("\r\n") + 2) + 2); }, true,
       false},
      {"cut in its end line", [](std::string& b) { b.resize(b.size() - 5); }, true, false},
      {"without its last line end", [](std::string& b) { b.resize(b.size() - 2); }, true, false},
      {"one step's byte changed", [](std::string& b) { b[b.find("Anime.dat")] ^= 0x20; }, true, false},
      {"a byte after its end", [](std::string& b) { b += "x"; }, true, false},
      // Summed right, but a step names the folder's own mark: its empty bytes would be moved
      // out beside the data.
      {"a step naming the mark", [](std::string& b) { b = MarkStepRecord(); }, true, false},
  };
  for (const auto& c : cases) {
    for (eLoader loader : {EDITOR_LOAD, GAME_LOAD}) {
      SCOPED_TRACE(std::string(c.lpWhat) + (loader == EDITOR_LOAD ? ", the editor's load" : ", the game's load"));
      InTempFolder dir;
      ReportCapture cap;
      LayJournalledSave(old, newFiles, c.change, c.bRecord);
      cDatabaseSet db;
      EXPECT_EQ(Load(db, loader), 1);
      ExpectOneSave(db, c.bWhole, old, newFiles);
      EXPECT_FALSE(fs::exists(Host(kFolder)));
      EXPECT_FALSE(fs::exists(Host("data\\database\\begun")));
      EXPECT_EQ(cap.HasLineContaining("holds no whole record"), !c.bWhole);
      EXPECT_EQ(cap.HasLineContaining("is finished"), c.bWhole);
    }
  }
}

// A folder of a save's name that is not a save's (new files without the mark a save makes
// first, or a file of that name) is neither followed nor removed, whatever its record says:
// the load reads the files as they are, and a save works in the next name.
TEST(DatabaseCommit, AFolderOfASavesNameThatIsNoSavesIsNeverFollowedNorRemoved) {
  const OldProject old = MakeOldProject(false, true);
  const std::vector<std::string> newFiles = NewFiles();
  const struct {
    const char* lpWhat;
    std::function<void()> spoil;  // on a save laid with its whole record
  } cases[] = {
      {"no mark", [] { fs::remove(Host(kBegun)); }},
      {"a file of that name", [] {
         fs::remove_all(Host(kFolder));
         WriteFile(Host(kFolder), "the user's file");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    InTempFolder dir;
    LayJournalledSave(old, newFiles, [](std::string&) {});
    c.spoil();
    const Folder before = TakeFolder();
    ReportCapture cap;
    cDatabaseSet db;
    EXPECT_EQ(db.LoadAll(), 1);
    EXPECT_TRUE(TakeFolder() == before) << "followed or removed";
    EXPECT_TRUE(DatabaseFiles() == old.files);
    EXPECT_EQ(db.m_vBgm.Size(), 2);
    EXPECT_TRUE(cap.HasLineContaining("no database save's folder"));
    cDatabaseSet game;
    EXPECT_EQ(game.LoadForPlay(), 1);
    EXPECT_EQ(game.m_vBgm.Size(), 2);
    // A save goes ahead beside it.
    MakeEveryDatabaseDiffer(db);
    std::vector<std::string> steps;
    {
      StepScript script;
      EXPECT_EQ(db.SaveAll(), DATABASE_SAVED);
      steps = script.Steps();
    }
    StepAt(steps, "create " + Host(kFolder) + "2");
    EXPECT_TRUE(DatabaseFiles() == newFiles);
    Folder after = TakeFolder();
    for (int p : kPaths) after[Data(p)] = before.at(Data(p));
    EXPECT_TRUE(after == before) << "the folder or a user's file beside the ten changed";
    ExpectUserFilesKept(old);
  }
}

// What lies in a save's folder that the save did not make (a file the system writes where a
// user looked, a folder) is never read, moved nor removed. The mark alone makes the folder
// the save's: the save is finished, or dropped without a whole record, its own files go, and
// the folder is left holding the other, named in one report line. From then on it is no
// save's: the loads pass it by and the next save works in the next name. Without the mark
// nothing in the folder is touched.
TEST(DatabaseCommit, WhatASaveDidNotMakeInItsFolderIsKeptAndTheSaveGoesOn) {
  const OldProject old = MakeOldProject(false, true);
  const std::vector<std::string> newFiles = NewFiles();
  // Bytes as the system writes them: UTF-16 text, a compound file's head; NULs among them.
  static const char kIni[] = "\xff\xfe[\0.\0S\0h\0e\0l\0l\0]\0\r\0\n\0";
  static const char kThumbs[] = "\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1\0\0thumbnails";
  const std::string desktopIni(kIni, sizeof kIni - 1), thumbs(kThumbs, sizeof kThumbs - 1);
  auto whole = [](std::string&) {};
  auto cut = [](std::string& b) { b.resize(b.size() - 5); };
  const struct {
    const char* lpWhat;
    const char* lpOther;         // its name in the folder
    const std::string* lpBytes;  // a file's; null: a folder, holding a file of its own
    void (*change)(std::string&);
    bool bMark;
    bool bNew;  // the files hold the save's set afterwards
  } cases[] = {
      {"desktop.ini beside a whole record", "desktop.ini", &desktopIni, whole, true, true},
      {"Thumbs.db beside a whole record", "Thumbs.db", &thumbs, whole, true, true},
      {"a folder beside a whole record", "sub", nullptr, whole, true, true},
      {"desktop.ini beside a cut record", "desktop.ini", &desktopIni, cut, true, false},
      {"Thumbs.db beside a whole record, no mark", "Thumbs.db", &thumbs, whole, false, false},
  };
  for (const auto& c : cases) {
    for (eLoader loader : {EDITOR_LOAD, GAME_LOAD}) {
      SCOPED_TRACE(std::string(c.lpWhat) + (loader == EDITOR_LOAD ? ", the editor's load" : ", the game's load"));
      InTempFolder dir;
      LayJournalledSave(old, newFiles, c.change);
      if (!c.bMark) fs::remove(Host(kBegun));
      const std::string other = Host(kFolder) + "/" + c.lpOther;
      const std::string inner = other + "/notes.txt";
      if (c.lpBytes) {
        WriteFile(other, *c.lpBytes);
      } else {
        fs::create_directories(other);
        WriteFile(inner, "the user's notes");
      }
      // What lies in the save's folder.
      auto inFolder = [] {
        const std::string under = (fs::path(Host(kFolder)) / "").string();
        Folder f;
        for (const auto& [path, bytes] : TakeFolder())
          if (path.compare(0, under.size(), under) == 0) f[path] = bytes;
        return f;
      };
      const Folder before = inFolder();
      // What the folder holds once a load is done with it.
      auto expectLeft = [&] {
        if (!c.bMark) {
          EXPECT_TRUE(inFolder() == before) << "a folder without the mark was touched";
          return;
        }
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(Host(kFolder))) left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{c.lpOther}) << "the save's own files are not all gone";
        if (c.lpBytes) EXPECT_TRUE(fs::exists(other) && ReadFile(other) == *c.lpBytes) << "not kept byte for byte";
        else EXPECT_EQ(ReadFile(inner), "the user's notes");
      };
      {
        ReportCapture cap;
        cDatabaseSet db;
        EXPECT_EQ(Load(db, loader), 1);
        EXPECT_TRUE(DatabaseFiles() == (c.bNew ? newFiles : old.files)) << "not the files of one save";
        EXPECT_EQ(db.m_vAnimeSet.Size(), c.bNew ? 3 : 1);
        EXPECT_EQ(db.m_vBgm.Size(), c.bNew ? 12 : 2);
        expectLeft();
        ExpectUserFilesKept(old);
        const std::vector<std::string> lines = cap.Lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&c](const std::string& l) { return l.find(c.lpOther) != std::string::npos; }),
                  c.bMark ? 1 : 0)
            << "one report line names what the folder keeps";
      }
      // The next load passes the folder by, and a save works in the next name.
      const Folder settled = TakeFolder();
      cDatabaseSet db;
      EXPECT_EQ(db.LoadAll(), 1);
      EXPECT_TRUE(TakeFolder() == settled);
      db.m_vSound.Reset(20);
      std::vector<std::string> steps;
      {
        StepScript script;
        EXPECT_EQ(db.SaveAll(), DATABASE_SAVED);
        steps = script.Steps();
      }
      StepAt(steps, "create " + Host(kFolder) + "2");
      expectLeft();
      cDatabaseSet fresh;
      EXPECT_EQ(Load(fresh, loader), 1);
      EXPECT_EQ(fresh.m_vSound.Size(), 20);
      EXPECT_EQ(fresh.m_vBgm.Size(), c.bNew ? 12 : 2);
      std::vector<std::string> besides = old.userNames;
      besides.push_back("Commit.saving");
      std::sort(besides.begin(), besides.end());
      EXPECT_EQ(LeftBehind(), besides);
      ExpectUserFilesKept(old);
    }
  }
}

// A file the system puts in a save's folder while the save runs (a user looked into it) is
// kept as well: the save is done, its own files go, and the folder stays holding that file.
TEST(DatabaseCommit, AFilePutInTheFolderDuringTheSaveIsKept) {
  const OldProject old = MakeOldProject(false, false);
  InTempFolder dir;
  LayOldProject(old);
  const std::string other = Host(kFolder) + "/Thumbs.db";
  ReportCapture cap;
  cDatabaseSet db;
  MakeEveryDatabaseDiffer(db);
  {
    StepScript script;
    script.onStep = [&other](size_t, const std::string& step) {
      if (step == "replace " + Data(PP_DB_SOUND)) WriteFile(other, "thumbnails");
    };
    EXPECT_EQ(db.SaveAll(), DATABASE_SAVED);
  }
  EXPECT_TRUE(DatabaseFiles() == NewFiles());
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(Host(kFolder))) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"Thumbs.db"});
  EXPECT_EQ(ReadFile(other), "thumbnails");
  EXPECT_TRUE(cap.HasLineContaining("Thumbs.db"));
  db.m_vSound.Reset(20);
  EXPECT_EQ(db.SaveAll(), DATABASE_SAVED);
  cDatabaseSet fresh;
  EXPECT_EQ(fresh.LoadAll(), 1);
  EXPECT_EQ(fresh.m_vSound.Size(), 20);
  EXPECT_EQ(ReadFile(other), "thumbnails");
  EXPECT_EQ(LeftBehind(), std::vector<std::string>{"Commit.saving"});
}

// A save's own file that cannot be removed once the save is done (the new bytes of a file
// that did not change, or the record) keeps the folder the save's, as its mark goes last and
// only once all else has: the next load removes it.
TEST(DatabaseCommit, AFolderTheSaveCouldNotEmptyIsEmptiedByTheNextLoad) {
  const OldProject old = MakeOldProject(false, false);
  for (const std::string& refused : {"remove " + Fresh(PP_DB_ANIME), "remove " + Host(kRecord)}) {
    SCOPED_TRACE(refused + " refused");
    InTempFolder dir;
    LayOldProject(old);
    cDatabaseSet db;
    EXPECT_EQ(db.LoadAll(), 1);
    db.m_vSound.Reset(20);
    {
      StepScript script(SIZE_MAX, {{refused, 0}});
      EXPECT_EQ(db.SaveAll(), DATABASE_SAVED);
    }
    EXPECT_TRUE(fs::exists(Host(kBegun)));
    const std::string sound = ReadFile(Data(PP_DB_SOUND));
    cDatabaseSet fresh;
    EXPECT_EQ(fresh.LoadAll(), 1);
    EXPECT_EQ(fresh.m_vSound.Size(), 20);
    EXPECT_EQ(ReadFile(Data(PP_DB_SOUND)), sound);
    EXPECT_EQ(LeftBehind(), std::vector<std::string>());
  }
}

// A save whose record could be neither put on the disk nor removed, and does not read whole
// (another program held it for a moment), is told as failed and given up: no later load
// carries it out, whatever the record reads then. Its new files go; where they cannot, its
// mark goes, and the folder is no save's. Where neither can, the save is told to wait, and
// the next load finishes it. Where some of its new files went before the rest and the mark
// were held, it can no longer be finished whole: it is told as failed, and no load puts the
// others in place.
TEST(DatabaseCommit, ASaveToldAsFailedIsNeverCarriedOutLater) {
  const OldProject old = MakeOldProject(false, false);
  const std::vector<std::string> newFiles = NewFiles();
  const struct {
    const char* lpWhat;
    bool bNewFilesStay;  // their removal is refused
    bool bMarkStays;
    int nSaved;
    bool bFolderLeft;  // once the next load is done
    bool bOneGoes = false;  // the first new file's removal goes, and every step after it is refused
  } cases[] = {
      {"its new files removed", false, false, DATABASE_NOT_SAVED, false},
      {"its new files stay, its mark removed", true, false, DATABASE_NOT_SAVED, true},
      {"neither removed", true, true, DATABASE_SAVE_WAITS, false},
      {"one new file removed, then the rest and its mark held", true, true, DATABASE_NOT_SAVED, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    InTempFolder dir;
    // The record's read back is refused once, as a program that holds it for a moment does.
    std::vector<StepScript::Refusal> refuse = {
        {"flush " + Host(kRecord), 0}, {"remove " + Host(kRecord), 0}, {"read " + Host(kRecord), 1}};
    if (c.bNewFilesStay)
      for (int p : kPaths) refuse.push_back({"remove " + Fresh(p), 0});
    if (c.bMarkStays) refuse.push_back({"remove " + Host(kBegun), 0});
    size_t refuseFrom = SIZE_MAX;
    if (c.bOneGoes) {
      // The steps up to the first removal of a new file are those of a save whose removals are
      // all refused: the one after the record's read back.
      LayOldProject(old);
      cDatabaseSet first;
      EXPECT_EQ(first.LoadAll(), 1);
      MakeEveryDatabaseDiffer(first);
      StepScript script(SIZE_MAX, refuse);
      script.bReads = true;
      EXPECT_EQ(first.SaveAll(), DATABASE_SAVE_WAITS);
      const std::vector<std::string> steps = script.Steps();
      const size_t removeAt = StepAt(steps, "read " + Host(kRecord)) + 1;
      ASSERT_LT(removeAt, steps.size());
      ASSERT_EQ(steps[removeAt].compare(0, 7 + Host(kFolder).size(), "remove " + Host(kFolder)), 0) << steps[removeAt];
      ASSERT_NE(steps[removeAt], "remove " + Host(kBegun));
      refuse.resize(3);
      refuseFrom = removeAt + 1;
      fs::remove_all(Host(kFolder));
    }
    LayOldProject(old);
    cDatabaseSet db;
    EXPECT_EQ(db.LoadAll(), 1);
    MakeEveryDatabaseDiffer(db);
    ReportCapture cap;
    {
      StepScript script(SIZE_MAX, refuse, refuseFrom);
      script.bReads = true;
      EXPECT_EQ(db.SaveAll(), c.nSaved);
    }
    EXPECT_TRUE(DatabaseFiles() == old.files) << "a file replaced";
    std::vector<JOURNALSTEP> steps;
    EXPECT_EQ(ReadJournal(kFolder, "record", &steps), JOURNAL_WHOLE) << "the record reads whole now";
    const bool bNew = c.nSaved != DATABASE_NOT_SAVED;
    // A load while another program holds the files reads the set the save stands for, or the
    // one before it.
    for (eLoader loader : {EDITOR_LOAD, GAME_LOAD}) {
      const int wait = SetDatabaseLockWait(0);
      cFileLock holder;
      ASSERT_EQ(holder.Take(DatabaseLockPath().c_str()), cFileLock::TAKEN);
      cDatabaseSet loaded;
      EXPECT_EQ(Load(loaded, loader), 1);
      SetDatabaseLockWait(wait);
      EXPECT_EQ(loaded.m_vAnimeSet.Size(), bNew ? 3 : 1) << "not the set the user was told of, unheld";
      EXPECT_EQ(loaded.m_vBgm.Size(), bNew ? 12 : 2) << "not the set the user was told of, unheld";
    }
    for (eLoader loader : {EDITOR_LOAD, GAME_LOAD}) {
      cDatabaseSet loaded;
      EXPECT_EQ(Load(loaded, loader), 1);
      EXPECT_TRUE(DatabaseFiles() == (bNew ? newFiles : old.files)) << "not the save the user was told of";
      EXPECT_EQ(loaded.m_vBgm.Size(), bNew ? 12 : 2);
    }
    EXPECT_EQ(fs::exists(Host(kFolder)), c.bFolderLeft);
    // The user saves again, and that save is written.
    db.m_vSound.Reset(20);
    EXPECT_EQ(db.SaveAll(), DATABASE_SAVED);
    cDatabaseSet fresh;
    EXPECT_EQ(fresh.LoadAll(), 1);
    EXPECT_EQ(fresh.m_vSound.Size(), 20);
    EXPECT_EQ(fresh.m_vBgm.Size(), 12);
  }
}

// A folder name a save was about to take, taken by someone else just before (the folder is
// made only where nothing is): that folder is not the save's, and the save works in the next.
TEST(DatabaseCommit, AFolderNameTakenMeanwhileIsNotTheSaves) {
  const OldProject old = MakeOldProject(false, false);
  InTempFolder dir;
  LayOldProject(old);
  const std::string theirs = Host(kFolder) + "/theirs.txt";
  cDatabaseSet db;
  MakeEveryDatabaseDiffer(db);
  {
    StepScript script;
    script.onStep = [&theirs](size_t, const std::string& step) {
      if (step != "create " + Host(kFolder)) return;
      fs::create_directories(Host(kFolder));
      WriteFile(theirs, "theirs");
    };
    EXPECT_EQ(db.SaveAll(), DATABASE_SAVED);
  }
  EXPECT_TRUE(DatabaseFiles() == NewFiles());
  EXPECT_EQ(ReadFile(theirs), "theirs");
  EXPECT_EQ(LeftBehind(), std::vector<std::string>{"Commit.saving"});
  cDatabaseSet fresh;
  EXPECT_EQ(fresh.LoadAll(), 1);
  EXPECT_EQ(ReadFile(theirs), "theirs");
  EXPECT_EQ(LeftBehind(), std::vector<std::string>{"Commit.saving"});
}

namespace database_commit_test {
// A journal as an earlier build wrote one beside the files. Its end line counts and sums it
// as every journal's does.
std::string EarlierBuildsJournal(const std::string& head, const std::vector<std::string>& lines) {
  std::string text = head + "\r\n";
  for (const std::string& l : lines) text += l + "\r\n";
  uint32_t h = 2166136261u;
  for (unsigned char ch : text) h = (h ^ ch) * 16777619u;
  char end[64];
  std::snprintf(end, sizeof end, "end\t%lu\t%08lx\r\n", static_cast<unsigned long>(lines.size()),
                static_cast<unsigned long>(h));
  return text + end;
}
}  // namespace database_commit_test

// What an earlier build's save left beside the files (its journal and plan, whole, naming
// "<name>.new" files) is reported and never followed nor removed, nor are the files it
// names; a user's files of those names are the same to the load. Saves go ahead.
TEST(DatabaseCommit, AnEarlierBuildsJournalOrPlanIsReportedNotFollowed) {
  const OldProject old = MakeOldProject(false, false);
  const std::string anime = ProjectPaths[PP_DB_ANIME], effect = ProjectPaths[PP_DB_EFFECT];
  const std::string steps = "move\t" + anime + "\t" + anime + ".new\t5\t0000000000000000";
  const struct {
    const char* lpWhat;
    const char* lpName;
    std::string strBytes;
  } cases[] = {
      {"a whole journal", kEarlierJournal, EarlierBuildsJournal("database files journal 2", {steps})},
      {"a put-back journal", kEarlierJournal,
       EarlierBuildsJournal("database files journal 1", {"move\t" + anime + "\t" + anime + ".old"})},
      {"a whole plan", kEarlierPlan, EarlierBuildsJournal("database files journal 2", {steps})},
      {"a user's notes", kEarlierPlan, "a user's notes\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    InTempFolder dir;
    LayOldProject(old);
    WriteFile(Host(c.lpName), c.strBytes);
    WriteFile(Data(PP_DB_ANIME) + ".new", "bytes it would move");
    WriteFile(Data(PP_DB_ANIME) + ".old", "bytes it would put back");
    const Folder before = TakeFolder();
    ReportCapture cap;
    cDatabaseSet db;
    EXPECT_EQ(db.LoadAll(), 1);
    EXPECT_TRUE(TakeFolder() == before) << "followed";
    EXPECT_TRUE(cap.HasLineContaining(fs::path(Host(c.lpName)).filename().string() +
                                      " is a save record of an earlier build"));
    cDatabaseSet game;
    EXPECT_EQ(game.LoadForPlay(), 1);
    EXPECT_TRUE(TakeFolder() == before) << "followed by the game";
    MakeEveryDatabaseDiffer(db);
    EXPECT_EQ(db.SaveAll(), DATABASE_SAVED);
    EXPECT_TRUE(DatabaseFiles() == NewFiles());
    EXPECT_EQ(ReadFile(Host(c.lpName)), c.strBytes);
    EXPECT_EQ(ReadFile(Data(PP_DB_ANIME) + ".new"), "bytes it would move");
    EXPECT_EQ(ReadFile(Data(PP_DB_ANIME) + ".old"), "bytes it would put back");
  }
}

// A save refused because the save before it cannot be finished yet names the files that
// still wait for that save's new bytes, as waiting, and writes nothing.
TEST(DatabaseCommit, ASaveHeldBackByAnEarlierOneNamesTheFilesThatWait) {
  const OldProject old = MakeOldProject(false, false);
  InTempFolder dir;
  LayOldProject(old);
  cDatabaseSet db;
  EXPECT_EQ(db.LoadAll(), 1);
  MakeEveryDatabaseDiffer(db);
  {
    StepScript script(SIZE_MAX, {{"replace " + Data(PP_DB_EFFECT), 0}});
    EXPECT_EQ(db.SaveAll(), DATABASE_SAVE_WAITS);
  }
  const Folder before = TakeFolder();
  db.m_vSound.Reset(20);
  std::vector<std::string> failed, waiting;
  int why = -1;
  {
    StepScript script(SIZE_MAX, {{"replace " + Data(PP_DB_EFFECT), 0}});
    EXPECT_EQ(db.SaveAll("", &failed, &waiting, &why), DATABASE_NOT_SAVED);
  }
  EXPECT_EQ(why, DATABASE_EARLIER_WAITS);
  EXPECT_EQ(waiting, std::vector<std::string>{ProjectPaths[PP_DB_EFFECT]});
  EXPECT_EQ(failed, waiting);
  EXPECT_TRUE(TakeFolder() == before);
  EXPECT_EQ(db.SaveAll(), DATABASE_SAVED);
  cDatabaseSet fresh;
  EXPECT_EQ(fresh.LoadAll(), 1);
  EXPECT_EQ(fresh.m_vSound.Size(), 20);
  EXPECT_EQ(fresh.m_vEffect.Size(), 7);
}
