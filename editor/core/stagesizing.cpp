/*
 * Works out what a new stage size costs in undo snapshots, and resizes the layers. The limit is
 * one snapshot of the present size plus the free bytes; the memory figures and the step count both
 * use it, so they agree.
 */
#include "editor/core/stagesizing.h"

#include <new>

#include "editor/core/undohistory.h"
#include "model/stage_document.h"

namespace {
unsigned long long SaturatingAdd(unsigned long long a, unsigned long long b) {
  // Compares before adding, so a sum past 64 bits stays at the maximum instead of wrapping to a
  // small limit.
  return a > ~0ULL - b ? ~0ULL : a + b;
}
}  // namespace

long long StageUndoStepsThatFit(int nWidth, int nHeight, int nStageWidth, int nStageHeight,
                                unsigned long long nFreeBytes) {
  const unsigned long long s = cUndoHistory::GetSnapshotSize(nWidth, nHeight);
  const unsigned long long need = 2 * s;
  const unsigned long long limit = SaturatingAdd(cUndoHistory::GetSnapshotSize(nStageWidth, nStageHeight), nFreeBytes);
  // Guards the unsigned subtraction and the division below. With s = 100 and a limit of 550, (550
  // - 200) / 100 gives 3 steps.
  if (s == 0 || limit <= need) return 0;
  const unsigned long long n = (limit - need) / s;
  return n > 0x7FFFFFFFULL ? 0x7FFFFFFFLL : static_cast<long long>(n);
}

void StageMemoryTexts(STAGEMEMORYTEXTS* lpOut, int nWidth, int nHeight, int nStageWidth, int nStageHeight,
                      unsigned long long nFreeBytes, int nUndoCount) {
  const unsigned long long s = cUndoHistory::GetSnapshotSize(nWidth, nHeight);
  const unsigned long long limit = SaturatingAdd(cUndoHistory::GetSnapshotSize(nStageWidth, nStageHeight), nFreeBytes);
  lpOut->strFigures.Format("%9llu KB\r\n%9llu KB\r\n", 2 * s / 1024, limit / 1024);
  const long long n = StageUndoStepsThatFit(nWidth, nHeight, nStageWidth, nStageHeight, nFreeBytes);
  if (n < nUndoCount)
    lpOut->strNote.Format("※元に戻せる回数 %d → %lld", nUndoCount, n);
  else
    lpOut->strNote.Set("");
}

void StageHiddenWidths(int aOut[4], int w, int h, int l, int r, int t, int b) {
  // Limits are clamped before counting: at w = 32, l = 20 becomes 12 and r = 40 becomes 31, hiding
  // 12 and 0 columns.
  if (l > w - 20) l = w - 20;
  if (r > w - 1) r = w - 1;
  if (t > h - 15) t = h - 15;
  if (b > h - 1) b = h - 1;
  aOut[0] = l;
  aOut[1] = w - r - 1;
  aOut[2] = t;
  aOut[3] = h - b - 1;
}

void RaiseToScreenSize(int* lpWidth, int* lpHeight) {
  if (*lpWidth < STAGE_MIN_WIDTH) *lpWidth = STAGE_MIN_WIDTH;
  if (*lpHeight < STAGE_MIN_HEIGHT) *lpHeight = STAGE_MIN_HEIGHT;
}

int StageResizeFits(int nWidth, int nHeight, int nStageWidth, int nStageHeight, unsigned long long nFreeBytes) {
  if (nWidth <= nStageWidth && nHeight <= nStageHeight) return 1;
  const unsigned long long s = cUndoHistory::GetSnapshotSize(nWidth, nHeight);
  // Halving the free bytes avoids doubling s, which could overflow.
  return nFreeBytes / 2 >= s ? 1 : 0;
}

int ResizeStageKeepingOld(cEdStage& stage, int nWidth, int nHeight, int nAnchorX, int nAnchorY) {
  try {
    return stage.SetSize(nWidth, nHeight, nAnchorX, nAnchorY);
  } catch (const std::bad_alloc&) {
    return 0;
  }
}
