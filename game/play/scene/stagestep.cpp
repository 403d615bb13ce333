// The play frame: input, clocks and the simulation steps with their passes.
#include <iterator>

#include "common/hooks.h"
#include "common/report.h"
#include "game/data/globals.h"
#include "game/play/contact/contact.h"
#include "game/play/contact/damage.h"
#include "game/play/draw/stagedraw.h"
#include "game/play/flow/trigger.h"
#include "game/play/input/input.h"
#include "game/play/move/shot.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/replayslots.h"
#include "game/play/scene/stagescene.h"
#include "model/stage_settings.h"

namespace {

// STEP_END_FRAME makes PlayFrame return at once, skipping the frame's remaining steps and its
// DrawStage. The passes report the same with a plain 1, which SimulationStep turns into this
// value.
enum { STEP_GO_ON = 0, STEP_END_FRAME = 1 };

// Needs touches on two opposite sides at once: left with right, or up with down. Left with down,
// as in a corner, is not a crush.
bool Crushed(const cCharaBase& c) {
  const int t = c.m_nTouch;
  return ((t & TOUCH_LEFT) && (t & TOUCH_RIGHT)) || ((t & TOUCH_UP) && (t & TOUCH_DOWN));
}

}  // namespace

void cStageScene::FinishAndEnd() {
  FinishStage(*this);
  m_nState = STAGE_STAGEEND;
}

// The callers in this file ignore the result and end the frame either way; it only tells whether
// Die also finished the stage.
int cStageScene::HeroDies() {
  m_lpProgram->Sound(8);
  if (Die(*this, Player().At(0)) == 1) {
    FinishAndEnd();
    return 1;
  }
  return 0;
}

void cStageScene::PlayFrame() {
  if (m_bQuit) {
    CloseMainWindow(CLOSE_POST);
    return;
  }
  if (CheckPauseKey()) {
    m_nStepCounter = 0;
    m_nState = STAGE_PAUSEMENU;
    return;
  }
  if (m_lpProgram->ReplaySaveKeys()) return;

  cPlayer& hero = Player().At(0);
  cInput& in = Input.At(0);
  // Outside a replay, blanking and the latch come before the history and StepReplayInput, so both
  // receive the input as the hero will play it. In a replay the live keys are dropped first and
  // neither filter is applied.
  if (m_Context.nStartKind != 4) {
    if (hero.m_bBlankDirs) {
      in.ClearDirs();
      in.m_nDirNumber = DIR_NONE;
    }
    if (hero.m_bBlankButtons) in.ClearButtons();
    // While the latch is set, held buttons read as none; the first frame with m_wButtons at 0
    // releases it.
    if (in.m_wButtons == 0)
      m_bInputLatch = 0;
    else if (m_bInputLatch)
      in.ClearButtons();
    in.PushHistory();
    in.UpdateRuns();
    StepReplayInput(in, 0, m_System.m_bReplayKeys);
  } else {
    in.ClearDirs();
    in.ClearButtons();
    if (StepReplayInput(in, 1, 0)) {
      // A used-up log plays the stage again from its start, with the same seed.
      StoryData.RestoreStageState(1, m_Context.nGameMode, m_Context.bTestPlay);
      SetStage(1, 1);
      m_nState = STAGE_STARTWAIT;
      return;
    }
    in.PushHistory();
    in.UpdateRuns();
  }

  m_Clocks.AdvancePlayClock();
  // The limit advances even while the hero is dead; only the death is skipped then. Running out
  // ends the frame before any step or drawing.
  if (m_Clocks.AdvanceTimeLimit(-1) && !hero.m_bDead) {
    HeroDies();
    return;
  }

  // These flags last for the whole frame, so they are cleared here once, while the contact flags
  // are cleared in each SimulationStep.
  ClearStepFlags(hero);
  for (cChara& c : CharaList())
    if (!c.m_bDead) ClearStepFlags(c);

  const int nSteps = Steps();
  if (nSteps <= 0) {
    DrawStage(*this, 1, 0, 1, 1);
    return;
  }
  for (int i = 1; i <= nSteps; ++i) {
    m_Clocks.SetFrameStep(i - 1);
    if (SimulationStep(i) == STEP_END_FRAME) return;
    // A rule may have finished the stage without ending the frame's steps.
    if (m_nState != STAGE_PLAYFRAME) return;
  }
  DrawStage(*this, 1, 0, 1, 1);
}

