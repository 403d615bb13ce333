// Stage palette files and the relinking of entries and cells after a palette edit.
#include "model/palette_common.h"
#include "model/placeable_inherit.h"
#include "model/stage_document.h"

namespace {
// Placed cells lie in built chunks only.
template <class T>
void Reapply(cCellLayer<T>& layer, int nSource) {
  // The lambda also visits the empty cells of a built chunk; ReapplyIfLinkedTo picks out the
  // linked ones.
  layer.EachBuilt([nSource](size_t, T& r) { ReapplyIfLinkedTo(r, nSource); });
}

template <class T, int W>
void RelinkAfterCommonEdit(cCheckedVector<T, W>& palette, cCellLayer<T>& layer) {
  // The order matters: a cell linked to the stage palette gets a common edit in two steps, from
  // the common entry to the stage entry and from there to the cell. If the cells were reapplied
  // first, they would copy stage entries that are still out of date.
  ApplyInheritLinkedTo(palette, LINK_COMMON);
  Reapply(layer, LINK_COMMON);
  Reapply(layer, LINK_STAGE);
}
}  // namespace

int cEdStage::ReadPaletteFile(const char* lpPath) {
  FILE* fp = OpenLoadFile(lpPath);
  if (!fp) return 0;
  // Reading goes into local vectors, so a file that fails halfway leaves the stage's palettes as
  // they were.
  cCheckedVector<cEdBlock> blocks;
  cCheckedVector<cEdChara> charas;
  cCheckedVector<cEdItem> items;
  int ok;
  {
    cStagePaletteScope scope(*this);
    ok = ReadRecordVector(fp, blocks, true) && ReadRecordVector(fp, charas, true) &&
         ReadRecordVector(fp, items, true) && !DataReadFailed();
  }
  CloseDataFile(fp);
  if (!ok) return 0;
  m_vPalBlocks.swap(blocks);
  m_vPalCharas.swap(charas);
  m_vPalItems.swap(items);
  // This must follow the swap, because the cells take their values from the entries now in the
  // members.
  RefreshStageBlockLinks();
  RefreshStageCharaLinks();
  RefreshStageItemLinks();
  return 1;
}

int cEdStage::WritePaletteFile(const char* lpPath) {
  FILE* fp = OpenSaveFile(lpPath);
  if (!fp) return 0;
  int ok = WriteRecordVector(fp, m_vPalBlocks) && WriteRecordVector(fp, m_vPalCharas) &&
           WriteRecordVector(fp, m_vPalItems);
  // The file is closed even after a failed write, and a failed close also makes the result 0.
  if (!CloseDataFile(fp)) ok = 0;
  return ok;
}

void cEdStage::RefreshCommonBlockLinks() {
  cStagePaletteScope scope(*this);
  RelinkAfterCommonEdit(m_vPalBlocks, m_vBlocks);
}
void cEdStage::RefreshCommonCharaLinks() {
  cStagePaletteScope scope(*this);
  RelinkAfterCommonEdit(m_vPalCharas, m_vCharas);
}
void cEdStage::RefreshCommonItemLinks() {
  cStagePaletteScope scope(*this);
  RelinkAfterCommonEdit(m_vPalItems, m_vItems);
}

void cEdStage::RefreshStageBlockLinks() {
  cStagePaletteScope scope(*this);
  Reapply(m_vBlocks, LINK_STAGE);
}
void cEdStage::RefreshStageCharaLinks() {
  cStagePaletteScope scope(*this);
  Reapply(m_vCharas, LINK_STAGE);
}
void cEdStage::RefreshStageItemLinks() {
  cStagePaletteScope scope(*this);
  Reapply(m_vItems, LINK_STAGE);
}
