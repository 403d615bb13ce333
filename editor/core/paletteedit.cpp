/*
 * Carries out the editing commands on palette entries: edit, cut, copy, paste, insert, append,
 * delete and row moves. RunEntryCommand changes the entries first and lets FollowUp refresh links,
 * adjust references and repaint afterwards. Clipboard and pick are kept in EditState as indexes,
 * so an insert or delete has to shift them along with the entries. Code shared by the three record
 * types runs through ForKind, which turns the kind number into a type.
 */
#include "editor/core/paletteedit.h"

#include <type_traits>

#include "model/palette_defaults.h"

namespace {

// The pointer argument merely selects the overload and is never read, so callers can pass null.
// The same holds for PenOf and PaletteVector.
std::shared_ptr<cEdBlock>& ClipSlot(EditState& st, const cEdBlock*) { return st.lpClipBlock; }
std::shared_ptr<cEdChara>& ClipSlot(EditState& st, const cEdChara*) { return st.lpClipChara; }
std::shared_ptr<cEdItem>& ClipSlot(EditState& st, const cEdItem*) { return st.lpClipItem; }
const std::shared_ptr<cEdBlock>& ClipSlot(const EditState& st, const cEdBlock*) { return st.lpClipBlock; }
const std::shared_ptr<cEdChara>& ClipSlot(const EditState& st, const cEdChara*) { return st.lpClipChara; }
const std::shared_ptr<cEdItem>& ClipSlot(const EditState& st, const cEdItem*) { return st.lpClipItem; }

cCheckedVector<cEdBlock>& PenOf(EditState& st, const cEdBlock*) { return st.vPenBlocks; }
cCheckedVector<cEdChara>& PenOf(EditState& st, const cEdChara*) { return st.vPenCharas; }
cCheckedVector<cEdItem>& PenOf(EditState& st, const cEdItem*) { return st.vPenItems; }

void SetEdited(EditState& st, cEdBlock* p) { st.lpEditBlock = p; }
void SetEdited(EditState& st, cEdChara* p) { st.lpEditChara = p; }
void SetEdited(EditState& st, cEdItem* p) { st.lpEditItem = p; }

cCheckedVector<cEdBlock>& PaletteVector(cEdStage& stage, cEdCommonPalette& common, int nPalette, const cEdBlock*) {
  return nPalette == PALETTE_STAGE ? stage.m_vPalBlocks : common.m_vBlocks;
}
cCheckedVector<cEdChara>& PaletteVector(cEdStage& stage, cEdCommonPalette& common, int nPalette, const cEdChara*) {
  return nPalette == PALETTE_STAGE ? stage.m_vPalCharas : common.m_vCharas;
}
cCheckedVector<cEdItem>& PaletteVector(cEdStage& stage, cEdCommonPalette& common, int nPalette, const cEdItem*) {
  return nPalette == PALETTE_STAGE ? stage.m_vPalItems : common.m_vItems;
}

// Runs f with a null pointer of the record type of kind nKind.
template <class F>
void ForKind(int nKind, F f) {
  // An unknown kind never runs f, so callers set their result beforehand, as PaletteEntryCount
  // does with 0.
  switch (nKind) {
    case PALETTE_BLOCK: f(static_cast<cEdBlock*>(nullptr)); break;
    case PALETTE_CHARA: f(static_cast<cEdChara*>(nullptr)); break;
    case PALETTE_ITEM: f(static_cast<cEdItem*>(nullptr)); break;
    default: break;
  }
}

// Links new stage-palette data as the project's defaults say; nothing while
// no defaults are registered.
void LinkNewStageEntry(cEdBlock& e, int16_t nIndex) {
  const NEWPALETTEDATA& d = GetNewPaletteData();
  // Source and flags must both be registered, otherwise the entry stays unlinked.
  if (d.lpSrcNewBlock && d.lpNewBlockFlags) SetInherit(&e, PALETTE_BLOCK, *d.lpSrcNewBlock, nIndex, *d.lpNewBlockFlags);
}
void LinkNewStageEntry(cEdChara& e, int16_t nIndex) {
  const NEWPALETTEDATA& d = GetNewPaletteData();
  if (d.lpSrcNewChara && d.lpNewCharaFlags) SetInherit(&e, PALETTE_CHARA, *d.lpSrcNewChara, nIndex, *d.lpNewCharaFlags);
}
void LinkNewStageEntry(cEdItem& e, int16_t nIndex) {
  const NEWPALETTEDATA& d = GetNewPaletteData();
  if (d.lpSrcNewItem && d.lpNewItemFlags) SetInherit(&e, PALETTE_ITEM, *d.lpSrcNewItem, nIndex, *d.lpNewItemFlags);
}

void RefreshLinksInto(cEdStage& stage, int nKind, int nPalette) {
  // Selects the links to refresh by the palette they point into, not by where the linking records
  // lie.
  const bool own = nPalette == PALETTE_STAGE;
  switch (nKind) {
    case PALETTE_BLOCK: own ? stage.RefreshStageBlockLinks() : stage.RefreshCommonBlockLinks(); break;
    case PALETTE_CHARA: own ? stage.RefreshStageCharaLinks() : stage.RefreshCommonCharaLinks(); break;
    case PALETTE_ITEM: own ? stage.RefreshStageItemLinks() : stage.RefreshCommonItemLinks(); break;
    default: break;
  }
}

}  // namespace

