#include "model/database_set.h"

#include <chrono>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "common/bmpfile.h"
#include "common/files_host.h"
#include "common/hooks.h"
#include "common/report.h"
#include "common/wintypes.h"
#include "common/safewrite.h"
#include "common/safewrite_journal.h"
#include "model/project_paths.h"

cDatabaseSet Database;

namespace {

// A save of the database files works in a folder of its own beside them, made where nothing
// was while the lock file is held (see common/safewrite_journal.h): first the mark that the
// folder is a save's, then the new files under their files' names, then the commit record,
// last. A folder of one of these names without the mark is no save's.
const char kSaveName[] = "data\\database\\Commit";
const char kDatabaseFolder[] = "data\\database";
const char kRecord[] = "record";
const char kBegun[] = "begun";
const char kDatabaseLock[] = "data\\database\\Commit.lock";
// What saves of an earlier build left beside the files: never followed nor removed.
const char* const kEarlierRecords[] = {"data\\database\\Commit.jnl", "data\\database\\Commit.plan"};

// A game's load holds the files for a moment, a save not much longer: a few seconds
// outlast either, and a start does not hang on a program that holds them for good.
int g_nLockWaitMs = 5000;

const int kDatabasePaths[] = {PP_DB_ANIME_SET, PP_DB_ANIME,        PP_DB_BMP_CHARA_EXC, PP_DB_SWORD_TYPE,
                              PP_DB_EFFECT,    PP_DB_CHARA_EFFECT, PP_DB_SCR_EFFECT,    PP_DB_PICTURE,
                              PP_DB_SOUND,     PP_DB_BGM};

// A database file's name in its folder ("Sound.dat").
std::string DatabaseName(int nPath) {
  const std::string path = ProjectPaths[nPath];
  return path.substr(path.rfind('\\') + 1);
}

bool IsDatabaseName(const std::string& name) {
  for (int p : kDatabasePaths)
    if (name == DatabaseName(p)) return true;
  return false;
}

// A database file a save writes: its project path, and the writer of its new bytes into
// an open file, which it closes.
struct DBFILEWRITE {
  std::string strName;
  std::function<int(FILE*)> write;
};

// A save's folder under the root, as recovery finds it. The mark, which a save makes first,
// makes a folder a save's; what else lies in it that the save does not make (a file the
// system writes where a user looked) is never read, moved nor removed, and keeps the folder
// once the save's own files are gone: without the mark it is no save's from then on.
enum eSaveFolder {
  SAVEFOLDER_NONE = 0,  // nothing has the name
  SAVEFOLDER_OURS,      // a save's: it holds the mark, or nothing yet
  SAVEFOLDER_NOT_OURS,  // a file, or a folder without the mark: never followed nor removed
  SAVEFOLDER_UNLISTED,  // a folder that cannot be read now
};
// lpOwn gets the names of the save's files in it (its mark, record and new files), lpOthers
// those of everything else.
int SaveFolderKind(const std::string& folder, std::vector<std::string>* lpOwn = nullptr,
                   std::vector<std::string>* lpOthers = nullptr) {
  if (!PathExists(folder.c_str())) return SAVEFOLDER_NONE;
  if (!IsFolder(folder.c_str())) return SAVEFOLDER_NOT_OURS;
  std::vector<HOSTENTRY> entries;
  if (!HostListFolder(HostPath(folder.c_str()).c_str(), &entries)) return SAVEFOLDER_UNLISTED;
  bool bBegun = false;
  for (const HOSTENTRY& e : entries) {
    const bool bOwn = !e.bFolder && (e.strName == kBegun || e.strName == kRecord || IsDatabaseName(e.strName));
    if (bOwn && e.strName == kBegun) bBegun = true;
    std::vector<std::string>* lpOut = bOwn ? lpOwn : lpOthers;
    if (lpOut) lpOut->push_back(e.strName);
  }
  return entries.empty() || bBegun ? SAVEFOLDER_OURS : SAVEFOLDER_NOT_OURS;
}

// Removes a save's own files: its new files, then its record, then its mark, so that a stop
// on the way leaves a save's folder without a whole record; then the folder, unless it holds
// what the save did not make. A file that cannot be removed stops it there: the mark stays
// while anything of the save is left, for the next save or load to remove. 1 when none of
// the save's is left.
int DropSaveFolder(const std::string& folder) {
  std::vector<std::string> files;
  if (SaveFolderKind(folder, &files) != SAVEFOLDER_OURS) return !PathExists(folder.c_str());
  int ok = 1;
  for (const char* lpLast : {"", kRecord, kBegun})
    for (const std::string& name : files) {
      const bool bLast = name == kRecord || name == kBegun;
      if (!ok || (*lpLast ? name != lpLast : bLast)) continue;
      if (!RemoveFile(JoinPath(folder.c_str(), name.c_str()).c_str())) ok = 0;
    }
  // Only an empty folder is removed: a file put in it meanwhile is not the save's either.
  if (ok && HostRemoveFolder(HostPath(folder.c_str()).c_str())) return 1;
  std::vector<std::string> own, others;
  if (ok && SaveFolderKind(folder, &own, &others) == SAVEFOLDER_NOT_OURS && own.empty() && !others.empty()) {
    std::string names;
    for (const std::string& name : others) names += (names.empty() ? "" : ", ") + name;
    ReportF("database save folder %s is done with, but holds what no save made (%s): it is left as it is, and is no "
            "save's any more",
            folder.c_str(), names.c_str());
    return 1;
  }
  ReportF("database save folder %s could not be removed; the next save or load removes it", folder.c_str());
  return 0;
}

// A save the user is told failed is never carried out later, whatever its record reads then:
// its new files go, so that no step has bytes to put in place; where one cannot, the mark
// goes, and the folder is no save's. Where neither can, but a new file went, the save can no
// longer be finished whole and no load carries it out (JournalStart); with all of them left it
// can, and is to be. 1 when it is given up.
int GiveUpSave(const std::string& folder, const std::vector<JOURNALSTEP>& steps) {
  DropSaveFolder(folder);
  size_t left = 0;
  for (const JOURNALSTEP& s : steps)
    if (PathExists(JoinPath(folder.c_str(), s.strName.c_str()).c_str())) ++left;
  if (left == 0 || RemoveFile(JoinPath(folder.c_str(), kBegun).c_str())) return 1;
  return left < steps.size() ? 1 : 0;
}

// The record of a save's folder, read; one held by another program for a moment is waited
// for, as the files are. A save records its new files only: a record naming its own mark or
// itself is none of a save's, and no whole one.
int ReadRecord(const std::string& folder, std::vector<JOURNALSTEP>* lpSteps) {
  int state;
  RetryWithin(g_nLockWaitMs, [&] { return (state = ReadJournal(folder.c_str(), kRecord, lpSteps)) != JOURNAL_HELD; });
  if (state != JOURNAL_WHOLE) return state;
  for (const JOURNALSTEP& s : *lpSteps)
    if (!IsDatabaseName(s.strName)) {
      lpSteps->clear();
      return JOURNAL_NOT_WHOLE;
    }
  return state;
}

// The save that stands under the root: its folder and the steps of its whole record. None
// (no steps) when there is none.
DBSTANDING StandingSave(const char* lpRoot) {
  DBSTANDING standing;
  const std::string targets = JoinPath(lpRoot, kDatabaseFolder);
  for (const std::string& folder : SaveFoldersOf(JoinPath(lpRoot, kSaveName).c_str()))
    if (SaveFolderKind(folder) == SAVEFOLDER_OURS && ReadRecord(folder, &standing.steps) == JOURNAL_WHOLE) {
      // One that can never be finished whole stands for no set: the files are read as they are.
      if (JournalStart(folder.c_str(), targets.c_str(), standing.steps) == JOURNAL_CANNOT_START) continue;
      standing.strFolder = folder;
      return standing;
    }
  standing.steps.clear();
  return standing;
}

// The new file of a database file in the save that stands, "" when its record names none.
std::string StandingNewFile(const DBSTANDING& standing, int nPath) {
  const std::string name = DatabaseName(nPath);
  for (const JOURNALSTEP& s : standing.steps)
    if (s.strName == name) return JoinPath(standing.strFolder.c_str(), name.c_str());
  return std::string();
}

// What saves of an earlier build left beside the files is reported, never followed: the
// files are read as they are.
void ReportEarlierRecords(const char* lpRoot) {
  for (const char* lpName : kEarlierRecords) {
    const std::string path = JoinPath(lpRoot, lpName);
    if (PathExists(path.c_str()))
      ReportF("%s is a save record of an earlier build, or a file of someone else's: it is not followed nor removed, "
              "and the database files are read as they are",
              path.c_str());
  }
}

// What the file at path holds now.
DBFILEHELD FileHeld(const std::string& path) {
  DBFILEHELD held;
  if (!PathExists(path.c_str())) held.nHeld = DBFILEHELD::MISSING;
  else if (IsFile(path.c_str()) && ReadWholeFile(path.c_str(), &held.strBytes)) held.nHeld = DBFILEHELD::BYTES;
  return held;
}

bool SameHeld(const DBFILEHELD& a, const DBFILEHELD& b) {
  return a.nHeld != DBFILEHELD::UNKNOWN && a.nHeld == b.nHeld && a.strBytes == b.strBytes;
}

// Reads v from the file at path; lpHeld gets what the file held. Read without the hold, the
// file may change under the read (another program's save): what was read is then unknown.
template <class T>
int ReadHeld(const std::string& path, cCheckedVector<T>& v, DBFILEHELD* lpHeld) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_nLockWaitMs);
  for (;;) {
    const DBFILEHELD before = FileHeld(path);
    const int read = LoadRecordVector(path.c_str(), v);
    *lpHeld = FileHeld(path);
    if (SameHeld(before, *lpHeld)) return read;
    // Of a file read whole, one look another program refused for a moment tells no change:
    // the file is looked at again, as the files are waited for.
    const bool bLookRefused =
        read && (before.nHeld == DBFILEHELD::UNKNOWN) != (lpHeld->nHeld == DBFILEHELD::UNKNOWN);
    if (!bLookRefused || std::chrono::steady_clock::now() >= until) {
      *lpHeld = DBFILEHELD();
      return read;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// What a database file under the root holds once the save that stands is finished: the new
// file of its step not done yet, else the file.
DBFILEHELD HeldOnceFinished(const char* lpRoot, int nPath, const DBSTANDING& standing) {
  const std::string source = StandingNewFile(standing, nPath);
  if (!source.empty() && PathExists(source.c_str())) return FileHeld(source);
  return FileHeld(JoinPath(lpRoot, ProjectPaths[nPath]));
}

// What reading a database file found.
enum eDatabaseRead {
  DBREAD_FAILED = 0,  // the file, with no new bytes waiting for it, could not be read
  DBREAD_READ = 1,
  DBREAD_NEW_UNREAD,  // its new bytes wait in a file that cannot be read: the file is not read
};

// A database file under the root as the save that stands holds it: while its step is not
// done, from the step's new file, else the file itself (also once another program finished
// the step meanwhile and the new file is gone). lpRead gets the path read or tried, lpHeld
// what it held.
template <class T>
int ReadDatabaseFile(const char* lpRoot, int nPath, const DBSTANDING& standing, cCheckedVector<T>& v,
                     std::string* lpRead, DBFILEHELD* lpHeld) {
  const std::string source = StandingNewFile(standing, nPath);
  if (!source.empty()) {
    *lpRead = source;
    if (ReadHeld(*lpRead, v, lpHeld)) return DBREAD_READ;
    if (PathExists(lpRead->c_str())) return DBREAD_NEW_UNREAD;
  }
  *lpRead = JoinPath(lpRoot, ProjectPaths[nPath]);
  return ReadHeld(*lpRead, v, lpHeld) ? DBREAD_READ : DBREAD_FAILED;
}

// What RecoverDatabaseFiles left.
enum eRecovery {
  RECOVERY_LEFT = 0,  // a save's folder could not be removed or read
  RECOVERY_DONE = 1,  // no save is left unfinished
  RECOVERY_WAITS,     // files of a save that stands refuse their new bytes yet, or its record cannot be read now
};

// Finishes a save of the database files that a crash, a power cut or a refused replace
// left (its folder holds a whole record), or removes the folder of one stopped before its
// record was whole. RECOVERY_DONE when no save's folder is left; else each file it could not
// finish, or the folder or record it could not remove or read, goes to lpUnfinished, and
// what is left stays as it is for a later try. Only while the files are held.
int RecoverDatabaseFiles(const char* lpRoot, std::vector<std::string>* lpUnfinished = nullptr) {
  auto unfinished = [lpUnfinished](const std::string& path, int nKind = RECOVERY_LEFT) {
    if (lpUnfinished) lpUnfinished->push_back(path);
    return nKind;
  };
  const std::string targets = JoinPath(lpRoot, kDatabaseFolder);
  for (const std::string& folder : SaveFoldersOf(JoinPath(lpRoot, kSaveName).c_str())) {
    const int kind = SaveFolderKind(folder);
    if (kind == SAVEFOLDER_NONE) continue;
    if (kind == SAVEFOLDER_NOT_OURS) {
      ReportF("%s is no database save's folder (it holds no save's mark); it is left as it is", folder.c_str());
      continue;
    }
    if (kind == SAVEFOLDER_UNLISTED) {
      ReportF("database save folder %s cannot be read now; nothing is finished or removed", folder.c_str());
      return unfinished(folder);
    }
    const std::string record = JoinPath(folder.c_str(), kRecord);
    std::vector<JOURNALSTEP> steps;
    const int state = ReadRecord(folder, &steps);
    if (state == JOURNAL_HELD) {
      // Not "no record": whatever it is, it is read once another program lets it go.
      ReportF("database save record %s cannot be read now (another program holds it for longer than %d ms); "
              "nothing is finished or removed, and the next save or load reads it again",
              record.c_str(), g_nLockWaitMs);
      return unfinished(record, RECOVERY_WAITS);
    }
    if (state != JOURNAL_WHOLE) {
      ReportF("database save folder %s holds no whole record: the save replaced no file, and its files are removed",
              folder.c_str());
      if (!DropSaveFolder(folder)) return unfinished(folder);
      continue;
    }
    // A save whose new file went before any of its files took its bytes can never be finished
    // whole: the rest put in place would mix two sets. It is dropped whole, and the files keep
    // the set they hold.
    const int start = JournalStart(folder.c_str(), targets.c_str(), steps);
    if (start == JOURNAL_START_UNTOLD) {
      ReportF("database save record %s names a new file that is gone, and a file it names cannot be read now; "
              "nothing is finished or removed, and the next save or load looks again",
              record.c_str());
      return unfinished(record, RECOVERY_WAITS);
    }
    if (start == JOURNAL_CANNOT_START) {
      ReportF("database save record %s names new files that are gone, and none of its files was replaced: it can "
              "never be finished whole, and is dropped; the files keep the set they hold",
              record.c_str());
      if (!DropSaveFolder(folder)) return unfinished(folder);
      continue;
    }
    // Nothing is replaced on the word of a record, or from a new file, not known to be on the
    // disk (a save whose flush failed left it): a power cut would then leave half a set.
    if (!FlushFile(record.c_str())) {
      ReportF("database save record %s could not be put on the disk; no file it names is replaced yet",
              record.c_str());
      return unfinished(record, RECOVERY_WAITS);
    }
    for (const JOURNALSTEP& s : steps) {
      const std::string source = JoinPath(folder.c_str(), s.strName.c_str());
      if (PathExists(source.c_str()) && !FlushFile(source.c_str())) {
        ReportF("new database file %s could not be put on the disk; its save is finished by the next save or load",
                source.c_str());
        return unfinished(JoinPath(targets.c_str(), s.strName.c_str()), RECOVERY_WAITS);
      }
    }
    std::vector<size_t> failed, lost;
    CarryOutJournal(folder.c_str(), targets.c_str(), steps, &failed, &lost);
    // Neither the new file nor the file holds what the save recorded: that file cannot be
    // finished, ever. It keeps what it holds, and the folder does not stand in the way of the
    // saves after it, each of which writes every file whole again.
    for (size_t f : lost)
      ReportF("database file %s holds neither the bytes the save record %s recorded for it nor has their new file "
              "%s any more: that save is lost for it, which keeps what it holds until the next save of the databases",
              JoinPath(targets.c_str(), steps[f].strName.c_str()).c_str(), record.c_str(),
              JoinPath(folder.c_str(), steps[f].strName.c_str()).c_str());
    if (!failed.empty()) {
      for (size_t f : failed) {
        const std::string target = JoinPath(targets.c_str(), steps[f].strName.c_str());
        ReportF("database file %s could not be finished as the save record %s names it; the record is kept for the "
                "next load",
                target.c_str(), record.c_str());
        unfinished(target);
      }
      return RECOVERY_WAITS;
    }
    if (lost.empty()) ReportF("database save record %s was found: the save it names is finished", record.c_str());
    else
      ReportF("database save record %s is done with but for the files above, which it cannot finish; its files are "
              "removed",
              record.c_str());
    if (!DropSaveFolder(folder)) return unfinished(folder);
  }
  return RECOVERY_DONE;
}

// Under the lock, no earlier save left: writes the files through a save's folder (see
// cDatabaseSet::SaveAll).
int CommitDatabaseFiles(const char* lpRoot, const std::vector<DBFILEWRITE>& files, std::vector<std::string>* lpFailed,
                        std::vector<std::string>* lpWaiting) {
  auto failed = [lpFailed](const std::string& path) {
    if (lpFailed) lpFailed->push_back(path);
  };
  const std::string targets = JoinPath(lpRoot, kDatabaseFolder);
  // A folder of the save's own, where nothing was: nothing a user has beside the files is
  // written over or removed.
  const std::vector<std::string> names = SaveFoldersOf(JoinPath(lpRoot, kSaveName).c_str());
  std::string folder;
  for (const std::string& name : names)
    if (MakeNewFolder(name.c_str())) {
      folder = name;
      break;
    }
  // The mark is on the disk before anything else is made in the folder: a power cut that
  // kept a file of the save and lost the mark would leave a folder no save owns, for good.
  const std::string begun = folder.empty() ? std::string() : JoinPath(folder.c_str(), kBegun);
  FILE* mark = folder.empty() ? nullptr : CreateNewFileAt(begun.c_str());
  const bool bMarked = mark && std::fclose(mark) == 0 && FlushFile(begun.c_str());
  if (!bMarked) {
    if (folder.empty())
      ReportF("no database file was written: no folder of the save's own could be made beside them (%s to %s are "
              "taken or cannot be made)",
              names.front().c_str(), names.back().c_str());
    else
      ReportF("no database file was written: the mark %s of the save's folder could not be made and put on the disk",
              begun.c_str());
    if (!folder.empty()) DropSaveFolder(folder);
    failed(folder.empty() ? names.front() : folder);
    return DATABASE_NOT_SAVED;
  }
  // The files name each other's elements: every changed file is made and checked before
  // any is replaced, and every one is checked, so one failure hides no other.
  std::vector<JOURNALSTEP> steps;
  bool ok = true;
  for (const DBFILEWRITE& f : files) {
    const std::string path = JoinPath(lpRoot, f.strName.c_str());
    const std::string name = path.substr(path.rfind('\\') + 1);
    const std::string fresh = JoinPath(folder.c_str(), name.c_str());
    std::string now, before;
    FILE* fp = CreateNewFileAt(fresh.c_str());
    const bool bWritten = fp && f.write(fp) && ReadWholeFile(fresh.c_str(), &now);
    const bool bExisted = PathExists(path.c_str()) != 0;
    const bool bOld = bExisted && IsFile(path.c_str()) && ReadWholeFile(path.c_str(), &before);
    // Left alone: its new file goes with the folder.
    if (bWritten && bOld && now == before) continue;
    if (bWritten && (!bExisted || (bOld && !IsReadOnlyFile(path.c_str())))) {
      steps.push_back(JOURNALSTEP{name, true, now.size(), JournalHash(now)});
      continue;
    }
    ReportF("database file %s could not be written", path.c_str());
    failed(path);
    ok = false;
  }
  for (size_t i = 0; ok && i < steps.size(); ++i) {
    const std::string fresh = JoinPath(folder.c_str(), steps[i].strName.c_str());
    if (FlushFile(fresh.c_str())) continue;
    ReportF("database file %s could not be put on the disk", fresh.c_str());
    failed(JoinPath(targets.c_str(), steps[i].strName.c_str()));
    ok = false;
  }
  if (!ok || steps.empty()) {
    if (!ok) ReportF("no database file was written, so that they stay consistent");
    DropSaveFolder(folder);
    return ok ? DATABASE_SAVED : DATABASE_NOT_SAVED;
  }
  const std::string record = JoinPath(folder.c_str(), kRecord);
  const int recordWritten = WriteJournal(folder.c_str(), kRecord, steps);
  if (recordWritten == JOURNAL_NOT_WRITTEN) {
    ReportF("database save record %s could not be put on the disk; no database file was written", record.c_str());
    failed(record);
    DropSaveFolder(folder);
    return DATABASE_NOT_SAVED;
  }
  if (recordWritten == JOURNAL_LEFT) {
    // Not known to be on the disk, so no file is replaced on its word now; what a load
    // will find decides what the save was.
    std::vector<JOURNALSTEP> back;
    if (ReadJournal(folder.c_str(), kRecord, &back) == JOURNAL_WHOLE)
      ReportF("database save record %s could not be put on the disk for sure nor removed; the next save or load "
              "finishes the save it names",
              record.c_str());
    else if (GiveUpSave(folder, steps)) {
      // Not whole now, it may read whole later (another program held it for a moment).
      ReportF("database save record %s could not be put on the disk nor removed, and does not read whole: the save "
              "is given up, and no database file was written",
              record.c_str());
      failed(record);
      return DATABASE_NOT_SAVED;
    } else
      ReportF("database save record %s could not be put on the disk nor removed, and does not read whole now, nor "
              "could its save be given up: the next save or load finishes that save if it finds the record whole",
              record.c_str());
    for (const JOURNALSTEP& s : steps) {
      const std::string target = JoinPath(targets.c_str(), s.strName.c_str());
      ReportF("database file %s waits for its new bytes in %s", target.c_str(),
              JoinPath(folder.c_str(), s.strName.c_str()).c_str());
      if (lpWaiting) lpWaiting->push_back(target);
    }
    return DATABASE_SAVE_WAITS;
  }
  // From here on the save stands.
  std::vector<size_t> refused;
  if (!CarryOutJournal(folder.c_str(), targets.c_str(), steps, &refused)) {
    for (size_t f : refused) {
      const std::string target = JoinPath(targets.c_str(), steps[f].strName.c_str());
      ReportF("database file %s could not be replaced yet; its new bytes wait in %s for the next save or load",
              target.c_str(), JoinPath(folder.c_str(), steps[f].strName.c_str()).c_str());
      if (lpWaiting) lpWaiting->push_back(target);
    }
    ReportF("database save folder %s is kept: the save it holds is finished by the next save or load", folder.c_str());
    return DATABASE_SAVE_WAITS;
  }
  DropSaveFolder(folder);
  return DATABASE_SAVED;
}

// Holds the database files under the root for the caller's length, waiting for another
// program that holds them; false (with a report line) when they could not be held.
bool HoldDatabaseFiles(cFileLock& lock, const char* lpRoot) {
  const std::string path = DatabaseLockPath(lpRoot);
  const int took = lock.TakeWithin(path.c_str(), g_nLockWaitMs);
  if (took == cFileLock::TAKEN) return true;
  if (took == cFileLock::BUSY)
    ReportF("the database files are held by another program (%s) for longer than %d ms", path.c_str(), g_nLockWaitMs);
  else
    ReportF("the database files cannot be held: lock file %s cannot be made", path.c_str());
  return false;
}

// Without the hold: a save stopped or refused is not finished now.
void ReportReadAsTheyAre() {
  ReportF("the database files are read without the hold; a save left unfinished is finished by a later load");
}

// Element 0 of an effect database stands for no effect.
template <class T>
void ClearKindOfFirst(cCheckedVector<T>& v) {
  if (v.empty()) {
    // Reported like any bad index, without writing anything.
    ReportIndexError('V', 0, 0, static_cast<int>(sizeof(T)), CLOSE_DESTROY);
    return;
  }
  v.At(0).m_nKind = 0;
}

}  // namespace

std::string DatabaseLockPath(const char* lpRoot) { return JoinPath(lpRoot, kDatabaseLock); }

int SetDatabaseLockWait(int nMs) {
  const int old = g_nLockWaitMs;
  g_nLockWaitMs = nMs;
  return old;
}

cDatabaseSet::cDatabaseSet() {
  UseLayout(DATA_VERSION);
  Init();
}

cDatabaseSet::~cDatabaseSet() {
  if (GetDatabaseLimits() == this) SetDatabaseLimits(nullptr);
}

void cDatabaseSet::Init() {
  Clear();
  // The built-in elements are read from no file.
  m_read.clear();
  m_vAnimeSet.Reset(1);
  m_vAnime.Reset(2);
  m_vBmpCharaExc.Reset(2);
  m_vSwordType.Reset(1);
  m_vEffect.Reset(2);
  m_vCharaEffect.Reset(2);
  m_vScrEffect.Reset(2);
  m_vPicture.Reset(2);
  m_vSound.Reset(2);
  m_vBgm.Reset(2);
  m_vAnime[0].m_strName.Set("なし");
  m_vAnime[1].m_strName.Set("アクションA");
}

template <class F>
bool cDatabaseSet::ForEachDatabase(F f) {
  return f(m_vAnimeSet, PP_DB_ANIME_SET, 1) && f(m_vAnime, PP_DB_ANIME, 2) &&
         f(m_vBmpCharaExc, PP_DB_BMP_CHARA_EXC, 2) && f(m_vSwordType, PP_DB_SWORD_TYPE, 1) &&
         f(m_vEffect, PP_DB_EFFECT, 2) && f(m_vCharaEffect, PP_DB_CHARA_EFFECT, 2) &&
         f(m_vScrEffect, PP_DB_SCR_EFFECT, 2) && f(m_vPicture, PP_DB_PICTURE, 2) && f(m_vSound, PP_DB_SOUND, 2) &&
         f(m_vBgm, PP_DB_BGM, 2);
}

template <class T>
void cDatabaseSet::LoadOne(cCheckedVector<T>& v, int nPath, int nBuiltIn, const char* lpRoot, bool bWrite,
                           const DBSTANDING& standing, DBFILEHELD* lpHeld) {
  const std::string data = JoinPath(lpRoot, ProjectPaths[nPath]);
  const std::string twin = JoinPath(lpRoot, DefaultTwin(nPath));
  std::string read;
  const int got = ReadDatabaseFile(lpRoot, nPath, standing, v, &read, lpHeld);
  if (got == DBREAD_READ) return;
  if (got == DBREAD_NEW_UNREAD) {
    // The set then holds the file's old bytes: once the save is finished it is not saved
    // over the new ones.
    ReportF("the new bytes of database file %s cannot be read from %s; the file is read as it is", data.c_str(),
            read.c_str());
    if (ReadHeld(data, v, lpHeld)) return;
  }
  const int taken = LoadRecordVector(twin.c_str(), v) ? FALLBACK_DEFAULT : FALLBACK_BUILT_IN;
  if (taken == FALLBACK_BUILT_IN) v.resize(static_cast<size_t>(nBuiltIn));
  // Until the fallback takes the file's place, what the file held is not in the set.
  *lpHeld = FileHeld(data);
  lpHeld->bFellBack = lpHeld->nHeld != DBFILEHELD::MISSING;
  // A newer build's file may be whole for that build: not read, as one held elsewhere is.
  if (lpHeld->nHeld == DBFILEHELD::BYTES && IsNewerData(lpHeld->strBytes, DATA_VERSION)) {
    ReportF("%s was written by a newer build", data.c_str());
    *lpHeld = DBFILEHELD();
    lpHeld->bFellBack = true;
  }
  if (lpHeld->nHeld == DBFILEHELD::UNKNOWN) {
    // Not known to be damaged (another program may hold it for a moment), it may hold the
    // user's data: nothing takes its place, and a save of the set is refused (see SaveAll).
    ReportF("%s cannot be read now; %s is used in its place and not written over it", data.c_str(),
            taken == FALLBACK_DEFAULT ? twin.c_str() : "the built-in default");
    return;
  }
  if (lpHeld->nHeld == DBFILEHELD::BYTES) ReportFallback(data.c_str(), twin.c_str(), taken);
  if (!bWrite) {
    ReportF("%s could not be written: the database files are not held, or a save of them is left unfinished",
            data.c_str());
    return;
  }
  // Written as a save of its own, so that no other file is touched.
  const std::vector<DBFILEWRITE> one = {
      DBFILEWRITE{ProjectPaths[nPath], [&v](FILE* fp) { return WriteRecordVectorFile(fp, v); }}};
  if (!WriteFallback(data.c_str(), [lpRoot, &one](const char*) {
        return CommitDatabaseFiles(lpRoot, one, nullptr, nullptr) == DATABASE_SAVED;
      }) && PathExists(data.c_str()))
    return;
  *lpHeld = HeldOnceFinished(lpRoot, nPath, StandingSave(lpRoot));
}

int cDatabaseSet::LoadAll(const char* lpRoot) {
  ReportEarlierRecords(lpRoot);
  cFileLock lock;
  const bool bHeld = HoldDatabaseFiles(lock, lpRoot);
  if (!bHeld) ReportReadAsTheyAre();
  // A fallback is written only over files that hold one whole save.
  const bool bWrite = bHeld && RecoverDatabaseFiles(lpRoot) == RECOVERY_DONE;
  ReadUntilNoSaveStood(lpRoot, bHeld, [this, lpRoot, bWrite](const DBSTANDING& standing) {
    size_t i = 0;
    return ForEachDatabase([this, lpRoot, bWrite, &standing, &i](auto& v, int nPath, int nBuiltIn) {
      LoadOne(v, nPath, nBuiltIn, lpRoot, bWrite, standing, &m_read[i++]);
      return true;
    });
  });
  ClearEffectEntryZero();
  SetDatabaseLimits(this);
  return 1;
}

int cDatabaseSet::LoadForPlay(const char* lpRoot) {
  ReportEarlierRecords(lpRoot);
  cFileLock lock;
  const bool bHeld = HoldDatabaseFiles(lock, lpRoot);
  if (bHeld) RecoverDatabaseFiles(lpRoot);
  else ReportReadAsTheyAre();
  std::string failed;
  bool bAll = ReadUntilNoSaveStood(lpRoot, bHeld, [this, lpRoot, &failed](const DBSTANDING& standing) {
    size_t i = 0;
    return ForEachDatabase([this, lpRoot, &standing, &failed, &i](auto& v, int nPath, int) {
      return ReadDatabaseFile(lpRoot, nPath, standing, v, &failed, &m_read[i++]) == DBREAD_READ;
    });
  });
  // A set still mixed is not played: the first file that changed under the read is named.
  for (size_t i = 0; bAll && i < m_read.size(); ++i)
    if (m_read[i].nHeld == DBFILEHELD::UNKNOWN) {
      failed = JoinPath(lpRoot, ProjectPaths[kDatabasePaths[i]]);
      bAll = false;
    }
  // The box waits for the user; the files do not wait with it.
  lock.Release();
  if (!bAll) {
    cString text;
    ShowMessageBox(text.Format("%s のロードに失敗！", failed.c_str()), "エラー", MB_OK);
    return 0;
  }
  // Element 0 of an effect database is read everywhere as "no effect".
  auto keepEntryZero = [lpRoot](auto& v, int nPath) {
    if (!v.empty()) return;
    ReportF("%s holds no element; an element of no effect is added", JoinPath(lpRoot, ProjectPaths[nPath]).c_str());
    v.resize(1);
  };
  keepEntryZero(m_vCharaEffect, PP_DB_CHARA_EFFECT);
  keepEntryZero(m_vScrEffect, PP_DB_SCR_EFFECT);
  ClearEffectEntryZero();
  SetDatabaseLimits(this);
  return 1;
}

template <class Reader>
bool cDatabaseSet::ReadUntilNoSaveStood(const char* lpRoot, bool bHeld, Reader read) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_nLockWaitMs);
  for (int nPass = 1;; ++nPass) {
    const DBSTANDING standing = StandingSave(lpRoot);
    m_read.assign(std::size(kDatabasePaths), DBFILEHELD());
    m_strReadRoot = lpRoot;
    const bool bRead = read(standing);
    // Held, no save can run; a read that stopped at a file it could not read is told as such.
    if (bHeld || !bRead) return bRead;
    // Read without the hold, the set is one save's only when every file still holds what was
    // read from it: a save that ran meanwhile changed one read before it.
    const DBSTANDING now = StandingSave(lpRoot);
    std::vector<size_t> changed;
    for (size_t i = 0; i < m_read.size(); ++i) {
      // A file that could not be read at all is no sign of a save; the set says it fell back.
      if (m_read[i].bFellBack && m_read[i].nHeld == DBFILEHELD::UNKNOWN) continue;
      if (!SameHeld(m_read[i], HeldOnceFinished(lpRoot, kDatabasePaths[i], now))) changed.push_back(i);
    }
    if (changed.empty()) return true;
    for (size_t i : changed)
      ReportF("database file %s changed while the databases were read without the hold (another program's save)",
              JoinPath(lpRoot, ProjectPaths[kDatabasePaths[i]]).c_str());
    // A slow read is no reason to give up: only saves that go on changing files past the wait are.
    if (nPass > 1 && std::chrono::steady_clock::now() >= until) {
      // Still changing past the wait: the set is not one save's, and is never saved as one.
      for (size_t i : changed) m_read[i] = DBFILEHELD();
      ReportF("the databases are outdated: they are read again before they can be saved");
      return true;
    }
    ReportF("the databases are read again");
  }
}

