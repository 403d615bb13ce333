// One item: an entry of an item palette or the content of one cell of a
// stage's item layer, with the commands that run when it is taken.
#pragma once

#include <cstdint>
#include <cstdio>
#include <type_traits>

#include "model/behaviour_command.h"
#include "model/placeable_base.h"
#include "model/placeable_palette.h"

enum eItemGroup {
  IG_NAME = 0,
  IG_CONDS,
  IG_OFFSET_X,
  IG_OFFSET_Y,
  IG_GRAPHIC,
  IG_Z,
  IG_TRANSPARENT,
  IG_MARK,
  IG_GIANT,
  IG_PICK_UP,
  IG_SHOW_ABOVE,
  IG_SOUND,
  IG_COMMANDS,
  ITEM_GROUPS
};

// An item's own plain values, copied in one piece.
struct cEdItemValues {
  int16_t m_sOffsetX = 0;  // dots
  int16_t m_sOffsetY = 0;
  int16_t m_sFrame = 0;    // "コマ", 0 to 999
  int16_t m_sMarkNo = 0;
  int16_t m_sSound = 0;     // sound-effect database
  int8_t m_cZ = 0;         // 0 to 7, larger in front
  int8_t m_cTransparent = 0;
  int8_t m_cMark = 0;
  int8_t m_cPickUp = 0;     // 0 once, 1 any number of times, 2 cannot be taken
  int8_t m_cShowAbove = 0;  // shown above the chara that takes it
  int8_t m_cGiant = 0;
};

static_assert(std::is_trivially_copyable<cEdItemValues>::value, "copied as plain memory");

class cEdItem : public cPlaceable, public cEdItemValues {
 public:
  enum { KIND = PALETTE_ITEM, GROUPS = ITEM_GROUPS };

  cCheckedVector<cEdCommand> m_vCommands;  // "効果", item numbering

  cEdItem();
  cEdItem(const cEdItem&) = default;
  cEdItem& operator=(const cEdItem&) = default;

  void Init();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
  void Adjust();
  void AdjustPaletteRef();
  void ApplyInherit();
  void TakeGroup(int nGroup, const cEdItem& from);
};

inline bool CellCopiesAsBytes(const cEdItem& c) { return PlaceableHoldsNoMemory(c) && c.m_vCommands.capacity() == 0; }

bool operator==(const cEdItem& a, const cEdItem& b);
inline bool operator!=(const cEdItem& a, const cEdItem& b) { return !(a == b); }
