/*
 * Defines how stage settings are laid out in a file, gives a new stage its values and brings older
 * files up to date. ReadHead and ReadTail take in the parts before and after the cells, and
 * UpgradeSettings then fills in what the older layout lacked. SetLevel derives the step values
 * from the level and the gravity, so it must run again when either changes.
 */
#include "model/stage_settings.h"

#include <algorithm>

#include "common/report.h"

cEdStageSettings::cEdStageSettings() {
  UseLayout(DATA_VERSION);
  InitSettings();
}

// The order of the calls is the order in the file, and each version test marks fields that older
// files lack. A field added here needs such a test and a matching default in UpgradeSettings, or
// older files would be read out of step. A version 160 file, for example, has the flying character
// ranges but none of the block ranges.
void cEdStageSettings::DefineFields(int v) {
  ClearFields();
  // A range takes two places in the file, width first.
  auto range = [this](STAGERANGE& r) {
    AddField(&r.w);
    AddField(&r.h);
  };
  AddField(&m_strName);
  AddField(&m_nWidth);
  AddField(&m_nPitch);
  AddField(&m_nPitchShift);
  AddField(&m_nHeight);
  for (auto& b : m_bScrollLimit) AddField(&b);
  for (auto& n : m_nScrollLimit) AddField(&n);
  AddField(&m_nFrameRate);
  AddField(&m_bTimeLimit);
  AddField(&m_nTimeLimit);
  AddField(&m_nWarningTime);
  AddField(&m_nScrollModeX);
  AddField(&m_nScrollModeY);
  AddField(&m_nAutoScrollX);
  AddField(&m_nAutoScrollY);
  AddField(&m_dGravity);
  AddField(&m_nLevel);
  AddField(&m_nShotPrecision);
  AddField(&m_nMusic);
  if (v >= 166) AddField(&m_bLoopMusic);
  if (v >= 199) AddField(&m_bKeepMusic);
  AddField(&m_bZOrder);
  AddField(&m_bTakeStatus);
  AddField(&m_bStoreStatus);
  if (v >= 183) AddField(&m_bStatusWindow);
  if (v >= 184) AddField(&m_bNoClearWait);
  AddField(&m_bStageImage);
  if (v >= 225) AddField(&m_bReadyImage);
  AddField(&m_bClearImage);
  AddField(&m_bGameOverImage);
  if (v >= 200) {
    range(m_HeroBlockWalk);
    range(m_HeroBlockFly);
  }
  range(m_HeroCharaWalk);
  if (v >= 155) range(m_HeroCharaFly);
  range(m_HeroShot);
  range(m_HeroItem);
  if (v >= 200) {
    AddField(&m_nHeroBlockPos[0]);
    AddField(&m_nHeroBlockPos[1]);
  }
  if (v >= 155) {
    AddField(&m_nHeroCharaPos[0]);
    AddField(&m_nHeroCharaPos[1]);
  }
  if (v >= 200) AddField(&m_nHeroBlockShow);
  // Three values: character, shot and item. The block range has its own value just before them,
  // present only from version 200.
  for (auto& n : m_nHeroRangeShow) AddField(&n);
  if (v >= 200) AddField(&m_nHeroBlockColor);
  for (auto& n : m_nHeroRangeColor) AddField(&n);
  if (v >= 200) {
    range(m_EnemyBlockWalk);
    range(m_EnemyBlockFly);
  }
  range(m_EnemyCharaWalk);
  if (v >= 155) range(m_EnemyCharaFly);
  range(m_EnemyShot);
  if (v >= 200) {
    AddField(&m_nEnemyBlockPos[0]);
    AddField(&m_nEnemyBlockPos[1]);
  }
  if (v >= 155) {
    AddField(&m_nEnemyCharaPos[0]);
    AddField(&m_nEnemyCharaPos[1]);
  }
  range(m_ItemChara);
  range(m_HeroShotChara);
  range(m_HeroShotShot);
  range(m_EnemyShotChara);
  range(m_EnemyShotShot);
  AddField(&m_nUndoCount);
  AddField(&m_nWidthDots);
  AddField(&m_nHeightDots);
  // The values SetLevel derives are stored too, apart from m_nSixSteps, which is not registered
  // and exists only in memory.
  AddField(&m_nSteps);
  AddField(&m_dSteps);
  AddField(&m_dStepsSquared);
  AddField(&m_dSpeedLimit);
  AddField(&m_dGravityPerStep);
  AddField(&m_dSpeedLimitPerStep);
  AddField(&m_nEightSteps);
  AddField(&m_bNoDamageOffScreen);
  AddField(&m_nHeroInvincibleSame);
  AddField(&m_nHeroInvincibleHit);
  AddField(&m_nEnemyInvincibleSame);
  AddField(&m_nEnemyInvincibleHit);
}

