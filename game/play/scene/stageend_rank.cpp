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
  if (!ModeHasRankings(s) || !e.Ranked() || e.Registered()) return;
  const int kind = OptionData.m_nEntryKind;
  if (kind == 1 || kind == 3) {
    e.RankName().Set(OptionData.m_strName.GetStr());
  } else {
    e.RankName().Set(StoryData.m_strName.GetStr());
    // A close answered for the player: the game ends, the rankings stay as they were.
    if (!s.Program().NameEntry(&e.RankName())) return;
    // An empty name still registers, but the name offered next time stays.
    if (e.RankName().IsNotEmpty()) StoryData.m_strName.Set(e.RankName().GetStr());
  }
  s.Program().Sound(SOUND_REGISTER);
  for (int k = 0; k < RANK_TABLES; ++k)
    if (e.RankPlace(k) != -1) RankingSet.m_vTables.At(k).Insert(e.RankName().GetStr(), e.RankValue(k));
  SaveRanking(RankingSet, s.m_Context.nGameMode, StoryData.m_strStage.GetStr());
  e.SetRegistered(true);
  s.Program().RunOnRankingThread([&s] { return RankingLoop(s, s.m_Context.nGameMode); });
}
