// Boxes against block characters: overlaps, riding and crush tests.
#include "game/play/contact/solidcontact_box.h"

#include "game/play/contact/contact.h"
#include "game/play/contact/solidcontact_list.h"

bool TakesPart(const cChara& b, int nSelfId) { return b.m_Def.m_cBlock != 0 && b.m_bPresent && !b.m_bDead && b.m_nId != nSelfId; }

// Two ids can be left out: the one asking, and one more block, such as the one whose push is being
// tried in Resolve.
int IsBoxOnBlockChara(const cStageScene& scene, double l, double t, double r, double b, int nSelfId, int nExcludedId) {
  const BOX box{l, t, r, b};
  for (const cChara* c : BlockCharas(scene))
    if (TakesPart(*c, nSelfId) && c->m_nId != nExcludedId && Overlaps(box, BoxOf(*c))) return 1;
  return 0;
}

int IsBoxOverBlockChara(const cStageScene& scene, const cCharaBase& c) {
  if (c.m_bFlying && c.m_cBlockContact == CONTACT_PASS) return 0;
  // The own id fills both places, so no other block is left out.
  return IsBoxOnBlockChara(scene, c.m_dX, c.m_dY, c.m_dRight, c.m_dBottom, c.m_nId, c.m_nId);
}

namespace {

// The box reaching 5 dots under the feet.
BOX FeetReach(const cCharaBase& c) { return BOX{c.m_dX, c.m_dY, c.m_dRight, c.m_dBottom + 5}; }

bool Inside(double x, double y, const BOX& b) { return x >= b.l && x <= b.r && y >= b.t && y <= b.b; }

using BLOCKS = std::vector<cChara*>;

// Each corner may lie in a different block, so several blocks together can crush a character that
// none of them covers alone.
bool InsideSome(const BLOCKS& blocks, double x, double y, int nSelfId) {
  for (const cChara* c : blocks)
    if (TakesPart(*c, nSelfId) && Inside(x, y, BoxOf(*c))) return true;
  return false;
}

bool AllCornersInside(const BLOCKS& blocks, const BOX& b, int nSelfId) {
  // The lower corners are taken one dot higher. With a bottom at 131 they lie at 130, so a block
  // starting at 131 that is merely stood on does not count.
  return InsideSome(blocks, b.l, b.t, nSelfId) && InsideSome(blocks, b.r, b.t, nSelfId) &&
         InsideSome(blocks, b.l, b.b - 1, nSelfId) && InsideSome(blocks, b.r, b.b - 1, nSelfId);
}

}  // namespace

int IsOnCarrier(const cStageScene& scene, const cCharaBase& c) {
  const BOX reach = FeetReach(c);
  for (const cChara* b : BlockCharas(scene))
    if (b->m_nId == c.m_nCarrierId && TakesPart(*b, c.m_nId) && Overlaps(reach, BoxOf(*b))) return 1;
  return 0;
}

int IsOverBlockChara(const cStageScene& scene, const cCharaBase& c) {
  const BOX reach = FeetReach(c);
  for (const cChara* b : BlockCharas(scene))
    if (TakesPart(*b, c.m_nId) && Overlaps(reach, BoxOf(*b))) return 1;
  return 0;
}

int IsCrushedByBlockCharas(const cStageScene& scene, const cCharaBase& c, double l, double t, double r, double b) {
  if (c.m_bFlying && c.m_cBlockContact == CONTACT_PASS) return 0;
  const BLOCKS& blocks = BlockCharas(scene);
  // Every character asks this every step, mostly on stages without block characters.
  if (blocks.empty()) return 0;
  // Either box is enough: the present one, or the one handed in, for which Finish gives the saved
  // box.
  return AllCornersInside(blocks, BoxOf(c), c.m_nId) || AllCornersInside(blocks, BOX{l, t, r, b}, c.m_nId) ? 1 : 0;
}
