/*
 * Loads and saves the system data as registered fields followed by fourteen lists, whose order is
 * the file format. Read takes only the parts that the file's version contains, lets Upgrade supply
 * values for older versions, then fits the lists to their fixed lengths and clamps the scene
 * music. Write clamps too, then stores the lists without version checks in the order Read expects.
 * DefineFields, the checks in Read and the steps in Upgrade must agree on the version at which
 * each item begins.
 */
#include "model/system_record.h"

#include <climits>

namespace {
BgmCountSource g_bgmCount = nullptr;
}

// Returns the previous source so that a caller can put it back later.
BgmCountSource SetBgmCountSource(BgmCountSource fn) {
  BgmCountSource old = g_bgmCount;
  g_bgmCount = fn;
  return old;
}

cEdSystem::cEdSystem() {
  UseLayout(DATA_VERSION);
  SetDefault();
}

// The order of the AddField calls is the stored order, so a new field needs a version check at its
// own place. Without one, older files would be read out of step from there on.
void cEdSystem::DefineFields(int v) {
  ClearFields();
  AddField(&m_strTitle);
  if (v >= 185) AddField(&m_bClear1Up);
  AddField(&m_nScorePer1Up);
  AddField(&m_bHideObjectsOnPause);
  AddField(&m_bSymbolText);
  if (v >= 205) AddField(&m_nFont);
  if (v >= 170) AddField(&m_bEvenSpacing);
  if (v >= 113) AddField(&m_bTestFlowsAlways);
  if (v >= 184) AddField(&m_bReplayKeys);
  if (v >= 157) AddField(&m_bTitlePicture);
  AddField(&m_bStoryShareLives);
  if (v >= 191) {
    AddField(&m_bStoryDeathToMap);
    AddField(&m_bStoryMapLives);
  }
  AddField(&m_nChallengeWorlds);
  AddField(&m_bChallengeAllWorlds);
  if (v >= 167) {
    AddField(&m_bStoryHighScore);
    AddField(&m_bStoryTotalScore);
    if (v >= 188) AddField(&m_bStoryResetCommon);
    if (v >= 224) AddField(&m_bStoryClearedRetry);
    AddField(&m_bChallengeHighScore);
    AddField(&m_bChallengeTotalScore);
    if (v >= 188) {
      AddField(&m_bChallengeResetCommon);
      if (v >= 224) AddField(&m_bChallengeClearedRetry);
      AddField(&m_bFreeResetCommon);
    }
  }
  if (v >= 192) AddField(&m_bTestResetCommon);
  if (v >= 187) {
    AddField(&m_nBitmapFormat);
    AddField(&m_byTransR);
    AddField(&m_byTransG);
    AddField(&m_byTransB);
  }
  if (v >= 214) AddField(&m_bCompatAutoScroll);
  // Versions 221 to 259 store 4 bytes here that no member receives; they are still counted so that
  // the fields after them line up.
  if (v >= 221 && v < 260) AddDroppedField(4);
  if (v >= 261) AddField(&m_bCompatGiantFlyer);
  if (v >= 272) AddField(&m_bDeathEffectByCommand);
  if (v >= 287) AddField(&m_bInvincibleEffect);
  if (v >= 515) AddField(&m_nInvincibleSpeed);
  if (v >= 289) AddField(&m_bColourAnimation);
  if (v >= 525) AddField(&m_bCompatFlowCheck);
}

int cEdSystem::Read(FILE* fp) {
  const int v = DataReadVersion(fp);
  if (!cFieldRecord::Read(fp)) return 0;
  if (!ReadByteList(fp, m_bbStock)) return 0;
  // Same boundary as the v < 501 step in Upgrade: a version 500 file has no such list and gets
  // zeros there.
  if (v > 500 && !ReadByteList(fp, m_bbResetOnDeath)) return 0;
  if (!ReadRecordVector(fp, m_vStatusItems)) return 0;
  if (!ReadIntList(fp, m_vnLives)) return 0;
  if (v > 190 && !ReadIntList(fp, m_vnInfiniteLives)) return 0;
  if (v > 185 && !ReadRecordVector(fp, m_vRankings)) return 0;
  if (!ReadStringList(fp, m_vstrTerms) || !ReadStringList(fp, m_vstrSounds)) return 0;
  if (!ReadIntList(fp, m_vnMusic)) return 0;
  if (v > 201 && !ReadByteList(fp, m_bbMusicLoop)) return 0;
  if (!ReadRecordVector(fp, m_vTitleMenu) || !ReadRecordVector(fp, m_vMapMenu) ||
      !ReadRecordVector(fp, m_vOptionMenu) || !ReadRecordVector(fp, m_vIniOptions))
    return 0;
  // Upgrade comes first because its insertions use slots as older versions numbered them; FitLists
  // then settles the final lengths, also for lists Upgrade did not touch.
  if (v < DATA_VERSION) Upgrade(v);
  FitLists();
  ClampMusic();
  return 1;
}

// The settings pages and the game address every list by slot, so a list
// whose stored length differs is brought to the length the record keeps.
void cEdSystem::FitLists() {
  FitList(m_bbStock, SYS_STOCK_TARGETS);
  FitList(m_bbResetOnDeath, SYS_STOCK_TARGETS);
  FitList(m_vStatusItems, SYS_STATUS_ITEMS);
  FitList(m_vnLives, GAME_MODES);
  FitList(m_vnInfiniteLives, GAME_MODES);
  FitList(m_vRankings, GAME_MODES);
  // Runs after m_vRankings itself is fitted, so the columns of added modes are covered too.
  for (cEdRankingSetting& r : m_vRankings) FitList(r.m_bbColumn, cEdRankingSetting::COLUMNS);
  FitList(m_vstrTerms, SYS_TERMS);
  FitList(m_vstrSounds, SYS_SOUNDS);
  FitList(m_vnMusic, SYS_SCENES);
  FitList(m_bbMusicLoop, SYS_SCENES);
  FitList(m_vTitleMenu, SYS_TITLE_MENU);
  FitList(m_vMapMenu, SYS_MAP_MENU);
  FitList(m_vOptionMenu, SYS_OPTION_MENU);
  FitList(m_vIniOptions, SYS_INI_OPTIONS);
}

int cEdSystem::Write(FILE* fp) {
  ClampMusic();
  return cFieldRecord::Write(fp) && WriteByteList(fp, m_bbStock) && WriteByteList(fp, m_bbResetOnDeath) &&
         WriteRecordVector(fp, m_vStatusItems) && WriteIntList(fp, m_vnLives) &&
         WriteIntList(fp, m_vnInfiniteLives) && WriteRecordVector(fp, m_vRankings) &&
         WriteStringList(fp, m_vstrTerms) && WriteStringList(fp, m_vstrSounds) && WriteIntList(fp, m_vnMusic) &&
         WriteByteList(fp, m_bbMusicLoop) && WriteRecordVector(fp, m_vTitleMenu) &&
         WriteRecordVector(fp, m_vMapMenu) && WriteRecordVector(fp, m_vOptionMenu) &&
         WriteRecordVector(fp, m_vIniOptions);
}

void cEdSystem::ClampMusic() {
  // The unsigned comparison catches negative and too large indices at once: with 3 entries, 2
  // stays while 3 and -1 (4294967295 as unsigned) become 0. An empty database turns each index
  // into 0.
  unsigned count = g_bgmCount ? static_cast<unsigned>(g_bgmCount()) : static_cast<unsigned>(INT_MAX);
  for (int32_t& n : m_vnMusic)
    if (static_cast<unsigned>(n) >= count) n = 0;
}
