#include "model/database_set.h"

#include <string>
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

// A database that would be written as the file already holds it leaves the file alone:
// only what changed is written.
template <class T>
int WriteDatabaseFile(const char* lpPath, cCheckedVector<T>& v) {
  const std::string fresh = FreshFileOf(lpPath);
  const int written = SaveRecordVector(fresh.c_str(), v);
  std::string now, before;
  if (written && ReadWholeFile(fresh.c_str(), &now) && ReadWholeFile(lpPath, &before) && now == before) {
    RemoveFile(fresh.c_str());
    return 1;
  }
  return ReplaceWithFreshFile(fresh.c_str(), lpPath, written);
}

// Every save of the database files goes through this journal beside them (see
// common/safewrite_journal.h): a load finishes a save that a crash stopped.
const char kDatabaseJournal[] = "data\\database\\Commit.jnl";

const int kDatabasePaths[] = {PP_DB_ANIME_SET, PP_DB_ANIME,        PP_DB_BMP_CHARA_EXC, PP_DB_SWORD_TYPE,
                              PP_DB_EFFECT,    PP_DB_CHARA_EFFECT, PP_DB_SCR_EFFECT,    PP_DB_PICTURE,
                              PP_DB_SOUND,     PP_DB_BGM};

// The old bytes of a database file, written beside it to put it back after a save that
// could not replace every file.
std::string PutBackFileOf(const std::string& path) { return path + ".old"; }

// A database file a save changes: the bytes it held (none when it was missing) and the
// complete new file written beside it.
struct DBFILECHANGE {
  std::string strName;  // the project path, as the journal names it
  std::string strPath;  // the same under the root
  std::string strFresh;
  std::string strBefore;
  bool bExisted;
};

// Writes the new bytes of a database beside its file when they differ from the file's;
// the change is then added to lpChanges. 0 when the file could not take them: a file
// marked read-only or a folder in its place, or a new file that could not be written
// whole (nothing is then left beside it).
template <class T>
int PrepareDatabaseFile(const char* lpRoot, const char* lpName, cCheckedVector<T>& v,
                        std::vector<DBFILECHANGE>* lpChanges) {
  DBFILECHANGE change;
  change.strName = lpName;
  change.strPath = JoinPath(lpRoot, lpName);
  const std::string& path = change.strPath;
  change.strFresh = FreshFileOf(path.c_str());
  change.bExisted = PathExists(path.c_str()) != 0;
  if (!SaveRecordVector(change.strFresh.c_str(), v)) {
    RemoveFile(change.strFresh.c_str());
    return 0;
  }
  std::string now;
  const bool bFresh = ReadWholeFile(change.strFresh.c_str(), &now) != 0;
  // Its old bytes are kept to put it back should a later file fail.
  const bool bOld = change.bExisted && IsFile(path.c_str()) && ReadWholeFile(path.c_str(), &change.strBefore);
  const bool bSame = bFresh && bOld && now == change.strBefore;
  const bool bTakes = bFresh && !bSame && (!change.bExisted || (bOld && !IsReadOnlyFile(path.c_str())));
  if (bSame || !bTakes) {
    RemoveFile(change.strFresh.c_str());
    return bSame ? 1 : 0;
  }
  lpChanges->push_back(change);
  return 1;
}

void RemoveDatabaseJournal(const char* lpRoot) {
  const std::string journal = JoinPath(lpRoot, kDatabaseJournal);
  if (!RemoveFile(journal.c_str()))
    ReportF("database save journal %s could not be removed; the next load removes it", journal.c_str());
}

