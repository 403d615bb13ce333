// Replay files: the stage being played, the log of one attempt at it and the story
// record as that attempt began, so that it plays back without the project's stage files.
#pragma once

#include "game/data/replaylog.h"
#include "game/data/stage.h"
#include "game/data/story.h"

enum { REPLAY_STORY_SINCE = 173 };

// The stage (its settings part from settings), the log and the story record.
// Written beside the file and put in its place only when complete: 1, or 0
// with an existing file untouched.
int SaveReplayFile(cReplayLog& log, const char* lpPath, cGameStage& stage, cGameStage& settings, cStoryData& story);
// Reads every part into copies and applies them only when all read whole:
// stage, settings (the stage's settings part) and log; the story record only
// for files of version 173 and later. 0 for a missing, damaged or newer file,
// with everything unchanged. What a stopped save of the file left goes, as with every
// file the game saves; for a missing file the whole new file such a save left is read and
// takes its name (LoadFreshFile).
int LoadReplayFile(cReplayLog& log, const char* lpPath, cGameStage& stage, cGameStage& settings, cStoryData& story);
