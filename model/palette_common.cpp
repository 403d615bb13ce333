/*
 * Holds the block, chara and item entries of the common palette, in that order in the file. While
 * it reads or adjusts its entries, it makes itself the registered palette. Both reading and
 * writing pass through Adjust.
 */
#include "model/palette_common.h"

#include "model/palette_defaults.h"

namespace {
template <class T, int W>
int ReadEntries(FILE* fp, cCheckedVector<T, W>& v) {
  if (!ReadPaletteEntries(fp, v)) return 0;
  // Common entries never inherit.
  for (auto& e : v) e.m_bbInherit.SetAll(0);
  return 1;
}
}  // namespace

cEdCommonPalette::cEdCommonPalette() {
  UseLayout(DATA_VERSION);
  Init();
}

PALETTEVECTORS cEdCommonPalette::PaletteVectors() {
  PALETTEVECTORS pv;
  pv.lpBlocks = &m_vBlocks;
  pv.lpCharas = &m_vCharas;
  pv.lpItems = &m_vItems;
  return pv;
}

void cEdCommonPalette::Init() {
  Clear();
  m_vBlocks.Reset(1);
  m_vCharas.Reset(1);
  m_vItems.Reset(1);
}

int cEdCommonPalette::Read(FILE* fp) {
  // The scope's destructor puts the previous palette back on each return, failed reads included.
  cCommonPaletteScope scope(*this);
  if (!cFieldRecord::Read(fp)) return 0;
  if (!ReadEntries(fp, m_vBlocks) || !ReadEntries(fp, m_vCharas) || !ReadEntries(fp, m_vItems)) return 0;
  Adjust();
  return 1;
}

int cEdCommonPalette::Write(FILE* fp) {
  // This can add entries, so saving may also change the palette in memory.
  Adjust();
  return cFieldRecord::Write(fp) && WriteRecordVector(fp, m_vBlocks) && WriteRecordVector(fp, m_vCharas) &&
         WriteRecordVector(fp, m_vItems);
}

void cEdCommonPalette::Adjust() {
  cCommonPaletteScope scope(*this);
  GrowPalette(m_vBlocks, false);
  GrowPalette(m_vCharas, false);
  GrowPalette(m_vItems, false);
  FixUpEach(m_vBlocks);
  FixUpEach(m_vCharas);
  FixUpEach(m_vItems);
}

void cEdCommonPalette::AdjustAll(int bWithPaletteRefs) {
  cCommonPaletteScope scope(*this);
  AdjustEach(m_vBlocks);
  AdjustEach(m_vCharas);
  AdjustEach(m_vItems);
  // References are adjusted only after the entries of all three kinds.
  if (!bWithPaletteRefs) return;
  AdjustRefsEach(m_vBlocks);
  AdjustRefsEach(m_vCharas);
  AdjustRefsEach(m_vItems);
}

cEdCommonPalette& GetCommonPalette() {
  // Built and registered on the first call only; later calls do not register it again.
  static cEdCommonPalette* pal = [] {
    static cEdCommonPalette p;
    SetCommonPalette(p.PaletteVectors());
    return &p;
  }();
  return *pal;
}
