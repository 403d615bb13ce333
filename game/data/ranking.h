// A stage's rankings for one game mode: five tables of twenty places, one per
// ranking genre (score, remaining time, clear time, remaining HP, remaining SP).
#pragma once

#include <cstdint>
#include <cstdio>

#include "common/checked.h"
#include "common/cstring.h"
#include "model/record.h"
#include "model/system_listio.h"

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

  // The place a value would take, or -1. An equal value ranks after the earlier ones.
  int FindPosition(int nScore) const;
  // The table keeps its size: the last place drops out.
  void Insert(const char* lpName, int nScore);
  // The table of genre nKind with a marker at nCursor (-1: none); nMode is the game
  // mode whose genres may be switched.
  void Draw(DDSURFACEDATA* lpSD, int x, int y, int nKind, int nCursor, int nMode) const;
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

// Folder of a game mode's ranking files, or null for a mode without rankings.
const char* RankingFolder(int nMode);
// The file of a stage key's rankings; false (and an empty path) for a mode without
// rankings or a path past MAX_PATH.
bool MakeRankingPath(cString* lpOut, int nMode, const char* lpStage);
// 1 when read; otherwise the tables are five empty ones.
int LoadRanking(cRankFile& file, int nMode, const char* lpStage);
// 1 when written whole; an old file stays as it was otherwise.
int SaveRanking(cRankFile& file, int nMode, const char* lpStage);
void DrawRanking(const cRankFile& file, DDSURFACEDATA* lpSD, int x, int y, int nKind, int nCursor, int nMode);

// The stage result window: the genres the stage (lpStageFlags, its ranking flags) and,
// outside test play, the System.dat mode slot nSlot switch on, with their values and
// a marker for each place won.
void DrawStageResult(DDSURFACEDATA* lpSD, int x, int y, const int* lpPlaces, const int* lpValues,
                     const cIntList& stageFlags, int nSlot, int bTestPlay);

// Minutes, seconds and hundredths of a time in hundredths ("01:35.00").
const char* FormatTime(cString* lpOut, int nHundredths);
