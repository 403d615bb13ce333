/*
 * Stores bitmap effects with their frames, and character and screen effects made of a kind and its
 * parameters. The latter two share one layout and differ in the catalogue table that their Read
 * passes to ResetParam for old data. Version handling has two stages: DefineFields picks the
 * fields a version holds, and Read then corrects values whose stored form is not kept.
 */
#include "model/database_effect.h"

// Effect frame ----------------------------------------------------------------------

cEdEffectFrame::cEdEffectFrame() {
  UseLayout(DATA_VERSION);
  Init();
}

void cEdEffectFrame::DefineFields(int nVersion) {
  ClearFields();
  AddField(&m_nFrame);
  AddField(&m_nTime);
}

void cEdEffectFrame::Init() {
  Clear();
  m_nTime = 1;
}

// Effect --------------------------------------------------------------------------------

cEdEffect::cEdEffect() {
  UseLayout(DATA_VERSION);
  Init();
}

void cEdEffect::DefineFields(int nVersion) {
  ClearFields();
  AddField(&m_strName);
  if (nVersion >= 151) AddField(&m_bSameAsFile);
  AddField(&m_strFile);
  AddField(&m_nWidth);
  AddField(&m_nHeight);
  AddField(&m_bAllowGiant);
}

void cEdEffect::Init() {
  Clear();
  m_nWidth = 32;
  m_nHeight = 32;
}

int cEdEffect::Read(FILE* fp) {
  if (!cFieldRecord::Read(fp)) return 0;
  if (!ReadRecordVector(fp, m_vFrame)) return 0;
  // Versions 151 and 152 do store the flag, but it is dropped after reading; only from 153 on does
  // the stored value count.
  if (DataReadVersion(fp) < 153) m_bSameAsFile = 0;
  return 1;
}

int cEdEffect::Write(FILE* fp) { return cFieldRecord::Write(fp) && WriteRecordVector(fp, m_vFrame); }

// Character and screen effects ------------------------------------------------------------

void cEdKindEffect::DefineFields(int nVersion) {
  ClearFields();
  AddField(&m_strName);
  AddField(&m_nKind);
  AddField(m_nParam, EFFECT_PARAMS);
}

void cEdKindEffect::Init() {
  Clear();
  m_nKind = 1;
}

void cEdKindEffect::ResetParam(const EFFECTPARAMDEF* lpTable, int nParam) {
  // The table holds a group of EFFECT_PARAMS rows for each kind, starting at kind 0: parameter 5
  // of kind 4 is row 5 * 4 + 5 - 1 = 24. The kind must therefore be read before this is called.
  m_nParam[nParam - 1] = lpTable[EFFECT_PARAMS * m_nKind + nParam - 1].nDefault;
}

cEdCharaEffect::cEdCharaEffect() {
  UseLayout(DATA_VERSION);
  Init();
}

int cEdCharaEffect::Read(FILE* fp) {
  if (!cFieldRecord::Read(fp)) return 0;
  // Parameters that older versions stored with another meaning take their defaults.
  if (DataReadVersion(fp) < 511) {
    // Only the named parameter is replaced; the others of the same effect keep what the file held.
    if (m_nKind == 4 || m_nKind == 5) ResetParam(CharaEffectParamDef, 5);
    if (m_nKind == 10) ResetParam(CharaEffectParamDef, 4);
  }
  return 1;
}

cEdScrEffect::cEdScrEffect() {
  UseLayout(DATA_VERSION);
  Init();
}

int cEdScrEffect::Read(FILE* fp) {
  if (!cFieldRecord::Read(fp)) return 0;
  if (DataReadVersion(fp) < 511) {
    if (m_nKind == 6 || m_nKind == 7) ResetParam(ScrEffectParamDef, 5);
    if (m_nKind == 10) ResetParam(ScrEffectParamDef, 4);
  }
  return 1;
}
