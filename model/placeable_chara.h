// One chara: an entry of a chara palette or the content of one cell of a
// stage's chara layer, with its behaviour as a list of flows.
#pragma once

#include <cstdint>
#include <cstdio>
#include <type_traits>

#include "model/behaviour_flow.h"
#include "model/placeable_base.h"
#include "model/placeable_palette.h"

enum eCharaGroup {
  CG_NAME = 0,
  CG_CONTROL,
  CG_SIDE,
  CG_CHARA_ID,
  CG_CONDS,
  CG_FACING,
  CG_COPIES,
  CG_OFFSET_X,
  CG_OFFSET_Y,
  CG_GRAPHIC,
  CG_ANIME_SET,
  CG_Z,
  CG_TRANSPARENT,
  CG_START_EFFECT,
  CG_DEATH_EFFECT,
  CG_MARK,
  CG_FIXED_DIRECTION,
  CG_FLIGHT,
  CG_INVINCIBLE,
  CG_BLOCK,
  CG_GIANT,
  CG_SCROLL_SYNC,  // from version 210
  CG_VIEW,
  CG_HP,
  CG_SP,
  CG_BODY_HIT_RANGE,  // from version 201
  CG_BODY_HIT_POWER,
  CG_BODY_HIT_IMPACT,
  CG_BODY_HIT_EFFECT,
  CG_DEFENCE,  // from version 168
  CG_IMPACT_RESISTANCE,
  CG_STOPPING,
  CG_ACTIVE,
  CG_GROUP,
  CG_SCORE,
  CG_HOLD_ITEM,
  CG_FLOWS,
  CHARA_GROUPS
};

// Versions that changed the chara layout or the meaning of a field.
enum {
  CHARA_DEFENCE_VERSION = 168,
  CHARA_EFFECT_MODE_VERSION = 196,
  CHARA_BODY_HIT_RANGE_VERSION = 201,
  CHARA_BODY_HIT_RANGE_SHIFT_VERSION = 206,
  CHARA_SCROLL_SYNC_VERSION = 210,
  CHARA_INVINCIBLE_EFFECT_VERSION = 285
};

// A chara's own plain values, copied in one piece.
struct cEdCharaValues {
  int32_t m_nHeldItem = 0;  // running number of the item on the cell, -1 none; set by the stage writer
  int8_t m_cFacingRight = 0;
  int8_t m_cCopies = 0;     // "分身数", 0 to 32
  int16_t m_sOffsetX = 0;   // dots
  int16_t m_sCopyStepX = 0;
  int16_t m_sOffsetY = 0;
  int16_t m_sCopyStepY = 0;
  int8_t m_cMirrorX = 0;    // the x offset is negated for a chara facing right
  int8_t m_cMirrorY = 0;
  int16_t m_sGraphicOffset = 0;  // "ズレ"
  int16_t m_sAnimeSet = 0;       // animation-set database
  int8_t m_cZ = 0;               // 0 to 7, larger in front
  int8_t m_cTransparent = 0;
  int16_t m_sStartEffect = 0;    // chara-effect database
  int8_t m_cStartEffectMode = 0;
  int8_t m_cStartEffectLoop = 0;
  int16_t m_sDeathEffect = 0;    // chara-effect database
  int8_t m_cDeathEffectMode = 0;
  int8_t m_cMark = 0;
  int16_t m_sMarkNo = 0;
  int8_t m_cControl = 0;         // 0 player, 1 computer
  int8_t m_cPlayerNo = 0;
  int8_t m_cSide = 0;            // 0 to 7
  int8_t m_cCharaId = 0;         // 0 to 99
  int8_t m_cFlight = 0;
  int8_t m_cFixedDirection = 0;
  int8_t m_cInvincible = 0;
  int8_t m_cInvincibleEffect = 0;  // colour-name row
  int8_t m_cBlock = 0;           // the chara acts as a block
  int8_t m_cGiant = 0;           // n covers n x n cells
  int8_t m_cScrollSync = 0;
  int8_t m_cView = 0;
  int8_t m_cViewRange = 0;       // hbl
  int32_t m_nHP = 0;
  int32_t m_nSP = 0;
  int16_t m_sStopping = 0;
  int8_t m_cBodyHitRange = 0;
  int32_t m_nBodyHitPower = 0;
  int8_t m_cBodyHitImpact = 0;   // hbl
  int16_t m_sBodyHitEffect = 0;  // effect database
  int32_t m_nDefence = 0;
  int8_t m_cImpactResistance = 0;
  int32_t m_nScore = 0;
  int8_t m_cHoldItem = 0;        // carries the item placed on its cell
  int8_t m_cGrouped = 0;
  int16_t m_sGroupNo = 0;        // 0 to 59
  int8_t m_cActiveRange = 0;
  int8_t m_cActiveRule = 0;
};

static_assert(std::is_trivially_copyable<cEdCharaValues>::value, "copied as plain memory");

class cEdChara : public cPlaceable, public cEdCharaValues {
 public:
  enum { KIND = PALETTE_CHARA, GROUPS = CHARA_GROUPS };

  cCheckedVector<cEdFlow> m_vFlows;  // "行動"

  cEdChara();
  cEdChara(const cEdChara&) = default;
  cEdChara& operator=(const cEdChara&) = default;

  void SetDefault();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
  // The upgrade steps for a chara stored by version nVersion (below the current one).
  void Upgrade(int nVersion);
  // Inherit link, database references, conditions; flows left empty are removed.
  void Adjust();
  void AdjustPaletteRef();
  void ApplyInherit();
  void TakeGroup(int nGroup, const cEdChara& from);

  // Offset in dots of copy nCopy from the cell; nDirection 1 (facing right)
  // mirrors it where the chara asks for that.
  double GetSpawnOffsetX(int nCopy, int nDirection) const;
  double GetSpawnOffsetY(int nCopy, int nDirection) const;
};

inline bool CellCopiesAsBytes(const cEdChara& c) { return PlaceableHoldsNoMemory(c) && c.m_vFlows.capacity() == 0; }

bool operator==(const cEdChara& a, const cEdChara& b);
inline bool operator!=(const cEdChara& a, const cEdChara& b) { return !(a == b); }
