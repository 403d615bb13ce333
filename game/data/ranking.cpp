/*
 * Reads and writes ranking files in three levels: a file holds tables and a table holds entries,
 * and each level handles its own fields before the count and records of the level below. The file
 * is read into a temporary that replaces the object only when everything has been read. A table is
 * read in place and relies on that temporary to keep a half-read one from the caller.
 */
#include "game/data/ranking.h"

namespace {
const int32_t kHigherFirst[RANK_TABLES] = {1, 1, 0, 1, 1};
const int kEntryMinBytes = 8;  // its two record counts
// Two record counts, the entry count and twenty places.
const int kTableMinBytes = 12 + RANK_PLACES * kEntryMinBytes;
}  // namespace

cRankEntry::cRankEntry() { UseLayout(DATA_VERSION); }

void cRankEntry::DefineFields(int) {
  ClearFields();
  AddField(&m_bUsed);
  AddField(&m_nScore);
  AddField(&m_strName);
}

cRankTable::cRankTable() {
  UseLayout(DATA_VERSION);
  Reset();
}

void cRankTable::Reset() { m_vEntries.Reset(RANK_PLACES); }

void cRankTable::DefineFields(int) {
  ClearFields();
  AddField(&m_bHigherFirst);
}

int cRankTable::Read(FILE* fp) {
  if (!cFieldRecord::Read(fp)) return 0;
  int32_t n = 0;
  if (!ReadCount(fp, kEntryMinBytes, "ranking entry", &n)) return 0;
  if (n != RANK_PLACES) {
    ReportDataError("ranking table of %d places, not %d", n, RANK_PLACES);
    return 0;
  }
  // The count has just been matched with the length Reset gave the vector, so the loop takes
  // exactly the stored entries.
  for (cRankEntry& e : m_vEntries)
    if (!e.Read(fp)) return 0;
  return 1;
}

int cRankTable::Write(FILE* fp) { return cFieldRecord::Write(fp) && WriteRecordVector(fp, m_vEntries); }

cRankFile::cRankFile() {
  UseLayout(DATA_VERSION);
  Reset();
}

void cRankFile::Reset() {
  m_vTables.Reset(RANK_TABLES);
  for (int i = 0; i < RANK_TABLES; ++i) m_vTables[i].m_bHigherFirst = kHigherFirst[i];
}

int cRankFile::Read(FILE* fp) {
  cRankFile tmp;
  if (!tmp.cFieldRecord::Read(fp)) return 0;
  int32_t n = 0;
  if (!ReadCount(fp, kTableMinBytes, "ranking table", &n)) return 0;
  // As unsigned, a negative version becomes a huge number and does not count as old.
  const bool old = static_cast<unsigned>(DataReadVersion(fp)) <= RANK_OLD_LAYOUT_VERSION;
  if (!old && n != RANK_TABLES) {
    ReportDataError("ranking file of %d tables, not %d", n, RANK_TABLES);
    return 0;
  }
  tmp.m_vTables.Reset(n);
  for (cRankTable& t : tmp.m_vTables)
    if (!t.Read(fp)) return 0;
  if (old) {
    // An old file of three tables gains two empty ones, and one of seven loses its last two. The
    // flags are set by hand because a new table starts with 0, lower values first.
    tmp.m_vTables.resize(RANK_TABLES);
    tmp.m_vTables[3].m_bHigherFirst = 1;
    tmp.m_vTables[4].m_bHigherFirst = 1;
  }
  *this = tmp;
  return 1;
}

int cRankFile::Write(FILE* fp) { return cFieldRecord::Write(fp) && WriteRecordVector(fp, m_vTables); }

int LoadRankFile(cRankFile& file, const char* lpPath) {
  if (LoadRecordSafely(file, lpPath)) return 1;
  // Without this a failed load would leave the rankings the object held before, perhaps another
  // stage's.
  file.Reset();
  return 0;
}
