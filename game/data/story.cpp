/*
 * Applies the events of play to one progress record and names its stored fields in file order. A
 * stage start takes a snapshot with SnapshotStageStart, and RestoreStageState later winds the
 * record back to it, so the snapshot has to come first. Best scores are kept per stage key, in the
 * form SetStageFile derives from a file name. Normalize, the lives rule and the ranking walk read
 * the globals SystemData and WorldMap, which must be loaded before them.
 */
#include "game/data/story.h"

#include <cstring>

#include "game/data/globals.h"

cStoryData::cStoryData() {
  UseLayout(DATA_VERSION);
  Init();
}

void cStoryData::Init() {
  cFieldRecord::Clear();
  m_lpMapEvent = nullptr;
  m_anStockMask.Reset(STOCK_GROUPS);
  // Player 0 has an entry from the start, as EnsureSizes also sees to after a load.
  m_Stock.Reset(1);
  m_anCleared.Reset(STAGE_NUMBERS);
  m_anCleared[0] = 1;
  m_anCommonVar.Reset(COMMON_VARS);
  m_BestScores.clear();
  m_Worlds.clear();
  m_nOpenWorlds = 1;
  m_nSlot = -1;
  m_strName.Set("aaa");
}

// The order of the calls is the order in the file. A field added later needs a version gate here
// and a default for older files in UpgradeFrom. A negative version becomes a huge unsigned one and
// passes all the gates.
void cStoryData::DefineFields(int nVersion) {
  // Gates compare the stored version unsigned, as every reader of the game does.
  const unsigned v = static_cast<unsigned>(nVersion);
  ClearFields();
  AddField(&m_bStock);
  AddField(&m_nMapX);
  AddField(&m_nMapY);
  AddDroppedField(4);  // the map event's slot
  AddField(&m_nWorld);
  AddField(&m_nStageNo);
  AddField(&m_nSeriesNo);
  AddField(&m_nStartLife);
  AddField(&m_nLife);
  AddField(&m_nScore);
  AddField(&m_nTotalScore);
  AddField(&m_nBestTotal);
  AddField(&m_nSumRestTime);
  AddField(&m_nSumClearTime);
  if (v >= STORY_SUM_HP_SP_VERSION) {
    AddField(&m_nSumRestHP);
    AddField(&m_nSumRestSP);
  }
  AddField(&m_bSeries);
  AddField(&m_nBgm);
  if (v >= STORY_BGM_LOOP_VERSION) AddField(&m_bBgmLoop);
  // A version 192 file holds the step-back flag and both back coordinates but no direction, which
  // from 194 on stands in front of them.
  if (v >= STORY_MAP_STEP_BACK_VERSION) {
    if (v >= STORY_MAP_DIR_VERSION) AddField(&m_nMapDir);
    AddField(&m_bMapStepBack);
    if (v >= STORY_MAP_BACK_VERSION) {
      AddField(&m_nMapBackX);
      AddField(&m_nMapBackY);
    }
  }
  AddField(&m_nOpenWorlds);
  AddField(&m_nSlot);
  if (v >= STORY_AUTO_SAVE_VERSION) AddField(&m_bAutoSave);
  AddField(&m_bRankView);
  AddField(&m_nRankGenre);
  AddField(&m_strStage);
  AddField(&m_strName);
}

// Runs at the end of a read and at the start of a write. Each axis of the map position is checked
// on its own.
void cStoryData::Normalize() {
  if (m_nMapX >= WorldMap.m_nWidth) m_nMapX = WorldMap.m_nStartX;
  if (m_nMapY >= WorldMap.m_nHeight) m_nMapY = WorldMap.m_nStartY;
  const int worlds = SystemData.m_nChallengeWorlds > 0 ? SystemData.m_nChallengeWorlds : 0;
  // With 3 worlds in the system data, a record of 5 loses its last two results and a record of 2
  // gains a fresh one.
  if (m_Worlds.Size() > worlds) m_Worlds.resize(static_cast<size_t>(worlds));
  while (m_Worlds.Size() < worlds) m_Worlds.push_back(cChallengeWorld());
  if (m_nOpenWorlds > worlds) m_nOpenWorlds = worlds;
}

// "abc-1.x" gives the key "abc." with the series flag set, "abc.x" gives the same key without it,
// and a name with neither mark gives an empty key.
void cStoryData::SetStageFile(const char* lpName) {
  const char* name = lpName ? lpName : "";
  m_bSeries = 0;
  // '-', '1' and '.' lie below every trail byte of a double-byte character, so a
  // plain byte search cannot stop inside one.
  const size_t len = std::strlen(name);
  // i goes from the last byte down to 1, so i - 1 stays inside the name and the last "-1" wins.
  for (size_t i = len; i-- > 1;) {
    if (name[i - 1] == '-' && name[i] == '1') {
      m_bSeries = 1;
      m_strStage.Raw().assign(name, i - 1);
      m_strStage.Raw() += '.';
      return;
    }
  }
  const char* dot = std::strrchr(name, '.');
  if (dot)
    m_strStage.Raw().assign(name, static_cast<size_t>(dot - name) + 1);
  else
    m_strStage.Set("");
}

