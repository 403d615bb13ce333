/*
 * Keeps a world map as a grid of chip numbers, a list of placed events and a palette of template
 * events. Grid rows are padded to a power of two, so a cell is found by a shift, and SetSize moves
 * the cells when that row length changes. Read checks the stored sizes before loading the lists.
 * Read and Write both call Adjust to bring the start cell inside the map and drop events outside
 * it; SetSize leaves both alone.
 */
#include "model/worldmap.h"

#include <vector>

#include "common/hooks.h"

namespace {
// Larger than any grid the editor makes (256 x 150), small enough to allocate.
const long long kMaxCells = 1 << 22;
}  // namespace

cEdWorldMap::cEdWorldMap() {
  UseLayout(DATA_VERSION);
  Init();
}

void cEdWorldMap::Init() {
  Clear();
  m_strName.Set("ワールド");
  m_nStartX = 9;
  m_nStartY = 7;
  m_nBackColour = 16;
  m_bBackImage = 0;
  FitList(m_vChips, WORLDMAP_CHIP_KINDS);
  for (int i = 0; i < WORLDMAP_CHIP_KINDS; ++i) {
    cEdMapChip& c = m_vChips.At(i);
    c.m_nGraphic = i;
    // Kinds 0 to 4 block the way and 5 to 9 are open, with names to match.
    c.m_bImpassable = i < 5 ? 1 : 0;
    c.m_strName.Set(i < 5 ? "通行不可" : "通行可");
  }
  // Gives 32 cells per row (shift 5) and 480 cells in all, of which 20 in each row are visible.
  SetSize(20, 15);
  m_vEvents.clear();
  FitList(m_vPalette, 1);
  m_vPalette.At(0).m_strName.Set("デフォルト");
}

void cEdWorldMap::DefineFields(int) {
  ClearFields();
  AddField(&m_nWidth);
  AddField(&m_nHeight);
  AddField(&m_nPitch);
  AddField(&m_nPitchShift);
  AddField(&m_nStartX);
  AddField(&m_nStartY);
  AddField(&m_nBackColour);
  AddField(&m_bBackImage);
  AddField(&m_strName);
  AddField(&m_strBackImage);
}

int cEdWorldMap::Read(FILE* fp) {
  if (!cFieldRecord::Read(fp)) return 0;
  // The shift is tested before it is used in 1 << m_nPitchShift, and the cell count is computed in
  // 64 bits so that a huge height cannot overflow it. Width 20, pitch 32, shift 5 passes; pitch 20
  // does not.
  if (m_nWidth < 1 || m_nHeight < 1 || m_nPitchShift < 0 || m_nPitchShift > 15 ||
      m_nPitch != (1 << m_nPitchShift) || m_nWidth > m_nPitch ||
      static_cast<long long>(m_nPitch) * m_nHeight > kMaxCells) {
    ReportDataError("world map size %d x %d with pitch %d (shift %d) does not fit together", m_nWidth, m_nHeight,
                    m_nPitch, m_nPitchShift);
    return 0;
  }
  if (!ReadRecordVector(fp, m_vChips) || !ReadIntList(fp, m_vnGrid) || !ReadRecordVector(fp, m_vEvents) ||
      !ReadRecordVector(fp, m_vPalette))
    return 0;
  // Every cell of the stored size must exist whatever count the file gave.
  FitList(m_vnGrid, m_nPitch * m_nHeight);
  Adjust();
  return 1;
}

int cEdWorldMap::Write(FILE* fp) {
  Adjust();
  return cFieldRecord::Write(fp) && WriteRecordVector(fp, m_vChips) && WriteIntList(fp, m_vnGrid) &&
         WriteRecordVector(fp, m_vEvents) && WriteRecordVector(fp, m_vPalette);
}

void cEdWorldMap::Adjust() {
  if (m_nStartX >= m_nWidth) m_nStartX = m_nWidth - 1;
  if (m_nStartY >= m_nHeight) m_nStartY = m_nHeight - 1;
  // A file may hold negative cells; the game would start a story there.
  if (m_nStartX < 0) m_nStartX = 0;
  if (m_nStartY < 0) m_nStartY = 0;
  for (int i = 0; i < m_vEvents.Size();) {
    const cEdWorldEvent& ev = m_vEvents.At(i);
    // Erase moves the next event into slot i, so i advances only when the event is kept.
    if (ev.m_nX < 0 || ev.m_nY < 0 || ev.m_nX >= m_nWidth || ev.m_nY >= m_nHeight)
      m_vEvents.Erase(i, 1);
    else
      ++i;
  }
}

