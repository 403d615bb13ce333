/*
 * Puts an edited record back into a cell, a palette or a project default, with one set of
 * templates for blocks, characters and items. Small overloads choose the vector, layer and relink
 * call for each type. FindEditCell notes where a cell lies, and WriteBackRecord tests that note
 * against the present layer before it pushes an undo step or writes.
 */
#include "editor/core/datatarget.h"

#include "common/hooks.h"
#include "common/wintypes.h"

#include "model/placeable_block.h"
#include "model/placeable_chara.h"
#include "model/placeable_item.h"

namespace {

// The unnamed pointer only selects the overload. TargetPalette passes a null one, and it is never
// read.
cCheckedVector<cEdBlock>& DtPalette(cEdStage& stage, cEdCommonPalette& common, int bStage, const cEdBlock*) {
  return bStage ? stage.m_vPalBlocks : common.m_vBlocks;
}
cCheckedVector<cEdChara>& DtPalette(cEdStage& stage, cEdCommonPalette& common, int bStage, const cEdChara*) {
  return bStage ? stage.m_vPalCharas : common.m_vCharas;
}
cCheckedVector<cEdItem>& DtPalette(cEdStage& stage, cEdCommonPalette& common, int bStage, const cEdItem*) {
  return bStage ? stage.m_vPalItems : common.m_vItems;
}

void DtRelink(cEdStage& stage, int bStage, const cEdBlock*) {
  if (bStage)
    stage.RefreshStageBlockLinks();
  else
    stage.RefreshCommonBlockLinks();
}
void DtRelink(cEdStage& stage, int bStage, const cEdChara*) {
  if (bStage)
    stage.RefreshStageCharaLinks();
  else
    stage.RefreshCommonCharaLinks();
}
void DtRelink(cEdStage& stage, int bStage, const cEdItem*) {
  if (bStage)
    stage.RefreshStageItemLinks();
  else
    stage.RefreshCommonItemLinks();
}

cCellLayer<cEdBlock>& DtLayer(cEdStage& stage, const cEdBlock*) { return stage.m_vBlocks; }
cCellLayer<cEdChara>& DtLayer(cEdStage& stage, const cEdChara*) { return stage.m_vCharas; }
cCellLayer<cEdItem>& DtLayer(cEdStage& stage, const cEdItem*) { return stage.m_vItems; }

}  // namespace

template <class T>
cCheckedVector<T>* TargetPalette(cEdStage& stage, cEdCommonPalette& common, int nTarget) {
  // DtPalette knows only stage or not stage, so without this test a cell or project default target
  // would get the common palette.
  if (nTarget != EDIT_TARGET_STAGE_PALETTE && nTarget != EDIT_TARGET_COMMON_PALETTE) return nullptr;
  return &DtPalette(stage, common, nTarget == EDIT_TARGET_STAGE_PALETTE, static_cast<const T*>(nullptr));
}

template <class T>
EDITCELL FindEditCell(cEdStage& stage, const T* p) {
  const cCellLayer<T>& layer = DtLayer(stage, p);
  EDITCELL cell;
  cell.nLayer = layer.Id();
  // A null p gives -1, which EditCellExists refuses.
  cell.nCell = p ? layer.IndexOf(p) : -1;
  return cell;
}

template <class T>
int EditCellExists(cEdStage& stage, const EDITCELL& cell) {
  const cCellLayer<T>& layer = DtLayer(stage, static_cast<const T*>(nullptr));
  // The id must match as well as the index, because a replaced layer can be long enough for the
  // old index. In a layer of 300 cells, 0 to 299 pass.
  return cell.nLayer == layer.Id() && cell.nCell >= 0 && cell.nCell < static_cast<long long>(layer.size());
}

template <class T>
int WriteBackRecord(EditState& st, cEdStage& stage, cEdCommonPalette& common, int nTarget, T* lpTarget,
                    const EDITCELL& cell, int nIndex, const T& work, cCheckedVector<T>& paletteWork) {
  switch (nTarget) {
    case EDIT_TARGET_CELL: {
      if (!lpTarget) return 0;
      // The record the window opened on went with its layer: nothing of it may be
      // written, nor another cell in its place.
      if (!EditCellExists<T>(stage, cell)) {
        ShowErrorBox("編集中のセルはステージの変更で無くなったため、書き込めませんでした！");
        return 0;
      }
      // Written through its layer, so that the next undo step sees the change.
      st.Undo.Push(LayerFlag(T::KIND), stage);
      // After a new edit, the steps undone earlier no longer follow from the present stage.
      st.Undo.ClearRedo();
      // lpTarget is not dereferenced here, since it may point into memory the layer has left. It
      // picks the overload, and the index tested above finds the cell.
      DtLayer(stage, lpTarget)[static_cast<size_t>(cell.nCell)] = work;
      st.bStageModified = 1;
      return 1;
    }
    case EDIT_TARGET_STAGE_PALETTE:
    case EDIT_TARGET_COMMON_PALETTE: {
      const int bStage = nTarget == EDIT_TARGET_STAGE_PALETTE;
      // Both cases that lead here name a palette, so the pointer is not null.
      cCheckedVector<T>& palette = *TargetPalette<T>(stage, common, nTarget);
      // The whole copy replaces the palette, so the sizes must agree: a copy of 12 over a palette
      // of 13 would lose an entry. With 12 entries, 1 to 11 pass.
      if (nIndex < 1 || nIndex >= paletteWork.Size() || paletteWork.Size() != palette.Size()) return 0;
      paletteWork[nIndex] = work;
      palette = paletteWork;
      // Comes after the assignment so that linked records inherit from the new entries, not the
      // old ones.
      DtRelink(stage, bStage, static_cast<const T*>(nullptr));
      if (bStage)
        st.bStageModified = 1;
      else
        st.bCommonPaletteModified = 1;
      return 1;
    }
    case EDIT_TARGET_PROJECT_DEFAULT:
      if (!lpTarget) return 0;
      *lpTarget = work;
      return 1;
  }
  return 0;
}

int HasInheritSource(int nSource) { return nSource == LINK_COMMON || nSource == LINK_STAGE; }

// The count includes the empty element 0: 5 elements give 4, while 0, 1 or 2 elements give 1.
int CharaExcMaxNumber(int nElements) { return nElements > 2 ? nElements - 1 : 1; }

#define KV_DATATARGET_FOR(T)                                                                         \
  template cCheckedVector<T>* TargetPalette<T>(cEdStage&, cEdCommonPalette&, int);                 \
  template EDITCELL FindEditCell<T>(cEdStage&, const T*);                                          \
  template int EditCellExists<T>(cEdStage&, const EDITCELL&);                                      \
  template int WriteBackRecord<T>(EditState&, cEdStage&, cEdCommonPalette&, int, T*, const EDITCELL&, int, \
                                  const T&, cCheckedVector<T>&);
// The template bodies are visible only here, so another record type needs its own line and its own
// overloads above, or its callers will not link.
KV_DATATARGET_FOR(cEdBlock)
KV_DATATARGET_FOR(cEdChara)
KV_DATATARGET_FOR(cEdItem)
#undef KV_DATATARGET_FOR
