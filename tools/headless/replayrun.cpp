/*
 * Records a challenge stage from scripted input and plays a log back, summing the live state after
 * each frame of play. Both paths start from the same random seed, a cleared input and a still
 * clock, bring a fresh scene to play, and only then begin counting, so their sums can be compared.
 * They share the game's globals: Replay holds the log, and StoryData, LoadedStage and StageStart
 * the rest. OpenReplay must come before PlayBackReplay, which restores the story kept at opening.
 */
#include "game/seam/program.h"
#include "tools/headless/replayrun.h"

#include "game/app/replayfile.h"
#include "game/app/scene.h"
#include "game/app/scenemanager.h"
#include "game/app/scenes/scenecommon.h"
#include "game/app/scenes/stageselect.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/data/systemdata.h"
#include "game/play/input/input.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/random.h"
#include "game/play/scene/stagecheck.h"
#include "game/play/scene/stagescene.h"

namespace headless {

namespace {

int32_t SumOfRuns(const cCheckedVector<int32_t, CLOSE_POST>& runs) {
  // Added in 64 bits and capped, so large run lengths cannot wrap to a negative count.
  int64_t n = 0;
  for (int32_t r : runs) n += r;
  return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

// What the title and the stage select leave for a challenge stage.
bool StartChallengeWorld(int nWorld, std::string* lpError) {
  StoryData.Init();
  StoryData.m_Worlds.clear();
  for (int i = 0; i < SystemData.m_nChallengeWorlds; ++i) StoryData.m_Worlds.push_back(cChallengeWorld());
  const std::string name = ChallengeWorldFile(nWorld);
  if (!LoadStageForPlay(name.c_str())) {
    *lpError = "the stage file " + name + " does not load";
    return false;
  }
  StartChallengeStage(nWorld);
  return true;
}

// Frames from the first of play, the sums of the checked ones kept.
class cSumKeeper {
 public:
  // Each sum is kept, because whether a frame is the run's last, and so checked, is known only at
  // the end.
  void Add(const cStageScene& scene) { m_vAll.push_back(StageChecksum(scene)); }
  FRAMESUMS Sums() const {
    FRAMESUMS s;
    s.nFrames = static_cast<int32_t>(m_vAll.size());
    // Frames count from 1 and the vector from 0. A run of 130 frames yields 60, 120 and 130.
    for (int n = 1; n <= s.nFrames; ++n)
      if (IsCheckedFrame(n, s.nFrames)) s.vSums.push_back({n, m_vAll[static_cast<size_t>(n - 1)]});
    return s;
  }

 private:
  std::vector<uint64_t> m_vAll;
};

// The story the opened file holds: every play-back starts from it, as the game's play-back
// starts from the file, whatever an earlier run added (common variables, score).
cStoryData OpenedStory;

}  // namespace

bool RecordChallengeWorld(int nWorld, const std::vector<INPUTFRAME>& script, FRAMESUMS* lpSums,
                          std::string* lpError, const FrameWatch& watch) {
  SeedRandom(1);
  Input.At(0) = cInput();
  if (!StartChallengeWorld(nWorld, lpError)) return false;
  // The game records only for a project that lets replays be saved.
  if (!SystemData.m_bReplayKeys) {
    *lpError = "the project's system data does not let replays be saved";
    return false;
  }
  const cStillClock clock;
  bool ok = true;
  {
    // The inner block ends the scene's life before the random numbers are seeded again below.
    cStageScene scene(LoadedStage, SystemData, StoryData.m_anCommonVar, Program());
    scene.m_Context.nGameMode = GAME_CHALLENGE;
    scene.m_Context.nStartKind = TITLE_CHALLENGE;
    scene.m_Context.nPreviousKind = SCENE_STAGESELECT;
    if (!EnterPlay(scene)) {
      *lpError = "the stage never began to play";
      ok = false;
    }
    cSumKeeper keeper;
    int n = 0;
    // The state is tested before each frame, so the frame that ends play is still summed and
    // watched.
    for (size_t i = 0; ok && i < script.size() && scene.m_nState == STAGE_PLAYFRAME; ++i) {
      RunFrame(scene, script[i]);
      keeper.Add(scene);
      if (watch) watch(++n, scene);
    }
    *lpSums = keeper.Sums();
    // Running out of script or reaching the stage's end is fine; any other state is an error.
    if (ok && scene.m_nState != STAGE_PLAYFRAME && scene.m_nState != STAGE_STAGEEND) {
      *lpError = "play left for state " + std::to_string(scene.m_nState) + " at frame " + std::to_string(lpSums->nFrames) +
                 ": the recording would start again";
      ok = false;
    }
    if (ok && LoggedFrames() != lpSums->nFrames) {
      *lpError = "the log holds " + std::to_string(LoggedFrames()) + " frames of " + std::to_string(lpSums->nFrames);
      ok = false;
    }
  }
  SeedRandom(1);
  return ok;
}

bool SaveRecordedReplay(const char* lpPath) {
  return SaveReplayFile(Replay, lpPath, LoadedStage, StageStart, StageStartStory) != 0;
}

bool OpenReplay(const char* lpPath) {
  if (!LoadReplayFile(Replay, lpPath, LoadedStage, StageStart, StoryData)) return false;
  // Kept before any play-back can change StoryData.
  OpenedStory = StoryData;
  Replay.Rewind();
  LoadedStagePath.Set(lpPath);
  return true;
}

int LoggedFrames() {
  // A frame needs both its direction and its button word, so the shorter log counts: 100 and 98
  // give 98.
  const int32_t nDirs = SumOfRuns(Replay.m_vDirRuns), nButtons = SumOfRuns(Replay.m_vButtonRuns);
  return nDirs < nButtons ? nDirs : nButtons;
}

bool PlayBackReplay(FRAMESUMS* lpSums, std::string* lpError, const FrameWatch& watch) {
  // Must precede the scene, which is given StoryData's common variables.
  StoryData = OpenedStory;
  SeedRandom(1);
  Input.At(0) = cInput();
  const cStillClock clock;
  // Taken once up front, so the loop's length is fixed before the scene runs.
  const int nFrames = LoggedFrames();
  bool ok = true;
  {
    cStageScene scene(LoadedStage, SystemData, StoryData.m_anCommonVar, Program());
    scene.m_Context.nGameMode = GAME_REPLAY;
    scene.m_Context.nStartKind = TITLE_REPLAY;
    scene.m_Context.nPreviousKind = SCENE_TITLE;
    cSumKeeper keeper;
    if (!EnterPlay(scene)) {
      *lpError = "the replay never began to play";
      ok = false;
    }
    // The log gives every word; the script's are cleared in play-back.
    for (int n = 1; ok && n <= nFrames; ++n) {
      RunFrame(scene, {0, 0});
      keeper.Add(scene);
      if (watch) watch(n, scene);
    }
    *lpSums = keeper.Sums();
  }
  SeedRandom(1);
  return ok;
}

}  // namespace headless
