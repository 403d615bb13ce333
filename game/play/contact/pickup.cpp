// Riding, items taken by the hero, the death rule and the finish of the stage.
#include <algorithm>
#include <iterator>

#include "game/data/globals.h"
#include "game/data/ranking.h"
#include "game/play/contact/contact.h"
#include "game/play/flow/trigger.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stageend.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/program.h"
#include "model/placeable_palette.h"
#include "model/stage_settings.h"

namespace {

enum { PICKUP_TRIGGER_ITEM = 8, PICKUP_TRIGGER_RIDDEN_BY_HERO = 16, PICKUP_TRIGGER_RIDDEN = 17 };
// An item's m_cPickUp is one of these. A used-up item leaves the item list at the first touch, a
// staying one remains and works once per visit, and the last kind is passed over.
enum { PICK_USED_UP = 0, PICK_STAYS = 1, PICK_NEVER = 2 };
enum { SOUND_HERO_DIES = 8, STAGE_STAGEEND = 4 };

// The edges count on all four sides: a rectangle ending at 50 touches an object starting at 50.
bool Touches(const HITRECT& r, const cGameObject& o) {
  return r.dLeft <= o.m_dRight && r.dRight >= o.m_dX && r.dTop <= o.m_dBottom && r.dBottom >= o.m_dY;
}

void FinishPickUp(cStageScene& sc) {
  FinishStage(sc);
  sc.m_nState = STAGE_STAGEEND;
}

// The ranking file of the play's mode and stage key can be named: the mode keeps
// rankings at all (a replay does not).
bool StageRanks(const cStageScene& sc) {
  cString path;
  return MakeRankingPath(&path, sc.m_Context.nGameMode, StoryData.m_strStage.GetStr());
}

// Kind i counts when the mode's ranking and its column are on, and the stage keeps it.
bool KindRanks(const cStageScene& sc, int i) {
  // The bound checks come before the reads, so a ranking kind past the end of either list does not
  // count.
  if (!ModeHasRankings(sc)) return false;
  const cByteList& columns = SystemData.m_vRankings.At(sc.m_Context.nGameMode).m_bbColumn;
  const cIntList& kept = sc.m_Settings.m_vRanking;
  return i < columns.Size() && columns[i] != 0 && i < kept.Size() && kept[i] != 0;
}

}  // namespace

// Adds the carrier's shift since Ride last stored its place. A carrier gone from 100 to 103 turns
// a horizontal speed of 2 into 5, while the vertical speed is replaced, not added to. If the
// carrier is gone or leaving, both speeds stay as they are.
int CarryRider(cStageScene& scene, cCharaBase& rider) {
  if (rider.m_bFlying) return 0;
  for (cChara& carrier : scene.CharaList()) {
    if (carrier.m_nId != rider.m_nCarrierId || carrier.m_bRemoveRequest) continue;
    rider.m_dVX += carrier.m_dX - rider.m_dCarrierX;
    rider.m_dVY = carrier.m_dY - rider.m_dCarrierY;
    if (rider.IsPlayerOperated()) FireTrigger(scene, carrier, PICKUP_TRIGGER_RIDDEN_BY_HERO);
    FireTrigger(scene, carrier, PICKUP_TRIGGER_RIDDEN);
    return 0;
  }
  return 0;
}

int ApplyItem(cStageScene& scene, cItem* lpItem, cPlayer& hero) {
  if (!lpItem || lpItem->m_nGraphic == 0 || !lpItem->m_bPresent) return 0;
  const cEdItem& def = lpItem->m_Def;
  if (def.m_cPickUp == PICK_NEVER) return 0;
  if (def.m_cShowAbove) hero.ShowTakenItem(scene, def.m_cGraphicSrc, def.m_sGraphic, def.m_sFrame);
  Program().ProjectSound(def.m_sSound);
  return hero.RunItemEffects(scene, def.m_vCommands);
}

int PickUpItems(cStageScene& scene, cPlayer& hero) {
  for (auto it = scene.ItemList().begin(); it != scene.ItemList().end();) {
    // Taken before the item can be erased, because erasing it makes its own iterator useless.
    const auto next = std::next(it);
    cItem& item = *it;
    const int nPick = item.m_Def.m_cPickUp;
    if (!item.m_bPresent || nPick == PICK_NEVER) {
      it = next;
      continue;
    }
    std::list<int32_t>& touched = hero.m_TouchedItems;
    if (!Touches(hero.m_ItemRect, item)) {
      // Leaving a staying item forgets its id, so the next touch counts as a new visit.
      if (nPick == PICK_STAYS) touched.remove(item.m_nId);
      it = next;
      continue;
    }
    // Fired in each step of the overlap, also for a staying item whose effects have already run in
    // this visit.
    FireTrigger(scene, hero, PICKUP_TRIGGER_ITEM);
    if (nPick == PICK_STAYS) {
      if (std::find(touched.begin(), touched.end(), item.m_nId) != touched.end()) {
        it = next;
        continue;
      }
      touched.push_back(item.m_nId);
    }
    const int r = ApplyItem(scene, &item, hero);
    // The item goes only after ApplyItem has read it, but before the result is looked at, so it is
    // spent even when its effects end the step.
    if (nPick == PICK_USED_UP) scene.ItemList().erase(it);
    if (r != 0) return r;
    it = next;
  }
  return 0;
}

int ApplyPaletteItem(cStageScene& scene, int nSource, int nIndex) {
  cEdItem* lpDef = GetPaletteItem(nSource, static_cast<int16_t>(nIndex));
  if (!lpDef || scene.Player().empty()) return 0;
  cEdItem def = *lpDef;
  // This item exists only for the call and never joins the item list, so there is nothing to erase
  // afterwards.
  cItem item;
  item.Setup(scene, 0, def, 1);
  return ApplyItem(scene, &item, scene.Player().At(0));
}

int DeathRule(cStageScene& sc, cCharaBase& c) {
  // For the hero KillOrReport only reports, so the sound and the call of Die follow here. Other
  // characters have been through Die already when it returns.
  const int r = KillOrReport(sc, c);
  if (r == CHECK_FINISHED) {
    FinishPickUp(sc);
  } else if (r == CHECK_DIES) {
    sc.Program().Sound(SOUND_HERO_DIES);
    if (c.Die(sc) == 1) FinishPickUp(sc);
  }
  return r;
}

void FinishStage(cStageScene& sc) {
  AddStageTotals(sc);
  cStageEndData& e = sc.m_End;
  sc.m_nResultsShown = 0;
  e.ClearRanks();
  if (!StageTestPlay && !(ModeHasRankings(sc) && StageRanks(sc))) return;
  // The order is that of the ranking kinds: index i selects the value, the column and the table
  // alike, so they must change together.
  const int32_t values[RANK_TABLES] = {StoryData.m_nTotalScore, StoryData.m_nSumRestTime, StoryData.m_nSumClearTime,
                                       StoryData.m_nSumRestHP, StoryData.m_nSumRestSP};
  for (int i = 0; i < RANK_TABLES; ++i) e.SetRankValue(i, values[i]);
  // A stage given at start ranks like any other; only the editor's test play does not.
  if (sc.m_Context.bStartedByEditor) return;
  for (int i = 0; i < RANK_TABLES; ++i) {
    if (!KindRanks(sc, i) || i >= RankingSet.m_vTables.Size()) continue;
    e.SetRankPlace(i, RankingSet.m_vTables[i].FindPosition(values[i]));
  }
}
