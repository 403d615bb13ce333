// Shot commands fire volleys of formations; the summon commands place their blocks,
// characters and items with the same formations.
#pragma once

#include "game/play/move/shot.h"

class cCharaBase;
class cStageScene;
class cRunningCommand;

// The direction code of the record's direction choice for the user.
int ShotDirectionCode(const cStageScene& scene, const cEdShot& rec, const cCharaBase& user);

// The kind of the running command's record says what is made. The record is the caller's:
// a launch writes a giant factor of 0 back as 1.
void FireShotVolley(cStageScene& scene, ShotList& list, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec);
void SummonCharaVolley(cStageScene& scene, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec);
void SummonItemVolley(cStageScene& scene, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec);
void SummonBlockVolley(cStageScene& scene, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec);

typedef void (*FORMATIONHANDLER)(cStageScene& scene, ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec,
                                 SHOTLAUNCH& l);
enum { FORMATION_KINDS = 6 };
extern FORMATIONHANDLER FormationHandlers[FORMATION_KINDS];
void FormLineA(cStageScene& scene, ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec, SHOTLAUNCH& l);
void FormLineB(cStageScene& scene, ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec, SHOTLAUNCH& l);
void FormSpread(cStageScene& scene, ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec, SHOTLAUNCH& l);
void FormThunder(cStageScene& scene, ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec, SHOTLAUNCH& l);
void FormBurst(cStageScene& scene, ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec, SHOTLAUNCH& l);
void FormEncircle(cStageScene& scene, ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec, SHOTLAUNCH& l);

// One element at the launch record's current position.
void SpawnFormationElement(cStageScene& scene, ShotList* lpList, SHOTLAUNCH& l, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec);
