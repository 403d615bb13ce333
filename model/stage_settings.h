// The part of a stage that is not cells: its registered settings, ranking
// items, auto-vanish areas, backgrounds and variable names. This is what a
// template stage hands on to a new stage.
#pragma once

#include <cstdint>

#include "model/record.h"
#include "model/stage_parts.h"
#include "model/system_listio.h"

enum {
  STAGE_VAR_NAMES = 255,
  STAGE_RANKING_ITEMS = 5,
  STAGE_VANISH_AREAS = 5,
  STAGE_MIN_WIDTH = 20,   // a screen of cells; the scroll limits are kept inside
  STAGE_MIN_HEIGHT = 15,
  STAGE_LEVEL_MAX = 120,  // hit-check steps a frame a stored level can ask for
};

// Ranking items, in the order of the flags.
enum { RANK_SCORE, RANK_TIME_LEFT, RANK_CLEAR_TIME, RANK_HP_LEFT, RANK_SP_LEFT };
// Vanish areas, in order.
enum { VANISH_ENEMY, VANISH_ENEMY_BLOCK, VANISH_ITEM, VANISH_HERO_SHOT, VANISH_ENEMY_SHOT };

// One hit range: width and height in dots.
struct STAGERANGE {
  int32_t w, h;
};

class cEdStageSettings : public cFieldRecord {
 public:
  cEdStageSettings();
  cEdStageSettings(const cEdStageSettings&) = delete;
  cEdStageSettings& operator=(const cEdStageSettings&) = delete;

  void DefineFields(int nVersion) override;

  // A new stage's settings, backgrounds, ranking flags, vanish areas and names
  // (the size is left to the stage).
  void InitSettings();
  // Stores the hit-check level and the values derived from it and the gravity;
  // a level above STAGE_LEVEL_MAX is held there with a report line.
  void SetLevel(int nLevel);
  // Keeps the scroll limits inside the stage.
  void ClampScrollLimits();
  // Settings, backgrounds, names, vanish areas and ranking flags of another stage.
  void CopySettingsFrom(cEdStageSettings& src);

  // The stored parts around the cells (the file layout's head and tail).
  int ReadHead(FILE* fp);
  int WriteHead(FILE* fp);
  int ReadTail(FILE* fp);
  int WriteTail(FILE* fp);
  // Settings upgrades for files older than the current version.
  void UpgradeSettings(int nVersion);

  // Registered, in file order (the name is stored after every number).
  cString m_strName;            // "ステージ名"
  int32_t m_nWidth = 0;         // cells
  int32_t m_nPitch = 0;         // power of two of at least the width
  int32_t m_nPitchShift = 0;    // log2 of the pitch
  int32_t m_nHeight = 0;        // cells
  int32_t m_bScrollLimit[4] = {};  // left, right, top, bottom switched on
  int32_t m_nScrollLimit[4] = {};  // left, right, top, bottom, in cells
  int32_t m_nFrameRate = 0;
  int32_t m_bTimeLimit = 0;
  int32_t m_nTimeLimit = 0;
  int32_t m_nWarningTime = 0;
  int32_t m_nScrollModeX = 0;
  int32_t m_nScrollModeY = 0;
  int32_t m_nAutoScrollX = 0;
  int32_t m_nAutoScrollY = 0;
  double m_dGravity = 0;
  int32_t m_nLevel = 0;
  int32_t m_nShotPrecision = 0;
  int32_t m_nMusic = 0;
  int32_t m_bLoopMusic = 0;      // since 166
  int32_t m_bKeepMusic = 0;      // since 199
  int32_t m_bZOrder = 0;
  int32_t m_bTakeStatus = 0;
  int32_t m_bStoreStatus = 0;
  int32_t m_bStatusWindow = 0;   // since 183
  int32_t m_bNoClearWait = 0;    // since 184
  int32_t m_bStageImage = 0;
  int32_t m_bReadyImage = 0;     // since 225
  int32_t m_bClearImage = 0;
  int32_t m_bGameOverImage = 0;
  STAGERANGE m_HeroBlockWalk{}, m_HeroBlockFly{};  // since 200
  STAGERANGE m_HeroCharaWalk{};
  STAGERANGE m_HeroCharaFly{};                     // since 155
  STAGERANGE m_HeroShot{}, m_HeroItem{};
  int32_t m_nHeroBlockPos[2] = {};   // walking, flying; since 200
  int32_t m_nHeroCharaPos[2] = {};   // since 155
  int32_t m_nHeroBlockShow = 0;      // since 200
  int32_t m_nHeroRangeShow[3] = {};  // chara, shot, item
  int32_t m_nHeroBlockColor = 0;     // since 200
  int32_t m_nHeroRangeColor[3] = {};
  STAGERANGE m_EnemyBlockWalk{}, m_EnemyBlockFly{};  // since 200
  STAGERANGE m_EnemyCharaWalk{};
  STAGERANGE m_EnemyCharaFly{};                      // since 155
  STAGERANGE m_EnemyShot{};
  int32_t m_nEnemyBlockPos[2] = {};  // since 200
  int32_t m_nEnemyCharaPos[2] = {};  // since 155
  STAGERANGE m_ItemChara{};
  STAGERANGE m_HeroShotChara{}, m_HeroShotShot{};
  STAGERANGE m_EnemyShotChara{}, m_EnemyShotShot{};
  int32_t m_nUndoCount = 0;
  int32_t m_nWidthDots = 0, m_nHeightDots = 0;
  int32_t m_nSteps = 0;
  double m_dSteps = 0, m_dStepsSquared = 0, m_dSpeedLimit = 0, m_dGravityPerStep = 0, m_dSpeedLimitPerStep = 0;
  int32_t m_nEightSteps = 0;
  int32_t m_bNoDamageOffScreen = 0;
  int32_t m_nHeroInvincibleSame = 0, m_nHeroInvincibleHit = 0;
  int32_t m_nEnemyInvincibleSame = 0, m_nEnemyInvincibleHit = 0;

  // Stored in their own parts of the file.
  cIntList m_vRanking;
  cEdVanishArea m_Vanish[STAGE_VANISH_AREAS];
  cCheckedVector<cEdStageBack> m_vBacks;
  cCheckedVector<cEdVarName> m_vVarNames;

  // Not stored.
  int32_t m_nSixSteps = 0;
  int32_t m_nDirection = 0;  // the editor's horizontal/vertical choice
};
