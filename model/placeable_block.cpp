/*
 * Implements the block record: defaults, field layout, file form, repair and the copying of
 * property groups. A stored block is its registered fields, then position, inherit flags and
 * conditions, and Read and Write must keep to that same order. The item link is checked in a
 * separate pass, because a palette file holds its blocks before the items they may refer to.
 */
#include "model/placeable_block.h"

#include "model/placeable_inherit.h"

cEdBlock::cEdBlock() {
  UseLayout(DATA_VERSION);
  Init();
}

void cEdBlock::Init() {
  cFieldRecord::Clear();
  m_cBlockType = 1;
  m_bbInherit.assign(BLOCK_GROUPS, 0);
  m_cExemptSide = -1;
  m_sGraphic = 0;
}

void cEdBlock::DefineFields(int nVersion) {
  ClearFields();
  DefineHeadFields();
  AddField(&m_sGraphic);
  AddField(&m_cGraphicSrc);
  AddField(&m_sFrame);
  AddField(&m_cFront);
  AddField(&m_cTransparent);
  AddField(&m_cMark);
  AddField(&m_sMarkNo);
  AddField(&m_cBlockType);
  AddField(&m_cExemptSide);
  AddField(&m_cAction);
  AddField(&m_nActionValue);
  AddField(&m_cItemSrc);
  AddField(&m_sItemIdx);
  AddField(&m_cNoSummon);
}

int cEdBlock::Read(FILE* fp) {
  if (!cFieldRecord::Read(fp)) return 0;
  if (!ReadPosition(fp) || !ReadInheritFlags(fp, BLOCK_GROUPS) || !ReadConds(fp)) return 0;
  // The upgrade comes before inheriting, since a picture number taken from a palette entry already
  // uses the current numbering and must not be shifted again. Adjust comes last so that it sees
  // the inherited picture.
  UpgradeShotGraphic(DataReadVersion(fp));
  ApplyInherit();
  Adjust();
  return 1;
}

int cEdBlock::Write(FILE* fp) {
  // Writing also repairs the record in memory, not just the stored copy.
  Adjust();
  return cFieldRecord::Write(fp) && WritePosition(fp) && WriteInheritFlags(fp) && WriteConds(fp);
}

void cEdBlock::Adjust() {
  AdjustInheritLink(PALETTE_BLOCK);
  AdjustConds();
  // Init sets type 1 with graphic 0, so a block that still has no picture drops to type 0 at its
  // first Adjust.
  if (m_sGraphic == 0) {
    m_cBlockType = 0;
    m_cNoSummon = 0;
  }
}

void cEdBlock::AdjustPaletteRef() {
  if ((m_cItemSrc == LINK_COMMON || m_cItemSrc == LINK_STAGE) && !LinkInRange(PALETTE_ITEM, m_cItemSrc, m_sItemIdx)) {
    m_cItemSrc = 0;
    m_sItemIdx = 0;
  }
}

void cEdBlock::ApplyInherit() { ApplyInheritGroups(*this); }

// Values that depend on each other move in one group: an item index, for example, means nothing
// without the source that names its palette. A number without a case changes nothing.
void cEdBlock::TakeGroup(int nGroup, const cEdBlock& from) {
  switch (nGroup) {
    case BG_NAME:
      TakeName(from);
      break;
    case BG_CONDS:
      TakeConds(from);
      break;
    case BG_GRAPHIC:
      m_cGraphicSrc = from.m_cGraphicSrc;
      m_sGraphic = from.m_sGraphic;
      m_sFrame = from.m_sFrame;
      break;
    case BG_FRONT:
      m_cFront = from.m_cFront;
      break;
    case BG_TRANSPARENT:
      m_cTransparent = from.m_cTransparent;
      break;
    case BG_MARK:
      m_cMark = from.m_cMark;
      m_sMarkNo = from.m_sMarkNo;
      break;
    case BG_TYPE:
      m_cBlockType = from.m_cBlockType;
      break;
    case BG_EXEMPT_SIDE:
      m_cExemptSide = from.m_cExemptSide;
      break;
    case BG_ACTION:
      m_cAction = from.m_cAction;
      m_nActionValue = from.m_nActionValue;
      break;
    case BG_ITEM:
      m_cItemSrc = from.m_cItemSrc;
      m_sItemIdx = from.m_sItemIdx;
      break;
    case BG_NO_SUMMON:
      m_cNoSummon = from.m_cNoSummon;
      break;
  }
}

bool operator==(const cEdBlock& a, const cEdBlock& b) {
  if (a.m_sGraphic == 0 && b.m_sGraphic == 0) return true;
  return a.SameHead(b);
}
