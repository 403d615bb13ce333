/*
 * Gives an item its defaults, its file layout, its range checks and its part in the inheritance.
 * Read takes the parts in the order Write puts them out, then upgrades, inherits and adjusts, so
 * the final checks also cover values copied from a palette entry. ApplyInherit hands the record to
 * the shared template, which calls back TakeGroup for each flagged group.
 */
#include "model/placeable_item.h"

#include "model/behaviour_limits.h"
#include "model/placeable_inherit.h"

cEdItem::cEdItem() {
  UseLayout(DATA_VERSION);
  Init();
}

void cEdItem::Init() {
  cFieldRecord::Clear();
  // One zero flag per group, 13 in number, so a new item has its full flag list but inherits
  // nothing.
  m_bbInherit.assign(ITEM_GROUPS, 0);
  m_cGraphicSrc = 2;
  m_sGraphic = 0;
  m_cShowAbove = 1;
  m_cGiant = 1;
  m_cZ = 6;
}

void cEdItem::DefineFields(int nVersion) {
  ClearFields();
  DefineHeadFields();
  AddField(&m_sOffsetX);
  AddField(&m_sOffsetY);
  AddField(&m_sGraphic);
  AddField(&m_cGraphicSrc);
  AddField(&m_sFrame);
  AddField(&m_cZ);
  AddField(&m_cTransparent);
  AddField(&m_cMark);
  AddField(&m_sMarkNo);
  AddField(&m_cShowAbove);  // stored before the pick-up kind
  AddField(&m_cPickUp);
  AddField(&m_cGiant);
  AddField(&m_sSound);
}

int cEdItem::Read(FILE* fp) {
  if (!cFieldRecord::Read(fp)) return 0;
  if (!ReadPosition(fp) || !ReadInheritFlags(fp, ITEM_GROUPS) || !ReadConds(fp) ||
      !ReadRecordVector(fp, m_vCommands, true))
    return 0;
  // This comes before the inheritance, so it works on the item's own stored values and not on
  // those taken from an entry.
  UpgradeShotGraphic(DataReadVersion(fp));
  ApplyInherit();
  Adjust();
  return 1;
}

int cEdItem::Write(FILE* fp) {
  Adjust();
  return cFieldRecord::Write(fp) && WritePosition(fp) && WriteInheritFlags(fp) && WriteConds(fp) &&
         WriteRecordVector(fp, m_vCommands);
}

void cEdItem::Adjust() {
  AdjustInheritLink(PALETTE_ITEM);
  if (m_cGiant <= 0) m_cGiant = 1;
  // Without database limits the sound number stays as it is; with them, a number out of range
  // falls back to 0.
  if (const cDatabaseLimits* db = GetDatabaseLimits())
    if (OutOfRange(m_sSound, db->Size(DB_SOUND))) m_sSound = 0;
  AdjustConds();
  for (auto& c : m_vCommands) c.Adjust();
}

void cEdItem::AdjustPaletteRef() {
  // Most cells of a stage have none: the palette sizes are not asked for them.
  if (m_vCommands.empty()) return;
  // Asked once and shared by the item's commands, as the counts do not change within the loop.
  PALETTECOUNTS counts = CurrentPaletteCounts();
  for (auto& c : m_vCommands) c.AdjustPaletteRef(counts);
}

void cEdItem::ApplyInherit() { ApplyInheritGroups(*this); }

// Copies one group; a number outside the enum copies nothing. Members that only make sense
// together travel together: the graphic's number comes with its source and frame, so it never ends
// up paired with the source the item had before.
void cEdItem::TakeGroup(int nGroup, const cEdItem& from) {
  switch (nGroup) {
    case IG_NAME:
      TakeName(from);
      break;
    case IG_CONDS:
      TakeConds(from);
      break;
    case IG_OFFSET_X:
      m_sOffsetX = from.m_sOffsetX;
      break;
    case IG_OFFSET_Y:
      m_sOffsetY = from.m_sOffsetY;
      break;
    case IG_GRAPHIC:
      m_cGraphicSrc = from.m_cGraphicSrc;
      m_sGraphic = from.m_sGraphic;
      m_sFrame = from.m_sFrame;
      break;
    case IG_Z:
      m_cZ = from.m_cZ;
      break;
    case IG_TRANSPARENT:
      m_cTransparent = from.m_cTransparent;
      break;
    case IG_MARK:
      m_cMark = from.m_cMark;
      m_sMarkNo = from.m_sMarkNo;
      break;
    case IG_GIANT:
      m_cGiant = from.m_cGiant;
      break;
    case IG_PICK_UP:
      m_cPickUp = from.m_cPickUp;
      break;
    case IG_SHOW_ABOVE:
      m_cShowAbove = from.m_cShowAbove;
      break;
    case IG_SOUND:
      m_sSound = from.m_sSound;
      break;
    case IG_COMMANDS:
      m_vCommands = from.m_vCommands;
      break;
  }
}

bool operator==(const cEdItem& a, const cEdItem& b) {
  // Two items without a graphic count as equal whatever else they hold. If just one has graphic 0,
  // the full comparison below decides.
  if (a.m_sGraphic == 0 && b.m_sGraphic == 0) return true;
  return a.SameHead(b) && a.m_vCommands == b.m_vCommands;
}
