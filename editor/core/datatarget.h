// Where a data window's OK puts the record it edited, by the edit-target type, and the
// rules of its inherit controls. Shared by the block, character and item windows.
#pragma once

#include <cstdint>

#include "common/checked.h"
#include "editor/core/editstate.h"
#include "model/palette_common.h"
#include "model/stage_document.h"

// The palette an edit target of type 1 (the stage's) or 2 (the common one) names; null
// for a cell and the project default.
template <class T>
cCheckedVector<T>* TargetPalette(cEdStage& stage, cEdCommonPalette& common, int nTarget);

// A placed cell open in a data window: the layer it lay in when the window opened and
// its index there. A layer made, replaced or resized as a whole is another layer, so a
// cell of a stage resized, reloaded or replaced since is gone, even where its address
// or its index came back.
struct EDITCELL {
  uint64_t nLayer = 0;
  long long nCell = -1;  // -1: no cell of the layer
};
// The cell p points at in the stage's layer of T.
template <class T>
EDITCELL FindEditCell(cEdStage& stage, const T* p);
// 1 while the stage still has that cell.
template <class T>
int EditCellExists(cEdStage& stage, const EDITCELL& cell);

// Writes work back to what the window edits:
//  cell: one undo step of the record's layer, the cell, the stage modified; a cell gone
//    from the stage is refused with a box, without an undo step;
//  stage or common palette entry: entry nIndex of the palette working copy, which then
//    replaces the palette (so entries edited through the step buttons arrive together),
//    the records linked to that palette re-inherit, its owner modified;
//  project default: the record itself.
// 0 and nothing changed when the target is missing or nIndex lies outside the working
// copy or its palette (entry 0 is never edited).
template <class T>
int WriteBackRecord(EditState& st, cEdStage& stage, cEdCommonPalette& common, int nTarget, T* lpTarget,
                    const EDITCELL& cell, int nIndex, const T& work, cCheckedVector<T>& paletteWork);

// A record whose source is a palette may inherit; its inherit boxes are usable.
int HasInheritSource(int nSource);
// "継承しない": the link goes and every inherit flag, on every page, is cleared.
template <class T>
void DropInherit(T& rec) {
  rec.m_cInheritSrc = 0;
  rec.m_bbInherit.SetAll(0);
}
// The highest graphic number of a character-specific bitmap: one per element after the
// empty element 0, yet never a range that ends below its start.
int CharaExcMaxNumber(int nElements);
