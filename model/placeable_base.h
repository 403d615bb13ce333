// What blocks, charas and items have in common: the cell position, the inherit
// link with its flags, the name, the appearance conditions and the picture.
#pragma once

#include <cstdint>
#include <cstdio>
#include <type_traits>

#include "common/checked.h"
#include "common/cstring.h"
#include "model/behaviour_cond.h"
#include "model/behaviour_limits.h"
#include "model/placeable_flags.h"
#include "model/record.h"

// The plain values of every placeable, apart from the members that own memory,
// so that a copy moves them in one piece.
struct cPlaceableValues {
  int16_t m_sX = 0;  // cell of a placed record; records that are not cells keep 0
  int16_t m_sY = 0;
  int8_t m_cInheritSrc = 0;     // LINK_NONE, LINK_COMMON or LINK_STAGE
  int16_t m_sInheritIdx = 0;    // 0: no link
  int8_t m_cCondRule = 0;       // 0 all conditions, 1 at least one
  int8_t m_cLatch = 0;          // once held, the conditions hold from then on
  int16_t m_sGraphic = 0;       // 0: the cell is empty
  int8_t m_cGraphicSrc = 0;     // 0 block, 1 chara, 2 item, 3 shot pictures, 4 chara bitmaps
};

static_assert(std::is_trivially_copyable<cPlaceableValues>::value, "copied as plain memory");

class cPlaceable;
// Whether the record holds no memory of its own (no name, no conditions, its
// flags in place, a shared layout), so that a copy of it may be made byte for byte.
bool PlaceableHoldsNoMemory(const cPlaceable& p);

class cPlaceable : public cFieldRecord, public cPlaceableValues {
 public:
  cInheritFlags m_bbInherit;  // one flag per property group
  cString m_strName;
  cCheckedVector<cEdCond> m_vCond;   // "出現条件"

  // Registered fields, name, flags and conditions (the empty-cell rule is the caller's).
  bool SameHead(const cPlaceable& other) const;

 protected:
  // The leading registration every placeable shares: link, name, rule, latch.
  void DefineHeadFields();

  int ReadPosition(FILE* fp);
  int WritePosition(FILE* fp);
  // Flags as stored, then brought to nGroups flags: surplus flags are dropped, missing ones 0.
  int ReadInheritFlags(FILE* fp, int nGroups);
  int WriteInheritFlags(FILE* fp);
  int ReadConds(FILE* fp);
  int WriteConds(FILE* fp);

  // Files before 219 numbered the shot pictures from 0.
  void UpgradeShotGraphic(int nVersion);
  // Clears source and index of a link that leaves its palette of kind nKind.
  void AdjustInheritLink(int nKind);
  void AdjustConds();

  // Property groups that blocks and items share.
  void TakeName(const cPlaceable& from) { m_strName = from.m_strName; }
  void TakeConds(const cPlaceable& from);
};
