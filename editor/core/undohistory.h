// Undo and redo of the stage's three cell layers.
//
// Entries keep only what they need: a layer snapshot is a grid of short runs
// of cells, each run holding its non-empty cells alone; a run equal to the
// one last seen for that layer is shared, not copied. Only the rows of the
// chunks the layer wrote since are looked at, so a push or an undo costs what
// the edit changed. Both sides are rings, so a push never moves the older
// entries. A snapshot cell that was empty
// restores as "graphic number 0" and leaves the other fields of the live
// cell alone, as a full copy under that rule would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/stage_document.h"

// Layer flags of a snapshot.
enum { LAYER_FLAG_BLOCK = 1, LAYER_FLAG_CHARA = 2, LAYER_FLAG_ITEM = 4, LAYER_FLAG_ALL = 7 };

// Free physical memory in bytes as the history plans with it. The editor
// installs the system's figure at start-up; without a source there is no
// limit to lower the count for.
typedef unsigned long long (*FREEMEMORYSOURCE)();
FREEMEMORYSOURCE SetFreeMemorySource(FREEMEMORYSOURCE fn);
// ~0 when no source is installed.
unsigned long long GetUndoFreeMemory();
class cUndoHistory;
// The free memory once the history is freed: GetUndoFreeMemory and what the
// history holds (~0 stays ~0).
unsigned long long GetUndoFreeMemoryWithout(const cUndoHistory& history);

class cUndoHistory {
 public:
  enum { BLOCK_CELL_BYTES = 459, CHARA_CELL_BYTES = 1361, ITEM_CELL_BYTES = 453 };
  enum { CELL_BYTES = BLOCK_CELL_BYTES + CHARA_CELL_BYTES + ITEM_CELL_BYTES };
  // Cells of one stored run: a stretch of one row.
  enum { RUN_CELLS = 64 };

  cUndoHistory();
  ~cUndoHistory();
  cUndoHistory(const cUndoHistory&) = delete;
  cUndoHistory& operator=(const cUndoHistory&) = delete;

  // The planning figure of one snapshot of all three layers: the pitch (the
  // smallest power of two not below nWidth) x nHeight x CELL_BYTES.
  static unsigned long long GetSnapshotSize(int nWidth, int nHeight);

  // Frees the history and makes room for nCount entries a side for a stage
  // of that pitch and height; the count is lowered to what the free memory
  // holds beside one working snapshot. Returns the count kept (0: the
  // history stays empty). Nothing is copied here.
  int Alloc(int nCount, int nPitch, int nHeight);
  // Empties both sides; the history then ignores every push, undo and redo.
  void Free();

  // The layers named by nFlags of the stage onto the undo side (the oldest
  // entry falls off a full side). Nothing while the history is empty, while
  // a test play runs, or for a stage of another pitch or height than the
  // allocation's. 1 when an entry was stored.
  int Push(int nFlags, const cEdStage& stage);
  // A new edit: every redo entry goes.
  void ClearRedo();
  // One step back or forth: the present state of the layers the step changes
  // goes to the other side, the entry's layers return and take up their
  // palette entries again. 1 when a step was made.
  int Undo(cEdStage& stage);
  int Redo(cEdStage& stage);

  int Capacity() const { return m_nCapacity; }
  int UndoCount() const { return m_Undo.nCount; }
  int RedoCount() const { return m_Redo.nCount; }
  // Flags of entry i of a side (0 newest); 0 outside the entries in use.
  int UndoFlags(int i) const;
  int RedoFlags(int i) const;

  // While *lpFlag is non-zero nothing is pushed (a test play is running).
  void SetTestPlayFlag(const int* lpFlag) { m_lpTestPlay = lpFlag; }

  // What the entries hold, each stored run counted once: records kept and runs.
  struct STORAGE {
    size_t nCells = 0;
    size_t nRuns = 0;
    unsigned long long nBytes = 0;  // the snapshots' and runs' own memory
  };
  STORAGE CountStorage() const;
  // The bytes Free() gives back: every stored snapshot and run once, shared
  // or not. The records' own heap parts (names, flows) are not counted, so
  // the figure errs low.
  unsigned long long HeldBytes() const;

  // One stored layer; the history's own.
  struct SNAPSHOT;

 private:
  // The steps' storage, and with bWithLast the last snapshot's too.
  STORAGE Count(bool bWithLast) const;
  struct ENTRY {
    int nFlags = 0;
    std::shared_ptr<const SNAPSHOT> lpLayer[3];
  };
  struct SIDE {
    std::vector<ENTRY> vSlots;  // a ring of Capacity() slots
    int nHead = 0;              // slot of entry 0
    int nCount = 0;
    ENTRY& At(int i) { return vSlots[static_cast<size_t>((nHead + i) % static_cast<int>(vSlots.size()))]; }
    const ENTRY& At(int i) const {
      return vSlots[static_cast<size_t>((nHead + i) % static_cast<int>(vSlots.size()))];
    }
  };

  bool Fits(const cEdStage& stage) const;
  ENTRY Take(int nFlags, const cEdStage& stage);
  static void PushOnto(SIDE& side, ENTRY entry);
  int Step(SIDE& from, SIDE& to, cEdStage& stage);

  int m_nCapacity = 0;
  int m_nPitch = 0;
  int m_nHeight = 0;
  SIDE m_Undo, m_Redo;
  // The snapshot each layer was last stored as or restored from: runs equal
  // to its runs are shared. The layer as it stood then, apart from the chunks
  // it handed out for writing since its mark, is that snapshot.
  std::shared_ptr<const SNAPSHOT> m_lpLast[3];
  CELLWRITEMARK m_Mark[3];
  const int* m_lpTestPlay = nullptr;
};
