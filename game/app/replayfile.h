// Replay files and the two replay slots: slot 1 the attempt being played
// (Replay, StageStartStory), slot 2 the attempt before it on the same stage
// (PrevReplay, PrevStageStartStory).
#pragma once

#include <cstdint>

#include "game/data/replaylog.h"
#include "game/data/stage.h"
#include "game/data/story.h"
#include "game/play/scene/replayslots.h"

class cInput;

// "rpl4_543": the extension of replay files.
const char* ReplayExtension();
#define REPLAY_FOLDER "user_data\\rpl4\\"
enum { REPLAY_KEY_COOLDOWN = 60, REPLAY_STORY_SINCE = 173 };

// The stage (its settings part from settings), the log and the story record.
// Written beside the file and put in its place only when complete: 1, or 0
// with an existing file untouched.
int SaveReplayFile(cReplayLog& log, const char* lpPath, cGameStage& stage, cGameStage& settings, cStoryData& story);
// Reads every part into copies and applies them only when all read whole:
// stage, settings (the stage's settings part) and log; the story record only
// for files of version 173 and later. 0 for a missing, damaged or newer file,
// with everything unchanged.
int LoadReplayFile(cReplayLog& log, const char* lpPath, cGameStage& stage, cGameStage& settings, cStoryData& story);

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
