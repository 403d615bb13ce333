/*
 * Moves the current attempt's log and story copy to the previous slot, and feeds input from or
 * into the current log.
 */
#include "game/play/scene/replayslots.h"

#include "game/data/globals.h"
#include "game/play/input/input.h"

void ClearReplaySlots() {
  Replay.Reset();
  PrevReplay.Reset();
}

void StartRecordedAttempt(int32_t nSeed) {
  // Each copy comes before its source is overwritten, or slot 2 would receive the new attempt's
  // data.
  PrevStageStartStory = StageStartStory;
  StageStartStory = StoryData;
  PrevReplay = Replay;
  Replay.Reset();
  Replay.m_nSeed = nSeed;
}

int StepReplayInput(cInput& input, int bPlayback, int bRecord) {
  if (bPlayback) {
    input.m_wDirs = 0;
    input.m_wButtons = 0;
    const int end = Replay.Play(&input.m_wDirs, &input.m_wButtons);
    input.m_nDirNumber = GetDirNumber(input.m_wDirs);
    return end;
  }
  if (bRecord) Replay.Record(input.m_wDirs, input.m_wButtons);
  return 0;
}