void cEdStageSettings::InitSettings() {
  Clear();
  m_nWidth = 20;
  // The pitch is 1 << 5 = 32, the smallest power of two that holds a width of 20. Width, pitch and
  // shift have to change together.
  m_nPitch = 32;
  m_nPitchShift = 5;
  m_nHeight = 15;
  m_nFrameRate = 60;
  m_nTimeLimit = 200;
  m_nWarningTime = 20;
  m_dGravity = 0.4;
  // Only the level is set here; the step counts, speed limits and gravity per step come from
  // SetLevel.
  m_nLevel = 10;
  m_bZOrder = 1;
  m_bStatusWindow = 1;
  m_bReadyImage = 1;
  m_bClearImage = 1;
  m_bGameOverImage = 1;
  m_HeroBlockWalk = {16, 24};
  m_HeroBlockFly = {16, 16};
  m_HeroCharaWalk = {16, 24};
  m_HeroCharaFly = {16, 16};
  m_HeroShot = {12, 8};
  m_HeroItem = {16, 16};
  m_nHeroBlockPos[0] = 1;
  m_nHeroCharaPos[0] = 1;
  m_EnemyBlockWalk = {16, 24};
  m_EnemyBlockFly = {16, 16};
  m_EnemyCharaWalk = {12, 24};
  m_EnemyCharaFly = {12, 16};
  m_EnemyShot = {30, 30};
  m_nEnemyBlockPos[0] = 1;
  m_nEnemyCharaPos[0] = 1;
  m_ItemChara = {28, 28};
  m_HeroShotChara = m_HeroShotShot = {16, 16};
  m_EnemyShotChara = m_EnemyShotShot = {16, 16};
  m_nUndoCount = 1;
  // 20 by 15 cells at 32 dots each.
  m_nWidthDots = 640;
  m_nHeightDots = 480;
  m_bNoDamageOffScreen = 1;
  m_nHeroInvincibleSame = 30;
  m_nEnemyInvincibleSame = 30;
  // These two are outside the registered fields, so they are reset by hand.
  m_nSixSteps = 0;
  m_nDirection = 0;

  // One background to start with, filled with the colour that its own Init chose.
  m_vBacks.Reset(1);
  m_vBacks[0].m_bFillColor = 1;
  m_vRanking.Reset(STAGE_RANKING_ITEMS);
  m_vRanking.SetAll(1);
  for (auto& a : m_Vanish) a.Init();
  // Overrides the cleared areas for the two kinds of shot: the hero's vanish right at the screen
  // edge, the enemies' 10 cells beyond it.
  m_Vanish[VANISH_HERO_SHOT].Set(1, 0);
  m_Vanish[VANISH_ENEMY_SHOT].Set(1, 10);
  m_vVarNames.Reset(STAGE_VAR_NAMES);
}

void cEdStageSettings::SetLevel(int nLevel) {
  // A damaged file can hold a level below the first; every derived value divides by it.
  if (nLevel < 1) nLevel = 1;
  // Levels of 20 and up run that many steps a frame; a damaged file must not
  // ask for millions of them.
  if (nLevel > STAGE_LEVEL_MAX) {
    ReportF("stage \"%s\": hit-check level %d is taken as %d", m_strName.GetStr(), nLevel,
            static_cast<int>(STAGE_LEVEL_MAX));
    nLevel = STAGE_LEVEL_MAX;
  }
  // Levels 11 to 19 repeat the step counts 1 to 9 with the speed limit fixed at 60. Level 5 gives
  // 5 steps, a limit of 30 and 6 per step; level 15 also gives 5 steps, but a limit of 60 and 12
  // per step. From 20 on the level is the step count again, so level 25 has a limit of 150.
  bool bFirstRun = nLevel <= 10 || nLevel >= 20;
  int n = bFirstRun ? nLevel : nLevel - 10;
  m_nLevel = nLevel;
  m_nSteps = n;
  m_dSteps = n;
  m_dStepsSquared = static_cast<double>(n) * n;
  m_nSixSteps = 6 * n;
  m_dSpeedLimit = bFirstRun ? 6.0 * n : 60.0;
  m_dSpeedLimitPerStep = m_dSpeedLimit / n;
  // Gravity is added to a speed that is itself per step, so it is divided by the step count twice:
  // 0.4 at 10 steps becomes 0.004.
  m_dGravityPerStep = m_dGravity / m_dStepsSquared;
  m_nEightSteps = 8 * n;
}

