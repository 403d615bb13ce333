// Around the simulation steps: the pause key, which objects take part in a step,
// appearance conditions, clocks, the HP sweep and the block under the hero.
#include "common/frametimer.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/play/contact/contact.h"
#include "game/play/contact/damage.h"
#include "game/play/flow/trigger.h"
#include "game/play/move/jumpphys.h"
#include "game/play/move/shot.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/input.h"

namespace {

enum { VK_SPACE_KEY = 0x20 };

}  // namespace

int cStageScene::CheckPauseKey() {
  if (!IsKeyDown(VK_SPACE_KEY)) return 0;
  m_lpProgram->Sound(4);
  m_nSavedState = m_nState;
  m_nSavedStepCounter = m_nStepCounter;
  return 1;
}

// Here rather than with the damage rules: the prologue calls both for every character
// every step, and in one file they are made in line.
void cChara::CheckActionRange(const cStageScene& scene, cCheckedVector<int8_t, CLOSE_POST>& groups) {
  m_bInRange = IsInActionRange(scene, m_bUnlimitedX, m_bUnlimitedY) ? 1 : 0;
  if (m_bInRange && m_Def.m_cGrouped) groups.At(m_Def.m_sGroupNo) = 1;
}

namespace {

// Whether a present character acts, forced in line: the prologue asks it from two walks,
// and out of line the call cost more than the gate: a stage-play step ran 0.9 % more
// instructions.
[[gnu::always_inline]] inline int Acts(cChara& c, const cCheckedVector<int8_t, CLOSE_POST>& groups) {
  const bool bGroup = c.m_Def.m_cGrouped && groups.At(c.m_Def.m_sGroupNo);
  if (!c.m_bInRange && !bGroup) {
    // A character in mid-jump goes on even out of range, so it does not hang in the air.
    const bool bGoesOn = !c.m_bFlying && (c.m_bJumping || (c.m_bActedOnce && c.m_bAirborne));
    if (!bGoesOn) return c.m_bActing = 0;
  }
  if (c.m_Def.m_cActiveRule == 1) c.m_bUnlimitedX = c.m_bUnlimitedY = 1;
  c.m_bActedOnce = 1;
  // The screen rectangle is the one the step's prologue has just made: nothing moved since.
  return c.m_bActing = 1;
}

}  // namespace

void cStageScene::StepPrologue() {
  cPlayer& hero = Player().At(0);
  hero.m_bPresent = 1;
  hero.m_bOnScreen = 1;
  m_vGroups.assign(STAGE_GROUPS, 0);
  // A grouped character's gate waits for the flags of the whole list; any other's is
  // settled at once, which saves a second walk when no one is grouped. What the gate
  // sets is read by no appearance condition, so the characters after see no change.
  bool bGrouped = false;
  for (cChara& c : CharaList()) {
    if (CheckCharaAppearance(*this, c)) {
      c.m_bPresent = 1;
      c.UpdateScreenRect(*this);
      c.m_bOnScreen = c.IsOnScreen(*this) ? 1 : 0;
      c.CheckActionRange(*this, m_vGroups);
    } else {
      c.m_bPresent = 0;
      c.m_bOnScreen = 0;
    }
    if (c.m_Def.m_cGrouped)
      bGrouped = true;
    else
      c.m_bActing = c.m_bPresent && Acts(c, m_vGroups) ? 1 : 0;
  }
  if (bGrouped)
    for (cChara& c : CharaList())
      if (c.m_Def.m_cGrouped) c.m_bActing = c.m_bPresent && Acts(c, m_vGroups) ? 1 : 0;
  for (cItem& i : ItemList()) {
    if (CheckItemAppearance(*this, i)) {
      i.m_bPresent = 1;
      i.UpdateObjectScreenRect(*this);
      i.m_bOnScreen = i.IsOnScreen(*this) ? 1 : 0;
    } else {
      i.m_bPresent = 0;
      i.m_bOnScreen = 0;
    }
  }
  for (cShot& s : m_Live.Shots()) {
    s.m_bPresent = 1;
    s.UpdateObjectScreenRect(*this);
    s.m_bOnScreen = s.IsOnScreen(*this) ? 1 : 0;
  }
}