int cEdWorldMap::SetSize(int nWidth, int nHeight) {
  // A negative size is refused like 0: no caller passes one.
  if (nWidth <= 0 || nHeight <= 0) {
    ErrorLogF("SetSize()で 0 を指定しました！");
    ShowDebugBoxF("SetSize()で 0 を指定しました！");
    return 0;
  }
  const bool bCopy = !m_vnGrid.empty();
  cIntList old;
  int nOldWidth = m_nWidth, nOldHeight = m_nHeight, nOldShift = m_nPitchShift;
  if (bCopy) {
    ErrorLogF("nBeforeWidth = %d,nBeforePitch = %d,nBeforePitch_Shift = %d", m_nWidth, m_nPitch, m_nPitchShift);
    ShowDebugBoxF("nBeforeWidth = %d,nBeforePitch = %d,nBeforePitch_Shift = %d", m_nWidth, m_nPitch, m_nPitchShift);
    old = m_vnGrid;
  }
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  int shift = 0;
  // Counts the halvings of width - 1 down to 0, giving the smallest power of two that holds the
  // width: 20 goes 19, 9, 4, 2, 1 for shift 5, 16 gives shift 4, and 1 gives shift 0.
  for (int w = nWidth - 1; w > 0; w /= 2) ++shift;
  m_nPitchShift = shift;
  m_nPitch = 1 << shift;
  m_vnGrid.Reset(m_nPitch * m_nHeight);
  if (bCopy) {
    // Copies the area common to both sizes. Each side needs its own shift: growing from width 16
    // to 20 moves cell (3, 2) from element 35 to 67.
    for (int y = 0; y < nOldHeight && y < m_nHeight; ++y)
      for (int x = 0; x < nOldWidth && x < m_nWidth; ++x)
        m_vnGrid.At((y << m_nPitchShift) + x) = old.At((y << nOldShift) + x);
  }
  return 1;
}

int cEdWorldMap::ClearChips() { return m_vnGrid.SetAll(0); }

int cEdWorldMap::HasEvent(int x, int y) const {
  for (const cEdWorldEvent& ev : m_vEvents)
    if (ev.m_nX == x && ev.m_nY == y) return 1;
  return 0;
}

// Returns the first match as a pointer into m_vEvents, good only until that list changes.
cEdWorldEvent* cEdWorldMap::FindEvent(int x, int y) {
  for (cEdWorldEvent& ev : m_vEvents)
    if (ev.m_nX == x && ev.m_nY == y) return &ev;
  return nullptr;
}

// Clears the cell first, so it holds one event afterwards. The position is written to the caller's
// ev as well, and a copy goes into the list.
void cEdWorldMap::SetEvent(cEdWorldEvent& ev, int x, int y) {
  RemoveEventsAt(x, y);
  ev.m_nX = x;
  ev.m_nY = y;
  m_vEvents.push_back(ev);
}

int cEdWorldMap::RemoveEventsAt(int x, int y) {
  int bRemoved = 0;
  for (int i = 0; i < m_vEvents.Size();) {
    if (m_vEvents.At(i).m_nX == x && m_vEvents.At(i).m_nY == y) {
      m_vEvents.Erase(i, 1);
      bRemoved = 1;
    } else {
      ++i;
    }
  }
  return bRemoved;
}

// Matches by address, not by content: a copy of a listed event is not found and gives 0.
int cEdWorldMap::RemoveEvent(const cEdWorldEvent* lpEvent) {
  for (int i = 0; i < m_vEvents.Size(); ++i)
    if (&m_vEvents.At(i) == lpEvent) {
      m_vEvents.Erase(i, 1);
      return 1;
    }
  return 0;
}

// Returns the lowest number from 1 to 999 that no world page in m_vEvents uses, or 0 if none is
// left. With 1, 2 and 4 taken the result is 3. The excluded event's numbers count as free.
int cEdWorldMap::FreeWorldNumber(const cEdWorldEvent* lpExcluded) const {
  std::vector<bool> taken(WORLD_NUMBER_MAX + 1, false);
  for (const cEdWorldEvent& ev : m_vEvents) {
    if (&ev == lpExcluded) continue;
    for (const cEdWorldEventEntry& page : ev.m_vEntries)
      if (page.m_nType == WORLD_EVENT_WORLD && page.m_nWorld >= 1 && page.m_nWorld <= WORLD_NUMBER_MAX)
        taken[page.m_nWorld] = true;
  }
  for (int n = 1; n <= WORLD_NUMBER_MAX; ++n)
    if (!taken[n]) return n;
  return 0;
}

// The search sees only events in m_vEvents, so when ev is outside that list or excluded, its world
// pages all receive the same number. The result counts all pages, not just the numbered ones.
int cEdWorldMap::NumberEventEntries(cEdWorldEvent& ev, const cEdWorldEvent* lpExcluded) {
  for (cEdWorldEventEntry& page : ev.m_vEntries)
    if (page.m_nType == WORLD_EVENT_WORLD) page.m_nWorld = FreeWorldNumber(lpExcluded);
  return ev.m_vEntries.Size();
}
