// Choosing the character that the character's commands aim at.
#include <vector>

#include "game/play/flow/commands.h"
#include "game/play/move/aim.h"
#include "game/play/objects/chara.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "model/behaviour_command.h"

namespace {

// Picks one character from the command's parameters and makes it the executing character's target.
// The hero and the character itself are returned directly; the other choices search the
// per-faction lists through a shared filter. The choice may be null, and it is passed to SetTarget
// as it is.
enum { AIM_HERO = 0, AIM_SELF = 1, AIM_NEAREST = 2, AIM_BY_ID = 3 };

cCharaBase* Choose(cStageScene& scene, cCharaBase& chara, const cEdCommand& c) {
  const int nTarget = CommandParam(c, 0), nFaction = CommandParam(c, 1), bAll = CommandParam(c, 2);
  if (nTarget == AIM_HERO) return scene.Player().empty() ? nullptr : &scene.Player()[0];
  if (nTarget == AIM_SELF) return &chara;
  NEARESTFILTER f;
  f.bExcludeId = CommandParam(c, 4);
  f.nExcludeId = chara.m_nId;
  f.bExcludeInvincible1 = CommandParam(c, 5);
  f.bExcludeInvincible2 = CommandParam(c, 6);
  f.bExcludeBlock = CommandParam(c, 7);
  f.bById = CommandParam(c, 8);
  f.nCharaId = CommandParam(c, 9);
  const std::vector<cCharaBase*>* lists = scene.Live().FactionCharas();
  // The faction number indexes the lists only when a single faction is searched, so its range
  // matters only then.
  if (!bAll && (nFaction < 0 || nFaction >= PLAY_FACTIONS)) return nullptr;
  if (nTarget == AIM_NEAREST) {
    const int nRange = CommandParam(c, 3);
    const double x = chara.ScreenCentreX(), y = chara.ScreenCentreY();
    if (!bAll) return FindNearest(x, y, lists[nFaction], nRange, f);
    // Each faction first yields its own winner, then the same search runs over the winners: with
    // candidates at distances 90 and 40, the one at 40 is left.
    std::vector<cCharaBase*> winners;
    for (int i = 0; i < PLAY_FACTIONS; ++i)
      if (!lists[i].empty())
        if (cCharaBase* w = FindNearest(x, y, lists[i], nRange, f)) winners.push_back(w);
    return FindNearest(x, y, winners, nRange, f);
  }
  if (nTarget == AIM_BY_ID) {
    if (!bAll) return FindFirst(lists[nFaction], f);
    // Factions are searched in index order and the first match ends the search, so a match in
    // faction 1 comes before one in faction 3.
    for (int i = 0; i < PLAY_FACTIONS; ++i)
      if (cCharaBase* w = FindFirst(lists[i], f)) return w;
  }
  return nullptr;
}

}  // namespace

int SetTargetBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& c) {
  // Leaves the old target's list, joins the new one's once.
  chara.SetTarget(Choose(scene, chara, c));
  return 0;
}

void CmdSetTarget(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  if (!FirstStep(cmd)) return;
  SetTargetBody(scene, chara, *cmd.m_lpCommand);
}
