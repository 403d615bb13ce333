// The two replay slots as the stage uses them: slot 1 the attempt being played
// (Replay, StageStartStory), slot 2 the attempt before it (PrevReplay,
// PrevStageStartStory).
#pragma once

#include <cstdint>

class cInput;

// Both slots empty.
void ClearReplaySlots();
// A recorded attempt begins: slot 1 (log and story copy) moves to slot 2, slot 1
// takes the story data as it is now and an empty log with nSeed.
void StartRecordedAttempt(int32_t nSeed);
// Player 1's words for this frame: in play-back they come from slot 1 (1 when
// the log is used up: the replay starts over), otherwise, with bRecord, they go
// into slot 1.
int StepReplayInput(cInput& input, int bPlayback, int bRecord);
