/*
 * Implements the chara record: defaults, a field layout that depends on the version, file form,
 * repair, copy offsets and equality. The stored order is registered fields, position, held item
 * number, inherit flags, conditions and flows, and Read and Write must agree on it. Palette links
 * inside the flows are left to AdjustPaletteRef, which needs the palette sizes.
 */
#include "model/placeable_chara.h"

#include "model/behaviour_limits.h"
#include "model/placeable_inherit.h"

cEdChara::cEdChara() {
  UseLayout(DATA_VERSION);
  SetDefault();
}

void cEdChara::SetDefault() {
  // This number is not a registered field, so it is reset on its own.
  m_nHeldItem = 0;
  cFieldRecord::Clear();
  m_bbInherit.assign(CHARA_GROUPS, 0);
  m_cControl = 1;
  m_cSide = 1;
  m_cZ = 3;
  m_cStartEffectLoop = 1;
  m_nHP = 10;
  m_nDefence = 0;
  m_cGraphicSrc = 1;
  m_sGraphic = 0;
  m_cGiant = 1;
  m_sStopping = 10;
  m_cFixedDirection = 1;
  m_cHoldItem = 1;
}

// A field joins the layout from the version that introduced it, and Upgrade supplies its value for
// older records. Version 200 data, for example, has the effect modes (196) but not the body hit
// range (201), scroll sync (210) or invincible effect (285).
void cEdChara::DefineFields(int nVersion) {
  ClearFields();
  DefineHeadFields();
  AddField(&m_cFacingRight);
  AddField(&m_cCopies);
  AddField(&m_sOffsetX);
  AddField(&m_sCopyStepX);
  AddField(&m_sOffsetY);
  AddField(&m_sCopyStepY);
  AddField(&m_cMirrorX);
  AddField(&m_cMirrorY);
  AddField(&m_sGraphic);
  AddField(&m_cGraphicSrc);
  AddField(&m_sGraphicOffset);
  AddField(&m_sAnimeSet);
  AddField(&m_cZ);
  AddField(&m_cTransparent);
  AddField(&m_sStartEffect);
  if (nVersion >= CHARA_EFFECT_MODE_VERSION) AddField(&m_cStartEffectMode);
  AddField(&m_cStartEffectLoop);
  AddField(&m_sDeathEffect);
  if (nVersion >= CHARA_EFFECT_MODE_VERSION) AddField(&m_cDeathEffectMode);
  AddField(&m_cMark);
  AddField(&m_sMarkNo);
  AddField(&m_cControl);
  AddField(&m_cPlayerNo);
  AddField(&m_cSide);
  AddField(&m_cCharaId);
  AddField(&m_cFlight);
  AddField(&m_cFixedDirection);
  AddField(&m_cInvincible);
  if (nVersion >= CHARA_INVINCIBLE_EFFECT_VERSION) AddField(&m_cInvincibleEffect);
  AddField(&m_cBlock);
  AddField(&m_cGiant);
  if (nVersion >= CHARA_SCROLL_SYNC_VERSION) AddField(&m_cScrollSync);
  AddField(&m_cView);
  AddField(&m_cViewRange);
  AddField(&m_nHP);
  AddField(&m_nSP);
  AddField(&m_sStopping);
  if (nVersion >= CHARA_BODY_HIT_RANGE_VERSION) AddField(&m_cBodyHitRange);
  AddField(&m_nBodyHitPower);
  AddField(&m_cBodyHitImpact);
  AddField(&m_sBodyHitEffect);
  if (nVersion >= CHARA_DEFENCE_VERSION) AddField(&m_nDefence);
  AddField(&m_cImpactResistance);
  AddField(&m_nScore);
  AddField(&m_cHoldItem);
  AddField(&m_cGrouped);
  AddField(&m_sGroupNo);
  AddField(&m_cActiveRange);
  AddField(&m_cActiveRule);
}

