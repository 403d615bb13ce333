#include "editor/core/undohistory.h"

#include <algorithm>
#include <set>
#include <utility>

#include "common/hooks.h"

namespace {

FREEMEMORYSOURCE g_freeMemory = nullptr;

// The non-empty cells of one run of a row: their places in the run and
// their records.
template <class T>
struct RUN {
  std::vector<uint16_t> vAt;
  std::vector<T> vCells;
};

// Whether a run may be shared: everything the cell stores is the same. The
// records compare every registered field and string, their flags and
// sub-lists byte for byte; what no record registers is compared here.
bool SameCell(const cEdBlock& a, const cEdBlock& b) { return a == b && a.m_sX == b.m_sX && a.m_sY == b.m_sY; }
bool SameCell(const cEdItem& a, const cEdItem& b) { return a == b && a.m_sX == b.m_sX && a.m_sY == b.m_sY; }
bool SameCell(const cEdChara& a, const cEdChara& b) {
  return a == b && a.m_sX == b.m_sX && a.m_sY == b.m_sY && a.m_nHeldItem == b.m_nHeldItem;
}

cCellLayer<cEdBlock>& Layer(cEdStage& s, cEdBlock*) { return s.m_vBlocks; }
cCellLayer<cEdChara>& Layer(cEdStage& s, cEdChara*) { return s.m_vCharas; }
cCellLayer<cEdItem>& Layer(cEdStage& s, cEdItem*) { return s.m_vItems; }

int RunsPerRow(int nWidth) { return (nWidth + cUndoHistory::RUN_CELLS - 1) / cUndoHistory::RUN_CELLS; }

}  // namespace

// One layer as stored: the runs of each row in order, null for a run
// without a non-empty cell.
struct cUndoHistory::SNAPSHOT {
  int nWidth = 0;
  int nHeight = 0;
  std::vector<std::shared_ptr<const void>> vRuns;
};

