// What every character of a live stage has: its own chara record with its flows, the
// running state of those flows, HP and SP, hit rectangles and the target links.
#pragma once

#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "common/checked.h"
#include "game/play/draw/effectrunner.h"
#include "game/play/flow/runflow.h"
#include "game/play/objects/gameobject.h"
#include "model/placeable_chara.h"

struct DDSURFACEDATA;
class cCharaBase;
class cItem;
class cContactShot;
class cStageScene;

enum { FLOW_GROUPS = 27 };
// Contact flags of the block rules.
enum { TOUCH_LEFT = 1, TOUCH_RIGHT = 2, TOUCH_UP = 4, TOUCH_DOWN = 8 };
// Trigger kinds that flow stepping and firing look at.
enum { TRIGGER_DAMAGE = 1, TRIGGER_IMPACT = 2, TRIGGER_DEATH = 3, TRIGGER_BEFORE_START = 18 };

struct GAUGE {
  int32_t nSteps = 0;       // left of the change display
  int32_t nLength = 0;      // dots of 50
  double dChange = 0;       // dots
  double dStep = 0;         // dots per frame
};

// An animation that a command started on the character, keyed by its flow's serial.
struct ANIMENTRY {
  cAnimSequence Anim;
  int32_t bOverride = 1;
  int32_t nCount = 0;
  int32_t nSecond = 0;
  int32_t nSerial = 0;
  int32_t bStopped = 0;
};

// Everything a character copies with itself. The target links are kept apart in
// cCharaBase: a copy is another character, and links always name the object that holds them.
class cCharaState : public cGameObject {
 public:
  cEdChara m_Def;
  int32_t m_nNextSerial = 0;
  cCheckedVector<cRunningFlow, CLOSE_POST> m_vFlows;
  // TriggerBit of every flow's trigger: most triggers fired find no flow to start. Made
  // by the flow-set functions (flowsets.cpp), the only ones that change m_vFlows.
  uint64_t m_nFlowTriggers = 0;
  cCheckedVector<int8_t, CLOSE_POST> m_bbBusy, m_bbReleased, m_bbStarted;
  int32_t m_bReleasePending = 0;
  int32_t m_bFlowDeleted = 0;
  double m_dSpawnX = 0, m_dSpawnY = 0;
  int32_t m_bAnimOverride = 0;
  double m_dImposedX = 0, m_dImposedY = 0, m_dPrevImposedY = 0;
  int32_t m_nModeChange = 0;
  int32_t m_bDead = 0;
  int32_t m_nDeathCount = 0;
  int32_t m_nHP = 0, m_nSP = 0;
  GAUGE m_HpGauge, m_SpGauge;
  cEffectRunner m_Effect;  // the current chara effect
  int32_t m_bVanished = 0;
  int32_t m_nSight = 0;  // dots
  HITRECT m_BodyRect, m_ShotRect;
  cCheckedVector<int32_t, CLOSE_POST> m_vVars;  // 0 and v1..v8
  std::list<ANIMENTRY> m_Schedule;

  // Block and character contact, kept by the contact rules.
  int32_t m_nTouch = 0;  // TOUCH_*
  int32_t m_bRiding = 0;  // stands on the block character m_nCarrierId
  int32_t m_nCarrierId = 0;
  double m_dCarrierX = 0, m_dCarrierY = 0, m_dCarrierRight = 0, m_dCarrierBottom = 0;
  int32_t m_bPushed = 0;
  int32_t m_nLastBlockSide = -1;  // 0 a block on the left, 1 on the right
  double m_dSavedX = 0, m_dSavedY = 0, m_dSavedRight = 0, m_dSavedBottom = 0;
  int32_t m_nAirSteps = 0;
  int32_t m_nBlockUnder = -1, m_nLastBlock = -1;  // cell indices, -1 none
  // After damage: steps without any damage, and per attacker id the steps it cannot hit again.
  int32_t m_nInvincible = 0;
  std::vector<std::pair<int32_t, int32_t>> m_vAttackerTimers;
  int32_t m_bBounce = 0;
  int32_t m_nBounceId = 0;
  double m_dBounceX = 0;
  int32_t m_bGravityHold = 0;
  int32_t m_bHidden = 0;
  int32_t m_bImpact = 0;
  // Jump states.
  int32_t m_bAirborne = 0;
  // Each refuses a jump command while set. A: the head met a ceiling, a block's or a
  // block character's, and the rise ended. B: the hero has been off any floor for
  // eight steps; landing on a block or a block character clears it. C: cleared where a
  // computer character lands on a block or block character; no rule sets it.
  int32_t m_bBlockA = 0, m_bBlockB = 0, m_bBlockC = 0;
  int32_t m_bRiseEnded = 0;
  int32_t m_bJumping = 0;
  int32_t m_bAirJump = 0;
  // Stage run state: life, removal, crush and block bookkeeping of the play step.
  int32_t m_nLifeTime = 2147483647;  // steps; 2147483647 never runs out
  int32_t m_bRemoveRequest = 0;  // removed during a walk of the character list, not yet freed
  int32_t m_nSqueezed = 0;

