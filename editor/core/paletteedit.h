// Editing palette entries from a palette window: the clipboard that the six
// windows share (cut, copy, paste, the two inserts), delete, the data editor of
// an entry, the popup menu's states, and the row operations of the data-move
// dialog. Entry 0 of every palette is reserved: the commands never touch it.
#pragma once

#include <memory>
#include <vector>

#include "editor/core/editstate.h"
#include "model/palette_common.h"
#include "model/placeable_inherit.h"
#include "model/stage_document.h"

// Commands of the palette window's popup menu.
enum {
  PALCMD_EDIT = 40141,
  PALCMD_CUT = 40142,
  PALCMD_COPY = 40143,
  PALCMD_PASTE = 40144,
  PALCMD_DELETE = 40145,
  PALCMD_INSERT_NEW = 40146,
  PALCMD_INSERT_COPIED = 40147,
  PALCMD_APPEND_COPIED = 40151,
  PALCMD_APPEND_NEW = 40152,
};

// The index the two "at the end" commands insert at: past the end of a palette of up
// to 999 entries it appends, in a longer one it lands before entry 999.
enum { PALETTE_APPEND_INDEX = 999 };

// The clipboard record of T's kind: a fresh record holding a copy of entry, so
// a window that still shows the old record keeps its own.
template <class T>
void ClipSet(EditState& st, const T& entry);
// A copy of the held record; a default record while none is held.
template <class T>
T ClipGet(const EditState& st);

struct PALETTEPOPUPITEM {
  int nCommand;
  int bEnabled;
};
// The final states of the popup items for entry nIndex, in menu order;
// PALCMD_APPEND_NEW is never changed and is not listed.
std::vector<PALETTEPOPUPITEM> PalettePopupStates(const EditState& st, int nIndex);

// What the window does after a popup command.
enum {
  ENTRY_NOTHING = 0,    // refused: nothing changed
  ENTRY_REPAINT = 1,    // cut or copy: the window repaints (its clipboard frame)
  ENTRY_EDITED = 2,     // the data editor opened: entries adjusted, the stage repaints
  ENTRY_CHANGED = 3,    // entries changed: re-linked and adjusted, relaid out, stage repainted
  ENTRY_CHANGED_PICK = 4,  // the same, and the pick applied
};

// The entry editing of one palette window: its kind (PALETTE_BLOCK, _CHARA,
// _ITEM) and palette (PALETTE_COMMON or PALETTE_STAGE). The window derives
// from it and overrides the hooks through which the edits reach the screen.
class cPaletteEntries {
 public:
  cPaletteEntries(EditState& st, cEdStage& stage, cEdCommonPalette& common, int nKind, int nPalette);
  virtual ~cPaletteEntries() = default;
  cPaletteEntries(const cPaletteEntries&) = delete;
  cPaletteEntries& operator=(const cPaletteEntries&) = delete;

  int Kind() const { return m_nKind; }
  int Palette() const { return m_nPalette; }
  int Count() const;
  // The window of the other palette and the same kind; a cut from it is
  // deleted there when it is inserted here.
  void SetTwin(cPaletteEntries* lpTwin) { m_lpTwin = lpTwin; }

  void OpenEntryEditor(int nIndex);
  void CopyToClipboard(int nIndex);
  // Each change of the entries marks the palette's owner modified (the stage for the
  // stage's palette), also where it is the source of a cut inserted in the other one.
  void PasteAt(int nIndex);
  void InsertNewAt(int nIndex);
  void InsertCopiedAt(int nIndex);
  void DeleteAt(int nIndex);

  // A popup command on the picked entry, with its follow-up (hooks below).
  // Returns what was done (ENTRY_*).
  int RunEntryCommand(int nCommand);

 protected:
  // The pick reaches the pen (the window's rule); after a delete moved the pick.
  virtual void ApplyPick() {}
  // The follow-up's window part: rows and scroll range, and the stage repaints.
  virtual void Relayout() {}
  virtual void RepaintStage() {}
  virtual void RepaintPalette() {}
  // Opens the data editor of this kind on the edited entry (the window passes itself
  // to OpenDataWindow, editor/app/entryeditor.h); 0 when none opened.
  virtual int OpenDataEditor() { return 0; }

  EditState& m_st;
  cEdStage& m_stage;
  cEdCommonPalette& m_common;

 private:
  template <class T>
  cCheckedVector<T>& Entries();
  void FollowUp(int bPick);
  void MarkModified();

  int m_nKind;
  int m_nPalette;
  cPaletteEntries* m_lpTwin = nullptr;
};

// Entries of the palette of nKind of the stage (nPalette PALETTE_STAGE) or the common palette.
int PaletteEntryCount(cEdStage& stage, cEdCommonPalette& common, int nPalette, int nKind);

// The OK of the data-move dialog on a palette: rows nFirst..nLast moved or
// copied before nDest, or deleted (ROWS_*); the pick kept inside the palette
// ("none" stays none), the links into the palette re-applied, the clipboard
// emptied and the palette's owner marked modified.
void ApplyRowOperation(EditState& st, cEdStage& stage, cEdCommonPalette& common, int nKind, int nPalette,
                       int nFirst, int nLast, int nDest, int nOperation);
