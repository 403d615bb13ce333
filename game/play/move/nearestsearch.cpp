// The nearest-character search of targets and aimed shots.
#include <cmath>

#include "game/play/move/aim.h"
#include "game/play/objects/chara.h"
#include "game/play/scene/stagescene.h"
#include "model/stage_settings.h"

namespace {

// All set conditions must hold together. Presence is not tested here: Nearest checks m_bPresent
// itself, while FindFirst can return a character that is not present.
bool Passes(const cCharaBase& c, const NEARESTFILTER& f) {
  if (c.m_bDead) return false;
  if (f.bById && c.m_Def.m_cCharaId != f.nCharaId) return false;
  if (f.bExcludeId && c.m_nId == f.nExcludeId) return false;
  if (f.bExcludeInvincible1 && c.m_Def.m_cInvincible == 1) return false;
  if (f.bExcludeInvincible2 && c.m_Def.m_cInvincible == 2) return false;
  if (f.bExcludeBlock && c.m_Def.m_cBlock) return false;
  return true;
}

// bOnScreen: -1 any, 0 off screen only, 1 on screen only.
cCharaBase* Nearest(double x, double y, const std::vector<cCharaBase*>& list, int bOnScreen, const NEARESTFILTER& f) {
  cCharaBase* lpBest = nullptr;
  double dBest = 0;
  for (cCharaBase* c : list) {
    if (!c || !c->m_bPresent || !Passes(*c, f)) continue;
    if (bOnScreen >= 0 && (c->m_bOnScreen != 0) != (bOnScreen != 0)) continue;
    // The distance is the sum of both axes, not the straight line: a character 3 across and 4 down
    // counts as 7 and loses to one 6 straight across.
    const double d = std::fabs(c->ScreenCentreX() - x) + std::fabs(c->ScreenCentreY() - y);
    // The strict comparison keeps the earlier list entry on a tie, so the list order decides and
    // must stay the same for play to repeat.
    if (!lpBest || d < dBest) {
      lpBest = c;
      dBest = d;
    }
  }
  return lpBest;
}

}  // namespace

cCharaBase* FindNearest(double x, double y, const std::vector<cCharaBase*>& list, int nRange, const NEARESTFILTER& filter) {
  switch (nRange) {
    case NEAREST_ONSCREEN:
      return Nearest(x, y, list, 1, filter);
    case NEAREST_ALL:
      return Nearest(x, y, list, -1, filter);
    default:
      // A character on screen wins however far it is; the second pass runs only when the first
      // found none, so it needs to look at off-screen ones only.
      if (cCharaBase* c = Nearest(x, y, list, 1, filter)) return c;
      return Nearest(x, y, list, 0, filter);
  }
}

cCharaBase* FindNearestTo(const cStageScene& scene, const cGameObject& from, const std::vector<cCharaBase*>& list) {
  NEARESTFILTER f;
  f.bExcludeInvincible2 = 1;
  // With damage off screen switched off there is no fallback, and the result is null when nobody
  // suitable is on screen.
  const int nRange = scene.m_Settings.m_bNoDamageOffScreen ? NEAREST_ONSCREEN : NEAREST_ONSCREEN_FIRST;
  return FindNearest(from.ScreenCentreX(), from.ScreenCentreY(), list, nRange, f);
}

cCharaBase* FindFirst(const std::vector<cCharaBase*>& list, const NEARESTFILTER& filter) {
  for (cCharaBase* c : list)
    if (c && Passes(*c, filter)) return c;
  return nullptr;
}
