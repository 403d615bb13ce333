/*
 * Holds a stage as settings, three palettes and three cell lists, and moves it between files and
 * other stages. Reading ends with Adjust and writing begins with it, so limits and palette sizes
 * are put right on both paths. Whole stages change hands by swapping lists, which leaves the
 * vector objects in place for the palette pointers given out by PaletteVectors.
 */
#include "game/data/stage.h"

#include <utility>

#include "model/behaviour_limits.h"
#include "model/palette_defaults.h"
#include "model/stage_cells.h"
#include "model/stage_document.h"
#include "model/stage_files.h"

namespace {
template <class T, int W>
int ReadCells(FILE* fp, cCheckedVector<T, W>& layer, const cGameStage& st, const char* lpKind) {
  cListCells<T, W> list{layer};
  return ReadCellLayer(fp, list, st.m_nWidth, st.m_nHeight, lpKind);
}

// Every cell of the list, with 0 in place of its cell index.
template <class T, int W>
int WriteCells(FILE* fp, cCheckedVector<T, W>& layer) {
  return WriteCellLayer(fp, layer.Size(), [&layer](auto emit) {
    for (T& cell : layer) emit(0, cell);
  });
}

// The game's palettes take no template: added entries are blank records.
template <class T, int W>
void PadPalette(cCheckedVector<T, W>& v) {
  if (v.Size() < 2) v.resize(2);
}
}  // namespace

cGameStage::cGameStage() { Init(); }

// These point at the stage's own members, so they must not be used after the stage is gone.
// Swapping or resizing the lists does not invalidate them.
PALETTEVECTORS cGameStage::PaletteVectors() {
  PALETTEVECTORS pv;
  pv.lpBlocks = &m_vPalBlocks;
  pv.lpCharas = &m_vPalCharas;
  pv.lpItems = &m_vPalItems;
  return pv;
}

void cGameStage::Init() {
  cCheckedVector<cEdVarName> names;
  // InitSettings runs while the member is empty, and the second swap then puts the saved names
  // back over whatever it left there.
  names.swap(m_vVarNames);  // a blank stage keeps whatever names it had
  InitSettings();
  m_vVarNames.swap(names);
  m_nWidth = m_nPitch = m_nPitchShift = m_nHeight = 0;
  m_nWidthDots = m_nHeightDots = 0;
  m_vBlocks.Reset(0);
  m_vCharas.Reset(0);
  m_vItems.Reset(0);
  m_vPalBlocks.Reset(1);
  m_vPalCharas.Reset(1);
  m_vPalItems.Reset(1);
}

int cGameStage::Read(FILE* fp) {
  // The game's own part: the cells as lists in file order, then its adjustments.
  auto readLayers = [this, fp] {
    return ReadCells(fp, m_vBlocks, *this, "block") && ReadCells(fp, m_vCharas, *this, "chara") &&
           ReadCells(fp, m_vItems, *this, "item");
  };
  // A failed read returns before Adjust, with no rollback here; LoadReplayFile and LoadStageFile
  // therefore read into a fresh stage.
  if (!ReadStageSections(fp, *this, PaletteVectors(), readLayers)) return 0;
  Adjust();
  return 1;
}

int cGameStage::WriteWithSettings(FILE* fp, cGameStage& settings) {
  Adjust();
  cStagePaletteScope scope(PaletteVectors());
  // Head and tail come from settings, everything between from this stage, and the order is the
  // file's order. Adjust has run on this stage only, so a separate settings object is written as
  // it stands.
  return settings.WriteHead(fp) && WriteRecordVector(fp, m_vPalBlocks) && WriteRecordVector(fp, m_vPalCharas) &&
         WriteRecordVector(fp, m_vPalItems) && WriteCells(fp, m_vBlocks) && WriteCells(fp, m_vCharas) &&
         WriteCells(fp, m_vItems) && settings.WriteTail(fp) && WriteInt32(fp, STAGE_END_MARKER);
}

void cGameStage::Adjust() {
  cStagePaletteScope scope(PaletteVectors());
  ClampScrollLimits();
  SetCheckLevel(m_nLevel);
  const cDatabaseLimits* db = GetDatabaseLimits();
  // The unsigned comparison also catches negative numbers: with 10 entries, both -1 and 10 become
  // 0, while 9 stays. Without limits the number is left alone.
  if (db && static_cast<unsigned>(m_nMusic) >= static_cast<unsigned>(db->Size(DB_BGM))) m_nMusic = 0;
  // Padding comes before the fix-ups so that added entries are fixed up as well. A palette of 0 or
  // 1 entries grows to 2; longer ones keep their size.
  PadPalette(m_vPalBlocks);
  PadPalette(m_vPalCharas);
  PadPalette(m_vPalItems);
  FixUpEach(m_vPalBlocks);
  FixUpEach(m_vPalCharas);
  FixUpEach(m_vPalItems);
  FixUpEach(m_vBlocks);
  FixUpEach(m_vCharas);
  FixUpEach(m_vItems);
}

int cGameStage::FindPlayerIndex() const {
  for (int i = 0; i < m_vCharas.Size(); ++i)
    if (IsPlacedPlayer(m_vCharas[i])) return i;
  return -1;
}

void cGameStage::CopySettings(cGameStage& src) {
  CopySettingsFrom(src);
  m_nSixSteps = src.m_nSixSteps;
}

void cGameStage::TakeFrom(cGameStage& src) {
  // Without this test, taking a stage from itself would end in ReleaseCells emptying it.
  if (&src == this) return;
  CopySettings(src);
  // Swapping keeps this stage's vector objects, which links resolve against.
  m_vPalBlocks.swap(src.m_vPalBlocks);
  m_vPalCharas.swap(src.m_vPalCharas);
  m_vPalItems.swap(src.m_vPalItems);
  m_vBlocks.swap(src.m_vBlocks);
  m_vCharas.swap(src.m_vCharas);
  m_vItems.swap(src.m_vItems);
  // After the swaps src holds this stage's former lists, and these are dropped here.
  src.ReleaseCells();
}

void cGameStage::ReleaseCells() {
  // Unlike Init, this leaves no entry 0 in the palettes; the next Adjust pads them again.
  m_vPalBlocks.Reset(0);
  m_vPalCharas.Reset(0);
  m_vPalItems.Reset(0);
  m_vBlocks.Reset(0);
  m_vCharas.Reset(0);
  m_vItems.Reset(0);
}
