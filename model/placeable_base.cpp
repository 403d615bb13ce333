/*
 * Implements what placeable records share: the stored parts that follow the registered fields, the
 * repair of a link that is out of range, and the comparison and copying of common values. The
 * block and chara classes call these pieces from their own Read, Write, Adjust and TakeGroup. They
 * decide the order of the parts in the file, so a part must be read at the place where it was
 * written.
 */
#include "model/placeable_base.h"

#include <cstring>

#include "model/placeable_palette.h"

// Capacity is tested rather than size, since an emptied vector can still own a buffer. The flags
// count as in place when their data address falls inside the m_bbInherit object itself.
bool PlaceableHoldsNoMemory(const cPlaceable& p) {
  static const cString none;
  const char* flags = p.m_bbInherit.data();
  const char* inside = reinterpret_cast<const char*>(&p.m_bbInherit);
  return p.Layout().IsShared() && &p.m_strName.Raw() == &none.Raw() && p.m_vCond.capacity() == 0 &&
         flags >= inside && flags < inside + sizeof p.m_bbInherit;
}

void cPlaceable::DefineHeadFields() {
  AddField(&m_cInheritSrc);
  AddField(&m_sInheritIdx);
  AddField(&m_strName);
  AddField(&m_cCondRule);
  AddField(&m_cLatch);
}

int cPlaceable::ReadPosition(FILE* fp) {
  if (!ReadData(fp, &m_sX, 2) || !ReadData(fp, &m_sY, 2)) {
    ReportDataError("file ends inside the cell position of \"%s\"", m_strName.GetStr());
    return 0;
  }
  return 1;
}

int cPlaceable::WritePosition(FILE* fp) { return WriteData(fp, &m_sX, 2) && WriteData(fp, &m_sY, 2); }

int cPlaceable::ReadInheritFlags(FILE* fp, int nGroups) {
  int32_t n = 0;
  if (!ReadCount(fp, 1, "inherit flag", &n)) return 0;
  // The usual case, no surplus, straight from the bytes in memory.
  if (n <= nGroups) {
    // A null result falls through to the ordinary read below.
    if (const char* p = TakeWindowBytes(fp, static_cast<size_t>(n))) {
      m_bbInherit.assign(static_cast<size_t>(nGroups), 0);
      std::memcpy(m_bbInherit.data(), p, static_cast<size_t>(n));
      return 1;
    }
  }
  // Read in place; surplus flags are then cut off and missing ones stay 0.
  m_bbInherit.assign(static_cast<size_t>(n > nGroups ? n : nGroups), 0);
  if (n > 0 && !ReadData(fp, m_bbInherit.data(), static_cast<size_t>(n))) {
    ReportDataError("file ends inside the inherit flags of \"%s\"", m_strName.GetStr());
    return 0;
  }
  // With 11 groups, 13 stored flags are all read and the last two dropped, so the file position is
  // right for what follows; 9 stored flags leave the last two at 0.
  m_bbInherit.resize(static_cast<size_t>(nGroups));
  return 1;
}

int cPlaceable::WriteInheritFlags(FILE* fp) {
  return WriteInt32(fp, m_bbInherit.Size()) && WriteData(fp, m_bbInherit.data(), m_bbInherit.size());
}

int cPlaceable::ReadConds(FILE* fp) { return ReadRecordVector(fp, m_vCond, true); }

int cPlaceable::WriteConds(FILE* fp) { return WriteRecordVector(fp, m_vCond); }

void cPlaceable::UpgradeShotGraphic(int nVersion) {
  if (nVersion < SHOT_GRAPHIC_SHIFT_VERSION && m_cGraphicSrc == 3)
    m_sGraphic = static_cast<int16_t>(ShiftedShotGraphic(m_sGraphic));
}

void cPlaceable::AdjustInheritLink(int nKind) {
  // Any other source value passes unchanged, together with its index.
  bool bad = (m_cInheritSrc == LINK_COMMON || m_cInheritSrc == LINK_STAGE) &&
             !LinkInRange(nKind, m_cInheritSrc, m_sInheritIdx);
  if (bad) {
    m_cInheritSrc = 0;
    m_sInheritIdx = 0;
  }
}

void cPlaceable::AdjustConds() {
  for (auto& c : m_vCond) c.Adjust();
}

bool cPlaceable::SameHead(const cPlaceable& other) const {
  // The cell position is not a registered field, so equal content in two different cells compares
  // equal.
  return Compare(other) && m_bbInherit == other.m_bbInherit && m_vCond == other.m_vCond;
}

void cPlaceable::TakeConds(const cPlaceable& from) {
  m_vCond = from.m_vCond;
  m_cCondRule = from.m_cCondRule;
  m_cLatch = from.m_cLatch;
}