void cPaletteEntries::MarkModified() {
  if (m_nPalette == PALETTE_STAGE)
    m_st.bStageModified = 1;
  else
    m_st.bCommonPaletteModified = 1;
}

template <class T>
void ClipSet(EditState& st, const T& entry) {
  // A fresh object is made instead of overwriting the held one, so anyone still sharing the
  // earlier record keeps it unchanged.
  std::shared_ptr<T> held = std::make_shared<T>();
  *held = entry;
  ClipSlot(st, static_cast<const T*>(nullptr)) = held;
}

template <class T>
T ClipGet(const EditState& st) {
  const std::shared_ptr<T>& held = ClipSlot(st, static_cast<const T*>(nullptr));
  // An empty slot gives a default record; otherwise the caller gets a copy and the clipboard can
  // be pasted again.
  return held ? T(*held) : T();
}

// The templates are defined in this source, so other sources can link just the record types
// instantiated here.
template void ClipSet<cEdBlock>(EditState&, const cEdBlock&);
template void ClipSet<cEdChara>(EditState&, const cEdChara&);
template void ClipSet<cEdItem>(EditState&, const cEdItem&);
template cEdBlock ClipGet<cEdBlock>(const EditState&);
template cEdChara ClipGet<cEdChara>(const EditState&);
template cEdItem ClipGet<cEdItem>(const EditState&);

std::vector<PALETTEPOPUPITEM> PalettePopupStates(const EditState& st, int nIndex) {
  const int full = st.bClipFull ? 1 : 0;
  // At entry 0 everything but appending a copy is disabled. Paste is also disabled after a cut,
  // because overwriting an entry would not remove the source; inserting does.
  const int entry = nIndex != 0 ? 1 : 0;
  return {
      {PALCMD_EDIT, entry},
      {PALCMD_CUT, entry},
      {PALCMD_COPY, entry},
      {PALCMD_PASTE, full && !st.bClipCut && entry},
      {PALCMD_INSERT_COPIED, full && entry},
      {PALCMD_INSERT_NEW, entry},
      {PALCMD_DELETE, entry},
      {PALCMD_APPEND_COPIED, full},
  };
}

cPaletteEntries::cPaletteEntries(EditState& st, cEdStage& stage, cEdCommonPalette& common, int nKind, int nPalette)
    : m_st(st), m_stage(stage), m_common(common), m_nKind(nKind), m_nPalette(nPalette) {}

template <class T>
cCheckedVector<T>& cPaletteEntries::Entries() {
  return PaletteVector(m_stage, m_common, m_nPalette, static_cast<const T*>(nullptr));
}

int cPaletteEntries::Count() const { return PaletteEntryCount(m_stage, m_common, m_nPalette, m_nKind); }

int PaletteEntryCount(cEdStage& stage, cEdCommonPalette& common, int nPalette, int nKind) {
  int n = 0;
  ForKind(nKind, [&](auto* p) { n = PaletteVector(stage, common, nPalette, p).Size(); });
  return n;
}

void cPaletteEntries::OpenEntryEditor(int nIndex) {
  if (nIndex < 0 || nIndex >= Count()) return;
  m_st.nPickedSource = m_nPalette;
  m_st.nPickedIndex = nIndex;
  // The pen becomes this one entry, so its size goes back to a single cell.
  m_st.nPenWidth = m_st.nPenHeight = 1;
  m_st.nEditTarget = m_nPalette == PALETTE_STAGE ? EDIT_TARGET_STAGE_PALETTE : EDIT_TARGET_COMMON_PALETTE;
  ForKind(m_nKind, [&](auto* p) {
    using T = std::remove_pointer_t<decltype(p)>;
    T& entry = Entries<T>()[nIndex];
    cCheckedVector<T>& pen = PenOf(m_st, p);
    pen.Reset(1);
    pen[0] = entry;
    // The editor gets the palette's own entry, while the pen above holds a copy taken before any
    // edit.
    SetEdited(m_st, &entry);
  });
  OpenDataEditor();
}