 protected:
  cCharaState();
  cCharaState(const cCharaState&) = default;
  cCharaState& operator=(const cCharaState&) = default;
};

class cCharaBase : public cCharaState {
 public:
  cCharaBase() = default;
  // A copy points its flows into its own record, aims at the same target, and no
  // character aims at it yet.
  cCharaBase(const cCharaBase& other);
  cCharaBase& operator=(const cCharaBase& other);
  // A move keeps the identity: whoever aimed at the source aims at the new place.
  cCharaBase(cCharaBase&& other) noexcept;
  cCharaBase& operator=(cCharaBase&& other) noexcept;
  ~cCharaBase() override;

  void ShiftYForScale(cStageScene& scene, int nNew, int nOld) override;
  void MoveCenterTo(cStageScene& scene, double x, double y) override;
  void MoveCenterToAndStop(cStageScene& scene, double x, double y, cRunningCommand* lpCmd) override;
  void MoveCenterXTo(cStageScene& scene, double x) override;
  void MoveCenterXToAndStop(cStageScene& scene, double x, cRunningCommand* lpCmd) override;
  void MoveCenterYTo(cStageScene& scene, double y) override;
  void MoveCenterYToAndStop(cStageScene& scene, double y, cRunningCommand* lpCmd) override;

  // What the hero and the computer characters each do their own way: the state a copy
  // takes, the held item, the position sync after a move, the moves of a step, the
  // flows' update and the jump command.
  virtual void CopyCharaState(const cCharaBase& other);
  virtual cItem* GetHeldItem() { return nullptr; }
  virtual int SyncPosX(cStageScene&) { return 0; }
  virtual int SyncPosY(cStageScene&) { return 0; }
  virtual int MoveX(cStageScene&) { return 0; }
  virtual int MoveY(cStageScene&) { return 0; }
  virtual int Update(cStageScene& scene, int bDying) { return 0; }
  virtual int Jump(cStageScene&, cRunningCommand& cmd) { return 0; }

  // Set-up for a new life on the stage (flows are inserted by the caller).
  void SetupChara(cStageScene& scene, const cEdChara* lpDef, double dCentreX, double dCentreY, int nClone);
  void PlaceAtCell(cStageScene& scene, int nCol, int nRow);
  // The body rectangle; bStanding puts it on the cell floor.
  void SetHitBoxOffsets(int bStanding, int nWidth, int nHeight);
  void SetTarget(cCharaBase* lpTarget);

  // Flow sets.
  int InsertFlows(cStageScene& scene, const cCheckedVector<cEdFlow>& flows, int nFacing, int nMode, int nPosition);
  void RemoveFlow(int nIndex);
  int RemoveFlowsById(int nId, int bById);
  void RelinkFlows();
  // Remakes m_nFlowTriggers; every change of m_vFlows ends with it.
  void SummariseTriggers();
  // Steps the running flows (the middle of Update): 1 when the character is finished.
  // Only characters other than the hero stop on vanishing.
  int StepFlows(cStageScene& scene, int bDying, int bCanVanish);
  // Removes the flows marked for deletion and releases the ended groups.
  void FinishFlowStep();

  int ChangeHP(int nDelta, int bForce, int bShowGauge);
  void ChangeSP(int nDelta, int bShowGauge);
  // The gauge's change display for a change already made; 0 shows nothing.
  void StartHpGauge(int nDelta);
  void StartSpGauge(int nDelta);
  void ApplyImpact(const cStageScene& scene, int nStrength, double dx, double dy);
  void ApplyContactImpact(const cStageScene& scene, const cCharaBase& attacker);
  // A shot's impact with its velocity, or a sword's with its facing.
  void ApplyShotImpact(const cStageScene& scene, int nImpact, double dVX, double dVY, int bSword, int nFacing);

