// The system data of a project (data\System.dat): game title, play switches,
// rules of the four game modes, menus, terms, sounds and scene music.
#pragma once

#include <cstdint>

#include "model/system_items.h"

// Game modes: index of the lives, infinite-lives and ranking lists.
enum { MODE_STORY = 0, MODE_CHALLENGE, MODE_FREE, MODE_TEST, GAME_MODES };

// Lengths the record keeps for its fourteen lists.
enum {
  SYS_STOCK_TARGETS = 25,
  SYS_STATUS_ITEMS = 5,
  SYS_TERMS = 28,
  SYS_SOUNDS = 17,
  SYS_SCENES = 4,
  SYS_TITLE_MENU = 7,
  SYS_MAP_MENU = 4,
  SYS_OPTION_MENU = 6,
  SYS_INI_OPTIONS = 6
};

// Number of entries of the BGM database, for clamping scene music; null
// (the default) clamps only negative indices.
typedef int (*BgmCountSource)();
BgmCountSource SetBgmCountSource(BgmCountSource fn);

class cEdSystem : public cFieldRecord {
 public:
  cString m_strTitle;
  int32_t m_bClear1Up = 0;
  int32_t m_nScorePer1Up = 0;
  int32_t m_bHideObjectsOnPause = 0;
  int32_t m_bSymbolText = 0;
  int32_t m_nFont = 0;
  int32_t m_bEvenSpacing = 0;
  int32_t m_bTestFlowsAlways = 0;
  int32_t m_bReplayKeys = 0;
  int32_t m_bTitlePicture = 0;
  int32_t m_bStoryShareLives = 0;
  int32_t m_bStoryDeathToMap = 0;
  int32_t m_bStoryMapLives = 0;
  int32_t m_nChallengeWorlds = 0;
  int32_t m_bChallengeAllWorlds = 0;
  int32_t m_bStoryHighScore = 0;
  int32_t m_bStoryTotalScore = 0;
  int32_t m_bStoryResetCommon = 0;
  int32_t m_bStoryClearedRetry = 0;
  int32_t m_bChallengeHighScore = 0;
  int32_t m_bChallengeTotalScore = 0;
  int32_t m_bChallengeResetCommon = 0;
  int32_t m_bChallengeClearedRetry = 0;
  int32_t m_bFreeResetCommon = 0;
  int32_t m_bTestResetCommon = 0;
  int32_t m_nBitmapFormat = 0;
  uint8_t m_byTransR = 0;
  uint8_t m_byTransG = 0;
  uint8_t m_byTransB = 0;
  int32_t m_bCompatAutoScroll = 0;
  int32_t m_bCompatGiantFlyer = 0;
  int32_t m_bDeathEffectByCommand = 0;
  int32_t m_bInvincibleEffect = 0;
  int32_t m_nInvincibleSpeed = 0;
  int32_t m_bColourAnimation = 0;
  int32_t m_bCompatFlowCheck = 0;

  cByteList m_bbStock;                                  // L1
  cByteList m_bbResetOnDeath;                           // L2
  cCheckedVector<cEdStatusItem> m_vStatusItems;         // L3
  cIntList m_vnLives;                                   // L4
  cIntList m_vnInfiniteLives;                           // L5
  cCheckedVector<cEdRankingSetting> m_vRankings;        // L6
  cStringList m_vstrTerms;                              // L7
  cStringList m_vstrSounds;                             // L8
  cIntList m_vnMusic;                                   // L9
  cByteList m_bbMusicLoop;                              // L10
  cCheckedVector<cEdMenuItem> m_vTitleMenu;             // L11
  cCheckedVector<cEdMenuItem> m_vMapMenu;               // L12
  cCheckedVector<cEdMenuItem> m_vOptionMenu;            // L13
  cCheckedVector<cEdIniOption> m_vIniOptions;           // L14

  cEdSystem();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;

  void SetDefault();
  void ClampMusic();

 private:
  void Upgrade(int nVersion);
  void FitLists();
};