void cPaletteEntries::CopyToClipboard(int nIndex) {
  ForKind(m_nKind, [&](auto* p) {
    using T = std::remove_pointer_t<decltype(p)>;
    ClipSet<T>(m_st, Entries<T>().At(nIndex));
  });
}

void cPaletteEntries::PasteAt(int nIndex) {
  ForKind(m_nKind, [&](auto* p) {
    using T = std::remove_pointer_t<decltype(p)>;
    cCheckedVector<T>& v = Entries<T>();
    if (v.empty()) return;
    // The cast makes a negative index large, so it ends up at the last entry like one past the
    // end. After an append to 7 entries the size is 8 and index 7 is used.
    if (static_cast<unsigned>(nIndex) >= v.size()) nIndex = v.Size() - 1;
    T& entry = v[nIndex];
    entry = ClipGet<T>(m_st);
    // Common entries never inherit; a stage entry keeps only a common link.
    if (m_nPalette == PALETTE_COMMON || entry.m_cInheritSrc == LINK_STAGE) entry.m_cInheritSrc = LINK_NONE;
    MarkModified();
  });
}

void cPaletteEntries::InsertNewAt(int nIndex) {
  cCommonPaletteScope commonScope(m_common);
  cStagePaletteScope stageScope(m_stage);
  ForKind(m_nKind, [&](auto* p) {
    using T = std::remove_pointer_t<decltype(p)>;
    cCheckedVector<T>& v = Entries<T>();
    T fresh;
    // The defaults are filled in before the insert, but the link waits until the entry is in
    // place, because it needs the final index.
    FillPaletteDefault(fresh);
    v.Insert(nIndex, fresh);
    if (m_nPalette == PALETTE_STAGE) {
      // The lambda holds nIndex by reference, so the comparison after it sees the corrected index
      // as well.
      if (static_cast<unsigned>(nIndex) >= v.size()) nIndex = v.Size() - 1;
      LinkNewStageEntry(v[nIndex], static_cast<int16_t>(nIndex));
    }
  });
  MarkModified();
  // Keeps the clipboard on its source entry: with the source at 5, an insert at 3 moves it to 6,
  // while an insert at 6 leaves it at 5.
  if (m_st.bClipFull && m_st.nClipPalette == m_nPalette && m_st.nClipIndex >= nIndex) ++m_st.nClipIndex;
}

void cPaletteEntries::InsertCopiedAt(int nIndex) {
  // Past the end both the insert and the paste take the last entry: the appended one.
  InsertNewAt(nIndex);
  PasteAt(nIndex);
  // A plain copy is finished here and stays on the clipboard for further inserts.
  if (!m_st.bClipCut) return;
  // The cut entry may lie in the other palette, whose object is the twin; without one, a temporary
  // object over the same state does the delete. The index is already right, as InsertNewAt shifted
  // it: cut at 5, insert at 3, delete at 6.
  cPaletteEntries* source = m_st.nClipPalette == m_nPalette ? this : m_lpTwin;
  if (source) {
    source->DeleteAt(m_st.nClipIndex);
  } else {
    cPaletteEntries other(m_st, m_stage, m_common, m_nKind, m_st.nClipPalette);
    other.DeleteAt(m_st.nClipIndex);
  }
  // DeleteAt clears these when it erases the source. Clearing them here as well means a cut is
  // used up even if nothing was erased.
  m_st.bClipCut = 0;
  m_st.bClipFull = 0;
}

void cPaletteEntries::DeleteAt(int nIndex) {
  int erased = 0;
  ForKind(m_nKind, [&](auto* p) {
    using T = std::remove_pointer_t<decltype(p)>;
    cCheckedVector<T>& v = Entries<T>();
    // Entry 0 is never erased. When nothing was erased, the return below leaves the flags,
    // clipboard and pick as they are.
    if (nIndex >= 1) erased = v.Erase(nIndex, 1);
  });
  if (!erased) return;
  MarkModified();
  if (m_st.bClipFull && m_st.nClipPalette == m_nPalette) {
    // Deleting the source empties the clipboard. A source further down moves up one place with its
    // entry.
    if (m_st.nClipIndex == nIndex) {
      m_st.bClipFull = m_st.bClipCut = 0;
    } else if (m_st.nClipIndex > nIndex) {
      --m_st.nClipIndex;
    }
  }
  // The pick follows its entry: picked 6 becomes 5 when 4 is deleted. If the picked entry itself
  // goes, the pick falls back to entry 0. ApplyPick runs after the index is corrected.
  if (m_st.nPickedIndex >= 1 && m_st.nPickedSource == m_nPalette) {
    if (m_st.nPickedIndex == nIndex) {
      m_st.nPickedIndex = 0;
      ApplyPick();
    } else if (m_st.nPickedIndex > nIndex) {
      --m_st.nPickedIndex;
      ApplyPick();
    }
  }
}

