/*
 * Puts characters, items and blocks into the stage. Objects share one path: a working copy of the
 * definition, Setup with the next id, placement on a cell or at dots, the definition's offset,
 * then the strict stage check; one that fails is dropped and its id goes to the next. Set-up from
 * cells resolves inheritance first and leaves the faction lists to cLiveObjects::IndexSides, while
 * SpawnChara also needs the place to be free and joins the lists itself. Blocks instead overwrite
 * a grid cell, which is restored when an occupant trips a fail switch.
 */
#include "game/play/objects/spawn.h"

#include <algorithm>

#include "game/data/stageload.h"
#include "game/play/contact/contact.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "model/behaviour_shot.h"
#include "model/stage_document.h"

namespace {

// Moves both edges of an axis by the same amount, so the box keeps its size.
void MoveBox(cGameObject& o, double dx, double dy) {
  o.m_dX += dx;
  o.m_dRight += dx;
  o.m_dY += dy;
  o.m_dBottom += dy;
}

// As a placement on a cell, for a cell whose top-left corner is (x, y) dots.
void PlaceAtDots(cStageScene& scene, cChara& c, double x, double y) {
  c.m_dX = x + c.m_nBaseDrawOffX + 0.5;
  c.m_dY = y + c.m_nBaseDrawOffY;
  c.ShiftForScale(scene, c.m_Def.m_cGiant, 1);
  c.SyncPosX(scene);
  c.SyncPosY(scene);
}

// Example: m_sRange 10 with Steps() at 2 gives 10 * 6 * 2 = 120.
int SummonLife(const cStageScene& scene, const cEdShot& rec) { return rec.m_sRange * 6 * scene.Steps(); }

}  // namespace

bool IsInsideStage(const cStageScene& scene, const cGameObject& obj, int bStrict) {
  if (!bStrict) return obj.IsInsideStage(scene, 1);
  return obj.m_dX >= 0 && obj.m_dRight < scene.m_Scroll[0].StageEnd() && obj.m_dY >= 0 &&
         obj.m_dBottom < scene.m_Scroll[1].StageEnd();
}

void CreateCharasFromCell(cStageScene& scene, std::list<cChara>& list, int nCol, int nRow, int& nNextId,
                          const cEdChara& cell, const cItem* lpHeld) {
  cEdChara def = cell;
  {
    // The palettes are in scope only while inheritance is resolved; the braces end that before
    // Setup runs.
    cStagePaletteScope scope(LoadedStage.PaletteVectors());
    def.ApplyInherit();
  }
  const double cx = (nCol + STAGE_MARGIN) * 32 + 16, cy = (nRow + STAGE_MARGIN) * 32 + 16;
  // The bound is inclusive: m_cCopies 2 tries three characters, and 0 still tries the cell's own.
  for (int i = 0; i <= def.m_cCopies; ++i) {
    cChara c;
    cEdChara rec = def;
    c.Setup(scene, nNextId, rec, lpHeld, cx, cy, i);
    c.PlaceAtCell(scene, nCol, nRow);
    MoveBox(c, def.GetSpawnOffsetX(i, c.m_nFacing), def.GetSpawnOffsetY(i, c.m_nFacing));
    if (!IsInsideStage(scene, c, 1)) continue;
    list.push_back(std::move(c));
    // c has been moved from, so the rectangle is worked out on the list's element.
    list.back().UpdateScreenRect(scene);
    ++nNextId;
  }
}

void CreateItemFromCell(cStageScene& scene, std::list<cItem>& list, int nCol, int nRow, int& nNextId,
                        const cEdItem& cell) {
  cEdItem def = cell;
  {
    cStagePaletteScope scope(LoadedStage.PaletteVectors());
    def.ApplyInherit();
  }
  cItem item;
  item.Setup(scene, nNextId, def, 0);
  item.PlaceAtCell(scene, nCol, nRow);
  MoveBox(item, def.m_sOffsetX, def.m_sOffsetY);
  if (!IsInsideStage(scene, item, 1)) return;
  list.push_back(item);
  list.back().UpdateObjectScreenRect(scene);
  ++nNextId;
}

int SpawnChara(cStageScene& scene, std::list<cChara>& list, double x, double y, int nSide, int nFacing,
               const cEdShot& rec, const cEdChara& def, int& nNextId) {
  cEdChara work = def;
  work.m_cFacingRight = static_cast<int8_t>(nFacing);
  work.m_cSide = static_cast<int8_t>(nSide);
  if (rec.m_bNoScore) work.m_nScore = 0;
  // x and y count from the first stage cell, so the margin is added; the extra 16 gives the cell's
  // centre for Setup and is taken off again for PlaceAtDots.
  const double cx = scene.m_Scroll[0].Margin() * 32 + x + 16, cy = scene.m_Scroll[1].Margin() * 32 + y + 16;
  int nKept = 0;
  for (int i = 0; i <= work.m_cCopies; ++i) {
    cChara c;
    cEdChara one = work;
    c.Setup(scene, nNextId, one, nullptr, cx, cy, i);
    PlaceAtDots(scene, c, cx - 16, cy - 16);
    MoveBox(c, work.GetSpawnOffsetX(i, c.m_nFacing), work.GetSpawnOffsetY(i, c.m_nFacing));
    if (!IsInsideStage(scene, c, 1)) continue;
    list.push_back(std::move(c));
    cChara& placed = list.back();
    // The place check passes over the newcomer itself: it joins the block characters after.
    if (IsPlaceBlocked(scene, placed)) {
      // Popping is enough here, because JoinSides, which stores the element's address, runs only
      // once the place has proved free.
      list.pop_back();
      continue;
    }
    placed.UpdateScreenRect(scene);
    if (rec.m_bRangeOn) placed.m_nLifeTime = SummonLife(scene, rec);
    scene.Live().JoinSides(placed);
    ++nNextId;
    ++nKept;
  }
  return nKept;
}

