/*
 * Keeps the project's editing options: template records, and for each situation and kind a link
 * source and a list of inherit flags. Two tables of member pointers let loops reach these lists
 * and sources by number through Flags and Source. Read loads what the file's version holds, has
 * Upgrade move old flag lists to today's group order, then fits each list to its group count.
 * Write puts out the current layout only.
 */
#include "model/prjoption.h"

#include "model/editconfig.h"

namespace {
typedef cFlagList cEdPrjOption::*FlagMember;
// Rows follow the INHERIT_ situations and columns the PLACE_ kinds, so both tables must keep the
// order of those enums. Flags(1, 2) picks row 1, column 2: m_bbCommonItem.
const FlagMember kFlags[INHERIT_SITUATIONS][PLACE_KINDS] = {
    {&cEdPrjOption::m_bbNewBlock, &cEdPrjOption::m_bbNewChara, &cEdPrjOption::m_bbNewItem},
    {&cEdPrjOption::m_bbCommonBlock, &cEdPrjOption::m_bbCommonChara, &cEdPrjOption::m_bbCommonItem},
    {&cEdPrjOption::m_bbStageBlock, &cEdPrjOption::m_bbStageChara, &cEdPrjOption::m_bbStageItem}};

typedef int32_t cEdPrjOption::*SourceMember;
const SourceMember kSources[INHERIT_SITUATIONS][PLACE_KINDS] = {
    {&cEdPrjOption::m_nSrcNewBlock, &cEdPrjOption::m_nSrcNewChara, &cEdPrjOption::m_nSrcNewItem},
    {&cEdPrjOption::m_nSrcCommonBlock, &cEdPrjOption::m_nSrcCommonChara, &cEdPrjOption::m_nSrcCommonItem},
    {&cEdPrjOption::m_nSrcStageBlock, &cEdPrjOption::m_nSrcStageChara, &cEdPrjOption::m_nSrcStageItem}};

// Groups that placed data does not inherit by default: appearance
// conditions of all three, a chara's facing, group and carried item.
const int kOffBlock[] = {BG_CONDS};
const int kOffChara[] = {CG_CONDS, CG_FACING, CG_GROUP, CG_HOLD_ITEM};
const int kOffItem[] = {IG_CONDS};

// Window placements of versions 71 to 129, now kept by the editor configuration.
enum { OLD_WINDOW_PLACEMENTS = 11 };
}  // namespace

// The position is the value kept in m_nOldStageFiles, so the order of the texts is fixed.
const char* const OldStageFileChoices[] = {"旧バージョンのステージファイルを「old_ver」フォルダへ移動(推奨)",
                                           "旧バージョンのステージファイルをそのまま残す",
                                           "旧バージョンのステージファイルを削除", ""};

cEdPrjOption::cEdPrjOption() {
  UseLayout(DATA_VERSION);
  SetDefault();
}

int cEdPrjOption::GroupCount(int nKind) {
  return nKind == PLACE_BLOCK ? int(BLOCK_GROUPS) : nKind == PLACE_CHARA ? int(CHARA_GROUPS) : int(ITEM_GROUPS);
}

// Both numbers must lie between 0 and 2, as they index the table directly. The reference is to the
// member itself, so callers change the options through it.
cFlagList& cEdPrjOption::Flags(int nSituation, int nKind) { return this->*kFlags[nSituation][nKind]; }
int32_t& cEdPrjOption::Source(int nSituation, int nKind) { return this->*kSources[nSituation][nKind]; }

void cEdPrjOption::SetDefault() {
  Clear();
  m_bAutoGamePath = 1;
  m_strGamePath.Set("");
  m_DefBlock.Init();
  // Graphic 0 marks an empty record, so a template needs another number to count as placed data.
  m_DefBlock.m_sGraphic = 1;
  m_DefChara.SetDefault();
  m_DefChara.m_sGraphic = 1;
  m_DefItem.Init();
  m_DefItem.m_sGraphic = 1;
  for (int k = 0; k < PLACE_KINDS; ++k) {
    // The sources are LINK_ values: none for new data, then the palette the placed data comes
    // from.
    Source(INHERIT_NEW, k) = 0;
    Source(INHERIT_COMMON, k) = 1;
    Source(INHERIT_STAGE, k) = 2;
  }
  for (int k = 0; k < PLACE_KINDS; ++k) {
    cFlagList& n = Flags(INHERIT_NEW, k);
    n.Reset(GroupCount(k));
    cFlagList& c = Flags(INHERIT_COMMON, k);
    c.Reset(GroupCount(k));
    // Placed data starts with each group on, and the exceptions are then switched off: of an
    // item's 13 flags only IG_CONDS goes to 0.
    c.SetAll(1);
    if (k == PLACE_BLOCK)
      for (int g : kOffBlock) c.At(g) = 0;
    if (k == PLACE_CHARA)
      for (int g : kOffChara) c.At(g) = 0;
    if (k == PLACE_ITEM)
      for (int g : kOffItem) c.At(g) = 0;
    // Copied after the exceptions are cleared, so both placed situations start out alike.
    Flags(INHERIT_STAGE, k) = c;
  }
}