// Finishes a change to the entries. The links into the common palette are refreshed before the
// adjusting pass, and the inner block ends both palette scopes before any layout or painting
// starts. bPick is 0 for appends, which leave the pick alone.
void cPaletteEntries::FollowUp(int bPick) {
  {
    cCommonPaletteScope commonScope(m_common);
    RefreshLinksInto(m_stage, m_nKind, PALETTE_COMMON);
    cStagePaletteScope stageScope(m_stage);
    m_stage.AdjustAll(1);
    m_common.AdjustAll(1);
  }
  Relayout();
  RepaintStage();
  if (bPick) ApplyPick();
}

int cPaletteEntries::RunEntryCommand(int nCommand) {
  // All commands but the two appends work on the picked entry. The result tells the caller what
  // happened, with ENTRY_NOTHING for a refused command.
  const int picked = m_st.nPickedIndex;
  // Entry 0 is reserved; only the two appends work from it.
  if (picked < 1 && nCommand != PALCMD_APPEND_NEW && nCommand != PALCMD_APPEND_COPIED) return ENTRY_NOTHING;
  switch (nCommand) {
    case PALCMD_EDIT: {
      OpenEntryEditor(picked);
      cCommonPaletteScope commonScope(m_common);
      cStagePaletteScope stageScope(m_stage);
      m_stage.AdjustAll(1);
      m_common.AdjustAll(1);
      m_st.ClearClipboard();
      RepaintStage();
      return ENTRY_EDITED;
    }
    case PALCMD_CUT:
    case PALCMD_COPY:
      // A cut removes nothing yet. It records the entry's index and palette, and the entry goes
      // when InsertCopiedAt has placed the copy.
      CopyToClipboard(picked);
      m_st.bClipFull = 1;
      m_st.bClipCut = nCommand == PALCMD_CUT ? 1 : 0;
      m_st.nClipIndex = picked;
      m_st.nClipPalette = m_st.nPickedSource;
      RepaintPalette();
      return ENTRY_REPAINT;
    case PALCMD_PASTE:
      // Checked again here, so the command is refused even if it does not come from the popup.
      if (!m_st.bClipFull || m_st.bClipCut) return ENTRY_NOTHING;
      PasteAt(picked);
      break;
    case PALCMD_INSERT_COPIED:
      if (!m_st.bClipFull) return ENTRY_NOTHING;
      InsertCopiedAt(picked);
      break;
    case PALCMD_APPEND_COPIED:
      if (!m_st.bClipFull) return ENTRY_NOTHING;
      InsertCopiedAt(PALETTE_APPEND_INDEX);
      FollowUp(0);
      return ENTRY_CHANGED;
    case PALCMD_INSERT_NEW:
      InsertNewAt(picked);
      break;
    case PALCMD_APPEND_NEW:
      InsertNewAt(PALETTE_APPEND_INDEX);
      FollowUp(0);
      return ENTRY_CHANGED;
    case PALCMD_DELETE:
      DeleteAt(picked);
      break;
    default:
      return ENTRY_NOTHING;
  }
  // Paste, the two inserts and delete arrive here. They acted at the picked index, so the pick is
  // applied again to show what lies there now.
  FollowUp(1);
  return ENTRY_CHANGED_PICK;
}

// Moves, copies or deletes a run of rows in one palette, then puts the pick, links and clipboard
// in order. The later steps run even if the run was refused.
void ApplyRowOperation(EditState& st, cEdStage& stage, cEdCommonPalette& common, int nKind, int nPalette,
                       int nFirst, int nLast, int nDest, int nOperation) {
  int size = 0;
  ForKind(nKind, [&](auto* p) {
    using T = std::remove_pointer_t<decltype(p)>;
    cCheckedVector<T>& v = PaletteVector(stage, common, nPalette, p);
    // Entry 0 is reserved: no run starts there and nothing lands before it.
    if (nFirst >= 1 && (nOperation == ROWS_DELETE || nDest >= 1)) MovePaletteRows(v, nFirst, nLast, nDest, nOperation);
    size = v.Size();
  });
  // A pick of -1 means none and stays. Otherwise one past the end moves to the last entry: with 10
  // entries cut to 7, pick 8 becomes 6.
  if (st.nPickedIndex != -1 && static_cast<unsigned>(st.nPickedIndex) >= static_cast<unsigned>(size))
    st.nPickedIndex = size - 1;
  {
    cCommonPaletteScope commonScope(common);
    RefreshLinksInto(stage, nKind, nPalette);
  }
  // The rows may have moved, so the source index kept with the clipboard can no longer be relied
  // on.
  st.ClearClipboard();
  if (nPalette == PALETTE_STAGE)
    st.bStageModified = 1;
  else
    st.bCommonPaletteModified = 1;
}
