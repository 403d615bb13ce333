// The data windows that a palette window opens on one of its entries, one maker per
// kind. The modules that build the data editors fill the slots; an empty slot opens
// nothing.
#pragma once

#include "common/win/dialog.h"

class cPropertySheet;
class cWindowList;

// Makes and creates the data window of a kind, owned by the palette window, on the
// record the editing record names; the sheet registers under *lplpSlot, which the window
// list empties when the sheet closes. Null when none could be made.
typedef cPropertySheet* (*DATAWNDCREATOR)(DLG_CLASS& owner, cWindowList* lpList, cPropertySheet** lplpSlot);
DATAWNDCREATOR* DataWindowCreators();  // slots PALETTE_BLOCK, PALETTE_CHARA, PALETTE_ITEM

// Opens the data window of nKind for owner in place of *lplpHeld, the one it opened
// last (deleted first). Every registered window is disabled while the data window is
// open; the stage window enables them again when it closes. 0 when nothing opened.
int OpenDataWindow(int nKind, DLG_CLASS& owner, cWindowList* lpList, cPropertySheet** lplpHeld);

// What a data window open on a placed cell answers: whether the stage has lost that cell
// (resized, reloaded or replaced since the window opened).
class cCellEditor {
 public:
  virtual int CellGone() = 0;

 protected:
  ~cCellEditor() = default;
};