int cEdChara::Read(FILE* fp) {
  if (!cFieldRecord::Read(fp)) return 0;
  if (!ReadPosition(fp)) return 0;
  if (!ReadInt32(fp, &m_nHeldItem)) {
    ReportDataError("file ends inside the held item number of chara \"%s\"", m_strName.GetStr());
    return 0;
  }
  if (!ReadInheritFlags(fp, CHARA_GROUPS) || !ReadConds(fp) || !ReadRecordVector(fp, m_vFlows, true)) return 0;
  DropTestFlowsOnRead(m_vFlows);
  // Upgrade must run before inheriting because it moves the inherit flags. In a record older than
  // 210 the flag at position 21 belongs to the view group until the scroll sync flag is inserted
  // there.
  if (const int v = DataReadVersion(fp); v < DATA_VERSION) Upgrade(v);
  ApplyInherit();
  Adjust();
  return 1;
}

int cEdChara::Write(FILE* fp) {
  Adjust();
  return cFieldRecord::Write(fp) && WritePosition(fp) && WriteInt32(fp, m_nHeldItem) && WriteInheritFlags(fp) &&
         WriteConds(fp) && WriteRecordVector(fp, m_vFlows);
}

void cEdChara::Adjust() {
  AdjustInheritLink(PALETTE_CHARA);
  // Without database limits the references stay as they are.
  if (const cDatabaseLimits* db = GetDatabaseLimits()) {
    // The fallback is 1, not 0, because graphic 0 would turn the chara into an empty cell.
    if (m_cGraphicSrc == 4 && OutOfRange(m_sGraphic, db->Size(DB_BMPCHARAEXC))) m_sGraphic = 1;
    if (OutOfRange(m_sAnimeSet, db->Size(DB_ANIMESET))) m_sAnimeSet = 0;
    if (OutOfRange(m_sStartEffect, db->Size(DB_CHARAEFFECT))) m_sStartEffect = 0;
    if (OutOfRange(m_sDeathEffect, db->Size(DB_CHARAEFFECT))) m_sDeathEffect = 0;
    if (OutOfRange(m_sBodyHitEffect, db->Size(DB_EFFECT))) m_sBodyHitEffect = 0;
  }
  if (m_cGiant <= 0) m_cGiant = 1;
  AdjustConds();
  // The index moves on only past a flow that is kept. If the second of three flows is erased, the
  // third slides to index 1 and is examined next.
  for (int i = 0; i < m_vFlows.Size();) {
    cEdFlow& f = m_vFlows[i];
    f.Adjust();
    if (f.m_vConds.empty() && f.m_vKeyConds.empty() && f.m_vCommands.empty())
      m_vFlows.Erase(i, 1);
    else
      ++i;
  }
}

void cEdChara::AdjustPaletteRef() {
  // Most cells of a stage have none: the palette sizes are not asked for them.
  if (m_vFlows.empty()) return;
  // The counts are fetched once and serve all flows of this chara.
  PALETTECOUNTS counts = CurrentPaletteCounts();
  for (auto& f : m_vFlows) f.AdjustPaletteRef(counts);
}

void cEdChara::ApplyInherit() { ApplyInheritGroups(*this); }

namespace {
// Copy 0 gets the offset alone. With offset 16 and step 8, copy 2 gets 2 * 8 + 16 = 32, or -32
// when it is mirrored and faces direction 1.
double SpawnOffset(int nCopy, int nStep, int nOffset, int bMirror, int nDirection) {
  double d = static_cast<double>(nCopy) * nStep + nOffset;
  return (nDirection == 1 && bMirror) ? -d : d;
}
}  // namespace

double cEdChara::GetSpawnOffsetX(int nCopy, int nDirection) const {
  return SpawnOffset(nCopy, m_sCopyStepX, m_sOffsetX, m_cMirrorX, nDirection);
}

double cEdChara::GetSpawnOffsetY(int nCopy, int nDirection) const {
  return SpawnOffset(nCopy, m_sCopyStepY, m_sOffsetY, m_cMirrorY, nDirection);
}

bool operator==(const cEdChara& a, const cEdChara& b) {
  // Two empty cells are equal whatever their other fields or flows hold. For the rest, the held
  // item number takes no part, as it is not registered.
  if (a.m_sGraphic == 0 && b.m_sGraphic == 0) return true;
  return a.SameHead(b) && a.m_vFlows == b.m_vFlows;
}