namespace {

typedef cUndoHistory::SNAPSHOT SNAPSHOT;

template <class T>
bool RunEquals(const T* cells, int x0, int x1, const RUN<T>* run) {
  size_t j = 0;
  const size_t n = run ? run->vAt.size() : 0;
  for (int x = x0; x < x1 && cells; ++x) {
    const T& c = cells[x];
    if (c.m_sGraphic == 0) continue;
    if (j >= n || run->vAt[j] != x - x0 || !SameCell(run->vCells[j], c)) return false;
    ++j;
  }
  return j == n;
}

template <class T>
std::shared_ptr<const void> BuildRun(const T* cells, int x0, int x1) {
  int n = 0;
  for (int x = x0; x < x1 && cells; ++x) n += cells[x].m_sGraphic != 0;
  if (!n) return nullptr;
  auto run = std::make_shared<RUN<T>>();
  run->vAt.reserve(static_cast<size_t>(n));
  run->vCells.reserve(static_cast<size_t>(n));
  for (int x = x0; x < x1; ++x)
    if (cells[x].m_sGraphic != 0) {
      run->vAt.push_back(static_cast<uint16_t>(x - x0));
      run->vCells.push_back(cells[x]);
    }
  return run;
}

// The layer as a snapshot: runs equal to last's are shared, not copied. Rows
// whose chunk the layer has not handed out for writing since mark (taken when
// last was stored or restored) are last's as they stand, and are not looked at.
template <class T>
std::shared_ptr<const SNAPSHOT> TakeLayer(const cEdStage& stage, const std::shared_ptr<const SNAPSHOT>& last,
                                          const CELLWRITEMARK& mark) {
  const cCellLayer<T>& layer = Layer(const_cast<cEdStage&>(stage), static_cast<T*>(nullptr));
  const int w = stage.m_nWidth, h = stage.m_nHeight, per = RunsPerRow(w);
  const bool comparable = last && last->nWidth == w && last->nHeight == h;
  if (comparable && !layer.AnyWrittenSince(mark)) return last;
  auto snap = std::make_shared<SNAPSHOT>();
  snap->nWidth = w;
  snap->nHeight = h;
  snap->vRuns.resize(static_cast<size_t>(per) * static_cast<size_t>(h));
  bool shared = comparable;
  for (int y = 0; y < h; ++y) {
    const size_t at = static_cast<size_t>(stage.CellIndex(0, y));
    const size_t k0 = static_cast<size_t>(y) * per;
    const size_t c0 = at >> cCellLayer<T>::CHUNK_SHIFT;
    const size_t c1 = (at + static_cast<size_t>(w) - 1) >> cCellLayer<T>::CHUNK_SHIFT;
    if (comparable && !layer.WrittenSince(mark, c0) && !layer.WrittenSince(mark, c1)) {
      for (int r = 0; r < per; ++r) snap->vRuns[k0 + r] = last->vRuns[k0 + r];
      continue;
    }
    const T* row = layer.Cells(at);  // null: all empty
    for (int r = 0; r < per; ++r) {
      const size_t k = k0 + r;
      const int x0 = r * cUndoHistory::RUN_CELLS, x1 = std::min(w, x0 + cUndoHistory::RUN_CELLS);
      if (comparable && RunEquals(row, x0, x1, static_cast<const RUN<T>*>(last->vRuns[k].get()))) {
        snap->vRuns[k] = last->vRuns[k];
        continue;
      }
      shared = false;
      snap->vRuns[k] = BuildRun(row, x0, x1);
    }
  }
  if (shared) return last;
  return snap;
}

// Writes the snapshot into the stage; runs the present snapshot shares with
// it already stand there.
template <class T>
void RestoreLayer(cEdStage& stage, const SNAPSHOT& snap, const SNAPSHOT* present) {
  cCellLayer<T>& layer = Layer(stage, static_cast<T*>(nullptr));
  const int w = std::min(snap.nWidth, stage.m_nWidth), h = std::min(snap.nHeight, stage.m_nHeight);
  const int per = RunsPerRow(snap.nWidth);
  const bool comparable = present && present->nWidth == snap.nWidth && present->nHeight == snap.nHeight;
  for (int y = 0; y < h; ++y) {
    const size_t at = static_cast<size_t>(stage.CellIndex(0, y));
    T* row = nullptr;  // built when a run writes into it
    for (int r = 0; r < per; ++r) {
      const size_t k = static_cast<size_t>(y) * per + r;
      if (comparable && present->vRuns[k] == snap.vRuns[k]) continue;
      const RUN<T>* run = static_cast<const RUN<T>*>(snap.vRuns[k].get());
      if (!run && !layer.Built(at)) continue;  // empty already
      if (!row) row = layer.Cells(at);
      const int x0 = r * cUndoHistory::RUN_CELLS, x1 = std::min(w, x0 + cUndoHistory::RUN_CELLS);
      size_t j = 0;
      const size_t n = run ? run->vAt.size() : 0;
      for (int x = x0; x < x1; ++x) {
        if (j < n && run->vAt[j] == x - x0)
          row[x] = run->vCells[j++];
        else
          row[x].m_sGraphic = 0;
      }
    }
  }
}

// Every non-empty cell the restore wrote takes its inherited groups from its
// palette entry again: those of the runs the present did not share with the
// snapshot. A run shared stands as the present has it, whose cells took up every
// palette change as it was made; so cells that did not change are neither walked
// nor written.
template <class T>
void ReapplyRestored(cEdStage& stage, const SNAPSHOT& snap, const SNAPSHOT* present) {
  cCellLayer<T>& layer = Layer(stage, static_cast<T*>(nullptr));
  const int w = std::min(snap.nWidth, stage.m_nWidth), h = std::min(snap.nHeight, stage.m_nHeight);
  const int per = RunsPerRow(snap.nWidth);
  const bool comparable = present && present->nWidth == snap.nWidth && present->nHeight == snap.nHeight;
  for (int y = 0; y < h; ++y) {
    T* row = nullptr;
    for (int r = 0; r < per; ++r) {
      const size_t k = static_cast<size_t>(y) * per + r;
      if (comparable && present->vRuns[k] == snap.vRuns[k]) continue;
      const RUN<T>* run = static_cast<const RUN<T>*>(snap.vRuns[k].get());
      if (!run) continue;
      if (!row) row = layer.Cells(static_cast<size_t>(stage.CellIndex(0, y)));
      const int x0 = r * cUndoHistory::RUN_CELLS;
      for (uint16_t at : run->vAt)
        if (x0 + at < w) row[x0 + at].ApplyInherit();
    }
  }
}

// Each snapshot and run once, shared or not.
template <class T>
void CountRuns(const SNAPSHOT* snap, std::set<const void*>& seen, cUndoHistory::STORAGE& s) {
  if (!snap || !seen.insert(snap).second) return;
  s.nBytes += sizeof(SNAPSHOT) + snap->vRuns.capacity() * sizeof(snap->vRuns[0]);
  for (const auto& p : snap->vRuns)
    if (p && seen.insert(p.get()).second) {
      const RUN<T>* run = static_cast<const RUN<T>*>(p.get());
      ++s.nRuns;
      s.nCells += run->vCells.size();
      s.nBytes += sizeof(RUN<T>) + run->vAt.capacity() * sizeof(run->vAt[0]) + run->vCells.capacity() * sizeof(T);
    }
}

}  // namespace

