// Characters, items and blocks entering the live stage: from the stage's cells at
// set-up, and from the summon commands while it runs.
#pragma once

#include <list>

class cChara;
class cEdBlock;
class cEdChara;
class cEdShot;
class cEdItem;
class cGameObject;
class cItem;
class cStageScene;

// Every clone of the cell's character that lies inside the stage, appended to the list;
// nNextId grows by one per character kept. lpHeld: the item the character carries.
void CreateCharasFromCell(cStageScene& scene, std::list<cChara>& list, int nCol, int nRow, int& nNextId,
                          const cEdChara& cell, const cItem* lpHeld);
// The cell's item when it lies inside the stage; nNextId grows when it is kept.
void CreateItemFromCell(cStageScene& scene, std::list<cItem>& list, int nCol, int nRow, int& nNextId,
                        const cEdItem& cell);
// The summon command's characters at (x, y) (stage dots from the stage's first cell):
// clones inside the stage whose place is free; each joins its side list. Returns the count.
int SpawnChara(cStageScene& scene, std::list<cChara>& list, double x, double y, int nSide, int nFacing,
               const cEdShot& rec, const cEdChara& def, int& nNextId);
// 1 when the item was kept.
int SpawnItem(cStageScene& scene, std::list<cItem>& list, double x, double y, const cEdShot& rec,
              const cEdItem& def, int& nNextId);
// Summon kinds of the block summon command.
enum { SUMMON_PLACE = 0, SUMMON_ERASE = 1, SUMMON_TOGGLE = 2 };
// The block summon at (x, y) grid dots by the record's kind and fail switches.
void SummonBlock(cStageScene& scene, double x, double y, const cEdShot& rec, const cEdBlock& block);
// 1 when a fail switch refuses the summon; occupants get their squeezed mark.
int MarkBlockOccupants(cStageScene& scene, int nIndex, int nCol, int nRow, const cEdShot& rec);
// Strict: within the stage's own cells; otherwise within the play area.
bool IsInsideStage(const cStageScene& scene, const cGameObject& obj, int bStrict);
