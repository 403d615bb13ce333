// Building the live stage: SetStage and the counters of a new stay.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "common/cursorstack.h"
#include "common/frametimer.h"
#include "common/hooks.h"
#include "common/report.h"
#include "game/data/globals.h"
#include "game/data/replayfile.h"
#include "game/data/stageload.h"
#include "game/play/contact/contact.h"
#include "game/play/flow/trigger.h"
#include "game/play/input/input.h"
#include "game/play/move/shot.h"
#include "game/play/objects/spawn.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/random.h"
#include "game/play/scene/replayslots.h"
#include "game/play/scene/stageend.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/graphics.h"
#include "game/seam/surfaces.h"
#include "model/stage_document.h"

int cStageScene::UseLife(cStoryData& story, int bTestPlay) {
  if (bTestPlay) return 1;
  if (story.m_nLife == INFINITE_LIVES) return 1;
  if (story.m_nLife <= 0) return 0;
  --story.m_nLife;
  return 1;
}

void cStageScene::ResetStageCounters() {
  StoryData.m_nLife = StoryData.m_nStartLife;
  StoryData.m_nScore = StoryData.m_nTotalScore = 0;
  StoryData.m_nSumRestTime = StoryData.m_nSumClearTime = 0;
  StoryData.m_nSumRestHP = StoryData.m_nSumRestSP = 0;
  m_Scroll[0].MoveTo(0.0);
  m_Scroll[1].MoveTo(0.0);
  m_nStepCounter = 0;
  m_Clocks.ClearCounters();
  m_bInputLatch = 0;
  m_Clocks.SetTimeLeft(0);
  m_End.SetRegistered(false);
  m_Live.Messages().clear();
  if (m_Context.nStartKind != 4) {
    ClearReplaySlots();
  }
  if (m_Context.bTestPlay) StoryData.m_nSeriesNo = 1;
  // The places found at the finish, and the file a registration writes, are this stage's.
  if (ModeHasRankings(*this)) LoadRanking(RankingSet, m_Context.nGameMode, StoryData.m_strStage.GetStr());
}

void cStageScene::BuildShotMask() {
  const int n = std::max(0, Steps());
  const int p = m_Settings.m_nShotPrecision;
  if (p == 0) {
    m_vShotMask.assign(static_cast<size_t>(n), 1);
    return;
  }
  m_vShotMask.assign(static_cast<size_t>(n), 0);
  if (n == 0) return;
  const double d = static_cast<double>(n) / p;
  double pos = 0.0;
  int nCount = 0;
  // Precision above the steps marks some steps twice; the count still reaches it.
  while (static_cast<unsigned>(pos) < static_cast<unsigned>(n)) {
    m_vShotMask[static_cast<unsigned>(pos)] = 1;
    ++nCount;
    pos += d;
  }
  if (nCount < p) m_vShotMask[static_cast<size_t>(n - 1)] = 1;
}

void cStageScene::SetStage(int bRestart, int bMusic) {
  ReportF("In SetStage");
  ClearLiveObjects();
  const bool bReplay = m_Context.nStartKind == 4;
  // Every showing of a replay, its first too, plays from its file: the scene's entry has
  // made the run's lives anew, and the recorded attempt may have begun with fewer.
  if (bReplay) ReadReplayAgain();
  if (bRestart) LoadedStage.CopySettings(StageStart);
  SeedPlay(bReplay);
  const int nHero = LoadedStage.FindPlayerIndex();
  if (m_Settings.m_bTakeStatus && nHero >= 0)
    StoryData.RestoreStock(0, LoadedStage.m_vCharas.At(nHero), &m_Settings.m_nTimeLimit, &m_Settings.m_nMusic);
  StartStageMusic(bMusic);
  m_nNextCharaId = m_nNextItemId = m_nNextObjectId = 0;
  m_Settings.SetLevel(m_Settings.m_nLevel);
  // The scene fails as a failed entry does: nothing steps or draws a stage never built.
  if (!LayOutStage()) {
    ShowMessageBox("メモリ不足により、ステージの初期設定に失敗しました！", "エラー", 0);
    CloseMainWindow(CLOSE_POST);
    m_bInitFailed = 1;
    return;
  }
  if (Player().empty()) Player().emplace_back();
  while (Player().size() > 1) Player().pop_back();
  // "A" to "D" and "10" to "12": the report's progress marks of the stage set-up, part
  // of its format, so they stay where they are even with nothing between some of them.
  ReportF("A");
  PlaceHero(nHero);
  ReportF("B");
  CentreViewOnHero();
  m_vStageVars.assign(STAGE_VARIABLES, 0);
  ReportF("10");
  PlaceCharasAndItems();
  ReportF("11");
  ReportF("12");
  ReportF("C");
  ReportF("D");
  m_Live.IndexSides();
  ClearShownObjects();
  BuildShotMask();
  ResetStageClocks(bReplay);
  ResetInputs();
  FireStartTriggers();
  StepPrologue();
  DDUseVirBackBuffer(0);
  ReportF("Out SetStage");
}