void cEdPrjOption::DefineFields(int v) {
  ClearFields();
  if (v < 130) {
    AddField(&m_strRetired);
    AddDroppedField(4);
    AddField(&m_strRetired);
    AddField(&m_strRetired);
  }
  if (v > 50) {
    AddField(&m_nSrcNewBlock);
    AddField(&m_nSrcNewChara);
    AddField(&m_nSrcNewItem);
    // Version 70 is the first with the common-palette situation; Read skips its flag lists for
    // older files by the same limit.
    if (v > 69) {
      AddField(&m_nSrcCommonBlock);
      AddField(&m_nSrcCommonChara);
      AddField(&m_nSrcCommonItem);
    }
    AddField(&m_nSrcStageBlock);
    AddField(&m_nSrcStageChara);
    AddField(&m_nSrcStageItem);
  }
  AddField(&m_bAutoGamePath);
  AddField(&m_strGamePath);
  if (v > 141) AddField(&m_nOldStageFiles);
}

int cEdPrjOption::Read(FILE* fp) {
  const int v = DataReadVersion(fp);
  if (!cFieldRecord::Read(fp)) return 0;
  if (v >= 120 && !(m_DefBlock.Read(fp) && m_DefChara.Read(fp) && m_DefItem.Read(fp))) return 0;
  if (v >= 71 && v <= 129) {
    // Read only to move past them, since the flag lists follow in the file.
    cWindowPos dropped;
    for (int i = 0; i < OLD_WINDOW_PLACEMENTS; ++i)
      if (!dropped.Read(fp)) return 0;
  }
  if (v >= 50) {
    for (int s = 0; s < INHERIT_SITUATIONS; ++s) {
      if (s == INHERIT_COMMON && v < 70) continue;
      for (int k = 0; k < PLACE_KINDS; ++k)
        if (!ReadByteList(fp, Flags(s, k))) return 0;
    }
  }
  if (v < DATA_VERSION) Upgrade(v);
  // SetInherit and the option pages index every group of the record.
  for (int s = 0; s < INHERIT_SITUATIONS; ++s)
    for (int k = 0; k < PLACE_KINDS; ++k) FitList(Flags(s, k), GroupCount(k));
  // The templates never inherit.
  m_DefBlock.m_bbInherit.SetAll(0);
  m_DefChara.m_bbInherit.SetAll(0);
  m_DefItem.m_bbInherit.SetAll(0);
  Adjust();
  return 1;
}

// A new group at k: the lists of the kind keep their full length, and the
// group starts off for new data and on for placed data.
void cEdPrjOption::InsertFlag(int nKind, int k) {
  for (int s = 0; s < INHERIT_SITUATIONS; ++s) {
    cFlagList& f = Flags(s, nKind);
    // A list from an old file may be shorter, so it gets its full length before the flag goes in
    // at k.
    FitList(f, GroupCount(nKind));
    InsertValueKeepSize(f, k, static_cast<char>(s == INHERIT_NEW ? 0 : 1));
  }
}

// The steps must run from oldest to newest, because each index counts in the group order its
// predecessors leave behind. A chara list of version 150 gets flags at 27, 24 and 21; each later
// insert pushes the earlier ones up, so they end at 29, 25 and 21. A new step belongs at the end.
void cEdPrjOption::Upgrade(int v) {
  if (v <= 80)
    for (int s = 0; s < INHERIT_SITUATIONS; ++s) FitList(Flags(s, PLACE_CHARA), CHARA_GROUPS);
  if (v < 88) {
    InsertFlag(PLACE_BLOCK, 5);
    InsertFlag(PLACE_CHARA, 14);
    InsertFlag(PLACE_ITEM, 7);
  }
  if (v < 92)
    for (int s = 0; s < INHERIT_SITUATIONS; ++s) FitList(Flags(s, PLACE_BLOCK), BLOCK_GROUPS);
  if (v < 105) InsertFlag(PLACE_CHARA, 3);
  // Files before 142 do not hold this field, so they get the first choice, moving the old stage
  // files.
  if (v < 142) m_nOldStageFiles = 0;
  if (v < 168) InsertFlag(PLACE_CHARA, 27);
  if (v <= 200) InsertFlag(PLACE_CHARA, 24);
  if (v < 210) InsertFlag(PLACE_CHARA, 21);
}

// The order of fields, templates and lists, by situation and then kind, must match Read. A failure
// returns 0 at once, with the parts before it already written.
int cEdPrjOption::Write(FILE* fp) {
  Adjust();
  if (!cFieldRecord::Write(fp) || !m_DefBlock.Write(fp) || !m_DefChara.Write(fp) || !m_DefItem.Write(fp)) return 0;
  for (int s = 0; s < INHERIT_SITUATIONS; ++s)
    for (int k = 0; k < PLACE_KINDS; ++k)
      if (!WriteByteList(fp, Flags(s, k))) return 0;
  return 1;
}

