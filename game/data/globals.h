// The game's long-lived data objects. They exist before the program's entry runs and
// go after it returns, in the reverse order of their making; the code fills and
// empties them but never makes or deletes them. The ones of Windows types belong to
// the game program, the live play objects to the play engine, Database to the model.
#pragma once

#include "common/checked.h"
#include "game/data/documents.h"
#include "game/data/option.h"
#include "game/data/ranking.h"
#include "game/data/replaylog.h"
#include "game/data/saveslot.h"
#include "game/data/story.h"
#include "game/data/surfacedefs.h"
#include "game/data/systemdata.h"
#include "game/seam/sounddef.h"
#include "model/database_set.h"
#include "model/palette_common.h"
#include "model/system_record.h"
#include "model/worldmap.h"

// SystemData (game/data/systemdata.h), WorldMap and CommonPaletteData
// (game/data/documents.h) are declared with the routines that read them.

// SurfaceDef (game/seam/surfacedef.h) gets the surface table when these are made.
extern DDSURFACEDEF DigitSurfaceDef[DIGIT_SURFACES];
extern cCheckedVector<DSSOUNDDEF, CLOSE_POST> SoundDef;
extern cReplayLog Replay;      // the attempt being played
extern cReplayLog PrevReplay;  // the attempt before it
extern cStoryData StoryData;            // the live progress
extern cStoryData StageStartStory;      // as the current stage started afresh
extern cStoryData PrevStageStartStory;  // the copy before that
extern cOption OptionData;
extern cSaveSlotList SaveSlots;
extern cRankFile RankingSet;
extern int StageTestPlay;    // a stage played directly: lives are not counted
extern int StartedByEditor;  // started with SW_SHOW: talks back to the editor
extern int StageFromSelect;  // the stage select started the stage being played

// The sound list: entries 0 to 16 the system sounds, 16 + k the Sound database's
// element k (k from 1); one buffer each, full volume.
void FillSoundDef(cCheckedVector<DSSOUNDDEF, CLOSE_POST>& list, const cEdSystem& system, const cDatabaseSet& db);

// Empties a list of play objects front to back, each through its own destructor.
template <class List>
void DestroyObjectList(List& list) {
  while (!list.empty()) list.pop_front();
}
