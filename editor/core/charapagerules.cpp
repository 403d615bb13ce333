/*
 * Works out which controls of two character pages are enabled, as a list of id and state pairs.
 * Each page function first fills the list from its inherit table and then narrows single entries
 * by the record's other values. Narrowing can only switch a control off, so a control locked by
 * its inherit box stays locked whatever the later rules say.
 */
#include "editor/core/charapagerules.h"

const CHARAINHERITROW kCharaDisplayInherits[CHARA_DISPLAY_INHERITS] = {
    {IDC_CD_INH_GRAPHIC, 9, {IDC_CD_GRAPHIC_KIND, IDC_CD_GRAPHIC_NO, IDC_CD_GRAPHIC_LIST, IDC_CD_OFFSET}},
    {IDC_CD_INH_ANIME_SET, 10, {IDC_CD_ANIME_SET}},
    {IDC_CD_INH_Z, 11, {IDC_CD_Z}},
    {IDC_CD_INH_TRANSPARENT, 12, {IDC_CD_TRANSPARENT}},
    {IDC_CD_INH_START_EFFECT, 13, {IDC_CD_START_EFFECT, IDC_CD_START_MODE, IDC_CD_START_LOOP}},
    {IDC_CD_INH_DEATH_EFFECT, 14, {IDC_CD_DEATH_EFFECT, IDC_CD_DEATH_MODE}},
    {IDC_CD_INH_MARK, 15, {IDC_CD_MARK, IDC_CD_MARK_NO, IDC_CD_MARK_LIST}},
    {IDC_CD_INH_FIXED_DIRECTION, 16, {IDC_CD_FIXED_DIRECTION}},
    {IDC_CD_INH_FLIGHT, 17, {IDC_CD_FLIGHT}},
    {IDC_CD_INH_INVINCIBLE, 18, {IDC_CD_INVINCIBLE, IDC_CD_INVINCIBLE_EFFECT}},
    {IDC_CD_INH_BLOCK, 19, {IDC_CD_BLOCK}},
    {IDC_CD_INH_GIANT, 20, {IDC_CD_GIANT}},
    {IDC_CD_INH_SCROLL_SYNC, 21, {IDC_CD_SCROLL_SYNC}},
    {IDC_CD_INH_VIEW, 22, {IDC_CD_VIEW, IDC_CD_VIEW_RANGE}},
};

// The flags carry on from the display table's last, 22. Flags 32 and 33 are also written as plain
// numbers in the range and group rules below, so renumbering those rows means changing both
// places.
const CHARAINHERITROW kCharaAbilityInherits[CHARA_ABILITY_INHERITS] = {
    {IDC_CA_INH_HP, 23, {IDC_CA_HP}},
    {IDC_CA_INH_SP, 24, {IDC_CA_SP}},
    {IDC_CA_INH_BODY_RANGE, 25, {IDC_CA_BODY_RANGE}},
    {IDC_CA_INH_BODY_POWER, 26, {IDC_CA_BODY_POWER}},
    {IDC_CA_INH_BODY_IMPACT, 27, {IDC_CA_BODY_IMPACT}},
    {IDC_CA_INH_BODY_EFFECT, 28, {IDC_CA_BODY_EFFECT}},
    {IDC_CA_INH_DEFENCE, 29, {IDC_CA_DEFENCE}},
    {IDC_CA_INH_RESISTANCE, 30, {IDC_CA_RESISTANCE}},
    {IDC_CA_INH_STOPPING, 31, {IDC_CA_STOPPING}},
    {IDC_CA_INH_ACTIVE, 32, {IDC_CA_ACTIVE_RANGE, IDC_CA_ACTIVE_RULE}},
    {IDC_CA_INH_GROUP, 33, {IDC_CA_GROUPED, IDC_CA_GROUP_NO}},
    {IDC_CA_INH_SCORE, 34, {IDC_CA_SCORE}},
    {IDC_CA_INH_HOLD_ITEM, 35, {IDC_CA_HOLD_ITEM}},
};

