/*
 * Lays out the stored fields of map chips, events and event pages. An event stores its own fields
 * first and its pages after them, and each page reads itself by the file's version.
 */
#include "model/worldmap_records.h"

// Indexed by the WORLD_EVENT_* values, so the order must follow that enum.
const char* const WorldEventTypeNames[] = {"ワールド", "道", "壁", ""};
const char* const WorldGameClearNames[] = {"しない", "2周目へ突入", "タイトルへ戻る", ""};

cEdMapChip::cEdMapChip() {
  UseLayout(DATA_VERSION);
  Init();
}

void cEdMapChip::DefineFields(int) {
  ClearFields();
  // Reserved fields stay registered because they take up space in the file; without them the later
  // fields would shift.
  AddField(&m_nReserved);
  AddField(&m_bImpassable);
  AddField(&m_nGraphic);
  AddField(&m_strReserved);
  AddField(&m_strName);
}

cEdWorldEventEntry::cEdWorldEventEntry() {
  UseLayout(DATA_VERSION);
  Init();
}

void cEdWorldEventEntry::DefineFields(int nVersion) {
  ClearFields();
  AddField(&m_nType);
  AddField(&m_nGraphic);
  AddField(&m_nWorld);
  AddField(&m_bPassable);
  AddField(&m_bReplayable);
  AddField(&m_nGameClear);
  AddField(&m_nNeedWorld);
  AddField(&m_nVariable);
  AddField(&m_nVarValue);
  AddField(&m_nCompare);
  if (nVersion >= 209) AddField(&m_nTotalScore);
  AddField(&m_strWorldName);
  AddField(&m_strStage);
}

int cEdWorldEventEntry::Read(FILE* fp) {
  int nVersion = DataReadVersion(fp);
  if (!cFieldRecord::Read(fp)) return 0;
  // The counterpart of the check in DefineFields: a reused page must not keep a total score from
  // earlier contents when the file has none.
  if (nVersion <= 208) m_nTotalScore = 0;
  return 1;
}

cEdWorldEvent::cEdWorldEvent() {
  UseLayout(DATA_VERSION);
  Init();
}

void cEdWorldEvent::Init() {
  Clear();
  // A new event has one default page; an existing first page is kept.
  FitList(m_vEntries, 1);
}

void cEdWorldEvent::DefineFields(int) {
  ClearFields();
  AddField(&m_nX);
  AddField(&m_nY);
  AddField(&m_strName);
}

int cEdWorldEvent::Read(FILE* fp) {
  return cFieldRecord::Read(fp) && ReadRecordVector(fp, m_vEntries);
}

int cEdWorldEvent::Write(FILE* fp) { return cFieldRecord::Write(fp) && WriteRecordVector(fp, m_vEntries); }
