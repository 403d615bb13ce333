// Characters, items and blocks entering the live stage: from the stage's cells at
// set-up, and from the summon commands while it runs.
#pragma once

#include <list>

class cChara;
class cEdBlock;
class cEdChara;
class cEdShot;
class cEdItem;
class cItem;

// The summon command's characters at (x, y): clones inside the stage whose place is free;
// each joins its side list. Returns the count.
int SpawnChara(std::list<cChara>& list, double x, double y, int nSide, int nFacing, const cEdShot& rec,
               const cEdChara& def, int& nNextId);
// 1 when the item was kept.
int SpawnItem(std::list<cItem>& list, double x, double y, const cEdShot& rec, const cEdItem& def, int& nNextId);
// The block summon at (x, y) by the record's kind and fail switches.
void SummonBlock(double x, double y, const cEdShot& rec, const cEdBlock& block);
