#include "model/database_set.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/paths.h"
#include "common/report.h"
#include "model/project_paths.h"

cDatabaseSet Database;

namespace {

// Loads into a copy and keeps it only when the whole file read cleanly;
// bDamaged tells a file that opened but could not be read from a missing one.
template <class T>
int LoadDatabaseFile(const char* lpPath, cCheckedVector<T>& v, bool& bDamaged) {
  bDamaged = false;
  std::string host = HostPath(lpPath);
  FILE* fp = OpenLoadFile(host.c_str());
  if (!fp) return 0;
  cCheckedVector<T> tmp(v);
  int ok = ReadRecordVector(fp, tmp) && !DataReadFailed();
  CloseDataFile(fp);
  if (!ok) {
    bDamaged = true;
    return 0;
  }
  v = std::move(tmp);
  return 1;
}

// Moves a damaged file aside to "<name>.damaged" (or "<name>.damagedN" when
// that name is taken) so that nothing overwrites it; 0 when it could not be moved.
int KeepDamagedFile(const char* lpPath) {
  std::string kept = std::string(lpPath) + ".damaged";
  for (int n = 2; PathExists(kept.c_str()) && n < 100; ++n) kept = std::string(lpPath) + ".damaged" + std::to_string(n);
  if (PathExists(kept.c_str()) || std::rename(HostPath(lpPath).c_str(), HostPath(kept.c_str()).c_str()) != 0) {
    ReportF("damaged database file %s could not be moved aside; it is left as it is", lpPath);
    return 0;
  }
  ReportF("damaged database file %s is kept as %s", lpPath, kept.c_str());
  return 1;
}

// Writes beside the file and replaces it only once the new file is complete.
template <class T>
int SaveDatabaseFile(const char* lpPath, cCheckedVector<T>& v) {
  std::string host = HostPath(lpPath);
  std::string fresh = host + ".new";
  std::error_code ec;
  if (SaveRecordVector(fresh.c_str(), v)) {
    std::filesystem::rename(fresh, host, ec);
    if (!ec) return 1;
  }
  std::filesystem::remove(fresh, ec);
  ReportF("database file %s could not be written", lpPath);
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
  DefineFields(DATA_VERSION);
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

template <class T>
void cDatabaseSet::LoadOne(cCheckedVector<T>& v, int nPath, int nBuiltIn) {
  const char* lpData = ProjectPaths[nPath];
  bool bDamaged = false, bDefaultDamaged = false;
  if (LoadDatabaseFile(lpData, v, bDamaged)) return;
  if (!LoadDatabaseFile(DefaultTwin(nPath), v, bDefaultDamaged)) v.resize(static_cast<size_t>(nBuiltIn));
  if (bDamaged) {
    ReportF("database file %s is damaged; %s is used in its place", lpData,
            bDefaultDamaged || !PathExists(DefaultTwin(nPath)) ? "the built-in default" : DefaultTwin(nPath));
    if (!KeepDamagedFile(lpData)) return;
  }
  SaveOne(v, nPath);
}

template <class T>
int cDatabaseSet::SaveOne(cCheckedVector<T>& v, int nPath) {
  return SaveDatabaseFile(ProjectPaths[nPath], v);
}

int cDatabaseSet::LoadAll() {
  LoadOne(m_vAnimeSet, PP_DB_ANIME_SET, 1);
  LoadOne(m_vAnime, PP_DB_ANIME, 2);
  LoadOne(m_vBmpCharaExc, PP_DB_BMP_CHARA_EXC, 2);
  LoadOne(m_vSwordType, PP_DB_SWORD_TYPE, 1);
  LoadOne(m_vEffect, PP_DB_EFFECT, 2);
  LoadOne(m_vCharaEffect, PP_DB_CHARA_EFFECT, 2);
  LoadOne(m_vScrEffect, PP_DB_SCR_EFFECT, 2);
  LoadOne(m_vPicture, PP_DB_PICTURE, 2);
  LoadOne(m_vSound, PP_DB_SOUND, 2);
  LoadOne(m_vBgm, PP_DB_BGM, 2);
  ClearEffectEntryZero();
  SetDatabaseLimits(this);
  return 1;
}

int cDatabaseSet::SaveAll() {
  ClearEffectEntryZero();
  // Every file is tried; one failure does not hide another.
  int ok = 1;
  ok &= SaveOne(m_vAnimeSet, PP_DB_ANIME_SET);
  ok &= SaveOne(m_vAnime, PP_DB_ANIME);
  ok &= SaveOne(m_vBmpCharaExc, PP_DB_BMP_CHARA_EXC);
  ok &= SaveOne(m_vSwordType, PP_DB_SWORD_TYPE);
  ok &= SaveOne(m_vEffect, PP_DB_EFFECT);
  ok &= SaveOne(m_vCharaEffect, PP_DB_CHARA_EFFECT);
  ok &= SaveOne(m_vScrEffect, PP_DB_SCR_EFFECT);
  ok &= SaveOne(m_vPicture, PP_DB_PICTURE);
  ok &= SaveOne(m_vSound, PP_DB_SOUND);
  ok &= SaveOne(m_vBgm, PP_DB_BGM);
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
