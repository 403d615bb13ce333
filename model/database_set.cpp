#include "model/database_set.h"

#include <string>
#include <vector>

#include "common/bmpfile.h"
#include "common/hooks.h"
#include "common/report.h"
#include "common/wintypes.h"
#include "common/safewrite.h"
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

// A database file a save changes: the bytes it held (none when it was missing) and the
// complete new file written beside it.
struct DBFILECHANGE {
  std::string strPath;
  std::string strFresh;
  std::string strBefore;
  bool bExisted;
};

// Writes the new bytes of a database beside its file when they differ from the file's;
// the change is then added to lpChanges. 0 when the file could not take them: a file
// marked read-only or a folder in its place, or a new file that could not be written
// whole (nothing is then left beside it).
template <class T>
int PrepareDatabaseFile(const std::string& path, cCheckedVector<T>& v, std::vector<DBFILECHANGE>* lpChanges) {
  DBFILECHANGE change;
  change.strPath = path;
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

// Puts every new file on the disk, then in place. When one cannot take its place after
// all, the files already replaced get their old bytes back and the rest is dropped, so
// that the files never hold a mix of two saves; its path goes to lpFailed. 1 when all
// were replaced.
int CommitDatabaseFiles(const std::vector<DBFILECHANGE>& changes, std::vector<std::string>* lpFailed) {
  for (const DBFILECHANGE& c : changes) {
    if (FlushFile(c.strFresh.c_str())) continue;
    ReportF("database file %s could not be put on the disk; no database file was written", c.strFresh.c_str());
    if (lpFailed) lpFailed->push_back(c.strPath);
    for (const DBFILECHANGE& d : changes) RemoveFile(d.strFresh.c_str());
    return 0;
  }
  size_t done = 0;
  for (; done < changes.size(); ++done)
    if (!MoveFileReplacing(changes[done].strFresh.c_str(), changes[done].strPath.c_str())) break;
  if (done == changes.size()) return 1;
  const DBFILECHANGE& failed = changes[done];
  ReportF("database file %s could not be replaced; the database files are put back as they were",
          failed.strPath.c_str());
  if (lpFailed) lpFailed->push_back(failed.strPath);
  for (size_t i = done; i < changes.size(); ++i) RemoveFile(changes[i].strFresh.c_str());
  for (size_t i = 0; i < done; ++i) {
    const DBFILECHANGE& c = changes[i];
    const int back = c.bExisted ? WriteSafely(c.strPath.c_str(), [&c](const char* lpFresh) {
      return WriteWholeFile(lpFresh, c.strBefore) ? 1 : 0;
    })
                                : RemoveFile(c.strPath.c_str());
    if (!back) ReportF("database file %s could not be put back as it was", c.strPath.c_str());
  }
  return 0;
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
  ForEachDatabase([this, lpRoot](auto& v, int nPath, int nBuiltIn) {
    LoadOne(v, nPath, nBuiltIn, lpRoot);
    return true;
  });
  ClearEffectEntryZero();
  SetDatabaseLimits(this);
  return 1;
}

int cDatabaseSet::LoadForPlay(const char* lpRoot) {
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

int cDatabaseSet::SaveAll(const char* lpRoot, std::vector<std::string>* lpFailed) {
  ClearEffectEntryZero();
  // The files name each other's elements: every changed file is made and checked
  // before any is replaced, and every one is checked, so one failure hides no other.
  std::vector<DBFILECHANGE> changes;
  int ok = 1;
  ForEachDatabase([&changes, &ok, lpRoot, lpFailed](auto& v, int nPath, int) {
    const std::string path = JoinPath(lpRoot, ProjectPaths[nPath]);
    if (PrepareDatabaseFile(path, v, &changes)) return true;
    ReportF("database file %s could not be written", path.c_str());
    if (lpFailed) lpFailed->push_back(path);
    ok = 0;
    return true;
  });
  if (ok) return CommitDatabaseFiles(changes, lpFailed);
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
