// Appearance conditions of blocks, characters and items, with the once-held latch.
#include "game/play/flow/trigger.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"

namespace {

// Decides whether a placed block, character or item may appear: an empty condition list passes at
// once, otherwise the list is evaluated and a success is recorded in the object's own latch.
// Blocks and items are judged with the first player as executor, a character with itself. The
// latch is written on success whatever the record says, but consulted only when m_cLatch is set.
template <class T>
bool CheckAppearance(cStageScene& scene, const cPlaceable& def, T& latch, cCharaBase& executor) {
  if (def.m_vCond.empty()) return true;
  if (def.m_cLatch && latch) return true;
  if (!CheckConditionList(scene, def.m_vCond, def.m_cCondRule, executor)) return false;
  latch = 1;
  return true;
}

cCharaBase& Hero(cStageScene& scene) { return scene.Player().At(0); }

}  // namespace

bool CheckBlockAppearance(cStageScene& scene, cStageCell& cell) {
  if (cell.m_vCond.empty()) return true;
  return CheckAppearance(scene, cell, cell.m_nLatch, Hero(scene));
}

bool CheckCharaAppearance(cStageScene& scene, cChara& chara) {
  return CheckAppearance(scene, chara.m_Def, chara.m_bMetOnce, chara);
}

bool CheckItemAppearance(cStageScene& scene, cItem& item) {
  if (item.m_Def.m_vCond.empty()) return true;
  return CheckAppearance(scene, item.m_Def, item.m_bMetOnce, Hero(scene));
}
