/*
 * Checks which controls of the chara basic page are enabled, by building chara records in memory
 * and asking CharaBasicEnabled about one control id, one edit target and one record at a time. The
 * answer depends on three inputs that the tests vary in turn: the target being edited, the
 * record's inheritance link with its per-group flags, and whether the chara is a player or
 * computer-controlled. The group table CharaBasicInheritRows drives the locking test, so a row
 * added there is tested without a new case here.
 */
#include "editor/core/charabasicrules.h"

#include <gtest/gtest.h>

#include "editor/core/datatarget.h"
#include "model/placeable_chara.h"

namespace {

// The index stays 1 even when nSource is LINK_NONE, so such a record counts as unlinked through
// its source alone.
cEdChara LinkedChara(int nSource, int nControl) {
  cEdChara c;
  c.m_cInheritSrc = static_cast<int8_t>(nSource);
  c.m_sInheritIdx = 1;
  c.m_cControl = static_cast<int8_t>(nControl);
  return c;
}

TEST(CharaBasicRules, InheritCombosFollowTheTargetAndTheLink) {
  struct Case {
    int nTarget, nSource;
    int bSrc, bEntry, bBoxes;
  };
  // The first row shows the dependency: an unlinked cell leaves 1268 on, while 1269 and the boxes
  // 1024 and 1032 wait for a source to be chosen.
  const Case cases[] = {
      {EDIT_TARGET_CELL, LINK_NONE, 1, 0, 0},
      {EDIT_TARGET_CELL, LINK_STAGE, 1, 1, 1},
      {EDIT_TARGET_STAGE_PALETTE, LINK_COMMON, 1, 1, 1},
      {EDIT_TARGET_STAGE_PALETTE, LINK_NONE, 1, 0, 0},
      {EDIT_TARGET_COMMON_PALETTE, LINK_NONE, 0, 0, 0},
      {EDIT_TARGET_PROJECT_DEFAULT, LINK_NONE, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const cEdChara chara = LinkedChara(c.nSource, 1);
    EXPECT_EQ(CharaBasicEnabled(1268, c.nTarget, chara), c.bSrc) << c.nTarget << "/" << c.nSource;
    EXPECT_EQ(CharaBasicEnabled(1269, c.nTarget, chara), c.bEntry) << c.nTarget << "/" << c.nSource;
    EXPECT_EQ(CharaBasicEnabled(1024, c.nTarget, chara), c.bBoxes) << c.nTarget << "/" << c.nSource;
    EXPECT_EQ(CharaBasicEnabled(1032, c.nTarget, chara), c.bBoxes) << c.nTarget << "/" << c.nSource;
  }
}

TEST(CharaBasicRules, ASetBoxLocksItsGroupOnlyWhileLinked) {
  for (const CHARABASICINHERITROW& row : CharaBasicInheritRows) {
    cEdChara c = LinkedChara(LINK_COMMON, 1);
    c.m_bbInherit[static_cast<size_t>(row.nFlag)] = 1;
    // The id list of a row ends with a 0 entry, which stops this loop.
    for (const uint16_t* id = row.wCtrls; *id; ++id) {
      if (*id == 1257) continue;  // never enabled
      EXPECT_EQ(CharaBasicEnabled(*id, EDIT_TARGET_STAGE_PALETTE, c), 0) << row.wCheck << " locks " << *id;
      // The copy keeps its set flag and loses only the link, which proves that a leftover flag
      // without a link locks nothing.
      cEdChara unlinked = c;
      unlinked.m_cInheritSrc = LINK_NONE;
      EXPECT_EQ(CharaBasicEnabled(*id, EDIT_TARGET_STAGE_PALETTE, unlinked), 1) << row.wCheck << " without link, " << *id;
    }
    // The other groups stay open.
    for (const CHARABASICINHERITROW& other : CharaBasicInheritRows) {
      if (other.nFlag != row.nFlag && other.wCtrls[0] != 1256) {
        EXPECT_EQ(CharaBasicEnabled(other.wCtrls[0], EDIT_TARGET_STAGE_PALETTE, c), 1) << row.wCheck << " / " << other.wCheck;
      }
    }
  }
}

TEST(CharaBasicRules, ControlOfPlacedAndDefaultCharactersIsFixed) {
  const int kRows[][3] = {
      // target, 1256 enabled, 1025 enabled (linked)
      {EDIT_TARGET_CELL, 0, 0},
      {EDIT_TARGET_PROJECT_DEFAULT, 0, 0},
      {EDIT_TARGET_STAGE_PALETTE, 1, 1},
      {EDIT_TARGET_COMMON_PALETTE, 1, 1},
  };
  for (const auto& r : kRows) {
    // The record is linked for each target, so a 0 for 1025 comes from the target and not from a
    // missing link.
    const cEdChara c = LinkedChara(LINK_COMMON, 1);
    EXPECT_EQ(CharaBasicEnabled(1256, r[0], c), r[1]) << r[0];
    EXPECT_EQ(CharaBasicEnabled(1025, r[0], c), r[2]) << r[0];
    EXPECT_EQ(CharaBasicEnabled(1257, r[0], c), 0) << r[0];
  }
}

TEST(CharaBasicRules, APlayerHasNoAppearanceConditionsOrClones) {
  const uint16_t kComputerOnly[] = {1044, 1041, 1042, 1043, 1255, 1051, 1259};
  const uint16_t kAlways[] = {1002, 1261, 1263, 1052, 1040, 1046, 1053, 1048, 1050, 1055};
  // Both records are unlinked, so no inherited group can be what turns a control off here.
  const cEdChara player = LinkedChara(LINK_NONE, 0);
  const cEdChara computer = LinkedChara(LINK_NONE, 1);
  for (uint16_t id : kComputerOnly) {
    EXPECT_EQ(CharaBasicEnabled(id, EDIT_TARGET_STAGE_PALETTE, player), 0) << id;
    EXPECT_EQ(CharaBasicEnabled(id, EDIT_TARGET_STAGE_PALETTE, computer), 1) << id;
  }
  for (uint16_t id : kAlways) EXPECT_EQ(CharaBasicEnabled(id, EDIT_TARGET_STAGE_PALETTE, player), 1) << id;
  // A computer character whose conditions are inherited keeps them locked.
  cEdChara inherited = LinkedChara(LINK_STAGE, 1);
  inherited.m_bbInherit[CG_CONDS] = 1;
  EXPECT_EQ(CharaBasicEnabled(1044, EDIT_TARGET_CELL, inherited), 0);
}

}  // namespace
