/*
 * Builds the layouts of the small stage records for a given file version and fills in their
 * starting values. A field's place in DefineFields is its place in the file, so the order there
 * must stay as it is.
 */
#include "model/stage_parts.h"

cEdStageBack::cEdStageBack() {
  UseLayout(DATA_VERSION);
  Init();
}

void cEdStageBack::DefineFields(int nVersion) {
  ClearFields();
  if (nVersion >= 62) AddField(&m_bShowFromStart);
  AddField(&m_bFillColor);
  AddField(&m_nColor);
  AddField(&m_bFront);
  if (nVersion <= 60) {
    // Two ints that became the scroll speeds.
    AddDroppedField(4);
    AddDroppedField(4);
  } else {
    AddField(&m_dScrollX);
    AddField(&m_dScrollY);
    AddField(&m_bAutoScrollX);
    AddField(&m_bAutoScrollY);
  }
  AddField(&m_strImage);
  // The image is followed by two four-byte values in version 61 and by two doubles from 62 on;
  // version 60 and below have nothing there.
  if (nVersion == 61) {
    AddDroppedField(4);
    AddDroppedField(4);
  } else if (nVersion >= 62) {
    AddField(&m_dExtra[0]);
    AddField(&m_dExtra[1]);
  }
}

void cEdStageBack::Init() {
  Clear();
  m_bShowFromStart = 1;
  m_nColor = 16;
  m_dScrollX = 0.1;
  m_dScrollY = 0.1;
}

cEdVanishArea::cEdVanishArea() {
  UseLayout(DATA_VERSION);
  Init();
}

void cEdVanishArea::DefineFields(int nVersion) {
  ClearFields();
  // Before version 125 a single switch is stored, which lands in LEFT, yet all four margins are
  // present.
  AddField(&m_bOn[LEFT]);
  if (nVersion >= 125) {
    AddField(&m_bOn[RIGHT]);
    AddField(&m_bOn[TOP]);
    AddField(&m_bOn[BOTTOM]);
  }
  for (auto& m : m_nMargin) AddField(&m);
}

void cEdVanishArea::Set(int bOn, int nMargin) {
  for (int i = 0; i < 4; ++i) {
    m_bOn[i] = bOn;
    m_nMargin[i] = nMargin;
  }
}

cEdVarName::cEdVarName() {
  UseLayout(DATA_VERSION);
  Clear();
}

void cEdVarName::DefineFields(int nVersion) {
  ClearFields();
  AddField(&m_strName);
}

