/*
 * Defines the stored fields, defaults and version handling of animation frames, animations and
 * animation sets. The records nest: a set holds motions, each an animation, and each animation
 * holds frames, so Read and Write handle a record's own fields first and then its list.
 * Constructors choose the current layout before Init fills in defaults, and DefineFields leaves
 * out fields that an older version did not have.
 */
#include "model/database_anime.h"

const char* const AnimeSetMotionName[ANIME_SET_MOTIONS + 1] = {"立ち", "立ち移動", "飛行", "飛行移動", ""};

namespace {
// Cuts a longer list and fills a shorter one with default animations, each holding one frame.
void KeepFourMotions(cCheckedVector<cEdAnime>& v) { v.resize(ANIME_SET_MOTIONS); }
}  // namespace

// Frame ---------------------------------------------------------------------------

cEdAnimeFrame::cEdAnimeFrame() {
  UseLayout(DATA_VERSION);
  Init();
}

void cEdAnimeFrame::DefineFields(int nVersion) {
  ClearFields();
  AddField(&m_nFrame);
  AddField(&m_nTime);
  AddField(&m_bCommand);
}

void cEdAnimeFrame::Init() {
  Clear();
  m_nTime = 1;
}

// Animation -----------------------------------------------------------------------

cEdAnime::cEdAnime() {
  UseLayout(DATA_VERSION);
  Init();
}

void cEdAnime::DefineFields(int nVersion) {
  ClearFields();
  AddField(&m_strName);
  if (nVersion >= 55) {
    AddField(&m_sSampleNo);
    AddField(&m_cSampleKind);
    AddField(&m_sSampleStart);
  }
}

void cEdAnime::Init() {
  Clear();
  m_cSampleKind = 1;
  // Whatever frames were there are dropped for a single default one, so a reset animation is never
  // without a frame.
  m_vFrame.clear();
  m_vFrame.emplace_back();
}

int cEdAnime::Read(FILE* fp) {
  if (!cFieldRecord::Read(fp)) return 0;
  return ReadRecordVector(fp, m_vFrame);
}

int cEdAnime::Write(FILE* fp) { return cFieldRecord::Write(fp) && WriteRecordVector(fp, m_vFrame); }

// Animation set ---------------------------------------------------------------------

cEdAnimeSet::cEdAnimeSet() {
  UseLayout(DATA_VERSION);
  Init();
}

void cEdAnimeSet::DefineFields(int nVersion) {
  ClearFields();
  AddField(&m_strName);
  AddField(&m_nInvincibleShift);
  AddField(&m_nBlockShift);
  if (nVersion >= 119) AddField(&m_nFlyShift);
}

void cEdAnimeSet::Init() {
  Clear();
  m_nInvincibleShift = 4;
  m_nBlockShift = 8;
  KeepFourMotions(m_vMotion);
  for (int i = 0; i < ANIME_SET_MOTIONS; ++i) m_vMotion[i].m_strName.Set(AnimeSetMotionName[i]);
}

int cEdAnimeSet::Read(FILE* fp) {
  if (!cFieldRecord::Read(fp)) return 0;
  if (!ReadRecordVector(fp, m_vMotion)) return 0;
  // Older sets had no flying motions.
  if (DataReadVersion(fp) < 128) {
    // Growing the list comes first, as entries 2 and 3 may not exist yet. A set read with two
    // motions keeps their stored names and gains two named flying ones; from version 128 on the
    // list stays as read.
    KeepFourMotions(m_vMotion);
    m_vMotion[2].m_strName.Set(AnimeSetMotionName[2]);
    m_vMotion[3].m_strName.Set(AnimeSetMotionName[3]);
  }
  return 1;
}

int cEdAnimeSet::Write(FILE* fp) { return cFieldRecord::Write(fp) && WriteRecordVector(fp, m_vMotion); }
