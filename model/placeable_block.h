// One block: an entry of a block palette or the content of one cell of a
// stage's block layer.
#pragma once

#include <cstdint>
#include <cstdio>
#include <type_traits>

#include "model/placeable_base.h"
#include "model/placeable_palette.h"

enum eBlockGroup {
  BG_NAME = 0,
  BG_CONDS,
  BG_GRAPHIC,
  BG_FRONT,
  BG_TRANSPARENT,
  BG_MARK,
  BG_TYPE,
  BG_EXEMPT_SIDE,
  BG_ACTION,
  BG_ITEM,
  BG_NO_SUMMON,
  BLOCK_GROUPS
};

// A block's own values: plain, copied in one piece.
struct cEdBlockValues {
  int16_t m_sFrame = 0;        // "コマ", 0 to 999
  int8_t m_cFront = 0;         // drawn in front of charas
  int8_t m_cTransparent = 0;
  int8_t m_cMark = 0;          // 0 hidden, 1 shown, 2 shown in the editor only
  int16_t m_sMarkNo = 0;
  int8_t m_cBlockType = 0;     // 0 no collision, 1 collision, 2 the hero dies on touching it
  int8_t m_cExemptSide = 0;    // -1 none, or the side (0 to 7) that passes through
  int8_t m_cAction = 0;        // 0 none, 1 jump, 2 no jump, 3 speed, 4 move left, 5 move right
  int32_t m_nActionValue = 0;  // the X of the action, -999 to 999
  int8_t m_cItemSrc = 0;       // "取得アイテム": LINK_NONE, LINK_COMMON or LINK_STAGE
  int16_t m_sItemIdx = 0;
  int8_t m_cNoSummon = 0;      // a block summon may not replace this block
};

static_assert(std::is_trivially_copyable<cEdBlockValues>::value, "copied as plain memory");

class cEdBlock : public cPlaceable, public cEdBlockValues {
 public:
  enum { KIND = PALETTE_BLOCK, GROUPS = BLOCK_GROUPS };

  cEdBlock();
  cEdBlock(const cEdBlock&) = default;
  cEdBlock& operator=(const cEdBlock&) = default;

  void Init();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
  // Inherit link, conditions, and the fields of an empty cell.
  void Adjust();
  // The item link; once every palette is loaded.
  void AdjustPaletteRef();
  void ApplyInherit();
  void TakeGroup(int nGroup, const cEdBlock& from);
};

inline bool CellCopiesAsBytes(const cEdBlock& c) { return PlaceableHoldsNoMemory(c); }

bool operator==(const cEdBlock& a, const cEdBlock& b);
inline bool operator!=(const cEdBlock& a, const cEdBlock& b) { return !(a == b); }
