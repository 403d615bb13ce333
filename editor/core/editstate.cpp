/*
 * Keeps layer, pen, cursor and clipboard in step while the tools change. SetLayer, NextLayer and
 * SwitchLayerTemporarily all end in ApplyLayer, which swaps the pen memory, sets the cursor and
 * tells the view.
 */
#include "editor/core/editstate.h"

int LayerFlag(int nLayer) {
  switch (nLayer) {
    case LAYER_BLOCK:
      return LAYER_FLAG_BLOCK;
    case LAYER_CHARA:
      return LAYER_FLAG_CHARA;
    case LAYER_ITEM:
      return LAYER_FLAG_ITEM;
    default:
      return 0;
  }
}

EditState::EditState() {
  // The history receives the address of a member, which holds only while this object stays where
  // it is.
  Undo.SetTestPlayFlag(&TestPlay.bRunning);
  Reset();
}

void EditState::Reset() {
  bStageModified = bCommonPaletteModified = bWorldMapModified = 0;
  nLayer = nReturnLayer = nPenMode = nCursorMode = nRightClickMode = 0;
  nPickedSource = nPickedIndex = 0;
  nPenWidth = nPenHeight = 1;
  nRangeX = nRangeY = -1;
  bDrag = 0;
  // Only the pointers are dropped; the records and windows behind them are not freed here.
  lpEditBlock = nullptr;
  lpEditChara = nullptr;
  lpEditItem = nullptr;
  lpBlockDataWnd = nullptr;
  lpCharaDataWnd = nullptr;
  lpItemDataWnd = nullptr;
  ClearClipboard();
  vPenBlocks.Reset(1);
  vPenCharas.Reset(1);
  vPenItems.Reset(1);
}

void EditState::ResetForRebuild() {
  // Copied out first because Reset clears all three.
  const int stage = bStageModified, common = bCommonPaletteModified, world = bWorldMapModified;
  Reset();
  bStageModified = stage;
  bCommonPaletteModified = common;
  bWorldMapModified = world;
}

void EditState::SetPenMode(int nMode) {
  static const int kCursor[] = {CURSOR_PEN, CURSOR_LINE, CURSOR_RECT, CURSOR_CELL, CURSOR_CELL};
  nPenMode = nMode;
  // A mode outside the table is still stored, but the cursor mode stays as it was.
  if (nMode >= 0 && nMode <= PEN_PARAM) nCursorMode = kCursor[nMode];
}

void EditState::SetRightClickMode(int nMode) {
  nRightClickMode = nMode;
  ClearClipboard();
}

void EditState::ClearClipboard() {
  lpClipBlock.reset();
  lpClipChara.reset();
  lpClipItem.reset();
  bClipFull = bClipCut = 0;
}

void EditState::ApplyLayer(int nNewLayer) {
  if (nNewLayer >= LAYER_BLOCK && nNewLayer <= LAYER_ITEM) {
    if (nNewLayer != nLayer) {
      // Saving must come before loading, which overwrites the same live fields.
      SavePenMemory(nLayer);
      LoadPenMemory(nNewLayer);
    }
    nLayer = nNewLayer;
    // Set again even when the pen mode is unchanged, so that a cursor left in CURSOR_RANGE returns
    // to the one of the pen.
    SetPenMode(nPenMode);
    if (lpLayerView) lpLayerView->OnLayerApplied(nLayer, nPenMode);
  }
  // Reached for a refused layer number too, so the clipboard is emptied either way.
  ClearClipboard();
}

void EditState::SetLayer(int nNewLayer) {
  nReturnLayer = nNewLayer;
  ApplyLayer(nNewLayer);
}

void EditState::SwitchLayerTemporarily(int nNewLayer) {
  // Taken before ApplyLayer changes nLayer; SetLayer stores the new layer here instead.
  nReturnLayer = nLayer;
  ApplyLayer(nNewLayer);
}

void EditState::NextLayer() { SetLayer(nLayer >= LAYER_ITEM ? LAYER_BLOCK : nLayer + 1); }

void EditState::SavePenMemory(int nOf) {
  if (nOf < 0 || nOf >= LAYER_COUNT) return;
  PenMemory[nOf].nPickedIndex = nPickedIndex;
  PenMemory[nOf].nPenWidth = nPenWidth;
  PenMemory[nOf].nPenHeight = nPenHeight;
}

void EditState::LoadPenMemory(int nOf) {
  if (nOf < 0 || nOf >= LAYER_COUNT) return;
  nPickedIndex = PenMemory[nOf].nPickedIndex;
  nPenWidth = PenMemory[nOf].nPenWidth;
  nPenHeight = PenMemory[nOf].nPenHeight;
}

void EditState::AllocUndo(cEdStage& stage) {
  const int kept = Undo.Alloc(stage.m_nUndoCount, stage.m_nPitch, stage.m_nHeight);
  if (kept < stage.m_nUndoCount) stage.m_nUndoCount = kept;
}

EditState& GetEditState() {
  static EditState state;
  return state;
}
