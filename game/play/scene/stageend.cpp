#include "game/play/scene/stageend.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/hooks.h"
#include "common/paths.h"
#include "common/safewrite.h"
#include "common/wintypes.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/play/objects/player.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/program.h"
#include "model/project_paths.h"
#include "model/stage_files.h"

namespace {
enum { SOUND_EXTRA_LIFE = 15, WAIT_EXTRA_LIFE = 4, POS_ABOVE_HERO = 4 };

int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::min<int64_t>(INT32_MAX, std::max<int64_t>(INT32_MIN, v)));
}

void AddTo(int32_t& total, int64_t add) { total = Saturate(total + add); }

// One extra-life notice held on screen by the wait loop; false once the game closes.
bool ShowExtraLife(cStageScene& s) {
  s.Program().Sound(SOUND_EXTRA_LIFE);
  const int heroId = s.Player().Size() > 0 ? s.Player().At(0).m_nId : 0;
  s.Live().Messages().emplace_back(s, MSG_ICON, "", 0, 0, 0, POS_ABOVE_HERO, 0, 0, 0, 0, 0, MSG_TIMED, EXTRA_LIFE_FRAMES,
                                   1, heroId, 0, 0);
  const auto notice = std::prev(s.Live().Messages().end());
  s.m_Wait = cWaitRecord{WAIT_EXTRA_LIFE, 0, 0, EXTRA_LIFE_FRAMES, 0};
  s.Program().RunOnPauseThread([&s] { return WaitLoop(s); });
  s.Live().Messages().erase(notice);
  if (s.m_bQuit) {
    CloseMainWindow(CLOSE_POST);
    return false;
  }
  if (cLoopServices* lpLoops = s.Program().Loops()) lpLoops->WaitUntilActive();
  return true;
}

void AddExtraLives(cStageScene& s, int32_t oldTotal) {
  cStoryData& st = StoryData;
  const int64_t step = SystemData.m_nScorePer1Up;
  if (st.m_nLife == LIVES_INFINITE || !SystemData.m_bClear1Up || step == 0) return;
  const int64_t d = st.m_nTotalScore / step - oldTotal / step;
  if (d < 1) return;
  // One notice for each life earned, also past a full count; a huge gain would hold the
  // game for hours, and no more notices show than the count can hold.
  const int64_t notices = std::min<int64_t>(d, LIVES_MAX);
  for (int64_t i = 0; i < notices; ++i) {
    if (st.m_nLife < LIVES_MAX) ++st.m_nLife;
    if (!ShowExtraLife(s)) return;
  }
}

// The first entry of the played map event whose stage carries the story data's key.
const cEdWorldEventEntry* PlayedMapEntry() {
  cEdWorldEvent* ev = WorldMap.FindEvent(StoryData.m_nMapX, StoryData.m_nMapY);
  if (!ev) return nullptr;
  for (const cEdWorldEventEntry& e : ev->m_vEntries) {
    cStoryData key;
    key.SetStageFile(e.m_strStage.GetStr());
    if (key.m_strStage.Equals(StoryData.m_strStage.GetStr())) return &e;
  }
  return nullptr;
}

// The name stage n of the current series is searched by; false for a key too long for a
// path, which names no stage.
bool SeriesKeyName(std::string& name, int n) {
  std::string key = StoryData.m_strStage.GetStr();
  if (!key.empty()) key.pop_back();
  char buf[MAX_PATH];
  const int len = std::snprintf(buf, sizeof buf, "%s-%d.%s", key.c_str(), n, STAGE_EXTENSION);
  if (len < 0 || len >= static_cast<int>(sizeof buf)) return false;
  name = buf;
  return true;
}

