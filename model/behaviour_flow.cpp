/*
 * Loads, upgrades, saves and compares flows and their key conditions. A flow is read as its own
 * fields followed by conditions, key conditions and commands, and Write keeps that same order.
 * Upgrade and then Adjust run only once all three lists are in. Commands can hold flows again, so
 * Adjust and AdjustPaletteRef recurse through the nesting.
 */
#include "model/behaviour_flow.h"

// Key conditions ----------------------------------------------------------------

cEdKeyCond::cEdKeyCond() {
  UseLayout(DATA_VERSION);
  Init();
}

void cEdKeyCond::Init() {
  Clear();
  // The key list is not among the fields DefineFields registers, so it is reset separately.
  m_vKeys.assign(KEY_STATES, 0);
}

void cEdKeyCond::DefineFields(int nVersion) {
  ClearFields();
  AddField(&m_bFacingRelative);
  AddField(&m_sPressMin);
  AddField(&m_sPressMax);
  AddField(&m_bNoUpperBound);
  AddField(&m_cKeyRule);
}

int cEdKeyCond::Read(FILE* fp) {
  if (!cFieldRecord::Read(fp)) return 0;
  int32_t n = 0;
  if (!ReadCount(fp, 1, "key condition key", &n)) return 0;
  m_vKeys.assign(static_cast<size_t>(n), 0);
  // A count of 0 skips the read and ends with all keys untested; a list longer than KEY_STATES is
  // kept whole.
  if (n > 0 && !ReadData(fp, m_vKeys.data(), static_cast<size_t>(n))) {
    ReportDataError("key condition: file ends inside the key states");
    return 0;
  }
  // The matcher reads every key; a shorter list gets the missing keys untested.
  if (m_vKeys.Size() < KEY_STATES) m_vKeys.resize(KEY_STATES, 0);
  Adjust();
  return 1;
}

int cEdKeyCond::Write(FILE* fp) {
  Adjust();
  if (!cFieldRecord::Write(fp) || !WriteInt32(fp, m_vKeys.Size())) return 0;
  return WriteData(fp, m_vKeys.data(), m_vKeys.size());
}

int cEdKeyCond::Compare(const cEdKeyCond& other) const {
  return cFieldRecord::Compare(other) && m_vKeys == other.m_vKeys;
}

// Flows -------------------------------------------------------------------------

cEdFlow::cEdFlow() {
  UseLayout(DATA_VERSION);
  Init();
}

// Defaulted here because the class body sees cEdCommand only as a forward declaration, and copying
// or destroying the command list needs the full type.
cEdFlow::cEdFlow(const cEdFlow& other) = default;
cEdFlow& cEdFlow::operator=(const cEdFlow& other) = default;
cEdFlow::~cEdFlow() = default;

void cEdFlow::Init() {
  Clear();
  m_vConds.clear();
  m_vKeyConds.clear();
  m_vCommands.clear();
  m_cKeyLeniency = KEY_LENIENCY_DEFAULT;
}

void cEdFlow::DefineFields(int nVersion) {
  ClearFields();
  AddField(&m_cId);
  AddField(&m_cGroup);
  AddField(&m_bTestPlayOnly);
  AddField(&m_cCondRule);
  AddField(&m_bLatch);
  AddField(&m_cTrigger);
  AddField(&m_cKeyLeniency);
  AddField(&m_bHoldRepeat);
}

// The steps run oldest first, since each threshold is in the numbering of its time. In a version
// 131 flow trigger 11 becomes 12, then 14, while 9 becomes 11; adding the two first would wrongly
// push that 9 on to 12.
void cEdFlow::Upgrade(int v) {
  if (v >= DATA_VERSION) return;
  // A trigger row was inserted at 11, then two at 5; groups belong to "常時" alone.
  if (v <= 131 && m_cTrigger >= 11) ++m_cTrigger;
  if (v < 163 && m_cTrigger != TRIGGER_ALWAYS) m_cGroup = 0;
  if (v < 164 && m_cTrigger >= 5) m_cTrigger += 2;
}

int cEdFlow::Read(FILE* fp) {
  if (!cFieldRecord::Read(fp)) return 0;
  if (!ReadRecordVector(fp, m_vConds, true) || !ReadRecordVector(fp, m_vKeyConds, true) ||
      !ReadRecordVector(fp, m_vCommands, true))
    return 0;
  Upgrade(DataReadVersion(fp));
  Adjust();
  return 1;
}

int cEdFlow::Write(FILE* fp) {
  Adjust();
  return cFieldRecord::Write(fp) && WriteRecordVector(fp, m_vConds) && WriteRecordVector(fp, m_vKeyConds) &&
         WriteRecordVector(fp, m_vCommands);
}

void cEdFlow::Adjust() {
  for (auto& c : m_vConds) c.Adjust();
  for (auto& k : m_vKeyConds) k.Adjust();
  for (auto& c : m_vCommands) c.Adjust();
}

void cEdFlow::AdjustPaletteRef(const PALETTECOUNTS& palettes) {
  for (auto& c : m_vCommands) c.AdjustPaletteRef(palettes);
}

// Nonzero means equal, as operator== expects; list order counts.
int cEdFlow::Compare(const cEdFlow& other) const {
  return cFieldRecord::Compare(other) && m_vConds == other.m_vConds && m_vKeyConds == other.m_vKeyConds &&
         m_vCommands == other.m_vCommands;
}

void RemoveTestPlayFlows(cCheckedVector<cEdFlow>& flows) {
  int kept = 0;
  for (int i = 0; i < flows.Size(); ++i) {
    if (flows[i].m_bTestPlayOnly) continue;
    // Survivors slide down over dropped flows: with the second of three dropped, the third moves
    // to slot 1 and the list shrinks to two.
    if (kept != i) flows[kept] = std::move(flows[i]);
    ++kept;
  }
  flows.resize(static_cast<size_t>(kept));
}

void DropTestFlowsOnRead(cCheckedVector<cEdFlow>& flows) {
  if (bDropTestFlows) RemoveTestPlayFlows(flows);
}
