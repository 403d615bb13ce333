// Where a data window's OK puts the record it edited, by the edit-target type, and the
// rules of its inherit controls. Shared by the block, character and item windows.
#pragma once

#include "common/checked.h"
#include "editor/core/editstate.h"
#include "model/palette_common.h"
#include "model/stage_document.h"

// The palette an edit target of type 1 (the stage's) or 2 (the common one) names; null
// for a cell and the project default.
template <class T>
cCheckedVector<T>* TargetPalette(cEdStage& stage, cEdCommonPalette& common, int nTarget);

// Writes work back to what the window edits:
//  cell: one undo step of the record's layer, the cell, the stage modified;
//  stage or common palette entry: entry nIndex of the palette working copy, which then
//    replaces the palette (so entries edited through the step buttons arrive together),
//    the records linked to that palette re-inherit, its owner modified;
//  project default: the record itself.
// 0 and nothing changed when the target is missing or nIndex lies outside the working
// copy or its palette (entry 0 is never edited).
template <class T>
int WriteBackRecord(EditState& st, cEdStage& stage, cEdCommonPalette& common, int nTarget, T* lpTarget,
                    int nIndex, const T& work, cCheckedVector<T>& paletteWork);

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