// The replace of changes[nReplaced] was refused: the files replaced before it get their
// old bytes back and the new files after it are dropped. A journal of its own takes the
// save's place first, so that a crash from then on ends in the old files, as one before
// it ends in the new ones. A file that keeps its new bytes goes to lpKeptNew; the
// journal then stays, for the next load to finish the put-back.
void PutBackDatabaseFiles(const char* lpRoot, const std::vector<DBFILECHANGE>& changes, size_t nReplaced,
                          std::vector<std::string>* lpKeptNew) {
  const std::string journal = JoinPath(lpRoot, kDatabaseJournal);
  auto keptNew = [lpKeptNew](const DBFILECHANGE& c) {
    ReportF("database file %s could not be put back as it was; it holds the new bytes", c.strPath.c_str());
    if (lpKeptNew) lpKeptNew->push_back(c.strPath);
  };
  // Each step, and the file it puts back (none: a new file dropped).
  std::vector<JOURNALSTEP> steps;
  std::vector<const DBFILECHANGE*> putBack;
  for (size_t i = nReplaced; i < changes.size(); ++i) {
    steps.push_back(JOURNALSTEP{FreshFileOf(changes[i].strName.c_str()), ""});
    putBack.push_back(nullptr);
  }
  for (size_t i = 0; i < nReplaced; ++i) {
    const DBFILECHANGE& c = changes[i];
    std::string source;  // none: a file the save made is removed
    if (c.bExisted) {
      const std::string old = PutBackFileOf(c.strPath);
      if (!WriteWholeFile(old.c_str(), c.strBefore) || !FlushFile(old.c_str())) {
        RemoveFile(old.c_str());
        keptNew(c);
        continue;
      }
      source = PutBackFileOf(c.strName);
    }
    steps.push_back(JOURNALSTEP{c.strName, source});
    putBack.push_back(&c);
  }
  const bool bJournal = WriteJournal(lpRoot, kDatabaseJournal, steps) != 0;
  if (!bJournal) {
    ReportF("database put-back journal %s could not be put on the disk; the files are put back without one",
            journal.c_str());
    if (!RemoveFile(journal.c_str())) {
      // The save's journal stays whole, and a load would finish the save over files put
      // back: they keep their new bytes, and the next load replaces the others too.
      ReportF("database save journal %s could not be removed; the next load finishes the save", journal.c_str());
      for (size_t i = 0; i < steps.size(); ++i)
        if (putBack[i]) {
          if (putBack[i]->bExisted) RemoveFile(PutBackFileOf(putBack[i]->strPath).c_str());
          keptNew(*putBack[i]);
        }
      return;
    }
  }
  std::vector<size_t> failed;
  CarryOutJournal(lpRoot, steps, &failed);
  for (size_t f : failed) {
    if (putBack[f]) keptNew(*putBack[f]);
    else ReportF("new database file %s could not be removed", JoinPath(lpRoot, steps[f].strTarget.c_str()).c_str());
  }
  if (failed.empty()) {
    if (bJournal) RemoveDatabaseJournal(lpRoot);
  } else if (bJournal) {
    ReportF("database save journal %s is kept: the next load puts back what is named in it", journal.c_str());
  }
}

// Puts every new file on the disk, then a journal naming them, then every new file in
// place, then removes the journal: a crash anywhere leaves a load to find the old files
// or to finish the new ones. When one cannot take its place after all, the files already
// replaced get their old bytes back and the rest is dropped (PutBackDatabaseFiles); its
// path goes to lpFailed. 1 when all were replaced.
int CommitDatabaseFiles(const char* lpRoot, const std::vector<DBFILECHANGE>& changes,
                        std::vector<std::string>* lpFailed, std::vector<std::string>* lpKeptNew) {
  auto dropAll = [&changes] {
    for (const DBFILECHANGE& d : changes) RemoveFile(d.strFresh.c_str());
  };
  for (const DBFILECHANGE& c : changes) {
    if (FlushFile(c.strFresh.c_str())) continue;
    ReportF("database file %s could not be put on the disk; no database file was written", c.strFresh.c_str());
    if (lpFailed) lpFailed->push_back(c.strPath);
    dropAll();
    return 0;
  }
  if (changes.empty()) return 1;
  std::vector<JOURNALSTEP> steps;
  for (const DBFILECHANGE& c : changes) steps.push_back(JOURNALSTEP{c.strName, FreshFileOf(c.strName.c_str())});
  if (!WriteJournal(lpRoot, kDatabaseJournal, steps)) {
    const std::string journal = JoinPath(lpRoot, kDatabaseJournal);
    ReportF("database save journal %s could not be put on the disk; no database file was written", journal.c_str());
    if (lpFailed) lpFailed->push_back(journal);
    dropAll();
    return 0;
  }
  size_t done = 0;
  for (; done < changes.size(); ++done)
    if (!MoveFileReplacing(changes[done].strFresh.c_str(), changes[done].strPath.c_str())) break;
  if (done == changes.size()) {
    RemoveDatabaseJournal(lpRoot);
    return 1;
  }
  ReportF("database file %s could not be replaced; the database files are put back as they were",
          changes[done].strPath.c_str());
  if (lpFailed) lpFailed->push_back(changes[done].strPath);
  PutBackDatabaseFiles(lpRoot, changes, done, lpKeptNew);
  return 0;
}

