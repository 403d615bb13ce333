/*
 * Stores sword types and the positions of their swing as versioned records. Each DefineFields
 * lists the stored fields in file order for one data version. A type's positions are a vector of
 * their own, read and written right after the type's fields.
 */
#include "model/database_sword.h"

const char* const SwordDirectionName[5] = {"前", "後", "上", "下", ""};

cEdSwordPos::cEdSwordPos() {
  UseLayout(DATA_VERSION);
  Init();
}

void cEdSwordPos::DefineFields(int nVersion) {
  ClearFields();
  AddField(&m_nX);
  AddField(&m_nY);
  if (nVersion >= 138) {
    AddField(&m_bMirrorX);
    AddField(&m_bMirrorY);
  }
  AddField(&m_nDir);
  AddField(&m_nSrcX);
  AddField(&m_nSrcY);
  AddField(&m_nWidth);
  AddField(&m_nHeight);
  AddField(&m_nTime);
}

void cEdSwordPos::Init() {
  Clear();
  m_bMirrorX = 1;
}

cEdSwordType::cEdSwordType() {
  UseLayout(DATA_VERSION);
  Init();
}

void cEdSwordType::DefineFields(int nVersion) {
  ClearFields();
  AddField(&m_strName);
  if (nVersion >= 151) AddField(&m_bSameAsFile);
  AddField(&m_strLeftBmp);
  AddField(&m_strRightBmp);
}

void cEdSwordType::Init() {
  Clear();
  m_vPos.clear();
  m_vPos.emplace_back();
  m_vPos[0].m_nTime = 1;
}

int cEdSwordType::Read(FILE* fp) {
  if (!cFieldRecord::Read(fp)) return 0;
  if (!ReadRecordVector(fp, m_vPos)) return 0;
  // The flag is stored from 151 but counts only from 153: a 152 file has its value read, then set
  // to 0.
  if (DataReadVersion(fp) < 153) m_bSameAsFile = 0;
  return 1;
}

int cEdSwordType::Write(FILE* fp) { return cFieldRecord::Write(fp) && WriteRecordVector(fp, m_vPos); }
