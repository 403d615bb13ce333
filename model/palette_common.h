// The common palette: the block, chara and item entries every stage of the
// project can place or inherit from (data\CommonPalette.cplt4).
#pragma once

#include "model/placeable_block.h"
#include "model/placeable_chara.h"
#include "model/placeable_item.h"

#define COMMON_PALETTE_EXTENSION "cplt4"
#define STAGE_PALETTE_EXTENSION "plt4"

class cEdCommonPalette : public cFieldRecord {
 public:
  cEdCommonPalette();
  cEdCommonPalette(const cEdCommonPalette&) = delete;
  cEdCommonPalette& operator=(const cEdCommonPalette&) = delete;

  void DefineFields(int nVersion) override { ClearFields(); }  // nothing registered
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;

  // One default entry per kind.
  void Init();
  // At least two entries per kind (entry 1 the project's template), then every
  // entry's fix-up passes.
  void Adjust();
  void AdjustAll(int bWithPaletteRefs);

  PALETTEVECTORS PaletteVectors();

  cCheckedVector<cEdBlock> m_vBlocks;
  cCheckedVector<cEdChara> m_vCharas;
  cCheckedVector<cEdItem> m_vItems;
};

// Makes a palette the common palette while it lives, then restores the previous one.
class cCommonPaletteScope {
 public:
  explicit cCommonPaletteScope(cEdCommonPalette& pal) : m_old(SetCommonPalette(pal.PaletteVectors())) {}
  ~cCommonPaletteScope() { SetCommonPalette(m_old); }
  cCommonPaletteScope(const cCommonPaletteScope&) = delete;
  cCommonPaletteScope& operator=(const cCommonPaletteScope&) = delete;

 private:
  PALETTEVECTORS m_old;
};

// The editor's common palette, registered as the palette links resolve against.
cEdCommonPalette& GetCommonPalette();
