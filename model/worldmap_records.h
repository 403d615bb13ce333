// Records of the world map: map-chip kinds, events and their pages.
#pragma once

#include <cstdint>

#include "model/system_listio.h"

enum { WORLD_EVENT_WORLD = 0, WORLD_EVENT_ROAD = 1, WORLD_EVENT_WALL = 2 };

class cEdMapChip : public cFieldRecord {
 public:
  int32_t m_nReserved = 0;  // never set by the editor; kept as stored
  int32_t m_bImpassable = 0;
  int32_t m_nGraphic = 0;  // cell of bmp\WorldMapChip.bmp, five to a row
  cString m_strReserved;
  cString m_strName;

  cEdMapChip();
  void Init() { Clear(); }
  void DefineFields(int nVersion) override;
};

// One page of an event.
class cEdWorldEventEntry : public cFieldRecord {
 public:
  int32_t m_nType = 0;  // WORLD_EVENT_*
  int32_t m_nGraphic = 0;
  int32_t m_nWorld = 0;  // 0: no number
  int32_t m_bPassable = 0;
  int32_t m_bReplayable = 0;
  int32_t m_nGameClear = 0;  // 0 nothing, 1 second round, 2 back to the title
  int32_t m_nNeedWorld = 0;
  int32_t m_nVariable = 0;
  int32_t m_nVarValue = 0;
  int32_t m_nCompare = 0;
  int32_t m_nTotalScore = 0;  // from version 209
  cString m_strWorldName;
  cString m_strStage;

  cEdWorldEventEntry();
  void Init() { Clear(); }
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
};

class cEdWorldEvent : public cFieldRecord {
 public:
  int32_t m_nX = 0;
  int32_t m_nY = 0;
  cString m_strName;
  cCheckedVector<cEdWorldEventEntry> m_vEntries;

  cEdWorldEvent();
  void Init();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
};

// Choice texts, each list ended by an empty text.
extern const char* const WorldEventTypeNames[];
extern const char* const WorldGameClearNames[];