// Order matters: flags are cleared and positions saved before anything moves, then come block
// characters, hero, other characters, shots and items. The hero's death is tested again before
// each pass because an earlier one may have caused it; shots go on moving even when he is dead.
int cStageScene::SimulationStep(int nIndex) {
  // Removals during the step only mark: its passes hold list positions across flows that
  // may kill, summon or vanish any character. The marked ones are freed as it ends.
  const cCharaWalk walk(*this);
  m_Clocks.BeginStep(nIndex);
  cPlayer& hero = Player().At(0);

  StepInvincibility(hero);
  StepPrologue();

  // One walk for the characters' invincibility, lifetime, contact flags and saved
  // position. Each touches only its own character's fields, and none of them is read
  // by the prologue, by a removal (which lets riders down) or by the hero's part below,
  // so their order across characters does not matter.
  const bool bLifetimes = !hero.m_bDead;
  for (auto it = CharaList().begin(); it != CharaList().end();) {
    cChara& c = *it;
    StepInvincibility(c);
    // The count drops before the test, so a lifetime of 2 becomes 1, then 0, and the character
    // goes on the third step at -1. LIFE_UNLIMITED is tested first and never counts down.
    // Lifetimes stand still while the hero is dead.
    if (bLifetimes && !c.m_bDead && c.m_nLifeTime != LIFE_UNLIMITED && --c.m_nLifeTime < 0) {
      it = EraseChara(&c);
      continue;
    }
    ClearContactFlags(c);
    SavePosition(c);
    ++it;
  }
  if (bLifetimes) {
    for (auto it = ItemList().begin(); it != ItemList().end();) {
      if (it->m_nLifeTime != LIFE_UNLIMITED && --it->m_nLifeTime < 0)
        it = ItemList().erase(it);
      else
        ++it;
    }
  }

  ClearContactFlags(hero);
  SavePosition(hero);
  hero.m_nPrevBlock = hero.m_nBlockUnder;
  // The carrier's place is noted before the passes below move it. If the carrier is not found, the
  // old values stay.
  if (hero.m_bRiding) {
    if (const cCharaBase* lpCarrier = m_Live.FindChara(hero.m_nCarrierId)) {
      hero.m_dCarrierX = lpCarrier->m_dX;
      hero.m_dCarrierY = lpCarrier->m_dY;
    }
  }

  m_Scroll[0].Step();
  m_Scroll[1].Step();

  if (!hero.m_bDead && BlockCharaPass()) return STEP_END_FRAME;
  if (!hero.m_bDead && HeroPass()) return STEP_END_FRAME;
  if (!hero.m_bDead && CharaPass()) return STEP_END_FRAME;
  StepShots(*this, m_Live.Shots(), nIndex == 1);
  if (nIndex == 1 && !hero.m_bDead) AutoVanishPasses();

  // The first nonzero result skips the checks after it: 1 finishes the stage, 2 kills the hero,
  // and both end the frame.
  if (!hero.m_bDead) {
    int r = ApplyBlockItem(hero);
    if (r == 0) r = CheckTeamContacts(*this);
    if (r == 0 && !hero.m_bDead) r = PickUpItems(*this, hero);
    if (r == 1) {
      FinishAndEnd();
      return STEP_END_FRAME;
    }
    if (r == 2) {
      HeroDies();
      return STEP_END_FRAME;
    }
  }
  return STEP_GO_ON;
}

// Update flows of a character and its death when they leave it at HP 0; 1 ends the frame.
int cStageScene::CharaDeathAfterFlows(cChara& c, bool& bErased, std::list<cChara>::iterator& next) {
  const int r = DeathRule(*this, c);
  // With this setting on, the character stays in the list unless the death rule gives 1; otherwise
  // it is erased at once. The caller's next changes only on an erase.
  if (m_System.m_bDeathEffectByCommand) {
    if (r == 1) {
      next = EraseChara(&c);
      bErased = true;
      return 1;
    }
    m_lpProgram->Sound(9);
  } else {
    next = EraseChara(&c);
    bErased = true;
  }
  return r != 0 ? 1 : 0;
}

// Death takes precedence: a character that both dies and vanishes in one move gets its death rule.
// Knock-back decays only for one that does neither.
int cStageScene::EndCharaMove(cChara& c, bool bDies, bool bVanish, std::list<cChara>::iterator& next) {
  if (bDies) {
    m_lpProgram->Sound(9);
    const int r = DeathRule(*this, c);
    if (r == 1) EraseChara(&c);
    return r != 0;
  }
  if (bVanish) {
    next = EraseChara(&c);
  } else {
    DecayKnockbackX(*this, c);
    DecayKnockbackY(*this, c);
  }
  return 0;
}

