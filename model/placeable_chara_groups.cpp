/*
 * Copies one property group from another chara, the step by which a linked record takes over
 * values of its palette entry. The group number selects the fields and is also the position of the
 * group's inherit flag, so the cases, the eCharaGroup values and the stored flag order belong
 * together. Position, inherit link, flags and held item number are in no group, so the receiving
 * record keeps its own.
 */
#include "model/placeable_chara.h"

// A number without a case, CHARA_GROUPS included, changes nothing. A new field needs a place in
// one of the cases, or linked charas will not follow it.
void cEdChara::TakeGroup(int nGroup, const cEdChara& from) {
  switch (nGroup) {
    case CG_NAME:
      TakeName(from);
      break;
    case CG_CONTROL:
      m_cControl = from.m_cControl;
      m_cPlayerNo = from.m_cPlayerNo;
      break;
    case CG_SIDE:
      m_cSide = from.m_cSide;
      break;
    case CG_CHARA_ID:
      m_cCharaId = from.m_cCharaId;
      break;
    case CG_CONDS:
      TakeConds(from);
      break;
    case CG_FACING:
      m_cFacingRight = from.m_cFacingRight;
      break;
    case CG_COPIES:
      m_cCopies = from.m_cCopies;
      break;
    case CG_OFFSET_X:
      // GetSpawnOffsetX combines these three, so they move together: offset 16, step 8 and
      // mirroring put copy 1 at -24 for direction 1.
      m_sOffsetX = from.m_sOffsetX;
      m_sCopyStepX = from.m_sCopyStepX;
      m_cMirrorX = from.m_cMirrorX;
      break;
    case CG_OFFSET_Y:
      m_sOffsetY = from.m_sOffsetY;
      m_sCopyStepY = from.m_sCopyStepY;
      m_cMirrorY = from.m_cMirrorY;
      break;
    case CG_GRAPHIC:
      // The number is only meaningful with its source. Taking graphic 0 makes the receiving chara
      // count as an empty cell.
      m_cGraphicSrc = from.m_cGraphicSrc;
      m_sGraphic = from.m_sGraphic;
      m_sGraphicOffset = from.m_sGraphicOffset;
      break;
    case CG_ANIME_SET:
      m_sAnimeSet = from.m_sAnimeSet;
      break;
    case CG_Z:
      m_cZ = from.m_cZ;
      break;
    case CG_TRANSPARENT:
      m_cTransparent = from.m_cTransparent;
      break;
    case CG_START_EFFECT:
      m_sStartEffect = from.m_sStartEffect;
      m_cStartEffectMode = from.m_cStartEffectMode;
      m_cStartEffectLoop = from.m_cStartEffectLoop;
      break;
    case CG_DEATH_EFFECT:
      m_sDeathEffect = from.m_sDeathEffect;
      m_cDeathEffectMode = from.m_cDeathEffectMode;
      break;
    case CG_MARK:
      m_cMark = from.m_cMark;
      m_sMarkNo = from.m_sMarkNo;
      break;
    case CG_FIXED_DIRECTION:
      m_cFixedDirection = from.m_cFixedDirection;
      break;
    case CG_FLIGHT:
      m_cFlight = from.m_cFlight;
      break;
    case CG_INVINCIBLE:
      m_cInvincible = from.m_cInvincible;
      m_cInvincibleEffect = from.m_cInvincibleEffect;
      break;
    case CG_BLOCK:
      m_cBlock = from.m_cBlock;
      break;
    case CG_GIANT:
      m_cGiant = from.m_cGiant;
      break;
    case CG_SCROLL_SYNC:
      // Upgrade sets this group's flag for records older than 210, so a linked one inherits the
      // value.
      m_cScrollSync = from.m_cScrollSync;
      break;
    case CG_VIEW:
      m_cView = from.m_cView;
      m_cViewRange = from.m_cViewRange;
      break;
    case CG_HP:
      m_nHP = from.m_nHP;
      break;
    case CG_SP:
      m_nSP = from.m_nSP;
      break;
    case CG_BODY_HIT_RANGE:
      m_cBodyHitRange = from.m_cBodyHitRange;
      break;
    case CG_BODY_HIT_POWER:
      m_nBodyHitPower = from.m_nBodyHitPower;
      break;
    case CG_BODY_HIT_IMPACT:
      m_cBodyHitImpact = from.m_cBodyHitImpact;
      break;
    case CG_BODY_HIT_EFFECT:
      m_sBodyHitEffect = from.m_sBodyHitEffect;
      break;
    case CG_DEFENCE:
      // For records older than 168 Upgrade inserts this flag at 27, and its two later insertions
      // push it to 29, the value of CG_DEFENCE.
      m_nDefence = from.m_nDefence;
      break;
    case CG_IMPACT_RESISTANCE:
      m_cImpactResistance = from.m_cImpactResistance;
      break;
    case CG_STOPPING:
      m_sStopping = from.m_sStopping;
      break;
    case CG_ACTIVE:
      m_cActiveRange = from.m_cActiveRange;
      m_cActiveRule = from.m_cActiveRule;
      break;
    case CG_GROUP:
      m_cGrouped = from.m_cGrouped;
      m_sGroupNo = from.m_sGroupNo;
      break;
    case CG_SCORE:
      m_nScore = from.m_nScore;
      break;
    case CG_HOLD_ITEM:
      m_cHoldItem = from.m_cHoldItem;
      break;
    case CG_FLOWS:
      // The whole list is replaced, not merged, so the receiver's own flows are lost.
      m_vFlows = from.m_vFlows;
      // A chara always has something to run.
      if (m_vFlows.empty()) m_vFlows.resize(1);
      break;
  }
}