FREEMEMORYSOURCE SetFreeMemorySource(FREEMEMORYSOURCE fn) {
  FREEMEMORYSOURCE old = g_freeMemory;
  g_freeMemory = fn;
  return old;
}

unsigned long long GetUndoFreeMemory() { return g_freeMemory ? g_freeMemory() : ~0ull; }

cUndoHistory::cUndoHistory() = default;
cUndoHistory::~cUndoHistory() = default;

unsigned long long cUndoHistory::GetSnapshotSize(int nWidth, int nHeight) {
  unsigned long long pitch = 1;
  while (static_cast<long long>(pitch) < nWidth) pitch <<= 1;
  const unsigned long long h = nHeight > 0 ? static_cast<unsigned long long>(nHeight) : 0;
  return pitch * h * CELL_BYTES;
}

int cUndoHistory::Alloc(int nCount, int nPitch, int nHeight) {
  Free();
  if (nCount <= 0) return 0;
  const unsigned long long s = GetSnapshotSize(nPitch, nHeight);
  const unsigned long long free = GetUndoFreeMemory();
  const unsigned long long n = static_cast<unsigned long long>(nCount);
  if (s > 0 && (free < s || (free - s) / (2 * s) < n)) {
    // One snapshot of working room stays beside the two sides.
    const unsigned long long m = free > s ? (free - s) / (2 * s) : 0;
    nCount = static_cast<int>(std::min<unsigned long long>(m, n));
    ShowDebugBoxF("元に戻せる回数を %d回 に強制変更！", nCount);
    if (nCount <= 0) return 0;
  }
  m_nCapacity = nCount;
  m_nPitch = nPitch;
  m_nHeight = nHeight;
  m_Undo.vSlots.resize(static_cast<size_t>(nCount));
  m_Redo.vSlots.resize(static_cast<size_t>(nCount));
  return nCount;
}

void cUndoHistory::Free() {
  m_nCapacity = 0;
  m_Undo = SIDE();
  m_Redo = SIDE();
  for (auto& p : m_lpLast) p.reset();
  for (auto& m : m_Mark) m = CELLWRITEMARK();
}

bool cUndoHistory::Fits(const cEdStage& stage) const {
  const size_t cells = static_cast<size_t>(stage.m_nPitch) * static_cast<size_t>(stage.m_nHeight);
  return m_nCapacity > 0 && stage.m_nPitch == m_nPitch && stage.m_nHeight == m_nHeight &&
         stage.m_nWidth <= stage.m_nPitch && stage.m_vBlocks.size() >= cells && stage.m_vCharas.size() >= cells &&
         stage.m_vItems.size() >= cells;
}

cUndoHistory::ENTRY cUndoHistory::Take(int nFlags, const cEdStage& stage) {
  ENTRY e;
  e.nFlags = nFlags;
  if (nFlags & LAYER_FLAG_BLOCK) {
    e.lpLayer[0] = m_lpLast[0] = TakeLayer<cEdBlock>(stage, m_lpLast[0], m_Mark[0]);
    m_Mark[0] = stage.m_vBlocks.Checkpoint();
  }
  if (nFlags & LAYER_FLAG_CHARA) {
    e.lpLayer[1] = m_lpLast[1] = TakeLayer<cEdChara>(stage, m_lpLast[1], m_Mark[1]);
    m_Mark[1] = stage.m_vCharas.Checkpoint();
  }
  if (nFlags & LAYER_FLAG_ITEM) {
    e.lpLayer[2] = m_lpLast[2] = TakeLayer<cEdItem>(stage, m_lpLast[2], m_Mark[2]);
    m_Mark[2] = stage.m_vItems.Checkpoint();
  }
  return e;
}

