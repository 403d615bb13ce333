// Shot commands fire volleys of formations; the summon commands place their blocks,
// characters and items with the same formations.
#pragma once

#include "game/play/move/shot.h"

class cCharaBase;
class cRunningCommand;

// The direction code of the record's direction choice for the user.
int ShotDirectionCode(const cEdShot& rec, const cCharaBase& user);

// The kind of the running command's record says what is made. The record is the caller's:
// a launch writes a giant factor of 0 back as 1.
void FireShotVolley(ShotList& list, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec);
void SummonCharaVolley(cCharaBase& user, cRunningCommand& cmd, cEdShot& rec);
void SummonItemVolley(cCharaBase& user, cRunningCommand& cmd, cEdShot& rec);
void SummonBlockVolley(cCharaBase& user, cRunningCommand& cmd, cEdShot& rec);

typedef void (*FORMATIONHANDLER)(ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec,
                                 SHOTLAUNCH& l);
enum { FORMATION_KINDS = 6 };
extern FORMATIONHANDLER FormationHandlers[FORMATION_KINDS];
void FormLineA(ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec, SHOTLAUNCH& l);
void FormLineB(ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec, SHOTLAUNCH& l);
void FormSpread(ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec, SHOTLAUNCH& l);
void FormThunder(ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec, SHOTLAUNCH& l);
void FormBurst(ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec, SHOTLAUNCH& l);
void FormEncircle(ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec, SHOTLAUNCH& l);

// One element at the launch record's current position.
void SpawnFormationElement(ShotList* lpList, SHOTLAUNCH& l, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec);