int cStageScene::BlockCharaPass() {
  // Without block characters the walk would pass over every character.
  if (m_Live.BlockCharas().empty()) return 0;
  for (auto it = CharaList().begin(); it != CharaList().end();) {
    cChara& c = *it;
    // Taken before the flows run. It stays valid even if they remove that neighbour, because the
    // step's cCharaWalk keeps marked nodes until it closes.
    auto next = std::next(it);
    if (!c.m_Def.m_cBlock || c.m_bDead || !c.m_bPresent || !c.m_bActing) {
      it = next;
      continue;
    }
    FireTrigger(*this, c, 0);
    if (c.Update(*this, 0)) {
      bool bErased = false;
      if (CharaDeathAfterFlows(c, bErased, next)) return 1;
      it = next;
      continue;
    }
    if (bDeathCheck && CheckHPAfterStatusChange()) return 1;
    // Vanishing (4 from MoveX, 8 from MoveY) and death are only noted here, so the remaining block
    // checks still run before EndCharaMove decides.
    bool bVanish = c.MoveX(*this) == 4;
    bool bDeath = CheckSideBlocks(*this, c) == 2;
    ApplyGravity(*this, c);
    const int y = c.MoveY(*this);
    if (y == 7) bDeath = true;
    if (y == 8) bVanish = true;
    // The check stands left of the || so that it runs even when bDeath is already set.
    const bool bDies = CheckVerticalBlocks(*this, c) == 2 || bDeath;
    if (EndCharaMove(c, bDies, bVanish, next)) return 1;
    it = next;
  }
  return 0;
}

int cStageScene::HeroPass() {
  cPlayer& hero = Player().At(0);
  FireTrigger(*this, hero, 0);
  if (hero.Update(*this, 0)) {
    HeroDies();
    return 1;
  }
  if (m_nPending == PENDING_FINISH) {
    FinishAndEnd();
    return 1;
  }
  if (m_nPending == PENDING_DIE) {
    HeroDies();
    return 1;
  }
  if (bDeathCheck && CheckHPAfterStatusChange()) return 1;
  ApplyBlockAction(hero);
  if (hero.m_bRiding) CarryRider(*this, hero);
  hero.MoveX(*this);
  ClampToScreenX(*this, hero);
  const char* lpReason = nullptr;
  // Read before the contact checks. When a mode change is under way, crushing and the deaths "Dead
  // 6" to "Dead 8" are waived, but "Dead 1" to "Dead 5" still count.
  const bool bGuard = hero.m_nModeChange == 0;
  if (CheckSideBlocks(*this, hero) == 2) lpReason = "Dead 1";
  if (!lpReason) {
    ClampToScreenX(*this, hero);
    ApplyGravity(*this, hero);
    if (hero.MoveY(*this) == 7) lpReason = "Dead 2";
  }
  // The clamp runs on both sides of CheckVerticalBlocks, so the position that check leaves is held
  // to the screen too.
  if (!lpReason && ClampToScreenY(*this, hero) == 2) lpReason = "Dead 3";
  if (!lpReason && CheckVerticalBlocks(*this, hero) == 2) lpReason = "Dead 4";
  if (!lpReason && ClampToScreenY(*this, hero) == 2) lpReason = "Dead 5";
  // Does nothing once a reason stands, so the first cause is the one reported. It puts the hero
  // back where SavePosition found him at the start of the step. It is called twice because a touch
  // on one side may be joined by the opposite one during the checks in between.
  const auto crush = [&](const char* lpWhy) {
    if (lpReason || !Crushed(hero) || !bGuard) return;
    const int t = hero.m_nTouch;
    ReportF("Player[P1].LRUD = %d,%d,%d,%d", (t & TOUCH_LEFT) ? 1 : 0, (t & TOUCH_RIGHT) ? 1 : 0, (t & TOUCH_UP) ? 1 : 0,
            (t & TOUCH_DOWN) ? 1 : 0);
    RestorePosition(hero);
    lpReason = lpWhy;
  };
  crush("Dead SP");
  if (!lpReason && SolidContact(hero, *this) == 2 && !hero.m_bDead && bGuard) lpReason = "Dead 6";
  // The repeated check is called before bGuard is tested, so it runs during a mode change as well;
  // only its deadly result is dropped.
  if (!lpReason && (hero.m_nTouch & (TOUCH_LEFT | TOUCH_RIGHT)) && CheckSideBlocksAgain(*this, hero) == 2 &&
      !hero.m_bDead && bGuard)
    lpReason = "Dead 7";
  if (!lpReason && (hero.m_nTouch & (TOUCH_UP | TOUCH_DOWN)) && CheckFloorAndCeiling(*this, hero) == 2 && !hero.m_bDead &&
      bGuard)
    lpReason = "Dead 8";
  crush("Dead 9");
  if (!lpReason) {
    DecayKnockbackX(*this, hero);
    DecayKnockbackY(*this, hero);
    return 0;
  }
  ReportF("%s", lpReason);
  HeroDies();
  return 1;
}