namespace {

// A missing flag array or a number outside it reads as clear, which leaves the group's controls
// enabled.
int CharaFlagSet(const CHARAPAGEBASE& b, int nFlag) {
  return b.lpInherit && nFlag >= 0 && nFlag < b.nInherit && b.lpInherit[nFlag] != 0;
}

// The inherit rule alone: boxes by the link, each group's controls by its box.
template <int N>
CTRLENABLES CharaInheritEnables(const CHARAPAGEBASE& b, const CHARAINHERITROW (&rows)[N]) {
  CTRLENABLES out;
  for (const CHARAINHERITROW& row : rows) {
    // The link decides the box alone; the group's controls follow the flag, whatever nInheritSrc
    // is.
    out.push_back({row.nCheck, b.nInheritSrc != 0});
    for (int id : row.nCtrls) {
      if (!id) break;
      out.push_back({id, !CharaFlagSet(b, row.nFlag)});
    }
  }
  return out;
}

// A rule narrows a control that its group left enabled; a set box keeps it off.
void CharaNarrow(CTRLENABLES& list, int nId, int bEnable) {
  // Changes entries in place and adds none, so an id that is not in the list is ignored.
  for (CTRLENABLE& e : list)
    if (e.nId == nId) e.bEnable = e.bEnable && bEnable;
}

}  // namespace

CTRLENABLES CharaDisplayEnables(const CHARADISPLAYVALUES& v) {
  CTRLENABLES out = CharaInheritEnables(v.base, kCharaDisplayInherits);
  const int computer = v.base.nControl == CHARA_CONTROL_COMPUTER;
  const GRAPHICCMDSTATES g = CharaGraphicRanges(v.nGraphicKind, v.nOwnBmps);
  CharaNarrow(out, IDC_CD_OFFSET, g.bOffset);
  CharaNarrow(out, IDC_CD_GRAPHIC_LIST, g.bList);
  CharaNarrow(out, IDC_CD_MARK_NO, v.nMark != 0);
  CharaNarrow(out, IDC_CD_MARK_LIST, v.nMark != 0);
  CharaNarrow(out, IDC_CD_BLOCK, computer);
  CharaNarrow(out, IDC_CD_VIEW, computer);
  // The range needs both conditions: a computer character with nView 0 can still use the view
  // control, but not its range.
  CharaNarrow(out, IDC_CD_VIEW_RANGE, computer && v.nView != 0);
  return out;
}

namespace {

// The action-range rule runs while its combo is usable: a computer chara's own range.
int CharaRangeRuleRuns(const CHARAABILITYVALUES& v) {
  return v.base.nControl == CHARA_CONTROL_COMPUTER && !CharaFlagSet(v.base, 32);
}

}  // namespace

int CharaAbilityGrouped(const CHARAABILITYVALUES& v) {
  // With the range set to all, the character counts as ungrouped even if bGrouped is set. When
  // flag 33 is set the group is inherited, so this override is skipped and bGrouped decides.
  if (CharaRangeRuleRuns(v) && v.nActiveRange == ACTIVE_RANGE_ALL && !CharaFlagSet(v.base, 33)) return 0;
  return v.bGrouped != 0;
}

CTRLENABLES CharaAbilityEnables(const CHARAABILITYVALUES& v) {
  CTRLENABLES out = CharaInheritEnables(v.base, kCharaAbilityInherits);
  const int computer = v.base.nControl == CHARA_CONTROL_COMPUTER;
  for (int id : {IDC_CA_ACTIVE_RANGE, IDC_CA_ACTIVE_RULE, IDC_CA_GROUPED, IDC_CA_GROUP_NO, IDC_CA_SCORE,
                 IDC_CA_HOLD_ITEM})
    CharaNarrow(out, id, computer);
  // This must come before the lookup below, which reads the narrowed state to decide the group
  // number.
  CharaNarrow(out, IDC_CA_GROUPED, !(CharaRangeRuleRuns(v) && v.nActiveRange == ACTIVE_RANGE_ALL));
  const CTRLENABLE* grouped = FindEnable(out, IDC_CA_GROUPED);
  // For a computer character with no flags set and bGrouped 1, the number is enabled under a
  // limited range. Choosing the full range switches the group box off, and the number follows it.
  CharaNarrow(out, IDC_CA_GROUP_NO, grouped && grouped->bEnable && CharaAbilityGrouped(v));
  return out;
}
