/*
 * Defines the list elements of the system data. Each type registers its members in stored order,
 * and its constructor selects the current layout before clearing. Data outside the registered
 * fields, such as the ranking columns, needs its own step in Read and Write.
 */
#include "model/system_items.h"

cEdStatusItem::cEdStatusItem() {
  UseLayout(DATA_VERSION);
  Clear();
}

void cEdStatusItem::DefineFields(int nVersion) {
  ClearFields();
  AddField(&m_bShow);
  AddField(&m_bSymbol);
  AddField(&m_strText);
  AddField(&m_nDigits);
  if (nVersion >= 204) AddField(&m_bNumber);
}

int cEdStatusItem::Read(FILE* fp) {
  int nVersion = DataReadVersion(fp);
  if (!cFieldRecord::Read(fp)) return 0;
  // Files before 204 hold no such flag, so their items get 1 once the base read has succeeded.
  if (nVersion < 204) m_bNumber = 1;
  return 1;
}

cEdMenuItem::cEdMenuItem() {
  UseLayout(DATA_VERSION);
  SetDefault();
}

void cEdMenuItem::SetDefault() {
  Clear();
  // Set after Clear so that a new entry starts enabled whatever Clear leaves.
  m_bEnable = 1;
}

void cEdMenuItem::DefineFields(int) {
  ClearFields();
  AddField(&m_bEnable);
  AddField(&m_strText);
}

cEdRankingSetting::cEdRankingSetting() : m_bbColumn(COLUMNS) {
  UseLayout(DATA_VERSION);
  Clear();
}

void cEdRankingSetting::DefineFields(int) {
  ClearFields();
  AddField(&m_bRanking);
}

int cEdRankingSetting::Read(FILE* fp) {
  if (!cFieldRecord::Read(fp)) return 0;
  // The list takes the length found in the file; cEdSystem::FitLists brings it to COLUMNS
  // afterwards.
  return ReadByteList(fp, m_bbColumn);
}

int cEdRankingSetting::Write(FILE* fp) {
  return cFieldRecord::Write(fp) && WriteByteList(fp, m_bbColumn);
}

cEdIniOption::cEdIniOption() {
  UseLayout(DATA_VERSION);
  Clear();
}

void cEdIniOption::DefineFields(int) {
  ClearFields();
  AddField(&m_bTextValue);
  AddField(&m_strKey);
  AddField(&m_nDefault);
  AddField(&m_strDefault);
}

// m_strDefault keeps its old text; the cleared flag marks the number as the default that counts.
void cEdIniOption::SetNumber(const char* lpKey, int nValue) {
  m_strKey.Set(lpKey);
  m_nDefault = nValue;
  m_bTextValue = 0;
}

void cEdIniOption::SetText(const char* lpKey, const char* lpText) {
  m_strKey.Set(lpKey);
  m_strDefault.Set(lpText);
  m_bTextValue = 1;
}
