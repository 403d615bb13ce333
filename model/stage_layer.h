// A cell layer of the editor's grid whose cells are made on first write: the
// cells lie in chunks of a few rows, and a chunk is built, from copies of the
// empty record, only when one of its cells is handed out for writing. A cell of a
// chunk not built reads as the empty record. A stage of the largest size that
// is mostly empty thus costs little to make, load, copy and hold.
//
// A layer also knows which chunks were handed out for writing since a mark it
// gave (Checkpoint), so that what looks at the layer again after an edit can
// look at those chunks alone.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/checked.h"

// Whether a copy of this record may be made byte for byte: it holds no memory of
// its own. Cell records that can say so give an overload for their type.
template <class T>
bool CellCopiesAsBytes(const T&) {
  return std::is_trivially_copyable<T>::value;
}

// The storage of a chunk: a cell made without a value (only Build makes one) is
// a byte copy of the empty record, which Build has checked may be copied so.
template <class T>
struct cCellAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = cCellAllocator<U>;
  };
  cCellAllocator() = default;
  template <class U>
  cCellAllocator(const cCellAllocator<U>&) noexcept {}

  void construct(T* lpCell);
  template <class... A>
  void construct(T* lpCell, A&&... args) {
    ::new (static_cast<void*>(lpCell)) T(std::forward<A>(args)...);
  }
};

// What a layer was at a moment: which layer object and which of its writes.
struct CELLWRITEMARK {
  uint64_t nLayer = 0;  // 0: no layer; a mark of another layer tells nothing
  uint64_t nTick = 0;
};

// Layers are told apart by a number no other layer has had.
inline uint64_t NewCellLayerId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

template <class T>
class cCellLayer {
 public:
  using Chunk = std::vector<T, cCellAllocator<T>>;

  enum { CHUNK_SHIFT = 10, CHUNK_CELLS = 1 << CHUNK_SHIFT };

  template <class Layer, class Ref>
  class cIter {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = std::remove_reference_t<Ref>*;
    using reference = Ref;

    cIter() = default;
    cIter(Layer* lpLayer, size_t nIndex) : m_lpLayer(lpLayer), m_nIndex(nIndex) {}
    Ref operator*() const { return (*m_lpLayer)[m_nIndex]; }
    pointer operator->() const { return &(*m_lpLayer)[m_nIndex]; }
    cIter& operator++() {
      ++m_nIndex;
      return *this;
    }
    cIter operator++(int) {
      cIter old = *this;
      ++m_nIndex;
      return old;
    }
    bool operator==(const cIter& o) const { return m_nIndex == o.m_nIndex; }
    bool operator!=(const cIter& o) const { return m_nIndex != o.m_nIndex; }

   private:
    Layer* m_lpLayer = nullptr;
    size_t m_nIndex = 0;
  };
  using iterator = cIter<cCellLayer, T&>;
  using const_iterator = cIter<const cCellLayer, const T&>;
  using value_type = T;

  cCellLayer() = default;
  explicit cCellLayer(size_t nCells) { resize(nCells); }
  // Chunks not built stay so. Every way of making or replacing a layer as a
  // whole makes it another layer, which marks taken before tell nothing about.
  cCellLayer(const cCellLayer& o) : m_nSize(o.m_nSize), m_chunks(o.m_chunks), m_vWritten(m_chunks.size(), 0) {}
  cCellLayer(cCellLayer&& o) noexcept
      : m_nSize(o.m_nSize), m_chunks(std::move(o.m_chunks)), m_vWritten(std::move(o.m_vWritten)) {
    o.m_nSize = 0;
    o.Renew();
  }
  cCellLayer& operator=(cCellLayer&& o) noexcept {
    cCellLayer(std::move(o)).swap(*this);
    return *this;
  }
  // A chunk built on both sides is assigned record by record (warm memory, and
  // records relocate their descriptors); one absent in other is released here.
  cCellLayer& operator=(const cCellLayer& other) {
    if (this == &other) return *this;
    if (m_vWritten.size() < other.m_chunks.size()) m_vWritten.resize(other.m_chunks.size(), 0);
    m_chunks.resize(other.m_chunks.size());
    for (size_t k = 0; k < m_chunks.size(); ++k) {
      const Chunk& from = other.m_chunks[k];
      Chunk& to = m_chunks[k];
      if (from.empty())
        Chunk().swap(to);
      else if (to.size() == from.size())
        for (size_t i = 0; i < from.size(); ++i) to[i] = from[i];
      else
        to = from;
    }
    m_nSize = other.m_nSize;
    Renew();
    return *this;
  }

