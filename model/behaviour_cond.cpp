#include "model/behaviour_cond.h"

cEdCond::cEdCond() {
  UseLayout(DATA_VERSION);
  Init();
}

void cEdCond::Init() { Clear(); }

void cEdCond::DefineFields(int nVersion) {
  ClearFields();
  AddField(&m_cKind);
  AddField(&m_nValue);
  if (nVersion >= 110) {
    AddField(&m_nRandMin);
    AddField(&m_nRandMax);
    AddField(&m_cLeftOwner);
    AddField(&m_cLeftIndex);
    AddField(&m_cLeftOperand);
    AddField(&m_cLeftScope);
    AddField(&m_sNumber);
    AddField(&m_cRightOperand);
    AddField(&m_cRightOwner);
    AddField(&m_cRightIndex);
    AddField(&m_cRightScope);
    AddField(&m_sRightNumber);
  } else {
    // Two shorts of the first layout, read and forgotten.
    AddDroppedField(2);
    AddDroppedField(2);
  }
  AddField(&m_cOperator);
  if (nVersion > 42) AddField(&m_cPercent);
  AddField(&m_cDirection);
}

namespace {
// Status rows inserted at nFrom: character statuses at or after it move up one.
void ShiftStatusRows(cEdCond& c, int nFrom) {
  if (c.m_cLeftOperand == 0 && c.m_cLeftOwner != 2 && c.m_cLeftIndex >= nFrom) ++c.m_cLeftIndex;
  if (c.m_cRightOperand == 2 && c.m_cRightOwner != 2 && c.m_cRightIndex >= nFrom) ++c.m_cRightIndex;
}
}  // namespace

void cEdCond::Upgrade(int v) {
  if (v >= DATA_VERSION) return;
  // Kinds 5 and 6 were inserted before distance.
  if (v < 160 && m_cKind >= 5) m_cKind += 2;
  // "ブロックに乗っている" once meant the opposite.
  if (v <= 160 && m_cKind == COND_SITUATION && m_cLeftIndex == 2) m_cOperator ^= 1;
  if (v < 168 && m_cKind == COND_STATUS) ShiftStatusRows(*this, 10);
  if (v < 203 && m_cKind == COND_STATUS) ShiftStatusRows(*this, 5);
  if (v < 210 && m_cKind == COND_STATE && m_cLeftOwner != 2 && m_cLeftIndex >= 6) ++m_cLeftIndex;
}

int cEdCond::Read(FILE* fp) {
  if (!cFieldRecord::Read(fp)) return 0;
  Upgrade(DataReadVersion(fp));
  Adjust();
  return 1;
}

int cEdCond::Write(FILE* fp) {
  Adjust();
  return cFieldRecord::Write(fp);
}
