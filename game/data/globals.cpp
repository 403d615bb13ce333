// Made in this order and gone in the reverse one; the same order as the game's
// whole list of globals, of which the others live with their own types.
#include "game/data/globals.h"

namespace {
// Runs at its place in the order below: the surface table is part of making the globals.
struct cSurfaceTables {
  cSurfaceTables() {
    BuildSurfaceTable(SurfaceDef);
    BuildDigitSurfaceTable(DigitSurfaceDef);
  }
};
}  // namespace

DDSURFACEDEF DigitSurfaceDef[DIGIT_SURFACES];
static cSurfaceTables g_surfaceTables;
cCheckedVector<DSSOUNDDEF, CLOSE_POST> SoundDef;
cEdCommonPalette CommonPaletteData;
cEdSystem SystemData;
cReplayLog Replay;
cReplayLog PrevReplay;
cEdWorldMap WorldMap;
cStoryData StoryData;
cStoryData StageStartStory;
cStoryData PrevStageStartStory;
cOption OptionData;
int StageTestPlay = 0;
int StartedByEditor = 0;
int StageFromSelect = 0;
cSaveSlotList SaveSlots(SAVE_SLOTS);
cRankFile RankingSet;
