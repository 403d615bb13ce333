/*
 * Turns an animation's frames into a playable sequence and adds that sequence's current value to a
 * base cell.
 */
#include "editor/core/animpreview.h"

void BuildAnimPreview(const cEdAnime& anime, cAnimSequence* lpPreview) {
  cAnimSeqList sequences;
  // Without this test an animation with no frames would still get a sequence, holding just the
  // loop code, and AnimPreviewCell would not fall back to the base cell.
  if (!anime.m_vFrame.empty()) {
    cAnimSeqEntries entries;
    for (const cEdAnimeFrame& f : anime.m_vFrame)
      entries.push_back(ANIMSEQENTRY{f.m_nFrame, f.m_nTime * ANIM_PREVIEW_FRAMES_PER_TENTH, 0});
    entries.push_back(ANIMSEQENTRY{ANIMSEQ_LOOP, 0, 0});
    sequences.push_back(entries);
  }
  lpPreview->Set(sequences);
}

cAnimSequence& SharedAnimPreview() {
  static cAnimSequence preview;
  return preview;
}

// With start cell 100 and shift 4, row 2 gives 104 and row 1 gives 100.
int AnimPreviewBaseCell(int nStartCell, int nMotionRow, int nFlyShift) {
  return nStartCell + (nMotionRow == 2 || nMotionRow == 3 ? nFlyShift : 0);
}

int AnimPreviewCell(cAnimSequence* lpPreview, int nBaseCell, int nStep) {
  if (lpPreview->SequenceCount() == 0) return nBaseCell;
  return nBaseCell + (nStep ? lpPreview->Step() : lpPreview->GetValue());
}

ANIMSAMPLERANGES AnimSampleRanges(int nKind, int nCharaExcCount) {
  if (nKind == ANIM_KIND_CHARA) return {1, 19, 1, 119, 1};
  if (nKind == ANIM_KIND_CHARAEXC) {
    int last = nCharaExcCount - 1;
    return {1, 239, 1, last < 1 ? 1 : last, 0};
  }
  return {0, ANIM_START_RANGE_KEPT, 1, 119, 1};
}
