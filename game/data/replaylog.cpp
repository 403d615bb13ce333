/*
 * Stores, checks and compares replay logs. The registered seed field goes through the base record,
 * then come both value lists and both run lists, in the same order for reading and writing.
 * Reading fills a temporary log and checks that runs and values match before anything reaches the
 * target.
 */
#include "game/data/replaylog.h"

#include "game/data/story_lists.h"

namespace {
template <int W>
int ReadWordList(FILE* fp, cCheckedVector<uint16_t, W>& v, const char* lpWhat) {
  int32_t n = 0;
  if (!ReadCount(fp, 2, lpWhat, &n)) return 0;
  v.resize(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    unsigned char b[2];
    if (!ReadData(fp, b, 2)) {
      ReportDataError("file ends inside the %s", lpWhat);
      return 0;
    }
    // Low byte first, whatever the machine's own order: bytes 0x34 0x12 give 0x1234. WriteWordList
    // splits words the same way.
    v[i] = static_cast<uint16_t>(b[0] | b[1] << 8);
  }
  return 1;
}

template <int W>
int WriteWordList(FILE* fp, const cCheckedVector<uint16_t, W>& v) {
  if (!WriteInt32(fp, v.Size())) return 0;
  for (uint16_t x : v) {
    const unsigned char b[2] = {static_cast<unsigned char>(x), static_cast<unsigned char>(x >> 8)};
    if (!WriteData(fp, b, 2)) return 0;
  }
  return 1;
}

template <int W>
bool RunsFit(const cCheckedVector<int32_t, W>& runs, int nValues, const char* lpChannel) {
  // Play-back uses one position for both lists, so each value needs exactly one run.
  if (runs.Size() != nValues) {
    ReportDataError("replay log: %d %s runs for %d values", runs.Size(), lpChannel, nValues);
    return false;
  }
  // A run of 0 would still play for one frame, because Take counts the frame before it compares.
  for (int i = 0; i < runs.Size(); ++i)
    if (runs[i] < 1) {
      ReportDataError("replay log: %s run %d lasts %d frames", lpChannel, i, runs[i]);
      return false;
    }
  return true;
}
}  // namespace

cReplayLog::cReplayLog() {
  UseLayout(DATA_VERSION);
  cFieldRecord::Clear();
}

void cReplayLog::Reset() {
  cFieldRecord::Clear();
  m_vDirValues.clear();
  m_vButtonValues.clear();
  m_vDirRuns.clear();
  m_vButtonRuns.clear();
  m_nDirPos = m_nDirFrame = m_nButtonPos = m_nButtonFrame = 0;
}

void cReplayLog::DefineFields(int) {
  ClearFields();
  AddField(&m_nSeed);
}

int cReplayLog::Read(FILE* fp) {
  cReplayLog tmp;
  if (!tmp.cFieldRecord::Read(fp) || !ReadWordList(fp, tmp.m_vDirValues, "directions list") ||
      !ReadWordList(fp, tmp.m_vButtonValues, "buttons list") ||
      !ReadInt32List(fp, tmp.m_vDirRuns, "directions run list") ||
      !ReadInt32List(fp, tmp.m_vButtonRuns, "buttons run list"))
    return 0;
  if (!RunsFit(tmp.m_vDirRuns, tmp.m_vDirValues.Size(), "directions") ||
      !RunsFit(tmp.m_vButtonRuns, tmp.m_vButtonValues.Size(), "buttons"))
    return 0;
  *this = tmp;
  // The positions in tmp are still zero, so a successful read also rewinds this log.
  return 1;
}

int cReplayLog::Write(FILE* fp) {
  return cFieldRecord::Write(fp) && WriteWordList(fp, m_vDirValues) && WriteWordList(fp, m_vButtonValues) &&
         WriteInt32List(fp, m_vDirRuns) && WriteInt32List(fp, m_vButtonRuns);
}

bool cReplayLog::operator==(const cReplayLog& o) const {
  // The play-back positions count too: two logs with the same recording differ once one of them
  // has been played partway.
  return m_nSeed == o.m_nSeed && m_vDirValues == o.m_vDirValues && m_vButtonValues == o.m_vButtonValues &&
         m_vDirRuns == o.m_vDirRuns && m_vButtonRuns == o.m_vButtonRuns && m_nDirPos == o.m_nDirPos &&
         m_nDirFrame == o.m_nDirFrame && m_nButtonPos == o.m_nButtonPos && m_nButtonFrame == o.m_nButtonFrame;
}
