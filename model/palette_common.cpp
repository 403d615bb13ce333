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

template <class T, int W>
void FixUp(cCheckedVector<T, W>& v) {
  for (auto& e : v) {
    e.Adjust();
    e.AdjustPaletteRef();
  }
}
}  // namespace

cEdCommonPalette::cEdCommonPalette() {
  DefineFields(DATA_VERSION);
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
  cCommonPaletteScope scope(*this);
  if (!cFieldRecord::Read(fp)) return 0;
  if (!ReadEntries(fp, m_vBlocks) || !ReadEntries(fp, m_vCharas) || !ReadEntries(fp, m_vItems)) return 0;
  Adjust();
  return 1;
}

int cEdCommonPalette::Write(FILE* fp) {
  Adjust();
  return cFieldRecord::Write(fp) && WriteRecordVector(fp, m_vBlocks) && WriteRecordVector(fp, m_vCharas) &&
         WriteRecordVector(fp, m_vItems);
}

void cEdCommonPalette::Adjust() {
  cCommonPaletteScope scope(*this);
  GrowPalette(m_vBlocks, false);
  GrowPalette(m_vCharas, false);
  GrowPalette(m_vItems, false);
  FixUp(m_vBlocks);
  FixUp(m_vCharas);
  FixUp(m_vItems);
}

void cEdCommonPalette::AdjustAll(int bWithPaletteRefs) {
  cCommonPaletteScope scope(*this);
  for (auto& e : m_vBlocks) e.Adjust();
  for (auto& e : m_vCharas) e.Adjust();
  for (auto& e : m_vItems) e.Adjust();
  if (!bWithPaletteRefs) return;
  for (auto& e : m_vBlocks) e.AdjustPaletteRef();
  for (auto& e : m_vCharas) e.AdjustPaletteRef();
  for (auto& e : m_vItems) e.AdjustPaletteRef();
}

cEdCommonPalette& GetCommonPalette() {
  static cEdCommonPalette* pal = [] {
    static cEdCommonPalette p;
    SetCommonPalette(p.PaletteVectors());
    return &p;
  }();
  return *pal;
}
