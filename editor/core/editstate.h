// The stage editor's one editing record: layer, pens, tool state, the palette
// clipboard, what an open data editor works on, and the undo history. The
// stage path and the stage-open flag are STAGESTATE's (currentstage.h).
#pragma once

#include <cstdint>
#include <memory>

#include "common/checked.h"
#include "editor/core/testplay.h"
#include "editor/core/undohistory.h"
#include "model/stage_document.h"

class cBlockDataWnd;
class cCharaDataWnd;
class cItemDataWnd;

enum { LAYER_BLOCK = 0, LAYER_CHARA = 1, LAYER_ITEM = 2, LAYER_COUNT = 3 };
// Pen modes: 普通, 直線, 矩形, 塗り潰し, パラメーターの編集.
enum { PEN_NORMAL = 0, PEN_LINE = 1, PEN_RECT = 2, PEN_FILL = 3, PEN_PARAM = 4 };
// Cursor modes: pen frame, line, rectangle, single cell, right-button range.
enum { CURSOR_PEN = 0, CURSOR_LINE = 1, CURSOR_RECT = 2, CURSOR_CELL = 3, CURSOR_RANGE = 5 };
// What the open data editor edits.
enum {
  EDIT_TARGET_CELL = 0,
  EDIT_TARGET_STAGE_PALETTE = 1,
  EDIT_TARGET_COMMON_PALETTE = 2,
  EDIT_TARGET_PROJECT_DEFAULT = 3  // the project options' default record for new entries
};

// The layer flag of a layer (0 for another value).
int LayerFlag(int nLayer);

// What the stage window shows of the layer: told after every layer change.
class cLayerView {
 public:
  virtual ~cLayerView() = default;
  // Layer menu and buttons, the palettes of the layer, their pen buttons.
  virtual void OnLayerApplied(int nLayer, int nPenMode) = 0;
};

struct PENMEMORY {
  int nPickedIndex = 0;
  int nPenWidth = 1;
  int nPenHeight = 1;
};

class EditState {
 public:
  EditState();
  EditState(const EditState&) = delete;
  EditState& operator=(const EditState&) = delete;

  // Everything but the undo history and the pen memory back to its start.
  void Reset();
  // The reset of a stage window built anew: the stage, common palette and world
  // map stay, and so do their modified flags (a command that replaced the stage
  // has set its flag already).
  void ResetForRebuild();

  void SetPenMode(int nMode);
  void SetRightClickMode(int nMode);
  void ClearClipboard();

  // Layer switch: the pen size and picked index of each layer are kept apart.
  void ApplyLayer(int nLayer);
  void SetLayer(int nLayer);
  void SwitchLayerTemporarily(int nLayer);
  void NextLayer();
  void SavePenMemory(int nLayer);
  void LoadPenMemory(int nLayer);

  // The history for the stage's undo count and size; a count lowered for
  // want of memory is stored back into the stage.
  void AllocUndo(cEdStage& stage);

  int bStageModified = 0;
  int bCommonPaletteModified = 0;
  int bWorldMapModified = 0;
  int nLayer = LAYER_BLOCK;
  int nReturnLayer = LAYER_BLOCK;
  int nPenMode = PEN_NORMAL;
  int nCursorMode = CURSOR_PEN;
  int nRightClickMode = 0;

  cCheckedVector<cEdBlock> vPenBlocks;
  cCheckedVector<cEdChara> vPenCharas;
  cCheckedVector<cEdItem> vPenItems;
  int nPenWidth = 1;
  int nPenHeight = 1;
  int nPickedSource = 0;  // PALETTE_COMMON or PALETTE_STAGE
  int nPickedIndex = 0;  // -1 once a range of the map became the pen

  int nRangeX = -1, nRangeY = -1;
  int bDrag = 0;
  int nLineX = 0, nLineY = 0;
  int nRectX = 0, nRectY = 0, nRectWidth = 0, nRectHeight = 0;

  int nEditTarget = EDIT_TARGET_CELL;
  cEdBlock* lpEditBlock = nullptr;
  cEdChara* lpEditChara = nullptr;
  cEdItem* lpEditItem = nullptr;
  // The data editors open on those records.
  cBlockDataWnd* lpBlockDataWnd = nullptr;
  cCharaDataWnd* lpCharaDataWnd = nullptr;
  cItemDataWnd* lpItemDataWnd = nullptr;

  // The palette clipboard.
  std::shared_ptr<cEdBlock> lpClipBlock;
  std::shared_ptr<cEdChara> lpClipChara;
  std::shared_ptr<cEdItem> lpClipItem;
  int bClipFull = 0;
  int bClipCut = 0;
  int nClipPalette = 0;  // PALETTE_COMMON or PALETTE_STAGE: where the entry was cut or copied
  int nClipIndex = 0;    // its index there, kept up to date by inserts and deletes

  PENMEMORY PenMemory[LAYER_COUNT];
  TESTPLAYSTATE TestPlay;
  cUndoHistory Undo;

  // The stage window that shows the layer; null while there is none.
  cLayerView* lpLayerView = nullptr;
};

// The editor's one editing record.
EditState& GetEditState();
