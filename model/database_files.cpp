/*
 * Stores elements that pair a name with one file, adding fields by version and dropping flags that
 * early versions stored. Pictures, sounds and music share one layout and reading routine, while
 * character bitmaps have their own because their flag came a version later and they carry giant
 * settings.
 */
#include "model/database_files.h"

cEdBmpCharaExc::cEdBmpCharaExc() {
  UseLayout(DATA_VERSION);
  Init();
}

void cEdBmpCharaExc::DefineFields(int nVersion) {
  ClearFields();
  AddField(&m_strName);
  if (nVersion >= 152) AddField(&m_bSameAsFile);
  AddField(&m_strFile);
  if (nVersion >= 172) {
    AddField(&m_bGiant);
    AddField(&m_nGiantSize);
  }
}

void cEdBmpCharaExc::Init() {
  Clear();
  m_nGiantSize = 2;
}

int cEdBmpCharaExc::Read(FILE* fp) {
  if (!cFieldRecord::Read(fp)) return 0;
  // The layout has the flag from 152 on, but a value stored by 152 itself is discarded.
  if (DataReadVersion(fp) < 153) m_bSameAsFile = 0;
  return 1;
}

void cEdFileElement::DefineFields(int nVersion) {
  ClearFields();
  AddField(&m_strName);
  if (nVersion >= 151) AddField(&m_bSameAsFile);
  AddField(&m_strFile);
}

void cEdFileElement::Init() { Clear(); }

int cEdFileElement::Read(FILE* fp) {
  if (!cFieldRecord::Read(fp)) return 0;
  if (DataReadVersion(fp) < 153) m_bSameAsFile = 0;
  return 1;
}

cEdPicture::cEdPicture() {
  UseLayout(DATA_VERSION);
  Init();
}

cEdSound::cEdSound() {
  UseLayout(DATA_VERSION);
  Init();
}

cEdBgm::cEdBgm() {
  UseLayout(DATA_VERSION);
  Init();
}