// A step of a journal this set wrote: a database file takes its new or its old bytes, or
// a new file is dropped. A journal may name nothing else: a load never moves or removes
// other files on its word.
bool IsDatabaseStep(const JOURNALSTEP& s) {
  for (int p : kDatabasePaths) {
    const std::string name = ProjectPaths[p], fresh = FreshFileOf(name.c_str());
    if (s.strSource.empty() ? s.strTarget == name || s.strTarget == fresh
                            : s.strTarget == name && (s.strSource == fresh || s.strSource == PutBackFileOf(name)))
      return true;
  }
  return false;
}

// Finishes or undoes a save of the database files that a crash or a refused put-back
// left (see CommitDatabaseFiles), then drops the new and old files that no journal
// names any more. 1 when no journal is left; the files it could not finish go to
// lpUnfinished.
int RecoverDatabaseFiles(const char* lpRoot, std::vector<std::string>* lpUnfinished = nullptr) {
  const std::string journal = JoinPath(lpRoot, kDatabaseJournal);
  // A journal that never took its place, and a copy of one on its way there.
  for (const std::string& left : {FreshFileOf(journal.c_str()), MoveCopyOf(journal.c_str())})
    if (IsFile(left.c_str()) && RemoveFile(left.c_str()))
      ReportF("database save journal %s never took its place; it is dropped", left.c_str());
  std::vector<JOURNALSTEP> steps;
  int state = ReadJournal(lpRoot, kDatabaseJournal, &steps);
  for (const JOURNALSTEP& s : steps)
    if (state == JOURNAL_WHOLE && !IsDatabaseStep(s)) {
      ReportF("database save journal %s names %s, which is no database file; it is not followed", journal.c_str(),
              s.strTarget.c_str());
      state = JOURNAL_TORN;
    }
  if (state == JOURNAL_UNREADABLE) {
    ReportF("database save journal %s cannot be read; the database files are read as they are", journal.c_str());
    if (lpUnfinished) lpUnfinished->push_back(journal);
    return 0;
  }
  if (state == JOURNAL_WHOLE) {
    std::vector<size_t> failed;
    if (!CarryOutJournal(lpRoot, steps, &failed)) {
      for (size_t f : failed) {
        const std::string target = JoinPath(lpRoot, steps[f].strTarget.c_str());
        ReportF("database file %s could not be finished as the journal %s names it; the journal is kept for the next "
                "load",
                target.c_str(), journal.c_str());
        if (lpUnfinished) lpUnfinished->push_back(target);
      }
      return 0;
    }
    ReportF("database save journal %s was found: the save it names is finished", journal.c_str());
    if (!RemoveFile(journal.c_str())) {
      ReportF("database save journal %s could not be removed", journal.c_str());
      if (lpUnfinished) lpUnfinished->push_back(journal);
      return 0;
    }
  } else if (state == JOURNAL_TORN) {
    // Never put in place whole, so no file was replaced on its word.
    ReportF("database save journal %s is not whole: the save replaced no file, and its new files are dropped",
            journal.c_str());
    if (!RemoveFile(journal.c_str())) ReportF("database save journal %s could not be removed", journal.c_str());
  }
  for (int p : kDatabasePaths) {
    const std::string path = JoinPath(lpRoot, ProjectPaths[p]);
    for (const std::string& left : {FreshFileOf(path.c_str()), PutBackFileOf(path), MoveCopyOf(path.c_str())}) {
      if (!IsFile(left.c_str())) continue;
      if (RemoveFile(left.c_str()))
        ReportF("%s was left by a database save that did not finish; it is dropped", left.c_str());
      else
        ReportF("%s was left by a database save that did not finish and could not be removed", left.c_str());
    }
  }
  return 1;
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

cDatabaseSet::cDatabaseSet() {
  UseLayout(DATA_VERSION);
  Init();
}

cDatabaseSet::~cDatabaseSet() {
  if (GetDatabaseLimits() == this) SetDatabaseLimits(nullptr);
}

void cDatabaseSet::Init() {
  Clear();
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
void cDatabaseSet::LoadOne(cCheckedVector<T>& v, int nPath, int nBuiltIn, const char* lpRoot) {
  const std::string data = JoinPath(lpRoot, ProjectPaths[nPath]);
  const std::string twin = JoinPath(lpRoot, DefaultTwin(nPath));
  LoadWithFallback(
      data.c_str(), twin.c_str(), [&v](const char* p) { return LoadRecordVector(p, v); },
      [&v, nBuiltIn] { v.resize(static_cast<size_t>(nBuiltIn)); },
      [&v](const char* p) { return WriteDatabaseFile(p, v); });
}

int cDatabaseSet::LoadAll(const char* lpRoot) {
  RecoverDatabaseFiles(lpRoot);
  ForEachDatabase([this, lpRoot](auto& v, int nPath, int nBuiltIn) {
    LoadOne(v, nPath, nBuiltIn, lpRoot);
    return true;
  });
  ClearEffectEntryZero();
  SetDatabaseLimits(this);
  return 1;
}

int cDatabaseSet::LoadForPlay(const char* lpRoot) {
  RecoverDatabaseFiles(lpRoot);
  const bool bAll = ForEachDatabase([lpRoot](auto& v, int nPath, int) {
    const std::string path = JoinPath(lpRoot, ProjectPaths[nPath]);
    if (LoadRecordVector(path.c_str(), v)) return true;
    cString text;
    ShowMessageBox(text.Format("%s のロードに失敗！", path.c_str()), "エラー", MB_OK);
    return false;
  });
  if (!bAll) return 0;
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

int cDatabaseSet::SaveAll(const char* lpRoot, std::vector<std::string>* lpFailed,
                          std::vector<std::string>* lpKeptNew) {
  // A save left unfinished is finished first: a new journal never takes the place of one
  // whose steps are still to be done.
  std::vector<std::string> unfinished;
  if (!RecoverDatabaseFiles(lpRoot, &unfinished)) {
    ReportF("an earlier save of the database files could not be finished; no database file was written");
    if (lpFailed) lpFailed->insert(lpFailed->end(), unfinished.begin(), unfinished.end());
    return 0;
  }
  ClearEffectEntryZero();
  // The files name each other's elements: every changed file is made and checked
  // before any is replaced, and every one is checked, so one failure hides no other.
  std::vector<DBFILECHANGE> changes;
  int ok = 1;
  ForEachDatabase([&changes, &ok, lpRoot, lpFailed](auto& v, int nPath, int) {
    if (PrepareDatabaseFile(lpRoot, ProjectPaths[nPath], v, &changes)) return true;
    const std::string path = JoinPath(lpRoot, ProjectPaths[nPath]);
    ReportF("database file %s could not be written", path.c_str());
    if (lpFailed) lpFailed->push_back(path);
    ok = 0;
    return true;
  });
  if (ok) return CommitDatabaseFiles(lpRoot, changes, lpFailed, lpKeptNew);
  for (const DBFILECHANGE& c : changes) RemoveFile(c.strFresh.c_str());
  if (!changes.empty()) ReportF("no database file was written, so that they stay consistent");
  return 0;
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