void cStoryData::RecordStageScore(const char* lpKey, int nScore) {
  const char* key = lpKey ? lpKey : "";
  for (cStageBestScore& e : m_BestScores) {
    if (!e.m_strKey.Equals(key)) continue;
    if (e.m_nBest < nScore) {
      // Adding only the gain keeps the total equal to the sum of the bests: 500 beaten by 800 adds
      // 300.
      m_nBestTotal += nScore - e.m_nBest;
      e.m_nBest = nScore;
    }
    return;
  }
  cStageBestScore e;
  e.m_strKey.Set(key);
  e.m_nBest = nScore;
  m_BestScores.push_back(e);
  m_nBestTotal += nScore;
}

// A stage without an entry also gives 0.
int cStoryData::GetStageBestScore(const char* lpKey) const {
  for (const cStageBestScore& e : m_BestScores)
    if (e.m_strKey.Equals(lpKey ? lpKey : "")) return e.m_nBest;
  return 0;
}

void cStoryData::SnapshotStageStart() {
  m_anSavedCommonVar = m_anCommonVar;
  m_nSavedLife = m_nLife;
  m_nSavedTotalScore = m_nTotalScore;
}

// With bFlag set the whole snapshot comes back. After a death m_nLife is left alone, so a lost
// life stays lost.
int cStoryData::RestoreStageState(int bFlag, int nGameMode, int bStageTestPlay) {
  if (bFlag) {
    m_anCommonVar = m_anSavedCommonVar;
    m_nTotalScore = m_nSavedTotalScore;
    m_nLife = m_nSavedLife;
    return m_nTotalScore;
  }
  int restore = 1;  // a replay, or any other mode
  // Test play is asked first and so overrides the game mode.
  if (bStageTestPlay)
    restore = SystemData.m_bTestResetCommon;
  else if (nGameMode == GAME_STORY)
    restore = SystemData.m_bStoryResetCommon;
  else if (nGameMode == GAME_CHALLENGE)
    restore = SystemData.m_bChallengeResetCommon;
  else if (nGameMode == GAME_FREE)
    restore = SystemData.m_bFreeResetCommon;
  if (restore) m_anCommonVar = m_anSavedCommonVar;
  m_nTotalScore = m_nSavedTotalScore;
  return m_nTotalScore;
}

void cStoryData::ClearRunTotals() {
  m_nTotalScore = 0;
  m_nSumRestTime = 0;
  m_nSumClearTime = 0;
  m_nSumRestHP = 0;
  m_nSumRestSP = 0;
}

void cStoryData::NextWorld() {
  ++m_nWorld;
  m_anCleared.SetAll(0);
  m_nMapX = WorldMap.m_nStartX;
  m_nMapY = WorldMap.m_nStartY;
}

void cStoryData::StepRankGenre(int nMode, int nCount) {
  const cByteList& flags = SystemData.m_vRankings.At(nMode).m_bbColumn;
  // Only the five genres count: a longer list must not keep the walk from ending.
  auto on = [&flags](int g) { return g >= 0 && g < RANK_GENRES && g < flags.Size() && flags[g] != 0; };
  bool any = false;
  for (int g = 0; g < RANK_GENRES; ++g) any = any || on(g);
  // With no genre enabled the loops below would never end.
  if (!any) return;
  auto step = [this](int d) {
    // Wide, so that a genre read from a damaged file cannot overflow.
    const long long g = static_cast<long long>(m_nRankGenre) + d;
    // Wraps at both ends, and a genre out of range is back inside after one step: 1000 goes to 0,
    // -7 to 4.
    m_nRankGenre = g > RANK_GENRES - 1 ? 0 : g < 0 ? RANK_GENRES - 1 : static_cast<int32_t>(g);
  };
  const int d = nCount < 0 ? -1 : 1;
  for (int n = nCount < 0 ? -nCount : nCount; n > 0; --n) {
    // Disabled genres do not use up a step: with 0 and 3 enabled, one step from 0 passes 1 and 2
    // and stops at 3.
    step(d);
    while (!on(m_nRankGenre)) step(d);
  }
  while (!on(m_nRankGenre)) step(1);
}

// Called after a load, so the system data's present switch wins over the saved count. An ordinary
// saved count is kept when the switch is off.
void cStoryData::ApplyLivesRule(int nMode) {
  if (SystemData.m_vnInfiniteLives.At(nMode)) {
    m_nStartLife = m_nLife = INFINITE_LIVES;
  } else if (m_nLife == INFINITE_LIVES) {
    m_nLife = SystemData.m_vnLives.At(nMode);
  }
}
