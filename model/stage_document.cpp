/*
 * Keeps a stage's three cell grids and the palettes beside them: sizing, adjusting, handing over
 * and placing the player. A grid is one flat layer whose row length is a power of two, so a cell
 * lies at (y << shift) + x and columns past the stage width are padding. Layers, size and shift
 * therefore have to change together, which SetSize does. PlaceChara keeps a single player as
 * characters are set, while RemoveExtraPlayers thins out a grid that already holds several.
 */
#include "model/stage_document.h"

#include <utility>

#include "common/hooks.h"
#include "common/report.h"
#include "common/wintypes.h"
#include "model/behaviour_limits.h"
#include "model/palette_defaults.h"

cEdStage::cEdStage() { Init(); }

PALETTEVECTORS cEdStage::PaletteVectors() {
  PALETTEVECTORS pv;
  pv.lpBlocks = &m_vPalBlocks;
  pv.lpCharas = &m_vPalCharas;
  pv.lpItems = &m_vPalItems;
  return pv;
}

// The grids are emptied before SetSize, which then has no player to look for and no cells to carry
// over.
void cEdStage::Init() {
  InitSettings();
  m_vBlocks.Reset(0);
  m_vCharas.Reset(0);
  m_vItems.Reset(0);
  m_vPalBlocks.Reset(1);
  m_vPalCharas.Reset(1);
  m_vPalItems.Reset(1);
  SetSize(20, 15, 0, 0);
}

// Anchor 1 shifts the old cells by the size difference; any other value keeps them at the left or
// top. Going from 20 to 15 columns with anchor 1 gives dx = -5: column 5 becomes 0 and columns 0
// to 4 are lost.
int cEdStage::SetSize(int nWidth, int nHeight, int nAnchorX, int nAnchorY) {
  WriteErrorLog("SetSize In");
  if (nWidth <= 0 || nHeight <= 0) {
    ShowMessageBox("SetSize()で 0 を指定しました！", "エラー", MB_OK);
    return 0;
  }
  const int oldW = m_nWidth, oldH = m_nHeight, oldShift = m_nPitchShift;
  const int dx = nAnchorX == 1 ? nWidth - oldW : 0;
  const int dy = nAnchorY == 1 ? nHeight - oldH : 0;
  auto survives = [&](int x, int y) {
    return x + dx >= 0 && x + dx < nWidth && y + dy >= 0 && y + dy < nHeight;
  };

  // A player past the new width or height is copied into the corner cell first,
  // which then moves with the anchors like every other cell.
  bool bCopyPlayer = false;
  cEdChara player;
  int px, py;
  if (!m_vCharas.empty() && FindPlayer(&px, &py) && (px >= nWidth || py >= nHeight)) {
    player = m_vCharas.At(CellIndex(px, py));
    bCopyPlayer = true;
  }

  // Smallest power of two that holds a row: width 20 gives shift 5, so 32 cells a row and 480 for
  // 15 rows.
  int shift = 0;
  for (int rest = nWidth - 1; rest > 0; rest >>= 1) ++shift;
  const size_t newCells = static_cast<size_t>(1 << shift) * static_cast<size_t>(nHeight);
  // The new layers are made aside, no cell built, and replace the old ones only when
  // complete: a failed allocation leaves the stage as it was. Only the old layers'
  // built cells are carried over, so that empty parts stay unbuilt.
  cCellLayer<cEdBlock> blocks(newCells);
  cCellLayer<cEdChara> charas(newCells);
  cCellLayer<cEdItem> items(newCells);
  auto carry = [&](auto& from, auto& to) {
    from.EachBuilt([&](size_t i, auto& cell) {
      // Splits the index with the old shift: at shift 5, index 70 is x 6, y 2. Padding columns are
      // dropped.
      int x = static_cast<int>(i) & ((1 << oldShift) - 1), y = static_cast<int>(i) >> oldShift;
      if (x < oldW && y < oldH && survives(x, y)) to.At(((y + dy) << shift) + x + dx) = cell;
    });
  };
  carry(m_vBlocks, blocks);
  carry(m_vCharas, charas);
  carry(m_vItems, items);
  // Done after the carry, so that the player replaces whatever came from the old corner.
  if (bCopyPlayer && survives(0, 0)) charas.At((dy << shift) + dx) = player;
  m_vBlocks = std::move(blocks);
  m_vCharas = std::move(charas);
  m_vItems = std::move(items);
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_nWidthDots = nWidth * 32;
  m_nHeightDots = nHeight * 32;
  m_nPitchShift = shift;
  m_nPitch = 1 << shift;
  ClampScrollLimits();
  return 1;
}

void cEdStage::Adjust() { AdjustStage(false); }

void cEdStage::AdjustStage(bool bCellsAdjusted) {
  cStagePaletteScope scope(*this);
  ClampScrollLimits();
  SetLevel(m_nLevel);
  const cDatabaseLimits* db = GetDatabaseLimits();
  // As unsigned, a negative index turns huge, so one comparison catches both ends.
  if (db && static_cast<unsigned>(m_nMusic) >= static_cast<unsigned>(db->Size(DB_BGM))) m_nMusic = 0;
  GrowPalette(m_vPalBlocks, true);
  GrowPalette(m_vPalCharas, true);
  GrowPalette(m_vPalItems, true);
  FixUpEach(m_vPalBlocks);
  FixUpEach(m_vPalCharas);
  FixUpEach(m_vPalItems);
  FixUpEach(m_vBlocks, bCellsAdjusted);
  FixUpEach(m_vCharas, bCellsAdjusted);
  FixUpEach(m_vItems, bCellsAdjusted);
}

