// The player's progress: the world-map position, cleared stages, lives and scores of
// the run, common variables, best scores, challenge worlds and the status carried
// from stage to stage (the stock). Kept in the story save slots, in the challenge
// file and at the end of a replay file.
#pragma once

#include <cstdint>
#include <cstdio>

#include "common/checked.h"
#include "common/wintypes.h"
#include "game/data/story_records.h"
#include "model/record.h"

class cEdWorldEvent;

// The mode a game was started in. Not an index of the system data's per-mode
// lists, whose slot 3 is stage test play (MODE_TEST).
enum GameMode { GAME_STORY = 0, GAME_CHALLENGE = 1, GAME_FREE = 2, GAME_REPLAY = 3 };

enum {
  STOCK_GROUPS = 25,
  STAGE_NUMBERS = 1000,  // cleared flags, one per stage number
  COMMON_VARS = 256,
  RANK_GENRES = 5,          // score, remaining time, clear time, remaining HP, remaining SP
  INFINITE_LIVES = 999999,  // a lives count that never runs out
  STOCK_ENTRIES_MAX = 256,  // one per player; player numbers are bytes
  CHALLENGE_WORLDS_MAX = 1000
};

// Data versions whose story layout differs from the one before.
enum {
  STORY_BGM_LOOP_VERSION = 166,
  STORY_AUTO_SAVE_VERSION = 169,
  STORY_SUM_HP_SP_VERSION = 182,
  STORY_MAP_STEP_BACK_VERSION = 190,
  STORY_MAP_BACK_VERSION = 191,
  STORY_MAP_DIR_VERSION = 194,
  STORY_STOCK_MASK_VERSION = 501
};

class cStoryData : public cFieldRecord {
 public:
  int32_t m_bStock = 0;  // the stock holds a status
  int32_t m_nMapX = 0;
  int32_t m_nMapY = 0;
  int32_t m_nWorld = 0;
  int32_t m_nStageNo = 0;
  int32_t m_nSeriesNo = 0;
  int32_t m_nStartLife = 0;
  int32_t m_nLife = 0;
  int32_t m_nScore = 0;       // of the current stage
  int32_t m_nTotalScore = 0;  // of the run
  int32_t m_nBestTotal = 0;   // sum of the kept best scores
  int32_t m_nSumRestTime = 0;
  int32_t m_nSumClearTime = 0;
  int32_t m_nSumRestHP = 0;
  int32_t m_nSumRestSP = 0;
  int32_t m_bSeries = 0;
  int32_t m_nBgm = 0;
  int32_t m_bBgmLoop = 0;
  int32_t m_nMapDir = 0;  // last step on the map: 0 down, 1 up, 2 left, 3 right
  int32_t m_bMapStepBack = 0;
  int32_t m_nMapBackX = 0;
  int32_t m_nMapBackY = 0;
  int32_t m_nOpenWorlds = 0;
  int32_t m_nSlot = 0;  // -1: none yet
  int32_t m_bAutoSave = 0;
  int32_t m_bRankView = 0;
  int32_t m_nRankGenre = 0;
  cString m_strStage;  // stage key (SetStageFile)
  cString m_strName;   // ranking registration name

  // The event whose stage is played. Set whenever a stage is entered from the map;
  // never stored (its place in the file holds 0).
  cEdWorldEvent* m_lpMapEvent = nullptr;
  SYSTEMTIME m_SaveTime = {};
  cCheckedVector<int32_t, CLOSE_POST> m_anStockMask;  // per stock group: the stock holds it
  cCheckedVector<cStockEntry, CLOSE_POST> m_Stock;    // per player
  cCheckedVector<cStageBestScore, CLOSE_POST> m_BestScores;
  cCheckedVector<cChallengeWorld, CLOSE_POST> m_Worlds;
  cCheckedVector<int32_t, CLOSE_POST> m_anCleared;  // per stage number
  cCheckedVector<int32_t, CLOSE_POST> m_anCommonVar;

  // Taken when a stage starts; never stored.
  cCheckedVector<int32_t, CLOSE_POST> m_anSavedCommonVar;
  int32_t m_nSavedLife = 0;
  int32_t m_nSavedTotalScore = 0;

  // A new game.
  cStoryData();
  void Init();

  void DefineFields(int nVersion) override;
  // The whole record or nothing: a damaged or short file leaves it as it was.
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;

  // Writes story slot nSlot (0 to 98) and marks it in the slot list; 0 with the
  // previous file and list entry kept when the file cannot be written whole.
  int Save(int nSlot);
  using cFieldRecord::Save;  // by path
  // 0 for a missing or damaged file; the record is then unchanged.
  int LoadSlot(int nSlot);
  int LoadChallenge();

  // Fits the map position and the challenge worlds to the loaded world map and system data.
  void Normalize();
  // The stage key and the series flag from a stage file name.
  void SetStageFile(const char* lpName);
  void RecordStageScore(const char* lpKey, int nScore);
  int GetStageBestScore(const char* lpKey) const;
  void SnapshotStageStart();
  // bFlag: retry, replay restart or test play; otherwise after a death. The game
  // mode and whether this is a stage test play choose the system data's switch.
  // Returns the total score.
  int RestoreStageState(int bFlag, int nGameMode, int bStageTestPlay);
  void ClearRunTotals();
  void NextWorld();
  void StepRankGenre(int nMode, int nCount);

  // The stock, group by group as the system data's stock targets say.
  void StoreStock(int nPlayer, const cEdChara& rec, int nHP, int nSP, int16_t sEffect, int8_t cEffect1,
                  int8_t cEffect2, int nRestTime, int nLife, int nBgm);
  // Into the hero's record and the live stage's remaining time and music (either may be null).
  void RestoreStock(int nPlayer, cEdChara& rec, int* lpRestTime, int* lpMusic);
  void RestoreStockHpSp(int nPlayer, int* lpHP, int* lpSP);
  void ResetStockAfterDeath();

  // Lives after a load; nMode indexes the system data's per-mode lists.
  void ApplyLivesRule(int nMode);

 private:
  int ReadBody(FILE* fp);
  void UpgradeFrom(unsigned nVersion);
  void EnsureSizes();
};