int SpawnItem(cStageScene& scene, std::list<cItem>& list, double x, double y, const cEdShot& rec,
              const cEdItem& def, int& nNextId) {
  cEdItem one = def;
  cItem item;
  item.Setup(scene, nNextId, one, 0);
  item.m_dX = x;
  item.m_dY = y;
  // Edges are inclusive: an item 32 wide at x 320 ends at 351.
  item.m_dRight = x + item.m_nWidth - 1;
  item.m_dBottom = y + item.m_nHeight - 1;
  MoveBox(item, def.m_sOffsetX, def.m_sOffsetY);
  if (!IsInsideStage(scene, item, 1)) return 0;
  // Set before push_back, which copies the item into the list.
  if (rec.m_bRangeOn) item.m_nLifeTime = SummonLife(scene, rec);
  list.push_back(item);
  list.back().UpdateObjectScreenRect(scene);
  ++nNextId;
  return 1;
}

int MarkBlockOccupants(cStageScene& scene, int nIndex, int nCol, int nRow, const cEdShot& rec) {
  const cStageCell& cell = scene.m_Grid.Cell(nIndex);
  // Column 12 spans 384 to 415.9, stopping short of the next cell's first dot at 416.
  const double l = nCol * 32, t = nRow * 32, r = l + 32 - 0.1, b = t + 32 - 0.1;
  for (cPlayer& p : scene.Player()) {
    if (p.m_bDead || cell.GetBlockContact(scene, p.m_nFaction) == 0 || !p.BoxOverlaps(l, t, r, b)) continue;
    p.m_nSqueezed = 2;
    // Leaves at the first refusal: marks already made stay, and occupants further on get none.
    if (rec.m_bFailOnPlayer) return 1;
  }
  for (cChara& c : scene.CharaList()) {
    if (!c.m_bPresent || c.m_bDead || c.m_bRemoveRequest || cell.GetBlockContact(scene, c.m_nFaction) == 0 ||
        !c.BoxOverlaps(l, t, r, b))
      continue;
    c.m_nSqueezed = 2;
    if (rec.m_bFailOnEnemy) return 1;
  }
  return 0;
}

namespace {

void PlaceBlock(cStageScene& scene, int nIndex, int nCol, int nRow, const cEdShot& rec, const cEdBlock& block) {
  cStageCell& cell = scene.m_Grid.Cell(nIndex);
  const cStageCell old = cell;
  // Only the cEdBlock part is replaced, so the latch has to be reset separately. The block is
  // written before the occupant test because that test reads the contact of whatever the cell
  // holds now.
  static_cast<cEdBlock&>(cell) = block;
  cell.m_nLatch = 0;
  const bool bCanFail = rec.m_bFailOnPlayer || rec.m_bFailOnEnemy;
  // The call stands first in the condition so that occupants are marked even with both fail
  // switches off.
  if (MarkBlockOccupants(scene, nIndex, nCol, nRow, rec) && bCanFail) cell = old;
}

void EraseBlock(cStageScene& scene, int nIndex) {
  cStageCell& cell = scene.m_Grid.Cell(nIndex);
  cEdBlock empty;
  if (!LoadedStage.m_vPalBlocks.empty()) empty = LoadedStage.m_vPalBlocks[0];
  static_cast<cEdBlock&>(cell) = empty;
  // Forced to 0 whatever palette entry 0 holds, so that a later toggle finds the cell empty and
  // places a block.
  cell.m_sGraphic = 0;
  cell.m_cBlockType = 0;
  cell.m_nLatch = 0;
}

}  // namespace

void SummonBlock(cStageScene& scene, double x, double y, const cEdShot& rec, const cEdBlock& block) {
  // Rounds to the nearest cell: x 47 gives 63 >> 5 = 1, x 48 gives 64 >> 5 = 2.
  const int nCol = static_cast<int>(x + 16.5) >> 5, nRow = static_cast<int>(y + 16.5) >> 5;
  if (!scene.m_Grid.Inside(nCol, nRow)) return;
  const int nIndex = scene.m_Grid.Index(nCol, nRow);
  cStageCell& cell = scene.m_Grid.Cell(nIndex);
  if (cell.m_cNoSummon) return;
  switch (rec.m_cBlockSummonMode) {
    case SUMMON_PLACE:
      PlaceBlock(scene, nIndex, nCol, nRow, rec, block);
      break;
    case SUMMON_ERASE:
      EraseBlock(scene, nIndex);
      break;
    case SUMMON_TOGGLE: {
      auto& v = scene.m_vToggledCells;
      // While a cell's index is in the list, further toggles leave it alone, so overlapping
      // summons cannot flip it back.
      if (std::find(v.begin(), v.end(), nIndex) != v.end()) return;
      // A block that has a graphic but fails the appearance check counts as absent and is
      // replaced.
      if (cell.m_sGraphic != 0 && CheckBlockAppearance(scene, cell))
        EraseBlock(scene, nIndex);
      else
        PlaceBlock(scene, nIndex, nCol, nRow, rec, block);
      v.push_back(nIndex);
      break;
    }
    default: break;
  }
}
