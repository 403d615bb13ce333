/*
 * Registers the stored fields of the three small records, whose layouts are the same for every
 * data version; the order of the calls is the file order.
 */
#include "game/data/story_records.h"

cStockEntry::cStockEntry() { UseLayout(DATA_VERSION); }

void cStockEntry::DefineFields(int) {
  ClearFields();
  AddField(&m_nHP);
  AddField(&m_nSP);
  AddField(&m_nRestTime);
  AddField(&m_nLife);
  AddField(&m_nBgm);
}

// The chara record is read only after the entry's own fields succeed, matching the order in Write.
int cStockEntry::Read(FILE* fp) { return cFieldRecord::Read(fp) && m_Chara.Read(fp); }

int cStockEntry::Write(FILE* fp) { return cFieldRecord::Write(fp) && m_Chara.Write(fp); }

cStageBestScore::cStageBestScore() { UseLayout(DATA_VERSION); }

void cStageBestScore::DefineFields(int) {
  ClearFields();
  AddField(&m_nBest);
  AddField(&m_strKey);
}

cChallengeWorld::cChallengeWorld() { UseLayout(DATA_VERSION); }

void cChallengeWorld::DefineFields(int) {
  ClearFields();
  AddField(&m_bCleared);
  AddField(&m_nBest);
}
