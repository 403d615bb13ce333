// Replay files as play names and saves them (the files' reading and writing are
// game/data/replayfile.h), and the two replay slots: slot 1 the attempt being
// played (Replay, StageStartStory), slot 2 the attempt before it on the same stage
// (PrevReplay, PrevStageStartStory).
#pragma once

#include <cstdint>

#include "game/data/replayfile.h"
#include "game/play/scene/replayslots.h"

class cInput;

// "rpl4_543": the extension of replay files.
const char* ReplayExtension();
#define REPLAY_FOLDER "user_data\\rpl4\\"
enum { REPLAY_KEY_COOLDOWN = 60 };

// The save dialog's proposed file name for a stage name (the story data's
// stage key): "<stem>_IJ.<ext>", the first I, J from 0 to 8 whose file does not
// exist under REPLAY_FOLDER, or _88 when all do; empty for an empty name or one
// whose result does not fit lpOut (MAX_PATH bytes). Returns lpOut.
char* ProposeReplayName(char* lpOut, const char* lpProposed);


// The F1/F2 save keys, once a frame of the stage's play and end states: 1 when a
// save was requested this frame. Quiet in play-back and when the system data
// does not allow replay saving.
int CheckReplaySaveKeys();
// The cool-down of the error sound back to 0.
void ResetReplaySaveKeys();