void cEdStageSettings::ClampScrollLimits() {
  // In the order left, right, top, bottom. A stage of 100 by 30 cells gives 80, 99, 15 and 29, so
  // a full screen of 20 by 15 still fits past the left and top limits.
  const int32_t top[4] = {m_nWidth - STAGE_MIN_WIDTH, m_nWidth - 1, m_nHeight - STAGE_MIN_HEIGHT, m_nHeight - 1};
  for (int i = 0; i < 4; ++i) m_nScrollLimit[i] = std::min(m_nScrollLimit[i], top[i]);
}

void cEdStageSettings::CopySettingsFrom(cEdStageSettings& src) {
  if (&src == this) return;
  Copy(src);
  // The lists and vanish areas are not registered fields, so each is assigned by itself.
  m_vBacks = src.m_vBacks;
  m_vVarNames = src.m_vVarNames;
  for (int i = 0; i < STAGE_VANISH_AREAS; ++i) m_Vanish[i] = src.m_Vanish[i];
  m_vRanking = src.m_vRanking;
}

// Reads the fields, ranking flags and vanish areas in the order WriteHead puts them. The first
// failure returns 0, with the parts already read left in place.
int cEdStageSettings::ReadHead(FILE* fp) {
  if (!cFieldRecord::Read(fp) || !ReadIntList(fp, m_vRanking, "stage ranking")) return 0;
  for (auto& a : m_Vanish)
    if (!a.Read(fp)) return 0;
  return 1;
}

int cEdStageSettings::WriteHead(FILE* fp) {
  if (!cFieldRecord::Write(fp) || !WriteIntList(fp, m_vRanking)) return 0;
  for (auto& a : m_Vanish)
    if (!a.Write(fp)) return 0;
  return 1;
}

// Backgrounds come before names, as in WriteTail; the names are not read if the backgrounds fail.
int cEdStageSettings::ReadTail(FILE* fp) {
  return ReadRecordVector(fp, m_vBacks, true) && ReadRecordVector(fp, m_vVarNames, true);
}

int cEdStageSettings::WriteTail(FILE* fp) { return WriteRecordVector(fp, m_vBacks) && WriteRecordVector(fp, m_vVarNames); }

// The tests are cumulative: a version 190 file passes through the steps for 199, 200, 208 and 225
// and skips the earlier ones. Some values differ from those of a new stage, such as enemy block
// ranges 30 high and the ready image switched off.
void cEdStageSettings::UpgradeSettings(int v) {
  if (v >= DATA_VERSION) return;
  if (v < 155) {
    // Older files hold one character range per side, so flying takes over the walking range, and
    // position 0 is the centre.
    m_HeroCharaFly = m_HeroCharaWalk;
    m_EnemyCharaFly = m_EnemyCharaWalk;
    m_nHeroCharaPos[0] = m_nHeroCharaPos[1] = 0;
    m_nEnemyCharaPos[0] = m_nEnemyCharaPos[1] = 0;
  }
  if (v < 166) m_bLoopMusic = 1;
  if (v < 181) {
    // The list is brought to five entries first, so that the HP and SP flags exist when they are
    // switched off.
    m_vRanking.resize(STAGE_RANKING_ITEMS, 0);
    m_vRanking.At(RANK_HP_LEFT) = 0;
    m_vRanking.At(RANK_SP_LEFT) = 0;
  }
  if (v < 183) m_bStatusWindow = 1;
  if (v < 184) m_bNoClearWait = 0;
  if (v < 199) m_bKeepMusic = 0;
  if (v < 200) {
    m_HeroBlockWalk = {16, 24};
    m_HeroBlockFly = {16, 16};
    m_nHeroBlockPos[0] = 1;
    m_nHeroBlockPos[1] = 0;
    m_nHeroBlockShow = 0;
    // Position 5 in StageRangeColorTable, blue-violet.
    m_nHeroBlockColor = 5;
    m_EnemyBlockWalk = {16, 30};
    m_EnemyBlockFly = {16, 30};
    m_nEnemyBlockPos[0] = 1;
    m_nEnemyBlockPos[1] = 1;
  }
  if (v < 208) m_nDirection = 0;
  if (v < 225) m_bReadyImage = 0;
}