int cStageScene::CharaPass() {
  for (auto it = CharaList().begin(); it != CharaList().end();) {
    cChara& c = *it;
    auto next = std::next(it);
    if (c.m_Def.m_cBlock || c.m_bDead || !c.m_bPresent || !c.m_bActing) {
      it = next;
      continue;
    }
    FireTrigger(*this, c, 0);
    if (c.Update(*this, 0)) {
      // Removed while its flows ran: no death rule for it.
      if (c.m_bRemoveRequest) {
        // The successor is read afresh, since the flows may have changed the list after next was
        // taken.
        it = std::next(it);
        continue;
      }
      bool bErased = false;
      if (CharaDeathAfterFlows(c, bErased, next)) return 1;
      it = next;
      continue;
    }
    if (bDeathCheck && CheckHPAfterStatusChange()) return 1;
    if (c.m_bRiding) CarryRider(*this, c);
    bool bVanish = c.MoveX(*this) == 4;
    bool bDeath = CheckSideBlocks(*this, c) == 2;
    ApplyGravity(*this, c);
    const int y = c.MoveY(*this);
    if (y == 7) bDeath = true;
    if (y == 8) bVanish = true;
    if (CheckVerticalBlocks(*this, c) == 2) bDeath = true;
    if (SolidContact(c, *this) == 2) bDeath = true;
    // Unlike in HeroPass, the results of these two checks are not used; death here comes from
    // bDeath or from the touches Crushed reads afterwards.
    CheckSideBlocksAgain(*this, c);
    CheckFloorAndCeiling(*this, c);
    const bool bDies = Crushed(c) || bDeath;
    if (EndCharaMove(c, bDies, bVanish, next)) return 1;
    it = next;
  }
  return 0;
}

// Also serves lists other than the scene's own. Only shots of the scene's list go through
// EraseShot, which takes them out of their side list too.
void StepShots(cStageScene& sc, ShotList& list, bool bFirstStepOfFrame) {
  const bool bSceneList = &list == &sc.Live().Shots();
  for (auto it = list.begin(); it != list.end();) {
    cShot& s = *it;
    bool bEnds = s.Step(sc) != 0;
    if (!bEnds) {
      s.ShotGravity(sc);
      s.MoveY(sc);
      s.MoveX(sc);
      // The vanish area is tested on the first step of a frame only, and a shot found outside it
      // skips the block test.
      bEnds = (bFirstStepOfFrame && s.ChecksVanishArea() && s.OutsideVanishArea(sc)) || s.HitsBlock(sc);
    }
    if (!bEnds)
      ++it;
    else
      it = bSceneList ? sc.EraseShot(it) : list.erase(it);
  }
}

void cStageScene::AutoVanishPasses() {
  const int areas[2] = {VANISH_ENEMY, VANISH_ENEMY_BLOCK};
  for (int k = 0; k < 2; ++k) {
    if (!m_bAutoVanish[k]) continue;
    for (auto it = CharaList().begin(); it != CharaList().end();) {
      cChara& c = *it;
      const bool bBlock = c.m_Def.m_cBlock != 0;
      // Round 0 takes the non-block enemies and round 1 the block ones, each with its own area.
      // Inside the step's walk EraseChara only marks, whereas items below are erased at once.
      if (bBlock == (k == 1) && !c.m_bDead && c.m_bPresent && c.IsOutOfRange(*this, m_Settings.m_Vanish[areas[k]]))
        it = EraseChara(&c);
      else
        ++it;
    }
  }
  if (m_bAutoVanish[2]) {
    for (auto it = ItemList().begin(); it != ItemList().end();) {
      if (it->IsOutOfRange(*this, m_Settings.m_Vanish[VANISH_ITEM]))
        it = ItemList().erase(it);
      else
        ++it;
    }
  }
}