  void SetAnimeSet(int nSet, int bForce);
  void BuildAnimationCues(const cStageScene& scene, cRunningFlow& flow);
  void PlayAnimationCues();
  void RemoveAnimEntries(int nSerial);
  // An entry that has run out goes; the others wait until resumed.
  void StopAnimEntries(int nSerial);
  void ResumeAnimEntries(int nSerial);
  // The picture number to show; unless frozen the animations advance first.
  int GetAnimValue(int bFrozen);
  // The HP and SP gauges above the character while a change shows.
  void DrawHpGauge(DDSURFACEDATA* lpSD);
  void DrawSpGauge(DDSURFACEDATA* lpSD);
  // The dark around the hero's sight over the whole view.
  void DrawSightMask(DDSURFACEDATA* lpSD);
  // The body with its chara effect and mark; a hidden body only runs its effect.
  void Draw(const cStageScene& scene, DDSURFACEDATA* lpSD, int bFrozen);
  // A dead body: 1 once its death display has played out.
  int DrawDead(const cStageScene& scene, DDSURFACEDATA* lpSD, int bFrozen);
  void StepEffectOnly(int bFrozen);

  // Movement that the move commands share.
  int ResolveDirection(const cStageScene& scene, int nChoice) const;
  void VelocityByDirection(const cStageScene& scene, cRunningCommand& cmd, double dSpeed, int nChoice);
  void VelocityByAngle(const cStageScene& scene, cRunningCommand& cmd, double dSpeed, int nChoice, int nAngle);
  void VelocityToTarget(const cStageScene& scene, cRunningCommand& cmd, double dSpeed, int nTargetX, int nTargetY, const cEdMove& move);
  void ApplyMove(const cStageScene& scene, double dVX, double dVY, int nTurn, cRunningCommand& cmd, const cEdMove& move, int bForce);
  void GroundTurnBack(cStageScene& scene, cRunningCommand& cmd, const cEdMove& move);
  void Pursue(cStageScene& scene, cRunningCommand& cmd, const cEdMove& move, cCharaBase* lpTarget, double x, double y);
  void AvoidOffScreen(const cStageScene& scene, cRunningCommand& cmd, const cEdMove& move);
  // The target's aim point for a command: its screen centre plus the command's offsets.
  void GetAimPoint(const cRunningCommand& cmd, const cEdMove& move, double* lpX, double* lpY) const;
  void MoveToward(cStageScene& scene, cRunningCommand& cmd, cCharaBase* lpTarget, double x, double y, int nSync, int bArrive);
  void MoveTowardX(cStageScene& scene, cRunningCommand& cmd, cCharaBase* lpTarget, double x, int nSync, int bArrive);
  void MoveTowardY(cStageScene& scene, cRunningCommand& cmd, cCharaBase* lpTarget, double y, int nSync, int bArrive);

  // The command body of the running command's kind.
  void RunCommand(cStageScene& scene, cRunningCommand& cmd);
  // The imposed vertical velocity step that begins every vertical move.
  void ImposedStepY(cStageScene& scene);
  bool IsPlayerOperated() const { return m_Def.m_cControl == 0; }
  bool IsFixedFacing() const { return m_Def.m_cFixedDirection != 0; }
  // The block under the feet outlives the step's cleared contact flags, so flows and
  // moves that run before the block checks still see a standing character.
  bool IsOnGround(cStageScene& scene) const;

  // Damage and death (damage.cpp).
  void StartDamageInvincibility(const cStageScene& scene);
  void AddAttackerTimer(const cStageScene& scene, int nKey);
  void StepInvincibility();
  bool IsDamageInvincible() const { return m_nInvincible > 0; }
  bool IsInvincibleTo(int nKey) const;
  // 1 when the HP reached 0.
  int TakeBodyDamage(cStageScene& scene, cCharaBase& attacker);
  int TakeShotDamage(cStageScene& scene, cContactShot& shot);
  // 1 when the stage must stop at this death at once.
  int Die(cStageScene& scene);

  // Clears the aims at this character and its own aim: the destructor's part, which a
  // removal from the stage makes at once.
  void Unlink();

  cCharaBase* m_lpTarget = nullptr;
  std::vector<cCharaBase*> m_vTargetedBy;
  std::vector<cContactShot*> m_vTargetedByShots;
  // Walks over m_vFlows now open (cFlowWalk): while one is, the vector must keep its
  // elements where they are. A copy starts with none.
  int32_t m_nFlowWalks = 0;

 private:
  void TakeIdentity(cCharaBase& other);
};

// While one lives the character's flows are being walked: stepped, or a flow of it runs
// its commands as it starts.
class cFlowWalk {
 public:
  explicit cFlowWalk(cCharaBase& chara) : m_Chara(chara) { ++chara.m_nFlowWalks; }
  ~cFlowWalk() { --m_Chara.m_nFlowWalks; }
  cFlowWalk(const cFlowWalk&) = delete;
  cFlowWalk& operator=(const cFlowWalk&) = delete;

 private:
  cCharaBase& m_Chara;
};