int cStageScene::CheckHPAfterStatusChange() {
  bDeathCheck = 0;
  cPlayer& hero = Player().At(0);
  if (hero.m_nHP <= 0) {
    HeroDies();
    return 1;
  }
  // Inside a step this walk is nested in the step's, which frees what it removes.
  const cCharaWalk walk(*this);
  for (auto it = CharaList().begin(); it != CharaList().end();) {
    cChara& c = *it;
    // Removed already: no death rule for it.
    if (c.m_bRemoveRequest || c.m_nHP > 0) {
      ++it;
      continue;
    }
    const int r = DeathRule(*this, c);
    if (m_System.m_bDeathEffectByCommand) {
      if (r == 1) {
        EraseChara(&c);
        return 1;
      }
      m_lpProgram->Sound(9);
      ++it;
    } else {
      it = EraseChara(&c);
    }
    if (r != 0) return 1;
  }
  return 0;
}

int cStageScene::ApplyBlockAction(cPlayer& hero) {
  if (hero.m_bFlying) return 0;
  int nAction = 0;
  if (hero.m_nBlockUnder >= 0 && hero.m_nActionSteps <= 0) {
    const cStageCell& cell = m_Grid.Cell(hero.m_nBlockUnder);
    if (cell.GetBlockContact(*this, hero.m_nFaction) != 0) {
      nAction = cell.m_cAction;
      const int x = cell.m_nActionValue;
      switch (nAction) {
        case 1:
          m_lpProgram->Sound(10);
          hero.m_dVY = JumpSpeedForHalfBlocks(*this, x, hero);
          hero.m_bJumping = 1;
          hero.m_bAirborne = 1;
          hero.m_bRiseEnded = 0;
          hero.m_nApexSteps = StepsToApex(*this, hero.m_dVY);
          break;
        case 3:
          hero.m_nActionKind = 3;
          hero.m_dActionValue = x * 0.01;
          hero.m_nActionSteps = Steps();
          break;
        case 4:
        case 5:
          hero.m_nActionKind = nAction;
          hero.m_dActionValue = x * 0.1 / DSteps();
          hero.m_nActionSteps = Steps();
          break;
        default: break;
      }
    }
  }
  hero.m_bNoJump = nAction == 2 ? 1 : 0;
  if (hero.m_nActionSteps > 0) {
    switch (hero.m_nActionKind) {
      case 3: hero.m_dVX *= hero.m_dActionValue; break;
      case 4:
        hero.m_dVX -= hero.m_dActionValue;
        if (hero.m_dPushX > 0) hero.m_dPushX = 0;
        break;
      case 5:
        hero.m_dVX += hero.m_dActionValue;
        if (hero.m_dPushX < 0) hero.m_dPushX = 0;
        break;
      default: break;
    }
    if (--hero.m_nActionSteps <= 0) {
      hero.m_nActionSteps = 0;
      hero.m_nActionKind = 0;
      if (hero.m_dVY >= 0) hero.m_dVY += 1.0;
    }
  }
  return 0;
}

int cStageScene::ApplyBlockItem(cPlayer& hero) {
  if (hero.m_bFlying) return 0;
  const int nBlock = hero.m_nBlockUnder;
  bool bGiven = false;
  if (nBlock >= 0 && hero.m_nBlockItemWait <= 0) {
    const cStageCell& cell = m_Grid.Cell(nBlock);
    if (cell.GetBlockContact(*this, hero.m_nFaction) != 0 && cell.m_cItemSrc != LINK_NONE) {
      const cCheckedVector<cEdItem>& pal =
          cell.m_cItemSrc == LINK_STAGE ? LoadedStage.m_vPalItems : CommonPaletteData.m_vItems;
      if (cell.m_sItemIdx >= 0 && cell.m_sItemIdx < pal.Size()) {
        cEdItem rec = pal[static_cast<size_t>(cell.m_sItemIdx)];
        cItem item;
        item.Setup(*this, 0, rec, 1);
        item.m_bPresent = 1;
        const int r = ApplyItem(*this, &item, hero);
        if (r != 0) return r;
        hero.m_nBlockItemWait = Steps() * 60;
        hero.m_nPrevBlock = nBlock;
        bGiven = true;
      }
    }
  }
  // The step that gives an item counts as the timer's first.
  if (hero.m_nBlockItemWait > 0) {
    if (hero.m_bAirborne) {
      hero.m_nBlockItemWait = 0;
    } else {
      --hero.m_nBlockItemWait;
      if (!bGiven && nBlock != hero.m_nPrevBlock) {
        hero.m_nBlockItemWait = 0;
        if (hero.m_dVY >= 0) hero.m_dVY += 1.0;
      }
    }
  }
  return 0;
}
