// Database sets shared by the tests of the ten database files.
#pragma once

#include "model/database_set.h"

// Every one of the ten databases made to differ from what a fresh set writes.
inline void MakeEveryDatabaseDiffer(cDatabaseSet& db) {
  db.m_vAnimeSet.Reset(3);
  db.m_vAnime.Reset(4);
  db.m_vBmpCharaExc.Reset(5);
  db.m_vSwordType.Reset(6);
  db.m_vEffect.Reset(7);
  db.m_vCharaEffect.Reset(8);
  db.m_vScrEffect.Reset(9);
  db.m_vPicture.Reset(10);
  db.m_vSound.Reset(11);
  db.m_vBgm.Reset(12);
}
