#include "model/database_set.h"

#include <string>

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

template <class T>
int cDatabaseSet::SaveOne(cCheckedVector<T>& v, int nPath, const char* lpRoot, std::vector<std::string>* lpFailed) {
  const std::string path = JoinPath(lpRoot, ProjectPaths[nPath]);
  if (WriteDatabaseFile(path.c_str(), v)) return 1;
  ReportF("database file %s could not be written", path.c_str());
  if (lpFailed) lpFailed->push_back(path);
  return 0;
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
  // Every file is tried; one failure does not hide another.
  int ok = 1;
  ForEachDatabase([this, &ok, lpRoot, lpFailed](auto& v, int nPath, int) {
    ok &= SaveOne(v, nPath, lpRoot, lpFailed);
    return true;
  });
  return ok;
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