// The next stage of a numbered series, when the clear asked for one that loads: false when
// the series ends here. A read the close stopped is no answer: the series neither goes on
// nor ends, and the stage stays until it takes its quit.
bool SeriesStep(cStageScene& s) {
  const int n = s.m_End.NextStage();
  if (!StoryData.m_bSeries || n == 0) return false;
  const int32_t seriesNo = StoryData.m_nSeriesNo;
  StoryData.m_nSeriesNo = n;
  // The read searches for the newest file of stage n itself, where the close can stop it.
  std::string name;
  if (!SeriesKeyName(name, n)) return false;
  if (!LoadStageFile(name.c_str(), 1, &StageStart)) {
    if (!StageLoadAbandoned()) return false;
    StoryData.m_nSeriesNo = seriesNo;
    s.m_bQuit = 1;
    return true;
  }
  Replay.Reset();
  PrevReplay.Reset();
  return true;
}
}  // namespace

void AddStageTotals(cStageScene& s) {
  cStoryData& st = StoryData;
  const int32_t oldTotal = st.m_nTotalScore;
  AddTo(st.m_nTotalScore, st.m_nScore);
  if (!s.m_Clocks.NoTimeLimit()) AddTo(st.m_nSumRestTime, s.m_Clocks.TimeLeft());
  AddTo(st.m_nSumClearTime, s.m_Clocks.Clock());
  if (s.Player().Size() > 0) {
    AddTo(st.m_nSumRestHP, s.Player().At(0).m_nHP);
    AddTo(st.m_nSumRestSP, s.Player().At(0).m_nSP);
  }
  AddExtraLives(s, oldTotal);
}

int CarryOver(cStageScene& s) {
  cStoryData& st = StoryData;
  if (s.m_Settings.m_bStoreStatus) {
    for (int i = 0; i < s.Player().Size(); ++i) {
      const cPlayer& p = s.Player().At(i);
      st.StoreStock(i, p.m_Def, p.m_nHP, p.m_nSP, p.m_Effect.m_sEffect, static_cast<int8_t>(p.m_Effect.m_nExecType),
                    static_cast<int8_t>(p.m_Effect.m_bLoop), s.m_Clocks.TimeLeft(), st.m_nLife, st.m_nBgm);
    }
  }
  const int32_t seriesNo = st.m_nSeriesNo;
  switch (s.m_Context.nStartKind) {
    case START_NEW:
    case START_CONTINUE: {
      if (SeriesStep(s)) return NEXT_STAGE;
      st.m_anCleared.At(st.m_nStageNo) = 1;
      st.RecordStageScore(st.m_strStage.GetStr(), st.m_nTotalScore);
      const cEdWorldEventEntry* entry = PlayedMapEntry();
      const int clearKind = entry ? entry->m_nGameClear : 0;
      if (clearKind == 2) {
        s.m_End.SetTitleRow(s.m_Context.nStartKind);
        return NEXT_TITLE;
      }
      if (clearKind == 1) st.NextWorld();
      st.m_nSeriesNo = seriesNo;
      return NEXT_WORLD_MAP;
    }
    case START_CHALLENGE: {
      if (SeriesStep(s)) return NEXT_STAGE;
      cChallengeWorld& w = st.m_Worlds.At(st.m_nStageNo - 1);
      w.m_bCleared = 1;
      if (w.m_nBest < st.m_nTotalScore) {
        AddTo(st.m_nBestTotal, static_cast<int64_t>(st.m_nTotalScore) - w.m_nBest);
        w.m_nBest = st.m_nTotalScore;
      }
      if (st.m_nOpenWorlds <= st.m_nStageNo)
        st.m_nOpenWorlds = std::min<int64_t>(static_cast<int64_t>(st.m_nStageNo) + 1, SystemData.m_nChallengeWorlds);
      SaveAndReport(st, ProjectPaths[PP_USER_CHALLENGE_DATA]);
      st.m_nSeriesNo = seriesNo;
      return NEXT_STAGE_SELECT;
    }
    case START_FREE:
      if (!st.m_bSeries || s.m_Context.bTestPlay) return NEXT_STAGE;
      if (SeriesStep(s)) return NEXT_STAGE;
      st.m_nSeriesNo = seriesNo;
      return NEXT_TITLE;
    case START_REPLAY:
      st.RestoreStageState(1, s.m_Context.nGameMode, s.m_Context.bTestPlay);
      return NEXT_STAGE;
    default:
      return NEXT_STAGE_SELECT;
  }
}