int cDatabaseSet::SaveAll(const char* lpRoot, std::vector<std::string>* lpFailed, std::vector<std::string>* lpWaiting,
                          int* lpRefusal) {
  auto refuse = [lpFailed, lpRefusal](int nWhy, const std::vector<std::string>& paths) {
    if (lpFailed) lpFailed->insert(lpFailed->end(), paths.begin(), paths.end());
    if (lpRefusal) *lpRefusal = nWhy;
    return DATABASE_NOT_SAVED;
  };
  if (lpRefusal) *lpRefusal = DATABASE_WRITE_FAILED;
  ReportEarlierRecords(lpRoot);
  cFileLock lock;
  if (!HoldDatabaseFiles(lock, lpRoot)) {
    ReportF("no database file was written");
    return refuse(DATABASE_FILES_HELD, {DatabaseLockPath(lpRoot)});
  }
  // A save left unfinished is finished first: a new save never stands beside one whose
  // steps are still to be done.
  std::vector<std::string> unfinished;
  const int recovered = RecoverDatabaseFiles(lpRoot, &unfinished);
  if (recovered != RECOVERY_DONE) {
    ReportF("an earlier save of the database files could not be finished; no database file was written");
    if (recovered == RECOVERY_WAITS && lpWaiting) lpWaiting->insert(lpWaiting->end(), unfinished.begin(), unfinished.end());
    return refuse(recovered == RECOVERY_WAITS ? DATABASE_EARLIER_WAITS : DATABASE_WRITE_FAILED, unfinished);
  }
  // A file the set holds a fallback for is written over only once its damaged bytes are
  // kept aside; one that could not be read may hold the user's data.
  std::vector<std::string> unread;
  for (size_t i = 0; m_strReadRoot == lpRoot && i < m_read.size(); ++i) {
    if (!m_read[i].bFellBack) continue;
    const std::string path = JoinPath(lpRoot, ProjectPaths[kDatabasePaths[i]]);
    const DBFILEHELD now = FileHeld(path);
    if (m_read[i].nHeld == DBFILEHELD::UNKNOWN || now.nHeld == DBFILEHELD::UNKNOWN) unread.push_back(path);
  }
  if (!unread.empty()) {
    for (const std::string& path : unread)
      ReportF("database file %s could not be read when the databases were; the set holds defaults in its place",
              path.c_str());
    ReportF("no database file was written, so that what those files hold is not lost");
    return refuse(DATABASE_FILE_NOT_READ, unread);
  }
  // A set read from the files is written only over what it was read from: a file that holds
  // anything else was saved since (by another program, or by a save that stood then and is
  // finished now), and the set would undo that save in it. A file that cannot be read says
  // nothing here; the save refuses it below.
  std::vector<std::string> changed;
  for (size_t i = 0; m_strReadRoot == lpRoot && i < m_read.size(); ++i) {
    const std::string path = JoinPath(lpRoot, ProjectPaths[kDatabasePaths[i]]);
    const DBFILEHELD now = FileHeld(path);
    if (now.nHeld != DBFILEHELD::UNKNOWN && !SameHeld(m_read[i], now)) changed.push_back(path);
  }
  if (!changed.empty()) {
    for (const std::string& path : changed)
      ReportF("database file %s was changed by another save after the databases were read", path.c_str());
    ReportF("no database file was written, so that that save is not undone: the databases are to be read again");
    return refuse(DATABASE_SET_OUTDATED, changed);
  }
  // Each damaged file moved aside, with what the set was read from, until the save stands: a
  // save refused before that puts it back, so that it changed no file.
  struct KEPT {
    size_t i;
    std::string strPath, strKept;
    DBFILEHELD read;
  };
  std::vector<KEPT> kept;
  const auto putBack = [this, &kept] {
    for (const KEPT& k : kept) {
      if (!RenameNew(k.strKept.c_str(), k.strPath.c_str())) continue;
      ReportF("damaged file %s is put back in its place, as the save wrote nothing", k.strPath.c_str());
      m_read[k.i] = k.read;
    }
  };
  for (size_t i = 0; m_strReadRoot == lpRoot && i < m_read.size(); ++i) {
    if (!m_read[i].bFellBack || m_read[i].nHeld != DBFILEHELD::BYTES) continue;
    const std::string path = JoinPath(lpRoot, ProjectPaths[kDatabasePaths[i]]);
    std::string aside;
    if (!KeepDamagedFile(path.c_str(), &aside)) {
      ReportF("no database file was written, so that the damaged file is not lost");
      putBack();
      return refuse(DATABASE_WRITE_FAILED, {path});
    }
    kept.push_back(KEPT{i, path, aside, m_read[i]});
    // The file is gone from its place: a save refused below finds it so.
    m_read[i] = FileHeld(path);
  }
  ClearEffectEntryZero();
  std::vector<DBFILEWRITE> files;
  ForEachDatabase([&files](auto& v, int nPath, int) {
    files.push_back(DBFILEWRITE{ProjectPaths[nPath], [&v](FILE* fp) { return WriteRecordVectorFile(fp, v); }});
    return true;
  });
  const int saved = CommitDatabaseFiles(lpRoot, files, lpFailed, lpWaiting);
  if (saved == DATABASE_NOT_SAVED) putBack();
  // The files hold the set now, or will once the save that stands is finished.
  if (saved != DATABASE_NOT_SAVED) {
    const DBSTANDING standing = StandingSave(lpRoot);
    m_read.clear();
    m_strReadRoot = lpRoot;
    for (int nPath : kDatabasePaths) m_read.push_back(HeldOnceFinished(lpRoot, nPath, standing));
  }
  return saved;
}