void cStageScene::ClearLiveObjects() {
  m_Live.ClearCharasAndShots();
}

// A replay plays from its file: the stage and the story as the attempt began (its lives
// and score); the log in play is only rewound. The music now playing is this program's,
// not the recording's: the stage's music is asked for as the recording asked for it. A
// file that can no longer be read closes the game, and the set-up goes on with what it has.
void cStageScene::ReadReplayAgain() {
  cReplayLog log;
  auto lpHeader = std::make_unique<cGameStage>();
  const int32_t nPlaying = StoryData.m_nBgm;
  const int bRead = LoadReplayFile(log, LoadedStagePath.GetStr(), LoadedStage, *lpHeader, StoryData);
  StoryData.m_nBgm = nPlaying;
  if (bRead) return;
  ReportF("%s の読み込みに失敗しました！", LoadedStagePath.GetStr());
  CloseMainWindow(CLOSE_POST);
}

// A replay plays with the seed it recorded; a recorded attempt keeps the one it starts with.
void cStageScene::SeedPlay(bool bReplay) {
  if (bReplay) {
    m_nSeed = Replay.m_nSeed;
    Replay.Rewind();
  } else if (m_System.m_bReplayKeys) {
    m_nSeed = static_cast<int32_t>(GetFrameTime());
    StartRecordedAttempt(m_nSeed);
  }
  SeedRandom(static_cast<uint32_t>(m_nSeed));
}

void cStageScene::StartStageMusic(int bMusic) {
  const int nMusic = m_Settings.m_nMusic;
  if (bMusic) {
    if (!m_Settings.m_bKeepMusic || nMusic != StoryData.m_nBgm)
      RequestMusic(nMusic, m_Settings.m_bLoopMusic);
    else if (nMusic == 0)
      RequestMusic(0, m_Settings.m_bLoopMusic);
  } else if (nMusic != StoryData.m_nBgm) {
    RequestMusic(nMusic, m_Settings.m_bLoopMusic);
  }
}

bool cStageScene::LayOutStage() {
  // A size the stage readers refuse cannot be laid out: the axes' dot counts would overflow.
  if (!StageSizeFits(m_Settings.m_nWidth, m_Settings.m_nHeight)) return false;
  m_Scroll[0].SetUp(0, m_Settings.m_nWidth, m_Settings.m_nWidthDots);
  m_Scroll[1].SetUp(1, m_Settings.m_nHeight, m_Settings.m_nHeightDots);
  SetAutoScroll(0, m_Settings.m_nScrollModeX, m_Settings.m_nAutoScrollX);
  m_Scroll[0].SetLimits(m_Settings.m_nScrollLimit[0], m_Settings.m_nScrollLimit[1], m_Settings.m_bScrollLimit[0],
                        m_Settings.m_bScrollLimit[1]);
  SetAutoScroll(1, m_Settings.m_nScrollModeY, m_Settings.m_nAutoScrollY);
  m_Scroll[1].SetLimits(m_Settings.m_nScrollLimit[2], m_Settings.m_nScrollLimit[3], m_Settings.m_bScrollLimit[2],
                        m_Settings.m_bScrollLimit[3]);
  return m_Grid.Build(LoadedStage, m_Settings.m_nWidth + 20, m_Scroll[0].Shift(), m_Settings.m_nHeight + 20);
}

// The stage's hero record, or a default hero at cell (0, 0) on a stage without one.
void cStageScene::PlaceHero(int nHero) {
  cPlayer& hero = Player().At(0);
  cEdChara rec;
  int nCol = 0, nRow = 0;
  if (nHero >= 0) {
    rec = LoadedStage.m_vCharas.At(nHero);
    nCol = rec.m_sX;
    nRow = rec.m_sY;
    cStagePaletteScope scope(LoadedStage.PaletteVectors());
    rec.ApplyInherit();
  }
  hero = cPlayer();
  hero.Setup(*this, m_nNextCharaId++, rec, (nCol + 10) * 32 + 16, (nRow + 10) * 32 + 16);
  hero.PlaceAtCell(*this, nCol, nRow);
  const double dx = rec.GetSpawnOffsetX(0, hero.m_nFacing), dy = rec.GetSpawnOffsetY(0, hero.m_nFacing);
  hero.m_dX += dx;
  hero.m_dRight += dx;
  hero.m_dY += dy;
  hero.m_dBottom += dy;
  if (m_Settings.m_bTakeStatus) StoryData.RestoreStockHpSp(0, &hero.m_nHP, &hero.m_nSP);
  hero.m_Anim.Select(hero.m_bFlying ? 2 : 0, 1);
}

