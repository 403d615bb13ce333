// The animation pages' preview rules: the sequence an animation plays, the cell it starts
// from, and what the graphic kind allows in the sample fields.
#pragma once

#include "common/animsequence.h"
#include "model/database_anime.h"

// Frames per tenth of a second at the preview's 60 frames a second.
enum { ANIM_PREVIEW_FRAMES_PER_TENTH = 6 };

// One entry per frame (its cell, its time in preview frames), then the loop code; the
// preview restarts. An animation without frames leaves the preview without a sequence, so
// it shows the start cell alone.
void BuildAnimPreview(const cEdAnime& anime, cAnimSequence* lpPreview);
// The one preview the two animation pages share.
cAnimSequence& SharedAnimPreview();

// The cell a preview shows before its animation's own cell is added: the start cell, plus
// the flying frame offset for the flying motions of an animation set (rows 2 and 3; any
// other row, or -1 for none, adds nothing).
int AnimPreviewBaseCell(int nStartCell, int nMotionRow, int nFlyShift);
// The base cell raised by the preview's current value when it has a sequence; nStep 1
// advances the preview one frame first.
int AnimPreviewCell(cAnimSequence* lpPreview, int nBaseCell, int nStep);

enum { ANIM_KIND_CHARA = 1, ANIM_KIND_CHARAEXC = 4 };
// A start cell whose field keeps the range it has: the field is only disabled, so the
// cell of a kind that uses one (a chara-specific bitmap's 100, say) outlives a look at
// another kind and is stored as it was.
enum { ANIM_START_RANGE_KEPT = -1 };
// What the sample fields accept for a graphic kind.
struct ANIMSAMPLERANGES {
  int bStartEnabled;
  int nStartMax;  // start cell 0..nStartMax, or ANIM_START_RANGE_KEPT
  int nNoMin, nNoMax;
  int bPickEnabled;  // the "一覧" picker
};
// nCharaExcCount: elements of the character-bitmap database. Its graphic numbers run from
// 1 to count - 1, but never fewer than the one number 1, so the range is never empty.
ANIMSAMPLERANGES AnimSampleRanges(int nKind, int nCharaExcCount);
