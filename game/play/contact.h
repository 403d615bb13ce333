// The contact rules of a simulation step: blocks, screen edges, block characters,
// teams, riding, pick-up, the death rule and the end of a stage.
#pragma once

class cCharaBase;
class cItem;
class cPlayer;
class cStageScene;

// Each returns 0 (nothing), 1 (blocked) or 2 (the character must die).
void ClearContactFlags(cCharaBase& chara);
void SavePosition(cCharaBase& chara);
void RestorePosition(cCharaBase& chara);
int CheckSideBlocks(cCharaBase& chara);
int CheckSideBlocksAgain(cCharaBase& chara);
int CheckVerticalBlocks(cCharaBase& chara);
int CheckFloorAndCeiling(cCharaBase& chara);
int ClampToScreenX(cCharaBase& chara);
int ClampToScreenY(cCharaBase& chara);
void ApplyGravity(cCharaBase& chara);
void DecayKnockbackX(cCharaBase& chara);
void DecayKnockbackY(cCharaBase& chara);
int IsPlaceBlocked(cCharaBase& chara);
int SolidContact(cCharaBase& chara, cStageScene& scene);

// 0 go on, 1 the stage is finished, 2 the hero dies.
int CheckTeamContacts(cStageScene& scene);
int CarryRider(cCharaBase& rider);
int PickUpItems(cPlayer& hero);
int ApplyItem(cItem* lpItem, cCharaBase& chara);
int DeathRule(cStageScene& scene, cCharaBase& chara);
void FinishStage(cStageScene& scene);
