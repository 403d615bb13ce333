// The figures of the stage settings' size fields: what a new size would cost in undo
// memory, how many cells each scroll limit hides, and whether a new size may be applied.
#pragma once

#include "common/cstring.h"

class cEdStage;

// Label texts for a size typed as nWidth x nHeight on a stage of nStageWidth x
// nStageHeight: the two figures "need" and "limit" in KB, and the undo note, "" when
// the undo count fits. The arithmetic is 64-bit; a count below 0 reads 0.
struct STAGEMEMORYTEXTS {
  cString strFigures;
  cString strNote;
};
void StageMemoryTexts(STAGEMEMORYTEXTS* lpOut, int nWidth, int nHeight, int nStageWidth, int nStageHeight,
                      unsigned long long nFreeBytes, int nUndoCount);
// The undo steps that fit beside two snapshots of the new size; 0 when even those do not.
long long StageUndoStepsThatFit(int nWidth, int nHeight, int nStageWidth, int nStageHeight,
                                unsigned long long nFreeBytes);

// Cell columns or rows outside the scroll range on the left, right, top and bottom for a
// w x h stage with the limits l, r, t, b.
void StageHiddenWidths(int aOut[4], int w, int h, int l, int r, int t, int b);

// A size below one screen of cells is raised to it.
void RaiseToScreenSize(int* lpWidth, int* lpHeight);
// 1 when the stage may take the new size: it does not grow, or the free memory holds two
// snapshots of the new size.
int StageResizeFits(int nWidth, int nHeight, int nStageWidth, int nStageHeight, unsigned long long nFreeBytes);

// Resizes the stage's layers; 0 when it cannot, the stage then being as it was.
int ResizeStageKeepingOld(cEdStage& stage, int nWidth, int nHeight, int nAnchorX, int nAnchorY);
