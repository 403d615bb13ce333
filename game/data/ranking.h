// A stage's rankings for one game mode: five tables of twenty places, one per
// ranking genre (score, remaining time, clear time, remaining HP, remaining SP).
#pragma once

#include <cstdint>
#include <cstdio>

#include "common/checked.h"
#include "model/record.h"

struct DDSURFACEDATA;

enum {
  RANK_TABLES = 5,
  RANK_PLACES = 20,
  RANK_OLD_LAYOUT_VERSION = 180  // up to this version a file may hold another number of tables
};

class cRankEntry : public cFieldRecord {
 public:
  int32_t m_bUsed = 0;  // 0: an empty place
  int32_t m_nScore = 0;
  cString m_strName;

  cRankEntry();
  void DefineFields(int nVersion) override;
};

class cRankTable : public cFieldRecord {
 public:
  cCheckedVector<cRankEntry, CLOSE_POST> m_vEntries;
  int32_t m_bHigherFirst = 0;  // 0: lower values rank first (clear time)

  cRankTable();
  void Reset();  // twenty empty places
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
};

class cRankFile : public cFieldRecord {
 public:
  cCheckedVector<cRankTable, CLOSE_POST> m_vTables;

  cRankFile();
  // Five empty tables; clear time ranks lower values first.
  void Reset();
  void DefineFields(int nVersion) override { ClearFields(); }
  // Anything but five tables of twenty places is refused, and the record kept.
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
};

// The file's tables, or five empty ones when it cannot be opened or is damaged;
// 1 when it was read.
int LoadRankFile(cRankFile& file, const char* lpPath);

// 1 when read; otherwise the tables are five empty ones.
int LoadRanking(cRankFile& file, int nMode, const char* lpStage);
void DrawRanking(const cRankFile& file, DDSURFACEDATA* lpSD, int x, int y, int nKind, int nCursor, int nMode);