  size_t size() const { return m_nSize; }
  int Size() const { return static_cast<int>(m_nSize); }
  bool empty() const { return m_nSize == 0; }

  // The record every cell of a chunk not built reads as.
  static const T& EmptyCell() {
    static const T empty;
    return empty;
  }

  // Writable: builds the cell's chunk and counts it as written.
  T& operator[](size_t i) {
    const size_t k = i >> CHUNK_SHIFT;
    Chunk& chunk = m_chunks[k];
    if (chunk.empty()) Build(chunk, k);
    m_vWritten[k] = m_nTick;
    return chunk[i & (CHUNK_CELLS - 1)];
  }
  // Read only: the empty record where the chunk is not built.
  const T& operator[](size_t i) const {
    const Chunk& chunk = m_chunks[i >> CHUNK_SHIFT];
    return chunk.empty() ? EmptyCell() : chunk[i & (CHUNK_CELLS - 1)];
  }
  T& At(int nIndex) {
    if (nIndex >= 0 && static_cast<size_t>(nIndex) < m_nSize) return (*this)[static_cast<size_t>(nIndex)];
    return (*this)[Fail(nIndex)];
  }
  const T& At(int nIndex) const {
    if (nIndex >= 0 && static_cast<size_t>(nIndex) < m_nSize) return (*this)[static_cast<size_t>(nIndex)];
    return (*this)[Fail(nIndex)];
  }

  // The cells from i to the end of its chunk, which hold a whole row of a grid
  // whose pitch is at most CHUNK_CELLS. Writable builds the chunk; read only is
  // null where it is not built (every cell there reads as the empty record).
  T* Cells(size_t i) { return &(*this)[i]; }
  const T* Cells(size_t i) const {
    const Chunk& chunk = m_chunks[i >> CHUNK_SHIFT];
    return chunk.empty() ? nullptr : chunk.data() + (i & (CHUNK_CELLS - 1));
  }

  // Whether cell i's chunk is built (cells outside it read as the empty record).
  bool Built(size_t i) const { return i < m_nSize && !m_chunks[i >> CHUNK_SHIFT].empty(); }
  size_t BuiltChunks() const {
    size_t n = 0;
    for (const auto& c : m_chunks) n += c.empty() ? 0 : 1;
    return n;
  }

  // Calls f(index, cell) for every cell of the built chunks, in index order.
  template <class F>
  void EachBuilt(F f) {
    for (size_t k = 0; k < m_chunks.size(); ++k) {
      if (!m_chunks[k].empty()) m_vWritten[k] = m_nTick;
      for (size_t i = 0; i < m_chunks[k].size(); ++i) f((k << CHUNK_SHIFT) + i, m_chunks[k][i]);
    }
  }
  template <class F>
  void EachBuilt(F f) const {
    for (size_t k = 0; k < m_chunks.size(); ++k)
      for (size_t i = 0; i < m_chunks[k].size(); ++i) f((k << CHUNK_SHIFT) + i, m_chunks[k][i]);
  }

  // The index of the cell p points at, or -1 when it is none of this layer's.
  // A cell written through a pointer kept from an earlier access is written
  // through the layer again, so that the write counts.
  long long IndexOf(const T* p) const {
    for (size_t k = 0; k < m_chunks.size(); ++k) {
      const Chunk& c = m_chunks[k];
      if (!c.empty() && !std::less<const T*>()(p, c.data()) && std::less<const T*>()(p, c.data() + c.size()))
        return static_cast<long long>((k << CHUNK_SHIFT) + static_cast<size_t>(p - c.data()));
    }
    return -1;
  }

  // The number this layer alone has had: a layer made, replaced or resized as a
  // whole takes a new one, so a cell's place told with it is a place of this layer.
  uint64_t Id() const { return m_nId; }