void cUndoHistory::PushOnto(SIDE& side, ENTRY entry) {
  const int cap = static_cast<int>(side.vSlots.size());
  side.nHead = (side.nHead + cap - 1) % cap;
  side.vSlots[static_cast<size_t>(side.nHead)] = std::move(entry);
  if (side.nCount < cap) ++side.nCount;
}

int cUndoHistory::Push(int nFlags, const cEdStage& stage) {
  if (m_lpTestPlay && *m_lpTestPlay) return 0;
  if (!Fits(stage)) return 0;
  PushOnto(m_Undo, Take(nFlags, stage));
  return 1;
}

void cUndoHistory::ClearRedo() {
  for (auto& e : m_Redo.vSlots) e = ENTRY();
  m_Redo.nCount = 0;
  m_Redo.nHead = 0;
}

int cUndoHistory::Step(SIDE& from, SIDE& to, cEdStage& stage) {
  if (from.nCount <= 0 || !Fits(stage)) return 0;
  const ENTRY target = from.At(0);
  const ENTRY present = Take(target.nFlags, stage);
  if (!(m_lpTestPlay && *m_lpTestPlay)) PushOnto(to, present);
  if (target.lpLayer[0]) RestoreLayer<cEdBlock>(stage, *target.lpLayer[0], present.lpLayer[0].get());
  if (target.lpLayer[1]) RestoreLayer<cEdChara>(stage, *target.lpLayer[1], present.lpLayer[1].get());
  if (target.lpLayer[2]) RestoreLayer<cEdItem>(stage, *target.lpLayer[2], present.lpLayer[2].get());
  {
    cStagePaletteScope scope(stage);
    if (target.lpLayer[0]) ReapplyRestored<cEdBlock>(stage, *target.lpLayer[0], present.lpLayer[0].get());
    if (target.lpLayer[1]) ReapplyRestored<cEdChara>(stage, *target.lpLayer[1], present.lpLayer[1].get());
    if (target.lpLayer[2]) ReapplyRestored<cEdItem>(stage, *target.lpLayer[2], present.lpLayer[2].get());
  }
  // The stage now stands as the entry except in the chunks written since the
  // present was taken: the marks of that moment stay.
  for (int l = 0; l < 3; ++l)
    if (target.lpLayer[l]) m_lpLast[l] = target.lpLayer[l];
  from.At(0) = ENTRY();
  from.nHead = (from.nHead + 1) % static_cast<int>(from.vSlots.size());
  --from.nCount;
  return 1;
}

int cUndoHistory::Undo(cEdStage& stage) { return Step(m_Undo, m_Redo, stage); }

int cUndoHistory::Redo(cEdStage& stage) { return Step(m_Redo, m_Undo, stage); }

int cUndoHistory::UndoFlags(int i) const { return i >= 0 && i < m_Undo.nCount ? m_Undo.At(i).nFlags : 0; }

int cUndoHistory::RedoFlags(int i) const { return i >= 0 && i < m_Redo.nCount ? m_Redo.At(i).nFlags : 0; }

unsigned long long cUndoHistory::HeldBytes() const { return Count(true).nBytes; }

unsigned long long GetUndoFreeMemoryWithout(const cUndoHistory& history) {
  const unsigned long long free = GetUndoFreeMemory(), held = history.HeldBytes();
  return free > ~0ULL - held ? ~0ULL : free + held;
}

cUndoHistory::STORAGE cUndoHistory::CountStorage() const { return Count(false); }

cUndoHistory::STORAGE cUndoHistory::Count(bool bWithLast) const {
  STORAGE s;
  std::set<const void*> seen;
  auto count = [&](const std::shared_ptr<const SNAPSHOT>* layers) {
    CountRuns<cEdBlock>(layers[0].get(), seen, s);
    CountRuns<cEdChara>(layers[1].get(), seen, s);
    CountRuns<cEdItem>(layers[2].get(), seen, s);
  };
  for (const SIDE* side : {&m_Undo, &m_Redo})
    for (int i = 0; i < side->nCount; ++i) count(side->At(i).lpLayer);
  if (bWithLast) count(m_lpLast);
  return s;
}
