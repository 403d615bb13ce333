// Reading a stage file for play: the path from a stage name, the end check,
// the read on the stage loader thread into a stage of its own that takes the
// place of LoadedStage only when read whole, the player check and the copy of
// its settings part.
#pragma once

#include "common/cstring.h"
#include "game/data/stage.h"

// The stage being played and its settings part as it was read.
extern cGameStage LoadedStage;
extern cGameStage StageStart;
// The stage or replay file last loaded, relative to the current folder where it can be.
extern cString LoadedStagePath;

// nNameMode 0 takes lpName as the path; any other value its newest numbered
// stage file (false at once, without a message, when there is none). On a
// true result LoadedStage holds the stage, LoadedStagePath its path and
// lpStart, when given, its settings part with empty palette and cells.
// Failures show their error box; a damaged file or a stage without a player
// also closes the game.
bool LoadStageFile(const char* lpName, int nNameMode, cGameStage* lpStart);
// Whether the last LoadStageFile was abandoned because the game is closing (WM_QUIT
// came during the read): a false result then says nothing of the file.
bool StageLoadAbandoned();

// False only for a stage file of version 174 or later without its end marker
// (after the box and the close).
bool CheckStageFileEnd(const char* lpPath);

// Test hook: the routine that reads the file into the fresh stage
// (cFieldRecord::Load by default). Returns the one it replaces.
typedef int (*GAMESTAGEREAD)(cGameStage& stage, const char* lpPath);
GAMESTAGEREAD SetGameStageRead(GAMESTAGEREAD fn);