  // A mark of this moment: chunks handed out for writing from now on count as
  // written since it.
  CELLWRITEMARK Checkpoint() const {
    CELLWRITEMARK m;
    m.nLayer = m_nId;
    m.nTick = m_nTick++;
    return m;
  }
  // Whether chunk k may have changed since mark m (always, for a mark of
  // another layer or of this one before it was replaced as a whole).
  bool WrittenSince(const CELLWRITEMARK& m, size_t k) const {
    return m.nLayer != m_nId || k >= m_vWritten.size() || m_vWritten[k] > m.nTick;
  }
  bool AnyWrittenSince(const CELLWRITEMARK& m) const {
    if (m.nLayer != m_nId) return true;
    for (uint64_t t : m_vWritten)
      if (t > m.nTick) return true;
    return false;
  }
  size_t ChunkCount() const { return m_chunks.size(); }

  int SetAll(const T& value) {
    for (size_t i = 0; i < m_nSize; ++i) (*this)[i] = value;
    return Size();
  }

  // Cells beyond the new size go; new cells read as empty and build nothing. A
  // built last chunk is cut or grown with empty records.
  void resize(size_t n) {
    size_t chunks = (n + CHUNK_CELLS - 1) >> CHUNK_SHIFT;
    if (m_vWritten.size() < chunks) m_vWritten.resize(chunks, 0);
    m_chunks.resize(chunks);
    m_nSize = n;
    if (chunks && !m_chunks.back().empty()) m_chunks.back().resize(ChunkLength(chunks - 1), EmptyCell());
    Renew();
  }
  // n empty cells and nothing built; the storage of the old cells is given back.
  void Reset(int n) {
    cCellLayer().swap(*this);
    if (n > 0) resize(static_cast<size_t>(n));
  }
  void clear() { Reset(0); }
  void swap(cCellLayer& o) noexcept {
    std::swap(m_nSize, o.m_nSize);
    m_chunks.swap(o.m_chunks);
    m_vWritten.swap(o.m_vWritten);
    Renew();
    o.Renew();
  }

  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, m_nSize); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, m_nSize); }

 private:
  size_t ChunkLength(size_t k) const {
    size_t first = k << CHUNK_SHIFT;
    return m_nSize - first < static_cast<size_t>(CHUNK_CELLS) ? m_nSize - first : static_cast<size_t>(CHUNK_CELLS);
  }
  // A chunk is built whole before any of its cells is written: from byte copies
  // of the empty record where it holds no memory, else by copying it.
  void Build(Chunk& chunk, size_t k) {
    static const bool bBytes = CellCopiesAsBytes(EmptyCell());
    if (bBytes)
      chunk.resize(ChunkLength(k));
    else
      chunk.assign(ChunkLength(k), EmptyCell());
  }
  // Reported as the checked vector does; the access goes on with cell 0.
  size_t Fail(int nIndex) const {
    ReportIndexError('V', nIndex, Size(), static_cast<int>(sizeof(T)), CLOSE_DESTROY);
    if (m_nSize == 0) throw std::out_of_range("invalid vector<T> subscript");
    return 0;
  }

  // This layer becomes another: no earlier mark speaks for it. Never throws:
  // the entries of the chunks are made before the chunks.
  void Renew() noexcept {
    m_nId = NewCellLayerId();
    m_nTick = 1;
    m_vWritten.resize(std::min(m_vWritten.size(), m_chunks.size()));
    std::fill(m_vWritten.begin(), m_vWritten.end(), 0);
  }

  size_t m_nSize = 0;
  std::vector<Chunk> m_chunks;  // an empty chunk is one not built
  // Per chunk the tick of its last hand-out for writing; m_nTick is the
  // present one, above every tick a mark holds.
  std::vector<uint64_t> m_vWritten;
  mutable uint64_t m_nTick = 1;  // a mark taken of a layer read only moves it on
  uint64_t m_nId = NewCellLayerId();
};

template <class T>
void cCellAllocator<T>::construct(T* lpCell) {
  std::memcpy(static_cast<void*>(lpCell), static_cast<const void*>(&cCellLayer<T>::EmptyCell()), sizeof(T));
}

template <class T>
void swap(cCellLayer<T>& a, cCellLayer<T>& b) noexcept {
  a.swap(b);
}