void cDatabaseSet::CopyElementsFrom(const cDatabaseSet& other) {
  m_vAnimeSet = other.m_vAnimeSet;
  m_vAnime = other.m_vAnime;
  m_vBmpCharaExc = other.m_vBmpCharaExc;
  m_vSwordType = other.m_vSwordType;
  m_vEffect = other.m_vEffect;
  m_vCharaEffect = other.m_vCharaEffect;
  m_vScrEffect = other.m_vScrEffect;
  m_vPicture = other.m_vPicture;
  m_vSound = other.m_vSound;
  m_vBgm = other.m_vBgm;
}

void cDatabaseSet::ClearEffectEntryZero() {
  ClearKindOfFirst(m_vCharaEffect);
  ClearKindOfFirst(m_vScrEffect);
}

int cDatabaseSet::GetSwordTime(int nSwordType) const { return SwordTime(*this, nSwordType); }

int cDatabaseSet::Size(int nDatabase) const {
  switch (nDatabase) {
    case DB_ANIMESET: return m_vAnimeSet.Size();
    case DB_ANIME: return m_vAnime.Size();
    case DB_BMPCHARAEXC: return m_vBmpCharaExc.Size();
    case DB_SWORDTYPE: return m_vSwordType.Size();
    case DB_EFFECT: return m_vEffect.Size();
    case DB_CHARAEFFECT: return m_vCharaEffect.Size();
    case DB_SCREFFECT: return m_vScrEffect.Size();
    case DB_PICTURE: return m_vPicture.Size();
    case DB_SOUND: return m_vSound.Size();
    case DB_BGM: return m_vBgm.Size();
  }
  return 0;
}

int cDatabaseSet::SwordPositions(int nSwordType) const {
  return OutOfRange(nSwordType, m_vSwordType.Size()) ? 0 : m_vSwordType[nSwordType].m_vPos.Size();
}

int cDatabaseSet::SwordPositionTime(int nSwordType, int nPosition) const {
  if (OutOfRange(nPosition, SwordPositions(nSwordType))) return 0;
  return m_vSwordType[nSwordType].m_vPos[nPosition].m_nTime;
}
