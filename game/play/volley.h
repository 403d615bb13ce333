// Volleys: one formation of shots, or of summoned blocks, characters or items.
#pragma once

#include <list>

class cCharaBase;
class cEdShot;
class cRunningCommand;
class cShot;

void FireShotVolley(std::list<cShot>& shots, cCharaBase& user, cRunningCommand& cmd, const cEdShot& shot);
void SummonBlockVolley(cCharaBase& user, cRunningCommand& cmd, const cEdShot& shot);
void SummonCharaVolley(cCharaBase& user, cRunningCommand& cmd, const cEdShot& shot);
void SummonItemVolley(cCharaBase& user, cRunningCommand& cmd, const cEdShot& shot);
