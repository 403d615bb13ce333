// The contact rules of one simulation step: characters against the block grid and the
// screen edges, against block characters, teams against teams, riding, items, and the
// death rule with the finish of the stage.
#pragma once

#include <list>

#include "game/play/objects/gameobject.h"

class cCharaBase;
class cChara;
class cEdShot;
class cItem;
class cPlayer;
class cStageScene;

// Results of the checks: go on, blocked (placement tests), the character dies; the team
// and item rules use 1 for "the stage is finished".
enum { CHECK_GO_ON = 0, CHECK_BLOCKED = 1, CHECK_DIES = 2, CHECK_FINISHED = 1 };

// A live shot or sword as the team contacts see it; the shot class is one.
class cContactShot {
 public:
  virtual ~cContactShot() = default;
  // Box, side, on-screen flag, velocity and facing.
  virtual cGameObject& ShotBody() = 0;
  // Power, impact, item, piercing and the vanish-on-shot switch with its value.
  virtual const cEdShot& ShotRecord() const = 0;
  virtual int IsSword() const = 0;
  virtual bool HasHit(const cCharaBase* lpChara) const = 0;
  virtual void AddHit(cCharaBase* lpChara) = 0;
  // The character it homes on is gone.
  virtual void ClearTarget() = 0;
};

// Block grid scans: a cell index of the scene's grid.
int FindEdgeCell(cStageScene& scene, const cCharaBase& chara, double x1, double y1, double x2, double y2);
int FindFloorCell(cStageScene& scene, const cCharaBase& chara);
int FindCornerCell(cStageScene& scene, const cCharaBase& chara, double x1, double y1, double x2, double y2);
// CellContact of FindCornerCell's cell, asking a cell's appearance conditions only as those
// two calls would.
int CornerContact(cStageScene& scene, const cCharaBase& chara, double x1, double y1, double x2, double y2);
// The contact value of a grid cell for the character's side.
int CellContact(cStageScene& scene, const cCharaBase& chara, int nIndex);
// std::fmod(x, 32.0) to the bit, without the library call (see blockcontact.cpp).
double DotsIntoCell(double x);

int CheckSideBlocks(cStageScene& scene, cCharaBase& chara);
int CheckSideBlocksAgain(cStageScene& scene, cCharaBase& chara);
int CheckVerticalBlocks(cStageScene& scene, cCharaBase& chara);
int CheckFloorAndCeiling(cStageScene& scene, cCharaBase& chara);
void Land(cStageScene& scene, cCharaBase& chara);
void HitCeiling(cStageScene& scene, cCharaBase& chara);
int ClampToScreenX(const cStageScene& scene, cPlayer& hero);
int ClampToScreenY(const cStageScene& scene, cPlayer& hero);
int IsPlaceBlocked(cStageScene& scene, cCharaBase& chara);

void ClearContactFlags(cCharaBase& chara);
void SavePosition(cCharaBase& chara);
void RestorePosition(cCharaBase& chara);
void ApplyGravity(const cStageScene& scene, cCharaBase& chara);
bool IsStanding(cStageScene& scene, const cCharaBase& chara);
void LeaveCarrier(cCharaBase& chara, int bMarkPushed);
void DecayKnockbackX(const cStageScene& scene, cCharaBase& chara);
void DecayKnockbackY(const cStageScene& scene, cCharaBase& chara);
// Left and right, or up and down.
bool IsSqueezed(const cCharaBase& chara);

// Block characters.
int SolidContact(cCharaBase& chara, cStageScene& scene);
void ResolveBlockCharaAxis(cCharaBase& chara, cStageScene& scene, int bVertical);
int IsOnCarrier(const cStageScene& scene, const cCharaBase& chara);
int IsOverBlockChara(const cStageScene& scene, const cCharaBase& chara);
int IsCrushedByBlockCharas(const cStageScene& scene, const cCharaBase& chara, double dLeft, double dTop, double dRight, double dBottom);
int IsBoxOnBlockChara(const cStageScene& scene, double dLeft, double dTop, double dRight, double dBottom, int nSelfId, int nExcludedId);
int IsBoxOverBlockChara(const cStageScene& scene, const cCharaBase& chara);

// Teams.
int CheckTeamContacts(cStageScene& scene);
int KillOrReport(cStageScene& scene, cCharaBase& chara);

// Riding, items, death and the finish.
int CarryRider(cStageScene& scene, cCharaBase& rider);
int PickUpItems(cStageScene& scene, cPlayer& hero);
int ApplyItem(cStageScene& scene, cItem* lpItem, cPlayer& hero);
int DeathRule(cStageScene& scene, cCharaBase& chara);
void FinishStage(cStageScene& scene);
// The item of palette source 1 (common) or 2 (stage) applied to player 1 as if picked up.
int ApplyPaletteItem(cStageScene& scene, int nSource, int nIndex);

// The stage's figures added to the run's totals; the stage end defines it.
void AddStageTotals(cStageScene& scene);
