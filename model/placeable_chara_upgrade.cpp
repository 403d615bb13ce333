#include "model/placeable_chara.h"

namespace {
// A group that a version added: its flag goes in at nGroup, later flags move up
// one place and the last is lost; records from before the group take it inherited.
void InsertGroupFlag(cInheritFlags& flags, int nGroup) {
  flags.resize(CHARA_GROUPS, 0);
  for (int i = flags.Size() - 1; i > nGroup; --i) flags[i] = flags[i - 1];
  flags.At(nGroup) = 1;
}
}  // namespace

void cEdChara::Upgrade(int nVersion) {
  // Each step sets its fields outright: a record reused by a vector keeps old contents.
  // Flag positions are those of each version; the later insertions carry the
  // first two on to CG_DEFENCE and CG_BODY_HIT_RANGE.
  if (nVersion < CHARA_DEFENCE_VERSION) {
    m_nDefence = 0;
    InsertGroupFlag(m_bbInherit, 27);
  }
  if (nVersion < CHARA_EFFECT_MODE_VERSION) {
    m_cStartEffectMode = 0;
    m_cDeathEffectMode = 0;
  }
  if (nVersion < CHARA_BODY_HIT_RANGE_VERSION) {
    m_cBodyHitRange = 0;
    InsertGroupFlag(m_bbInherit, 24);
  }
  if (nVersion < CHARA_BODY_HIT_RANGE_SHIFT_VERSION && m_cBodyHitRange >= 2) ++m_cBodyHitRange;
  if (nVersion < CHARA_SCROLL_SYNC_VERSION) {
    m_cScrollSync = 0;
    InsertGroupFlag(m_bbInherit, CG_SCROLL_SYNC);
  }
  UpgradeShotGraphic(nVersion);
  if (nVersion < CHARA_INVINCIBLE_EFFECT_VERSION) m_cInvincibleEffect = 1;  // "白"
}
