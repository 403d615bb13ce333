#include "model/database_set.h"

#include <chrono>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "common/bmpfile.h"
#include "common/hooks.h"
#include "common/report.h"
#include "common/wintypes.h"
#include "common/safewrite.h"
#include "common/safewrite_journal.h"
#include "model/project_paths.h"

cDatabaseSet Database;

namespace {

// A save of the database files, beside them (see common/safewrite_journal.h): its plan,
// naming the new files it is about to write, is on the disk before any of them; its
// journal, naming the new files that take their files' places, stands for the save once it
// is whole on the disk; the lock file is held while the files are written or read.
const char kDatabasePlan[] = "data\\database\\Commit.plan";
const char kDatabaseJournal[] = "data\\database\\Commit.jnl";
const char kDatabaseLock[] = "data\\database\\Commit.lock";

// A game's load holds the files for a moment, a save not much longer: a few seconds
// outlast either, and a start does not hang on a program that holds them for good.
int g_nLockWaitMs = 5000;

const int kDatabasePaths[] = {PP_DB_ANIME_SET, PP_DB_ANIME,        PP_DB_BMP_CHARA_EXC, PP_DB_SWORD_TYPE,
                              PP_DB_EFFECT,    PP_DB_CHARA_EFFECT, PP_DB_SCR_EFFECT,    PP_DB_PICTURE,
                              PP_DB_SOUND,     PP_DB_BGM};

// The names a save may give the new bytes of a database file: "<name>.new", then
// "<name>.new2" to "<name>.new99", the first that nothing has.
const int kNewFileNames = 99;
std::string NewFileName(const std::string& name, int n) {
  return n == 1 ? name + ".new" : name + ".new" + std::to_string(n);
}

// Only these steps are followed: a database file takes the bytes of a new file of its
// own. A journal or plan naming anything else is not followed at all.
bool IsDatabaseStep(const JOURNALSTEP& s) {
  for (int p : kDatabasePaths) {
    if (s.strTarget != ProjectPaths[p]) continue;
    for (int n = 1; n <= kNewFileNames; ++n)
      if (s.strSource == NewFileName(s.strTarget, n)) return true;
  }
  return false;
}

// A database file a save writes: its project path, and the writer of its new bytes into
// an open file, which it closes.
struct DBFILEWRITE {
  std::string strName;
  std::function<int(FILE*)> write;
};

// One file of a save: where it is, and where its new bytes go.
struct DBFILECHANGE {
  std::string strName;     // the project path, as a journal names it
  std::string strPath;     // the same under the root
  std::string strNewName;  // its new file's project path
  std::string strNewPath;
};

// The plan or journal under the root, read; a whole one naming other files counts as one
// that cannot be followed (JOURNAL_UNREADABLE), with a report line unless bQuiet.
int ReadDatabaseJournal(const char* lpRoot, const char* lpName, std::vector<JOURNALSTEP>* lpSteps,
                        bool bQuiet = false) {
  // One held by another program for a moment is waited for, as the files are.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_nLockWaitMs);
  int state;
  while ((state = ReadJournal(lpRoot, lpName, lpSteps)) == JOURNAL_HELD && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (state != JOURNAL_WHOLE) return state;
  for (const JOURNALSTEP& s : *lpSteps)
    if (!IsDatabaseStep(s)) {
      if (!bQuiet)
        ReportF("%s names %s for %s, which is no database file's new file; it is not followed",
                JoinPath(lpRoot, lpName).c_str(), s.strSource.c_str(), s.strTarget.c_str());
      lpSteps->clear();
      return JOURNAL_UNREADABLE;
    }
  return state;
}

// The steps of the whole journal that stands under the root; none when there is none.
std::vector<JOURNALSTEP> StandingSteps(const char* lpRoot) {
  std::vector<JOURNALSTEP> steps;
  if (ReadDatabaseJournal(lpRoot, kDatabaseJournal, &steps, true) != JOURNAL_WHOLE) steps.clear();
  return steps;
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
  const DBFILEHELD before = FileHeld(path);
  const int read = LoadRecordVector(path.c_str(), v);
  *lpHeld = FileHeld(path);
  if (!SameHeld(before, *lpHeld)) *lpHeld = DBFILEHELD();
  return read;
}

// What a database file under the root holds once the save that stands (standing) is
// finished: the new file of its step not done yet, else the file. Only while the files are
// held.
DBFILEHELD HeldOnceFinished(const char* lpRoot, int nPath, const std::vector<JOURNALSTEP>& standing) {
  for (const JOURNALSTEP& s : standing) {
    const std::string source = JoinPath(lpRoot, s.strSource.c_str());
    if (s.strTarget == ProjectPaths[nPath] && PathExists(source.c_str())) return FileHeld(source);
  }
  return FileHeld(JoinPath(lpRoot, ProjectPaths[nPath]));
}

// What reading a database file found.
enum eDatabaseRead {
  DBREAD_FAILED = 0,  // the file, with no new bytes waiting for it, could not be read
  DBREAD_READ = 1,
  DBREAD_NEW_UNREAD,  // its new bytes wait in a file that cannot be read: the file is not read
};

// A database file under the root as the save that stands holds it: while a step of its
// whole journal (standing) is not done, from that step's new file, else the file itself
// (also once another program finished the step meanwhile and the new file is gone). lpRead
// gets the path read or tried, lpHeld what it held.
template <class T>
int ReadDatabaseFile(const char* lpRoot, int nPath, const std::vector<JOURNALSTEP>& standing, cCheckedVector<T>& v,
                     std::string* lpRead, DBFILEHELD* lpHeld) {
  for (const JOURNALSTEP& s : standing) {
    if (s.strTarget != ProjectPaths[nPath]) continue;
    *lpRead = JoinPath(lpRoot, s.strSource.c_str());
    if (ReadHeld(*lpRead, v, lpHeld)) return DBREAD_READ;
    if (PathExists(lpRead->c_str())) return DBREAD_NEW_UNREAD;
  }
  *lpRead = JoinPath(lpRoot, ProjectPaths[nPath]);
  return ReadHeld(*lpRead, v, lpHeld) ? DBREAD_READ : DBREAD_FAILED;
}

// Removes the new files a plan names that are there (a save's own: it wrote them after the
// plan was on the disk, under names nothing had). 1 when none is left.
int DropPlannedFiles(const char* lpRoot, const std::vector<JOURNALSTEP>& plan) {
  int ok = 1;
  for (const JOURNALSTEP& s : plan) {
    const std::string path = JoinPath(lpRoot, s.strSource.c_str());
    if (!IsFile(path.c_str()) || RemoveFile(path.c_str())) continue;
    ReportF("new database file %s could not be removed", path.c_str());
    ok = 0;
  }
  return ok;
}

// After a save that wrote no database file: the new files it made go, then its plan. The
// plan stays while one of them does, so that the next load removes it.
void DropSave(const char* lpRoot, const std::vector<JOURNALSTEP>& plan, const std::vector<bool>& made) {
  std::vector<JOURNALSTEP> own;
  for (size_t i = 0; i < plan.size(); ++i)
    if (made[i]) own.push_back(plan[i]);
  const std::string path = JoinPath(lpRoot, kDatabasePlan);
  if (!DropPlannedFiles(lpRoot, own) || !RemoveFile(path.c_str()))
    ReportF("database save plan %s is kept: the next load removes what it names", path.c_str());
}

// What RecoverDatabaseFiles left.
enum eRecovery {
  RECOVERY_LEFT = 0,     // a journal, a plan or a new file could not be removed
  RECOVERY_DONE = 1,     // no save is left unfinished
  RECOVERY_WAITS,        // files of a save that stands refuse their new bytes yet
  RECOVERY_UNKNOWN,      // a journal or plan that cannot be followed is kept
};

// Finishes a save of the database files that a crash, a power cut or a refused replace
// left (its journal is whole), or drops what a save left before its journal was (its plan
// and new files). RECOVERY_DONE when neither is left; else each file it could not finish,
// or the journal or plan it could not follow or remove, goes to lpUnfinished, and what is
// left stays as it is for a later try.
int RecoverDatabaseFiles(const char* lpRoot, std::vector<std::string>* lpUnfinished = nullptr) {
  const std::string journal = JoinPath(lpRoot, kDatabaseJournal), plan = JoinPath(lpRoot, kDatabasePlan);
  auto unfinished = [lpUnfinished](const std::string& path, int nKind = RECOVERY_LEFT) {
    if (lpUnfinished) lpUnfinished->push_back(path);
    return nKind;
  };
  // Neither finished nor removed: it may be a journal of an earlier build (which also put
  // files back), or none at all. The user decides, so the report says what to do.
  auto unknown = [&unfinished](const std::string& path, const char* lpWhat) {
    ReportF("database save %s %s cannot be followed (no journal of this program's, or one of an earlier build); it "
            "is kept, and the database files are read as they are: check them, then remove it to save them again",
            lpWhat, path.c_str());
    return unfinished(path, RECOVERY_UNKNOWN);
  };
  std::vector<JOURNALSTEP> steps, planned;
  const int state = ReadDatabaseJournal(lpRoot, kDatabaseJournal, &steps);
  const int planState = ReadDatabaseJournal(lpRoot, kDatabasePlan, &planned);
  // Not "no journal": whatever it is, it is read once another program lets it go.
  for (const auto& [nState, path] : {std::make_pair(state, journal), std::make_pair(planState, plan)})
    if (nState == JOURNAL_HELD) {
      ReportF("database save record %s cannot be read now (another program holds it for longer than %d ms); "
              "nothing is finished or removed, and the next save or load reads it again",
              path.c_str(), g_nLockWaitMs);
      return unfinished(path, RECOVERY_WAITS);
    }
  if (state == JOURNAL_WHOLE) {
    // Nothing is replaced on the word of a journal, or from a new file, not known to be on the
    // disk (a save whose flush failed left it): a power cut would then leave half a set.
    if (!FlushFile(journal.c_str())) {
      ReportF("database save journal %s could not be put on the disk; no file it names is replaced yet",
              journal.c_str());
      return unfinished(journal, RECOVERY_WAITS);
    }
    std::vector<size_t> failed, lost;
    for (size_t i = 0; i < steps.size(); ++i) {
      const std::string source = JoinPath(lpRoot, steps[i].strSource.c_str());
      if (PathExists(source.c_str()) && !FlushFile(source.c_str())) {
        ReportF("new database file %s could not be put on the disk; the journal %s is kept for the next load",
                source.c_str(), journal.c_str());
        return unfinished(JoinPath(lpRoot, steps[i].strTarget.c_str()), RECOVERY_WAITS);
      }
    }
    CarryOutJournal(lpRoot, steps, &failed, &lost);
    // Neither the new file nor the file holds what the save recorded: that file cannot be
    // finished, ever. It keeps what it holds, and the journal does not stand in the way of the
    // saves after it, each of which writes every file whole again.
    for (size_t f : lost)
      ReportF("database file %s holds neither the bytes the save journal %s recorded for it nor has their new "
              "file %s any more; it keeps what it holds, and the next save of the databases writes it again",
              JoinPath(lpRoot, steps[f].strTarget.c_str()).c_str(), journal.c_str(),
              JoinPath(lpRoot, steps[f].strSource.c_str()).c_str());
    if (!failed.empty()) {
      for (size_t f : failed) {
        const std::string target = JoinPath(lpRoot, steps[f].strTarget.c_str());
        ReportF("database file %s could not be finished as the journal %s names it; the journal is kept for the next "
                "load",
                target.c_str(), journal.c_str());
        unfinished(target);
      }
      return RECOVERY_WAITS;
    }
    if (lost.empty()) ReportF("database save journal %s was found: the save it names is finished", journal.c_str());
    else
      ReportF("database save journal %s is done with but for the files above, which it cannot finish; it is removed",
              journal.c_str());
    if (!RemoveFile(journal.c_str())) {
      ReportF("database save journal %s could not be removed", journal.c_str());
      return unfinished(journal);
    }
  } else if (state == JOURNAL_TORN && planState == JOURNAL_WHOLE) {
    // The save stopped while its journal was written, before any file was replaced.
    ReportF("database save journal %s is not whole: the save replaced no file, and its new files are dropped",
            journal.c_str());
    if (!DropPlannedFiles(lpRoot, planned) || !RemoveFile(journal.c_str())) return unfinished(journal);
  } else if (state != JOURNAL_NONE) {
    return unknown(journal, "journal");
  }
  // No journal now: a plan left names new files that no journal takes (a save stopped before
  // its journal, or the unchanged files of one that stood).
  if (planState == JOURNAL_WHOLE) {
    ReportF("database save plan %s was found: the new files it names that are left are dropped", plan.c_str());
    if (!DropPlannedFiles(lpRoot, planned)) return unfinished(plan);
  } else if (planState == JOURNAL_UNREADABLE) {
    return unknown(plan, "plan");
  }
  // A plan that is not whole was cut while it was written, before any new file.
  if (planState != JOURNAL_NONE && !RemoveFile(plan.c_str())) {
    ReportF("database save plan %s could not be removed", plan.c_str());
    return unfinished(plan);
  }
  return RECOVERY_DONE;
}

// Under the lock, no earlier save left: writes the files through a plan and a journal (see
// cDatabaseSet::SaveAll).
int CommitDatabaseFiles(const char* lpRoot, const std::vector<DBFILEWRITE>& files, std::vector<std::string>* lpFailed,
                        std::vector<std::string>* lpWaiting) {
  auto failed = [lpFailed](const std::string& path) {
    if (lpFailed) lpFailed->push_back(path);
  };
  const std::string plan = JoinPath(lpRoot, kDatabasePlan), journal = JoinPath(lpRoot, kDatabaseJournal);
  // Every new file under a name nothing has: a user's "<name>.new" is never written over.
  std::vector<DBFILECHANGE> all;
  std::vector<JOURNALSTEP> planned;
  bool ok = true;
  for (const DBFILEWRITE& f : files) {
    DBFILECHANGE c;
    c.strName = f.strName;
    c.strPath = JoinPath(lpRoot, f.strName.c_str());
    for (int n = 1; n <= kNewFileNames && c.strNewName.empty(); ++n) {
      const std::string name = NewFileName(f.strName, n);
      if (!PathExists(JoinPath(lpRoot, name.c_str()).c_str())) c.strNewName = name;
    }
    if (c.strNewName.empty()) {
      ReportF("database file %s could not be written: no name beside it is free for its new bytes", c.strPath.c_str());
      failed(c.strPath);
      ok = false;
    }
    c.strNewPath = JoinPath(lpRoot, c.strNewName.c_str());
    all.push_back(c);
    // A plan only names the new files to drop: no bytes to record yet.
    planned.push_back(JOURNALSTEP{c.strName, c.strNewName, true, 0, 0});
  }
  if (!ok) {
    ReportF("no database file was written, so that they stay consistent");
    return DATABASE_NOT_SAVED;
  }
  const int planWritten = WriteJournal(lpRoot, kDatabasePlan, planned);
  if (planWritten != JOURNAL_ON_DISK) {
    ReportF("database save plan %s could not be put on the disk; no database file was written", plan.c_str());
    if (planWritten == JOURNAL_LEFT) ReportF("what was written of %s is removed by the next load", plan.c_str());
    failed(plan);
    return DATABASE_NOT_SAVED;
  }
  // The files name each other's elements: every changed file is made and checked before
  // any is replaced, and every one is checked, so one failure hides no other.
  std::vector<JOURNALSTEP> steps;
  std::vector<bool> made(all.size(), false);  // a name taken meanwhile is not the save's
  bool bUnchangedLeft = false;
  for (size_t i = 0; i < all.size(); ++i) {
    const DBFILECHANGE& c = all[i];
    const char* path = c.strPath.c_str();
    std::string now, before;
    FILE* fp = CreateNewFileAt(c.strNewPath.c_str());
    made[i] = fp != nullptr;
    const bool bWritten = fp && files[i].write(fp) && ReadWholeFile(c.strNewPath.c_str(), &now);
    const bool bExisted = PathExists(path) != 0;
    const bool bOld = bExisted && IsFile(path) && ReadWholeFile(path, &before);
    if (bWritten && bOld && now == before) {
      // Left alone; a new file that stays is the plan's to remove later.
      if (!RemoveFile(c.strNewPath.c_str())) bUnchangedLeft = true;
      continue;
    }
    if (bWritten && (!bExisted || (bOld && !IsReadOnlyFile(path)))) {
      steps.push_back(JOURNALSTEP{c.strName, c.strNewName, true, now.size(), JournalHash(now)});
      continue;
    }
    ReportF("database file %s could not be written", path);
    failed(c.strPath);
    ok = false;
  }
  for (size_t i = 0; ok && i < steps.size(); ++i) {
    const std::string fresh = JoinPath(lpRoot, steps[i].strSource.c_str());
    if (FlushFile(fresh.c_str())) continue;
    ReportF("database file %s could not be put on the disk", fresh.c_str());
    failed(JoinPath(lpRoot, steps[i].strTarget.c_str()));
    ok = false;
  }
  if (!ok || steps.empty()) {
    if (!ok) ReportF("no database file was written, so that they stay consistent");
    DropSave(lpRoot, planned, made);
    return ok ? DATABASE_SAVED : DATABASE_NOT_SAVED;
  }
  const int journalWritten = WriteJournal(lpRoot, kDatabaseJournal, steps);
  if (journalWritten == JOURNAL_NOT_WRITTEN) {
    ReportF("database save journal %s could not be put on the disk; no database file was written", journal.c_str());
    failed(journal);
    DropSave(lpRoot, planned, made);
    return DATABASE_NOT_SAVED;
  }
  if (journalWritten == JOURNAL_LEFT) {
    // Not known to be on the disk, so no file is replaced on its word now; what a load
    // will find decides what the save was.
    std::vector<JOURNALSTEP> back;
    if (ReadJournal(lpRoot, kDatabaseJournal, &back) != JOURNAL_WHOLE) {
      ReportF("database save journal %s could not be put on the disk nor removed; it is not whole, and the next load "
              "drops it: no database file was written",
              journal.c_str());
      failed(journal);
      for (size_t i = 0; i < all.size(); ++i)
        if (made[i]) RemoveFile(all[i].strNewPath.c_str());
      return DATABASE_NOT_SAVED;
    }
    ReportF("database save journal %s could not be put on the disk for sure nor removed; the next save or load "
            "finishes the save it names",
            journal.c_str());
    for (const JOURNALSTEP& s : steps) {
      const std::string target = JoinPath(lpRoot, s.strTarget.c_str());
      ReportF("database file %s waits for its new bytes in %s", target.c_str(),
              JoinPath(lpRoot, s.strSource.c_str()).c_str());
      if (lpWaiting) lpWaiting->push_back(target);
    }
    return DATABASE_SAVE_WAITS;
  }
  // From here on the save stands.
  if (bUnchangedLeft || !RemoveFile(plan.c_str()))
    ReportF("database save plan %s is kept: the next load removes what it names", plan.c_str());
  std::vector<size_t> refused;
  if (!CarryOutJournal(lpRoot, steps, &refused)) {
    for (size_t f : refused) {
      const std::string target = JoinPath(lpRoot, steps[f].strTarget.c_str());
      ReportF("database file %s could not be replaced yet; its new bytes wait in %s for the next save or load",
              target.c_str(), JoinPath(lpRoot, steps[f].strSource.c_str()).c_str());
      if (lpWaiting) lpWaiting->push_back(target);
    }
    ReportF("database save journal %s is kept: the save it names is finished by the next save or load",
            journal.c_str());
    return DATABASE_SAVE_WAITS;
  }
  if (!RemoveFile(journal.c_str()))
    ReportF("database save journal %s could not be removed; the next load removes it", journal.c_str());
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
                           const std::vector<JOURNALSTEP>& standing, DBFILEHELD* lpHeld) {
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
  if (PathExists(data.c_str())) ReportFallback(data.c_str(), twin.c_str(), taken);
  // Until the fallback takes the file's place, what the file held is not in the set.
  *lpHeld = FileHeld(data);
  lpHeld->bFellBack = lpHeld->nHeld != DBFILEHELD::MISSING;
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
  *lpHeld = HeldOnceFinished(lpRoot, nPath, StandingSteps(lpRoot));
}

int cDatabaseSet::LoadAll(const char* lpRoot) {
  cFileLock lock;
  const bool bHeld = HoldDatabaseFiles(lock, lpRoot);
  if (!bHeld) ReportReadAsTheyAre();
  // A fallback is written only over files that hold one whole save.
  const bool bWrite = bHeld && RecoverDatabaseFiles(lpRoot) == RECOVERY_DONE;
  ReadUntilNoSaveStood(lpRoot, bHeld, [this, lpRoot, bWrite](const std::vector<JOURNALSTEP>& standing) {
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
  cFileLock lock;
  const bool bHeld = HoldDatabaseFiles(lock, lpRoot);
  if (bHeld) RecoverDatabaseFiles(lpRoot);
  else ReportReadAsTheyAre();
  std::string failed;
  bool bAll = ReadUntilNoSaveStood(lpRoot, bHeld, [this, lpRoot, &failed](const std::vector<JOURNALSTEP>& standing) {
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
    const std::vector<JOURNALSTEP> standing = StandingSteps(lpRoot);
    m_read.assign(std::size(kDatabasePaths), DBFILEHELD());
    m_strReadRoot = lpRoot;
    const bool bRead = read(standing);
    // Held, no save can run; a read that stopped at a file it could not read is told as such.
    if (bHeld || !bRead) return bRead;
    // Read without the hold, the set is one save's only when every file still holds what was
    // read from it: a save that ran meanwhile changed one read before it.
    const std::vector<JOURNALSTEP> now = StandingSteps(lpRoot);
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
  cFileLock lock;
  if (!HoldDatabaseFiles(lock, lpRoot)) {
    ReportF("no database file was written");
    return refuse(DATABASE_FILES_HELD, {DatabaseLockPath(lpRoot)});
  }
  // A save left unfinished is finished first: a new journal never stands beside one whose
  // steps are still to be done.
  std::vector<std::string> unfinished;
  const int recovered = RecoverDatabaseFiles(lpRoot, &unfinished);
  if (recovered != RECOVERY_DONE) {
    ReportF("an earlier save of the database files could not be finished; no database file was written");
    if (recovered == RECOVERY_WAITS && lpWaiting) lpWaiting->insert(lpWaiting->end(), unfinished.begin(), unfinished.end());
    return refuse(recovered == RECOVERY_WAITS    ? DATABASE_EARLIER_WAITS
                  : recovered == RECOVERY_UNKNOWN ? DATABASE_JOURNAL_UNKNOWN
                                                  : DATABASE_WRITE_FAILED,
                  unfinished);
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
  for (size_t i = 0; m_strReadRoot == lpRoot && i < m_read.size(); ++i) {
    if (!m_read[i].bFellBack || m_read[i].nHeld != DBFILEHELD::BYTES) continue;
    const std::string path = JoinPath(lpRoot, ProjectPaths[kDatabasePaths[i]]);
    if (!KeepDamagedFile(path.c_str())) {
      ReportF("no database file was written, so that the damaged file is not lost");
      return refuse(DATABASE_WRITE_FAILED, {path});
    }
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
  // The files hold the set now, or will once the save that stands is finished.
  if (saved != DATABASE_NOT_SAVED) {
    const std::vector<JOURNALSTEP> standing = StandingSteps(lpRoot);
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
