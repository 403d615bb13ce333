#include "game/data/globals.h"
#include "game/data/ranking.h"
#include "game/play/scene/stageend.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/program.h"

namespace {
enum { SOUND_REGISTER = 16 };
}

bool ModeHasRankings(const cStageScene& s) {
  const int mode = s.m_Context.nGameMode;
  // Replays keep no rankings: their mode has no ranking file.
  if (!RankingFolder(mode)) return false;
  return SystemData.m_vRankings.At(mode).m_bRanking != 0;
}

void RegisterRanking(cStageScene& s) {
  cStageEndData& e = s.m_End;
  if (!ModeHasRankings(s) || !e.m_bRanked || e.m_bRegistered) return;
  const int kind = OptionData.m_nEntryKind;
  if (kind == 1 || kind == 3) {
    e.m_strRankName.Set(OptionData.m_strName.GetStr());
  } else {
    e.m_strRankName.Set(StoryData.m_strName.GetStr());
    s.Program().NameEntry(&e.m_strRankName);
    StoryData.m_strName.Set(e.m_strRankName.GetStr());
  }
  s.Program().Sound(SOUND_REGISTER);
  for (int k = 0; k < RANK_TABLES; ++k)
    if (e.m_anRankPlace[k] != -1) RankingSet.m_vTables.At(k).Insert(e.m_strRankName.GetStr(), e.m_anRankValue[k]);
  SaveRanking(RankingSet, s.m_Context.nGameMode, StoryData.m_strStage.GetStr());
  e.m_bRegistered = 1;
  s.Program().RunOnRankingThread([&s] { return RankingLoop(s, s.m_Context.nGameMode); });
}