void cStageScene::CentreViewOnHero() {
  cPlayer& hero = Player().At(0);
  m_Scroll[0].CentreOn(hero.m_dX - 320 + hero.m_nWidth / 2);
  m_Scroll[1].CentreOn(hero.m_dY - 240 + hero.m_nHeight / 2);
  hero.UpdateScreenRect(*this);
  if (hero.m_Def.m_cView != 0) BuildSightMask();
}

// The characters of the stage, each with the item it holds, then the items no one holds.
void cStageScene::PlaceCharasAndItems() {
  std::vector<char> taken(LoadedStage.m_vItems.size(), 0);
  for (const cEdChara& cell : LoadedStage.m_vCharas) {
    if (cell.m_cControl != 1) continue;
    const int i = cell.m_nHeldItem;
    if (i < 0 || i >= LoadedStage.m_vItems.Size()) {
      CreateCharasFromCell(*this, CharaList(), cell.m_sX, cell.m_sY, m_nNextCharaId, cell, nullptr);
      continue;
    }
    cEdItem rec = LoadedStage.m_vItems[static_cast<size_t>(i)];
    {
      cStagePaletteScope scope(LoadedStage.PaletteVectors());
      rec.ApplyInherit();
    }
    cItem held;
    held.Setup(*this, m_nNextItemId++, rec, 1);
    CreateCharasFromCell(*this, CharaList(), cell.m_sX, cell.m_sY, m_nNextCharaId, cell, &held);
    taken[static_cast<size_t>(i)] = 1;
  }
  for (size_t i = 0; i < LoadedStage.m_vItems.size(); ++i) {
    const cEdItem& cell = LoadedStage.m_vItems[i];
    if (!taken[i]) CreateItemFromCell(*this, ItemList(), cell.m_sX, cell.m_sY, m_nNextItemId, cell);
  }
}

// The vanishing switches, and nothing left shown of the last stay: messages, effects,
// pictures and their surfaces.
void cStageScene::ClearShownObjects() {
  auto anyOn = [](const cEdVanishArea& a) { return a.m_bOn[0] || a.m_bOn[1] || a.m_bOn[2] || a.m_bOn[3]; };
  m_bAutoVanish[0] = anyOn(m_Settings.m_Vanish[VANISH_ENEMY]);
  m_bAutoVanish[1] = anyOn(m_Settings.m_Vanish[VANISH_ENEMY_BLOCK]);
  m_bAutoVanish[2] = anyOn(m_Settings.m_Vanish[VANISH_ITEM]);

  m_Live.Messages().clear();
  m_Live.Effects().clear();
  m_ScreenEffect = cEffectRunner(EFFECT_OF_SCREEN);
  DDReleaseSurfaceList(&PictureSurfaces);
  DDEmptySurfaceList(&PictureSurfaces);
  PictureSurfaceDefs.clear();
  m_Live.Pictures().clear();
  DDReleaseSurfaceList(&MessageSurfaces);
  DDEmptySurfaceList(&MessageSurfaces);
  MessageSurfaceDefs.clear();
}

void cStageScene::ResetStageClocks(bool bReplay) {
  m_nPending = PENDING_NONE;
  m_Clocks.Restart(m_Settings.m_bTimeLimit != 0, m_Settings.m_nTimeLimit);
  m_vGroups.assign(STAGE_GROUPS, 0);
  m_End.SetNextStage(0);

  StoryData.m_nScore = 0;
  if (bReplay || m_Context.bTestPlay) StoryData.ClearRunTotals();
  StoryData.SnapshotStageStart();
}

void cStageScene::ResetInputs() {
  for (cInput& in : Input) {
    in.ClearHistory();
    in.ResetRuns();
  }
  CountFrames(0, 0);
  m_Context.nFrameRate = m_Settings.m_nFrameRate;
}

void cStageScene::FireStartTriggers() {
  // The flows these triggers start run at once, and may kill or summon.
  const cCharaWalk walk(*this);
  FireTrigger(*this, Player().At(0), TRIGGER_BEFORE_START);
  for (auto it = CharaList().begin(); it != CharaList().end();) {
    cChara& c = *it;
    if (!c.m_bRemoveRequest) FireTrigger(*this, c, TRIGGER_BEFORE_START);
    if (!c.m_bRemoveRequest && c.m_nHP <= 0) {
      DeathRule(*this, c);
      it = EraseChara(&c);
    } else {
      ++it;
    }
  }
}
