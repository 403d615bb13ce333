/*
 * Decides one control at a time from the edit target, the inherit link and the record's control
 * type. The combos with rules of their own are answered first, then the inherit table is searched,
 * and the computer-only list is asked last.
 */
#include "editor/core/charabasicrules.h"

#include "editor/core/datatarget.h"
#include "model/placeable_chara.h"

// Ids as the page's template has them.
const CHARABASICINHERITROW CharaBasicInheritRows[CHARA_BASIC_INHERIT_ROWS] = {
    {1024, CG_NAME, {1002, 0}},
    {1025, CG_CONTROL, {1256, 1257, 0}},
    {1026, CG_SIDE, {1261, 0}},
    {1027, CG_CHARA_ID, {1263, 0}},
    {1028, CG_CONDS, {1044, 1041, 1042, 1043, 1255, 1051, 0}},
    {1029, CG_FACING, {1052, 0}},
    {1030, CG_COPIES, {1259, 0}},
    {1031, CG_OFFSET_X, {1040, 1046, 1053, 0}},
    {1032, CG_OFFSET_Y, {1048, 1050, 1055, 0}},
};

const uint16_t CharaComputerOnlyCtrls[] = {1044, 1041, 1042, 1043, 1255, 1051, 1259, 0};

namespace {

enum { CHARA_SRC_COMBO = 1268, CHARA_ENTRY_COMBO = 1269, CHARA_PLAYER_COMBO = 1257 };

int FixedTarget(int nTarget) { return nTarget == EDIT_TARGET_CELL || nTarget == EDIT_TARGET_PROJECT_DEFAULT; }

// Every list passed in must end with 0, the only stop this loop has.
bool InList(const uint16_t* lpIds, uint16_t wId) {
  for (; *lpIds; ++lpIds)
    if (*lpIds == wId) return true;
  return false;
}

}  // namespace

int CharaBasicEnabled(uint16_t wId, int nTarget, const cEdChara& chara) {
  const int linked = HasInheritSource(chara.m_cInheritSrc);
  const int bPaletteCombos = nTarget == EDIT_TARGET_CELL || nTarget == EDIT_TARGET_STAGE_PALETTE;
  if (wId == CHARA_SRC_COMBO) return bPaletteCombos;
  if (wId == CHARA_ENTRY_COMBO) return bPaletteCombos && linked;
  if (wId == CHARA_PLAYER_COMBO) return 0;  // one player only: never chosen here
  for (const CHARABASICINHERITROW& row : CharaBasicInheritRows) {
    // A placed character's and the default's control stay as they are.
    const int fixed = row.nFlag == CG_CONTROL && FixedTarget(nTarget);
    // The box stays enabled while it is set, so the user can clear it again.
    if (wId == row.wCheck) return linked && !fixed;
    if (!InList(row.wCtrls, wId)) continue;
    if (fixed) return 0;
    // The size test comes before the read: a flag beyond the stored bits counts as clear.
    if (linked && chara.m_bbInherit.Size() > row.nFlag && chara.m_bbInherit[static_cast<size_t>(row.nFlag)]) return 0;
    // Leaves the loop instead of returning 1, because an open group does not settle the answer:
    // 1044 gets past its row here and is still refused below when m_cControl is not 1.
    break;
  }
  if (InList(CharaComputerOnlyCtrls, wId) && chara.m_cControl != 1) return 0;
  return 1;
}