void cEdStage::AdjustAll(int bWithPaletteRefs) {
  cStagePaletteScope scope(*this);
  AdjustEach(m_vPalBlocks);
  AdjustEach(m_vPalCharas);
  AdjustEach(m_vPalItems);
  AdjustEach(m_vBlocks);
  AdjustEach(m_vCharas);
  AdjustEach(m_vItems);
  // References are adjusted only after all six vectors have had their first pass.
  if (!bWithPaletteRefs) return;
  AdjustRefsEach(m_vPalBlocks);
  AdjustRefsEach(m_vPalCharas);
  AdjustRefsEach(m_vPalItems);
  AdjustRefsEach(m_vBlocks);
  AdjustRefsEach(m_vCharas);
  AdjustRefsEach(m_vItems);
}

// The cells and palettes of src are not copied: this stage's own stay, or are emptied when
// bEmptyGrids is set.
void cEdStage::CopyFrom(cEdStage& src, int bEmptyGrids) {
  CopySettingsFrom(src);
  if (!bEmptyGrids) return;
  m_vBlocks.Reset(0);
  m_vCharas.Reset(0);
  m_vItems.Reset(0);
  m_vPalBlocks.Reset(0);
  m_vPalCharas.Reset(0);
  m_vPalItems.Reset(0);
}

void cEdStage::TakeFrom(cEdStage& src) {
  // Without this, the last line would empty the very stage that was to be kept.
  if (&src == this) return;
  CopySettingsFrom(src);
  m_nSixSteps = src.m_nSixSteps;
  m_nDirection = src.m_nDirection;
  // Swapping keeps this stage's vector objects, which links resolve against.
  m_vBlocks.swap(src.m_vBlocks);
  m_vCharas.swap(src.m_vCharas);
  m_vItems.swap(src.m_vItems);
  m_vPalBlocks.swap(src.m_vPalBlocks);
  m_vPalCharas.swap(src.m_vPalCharas);
  m_vPalItems.swap(src.m_vPalItems);
  // After the swaps src holds this stage's former contents; copying it onto itself with
  // bEmptyGrids set discards them.
  src.CopyFrom(src, 1);
}

bool cEdStage::FindPlayer(int* lpX, int* lpY) const {
  for (int y = 0; y < m_nHeight; ++y)
    for (int x = 0; x < m_nWidth; ++x) {
      int i = CellIndex(x, y);
      // The size check matters because CopyFrom can empty the layer while the stage still has a
      // width and height.
      if (i < m_vCharas.Size() && IsPlacedPlayer(m_vCharas[i])) {
        if (lpX) *lpX = x;
        if (lpY) *lpY = y;
        return true;
      }
    }
  if (lpX) *lpX = -1;
  if (lpY) *lpY = -1;
  return false;
}

void cEdStage::RemoveExtraPlayers() {
  int players = 0;
  for (const auto& c : std::as_const(m_vCharas)) players += IsPlacedPlayer(c) ? 1 : 0;
  // Clears from the top left until one is left, so of three players the last in row order stays.
  for (int y = 0; y < m_nHeight && players > 1; ++y)
    for (int x = 0; x < m_nWidth && players > 1; ++x) {
      if (!IsPlacedPlayer(std::as_const(m_vCharas).At(CellIndex(x, y)))) continue;
      m_vCharas.At(CellIndex(x, y)) = cEdChara();
      --players;
    }
}

void cEdStage::PlaceChara(int nIndex, const cEdChara& chara) {
  cEdChara placed(chara);
  if (placed.m_bbInherit.Size() > CG_CONTROL) placed.m_bbInherit[CG_CONTROL] = 0;
  cEdChara& cell = m_vCharas.At(nIndex);
  bool bOldPlayer = IsPlacedPlayer(cell), bNewPlayer = IsPlacedPlayer(placed);
  if (!(bOldPlayer && bNewPlayer)) {
    if (bOldPlayer) {
      // A player about to be covered moves to the first other cell with graphic 0; if there is
      // none, cell 0 takes it.
      int to = 0;
      for (int y = 0, found = 0; y < m_nHeight && !found; ++y)
        for (int x = 0; x < m_nWidth; ++x) {
          int i = CellIndex(x, y);
          if (i != nIndex && std::as_const(m_vCharas).At(i).m_sGraphic == 0) {
            to = i;
            found = 1;
            break;
          }
        }
      if (to != nIndex) m_vCharas.At(to) = cell;
    }
    if (bNewPlayer) {
      // The target held no player here, so the one found stands elsewhere and gives way to palette
      // entry 0, or to a default record.
      for (int i = 0; i < m_vCharas.Size(); ++i)
        if (IsPlacedPlayer(std::as_const(m_vCharas)[i])) {
          m_vCharas[i] = m_vPalCharas.empty() ? cEdChara() : m_vPalCharas[0];
          break;
        }
    }
  }
  // Written last, since the old contents of this cell may have had to move first.
  m_vCharas.At(nIndex) = placed;
}
