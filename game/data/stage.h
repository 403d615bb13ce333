// The game's stage: the settings of a stage file, its palette and its three
// cell layers kept as lists of the stored cells (each cell carries its own
// column and row). The game has no grid: it never resizes a stage.
#pragma once

#include <cstdio>

#include "model/placeable_block.h"
#include "model/placeable_chara.h"
#include "model/placeable_item.h"
#include "model/placeable_palette.h"
#include "model/stage_settings.h"

class cGameStage : public cEdStageSettings {
 public:
  cGameStage();

  // A blank stage: the settings of a new stage without a size, one entry per
  // palette, no cells.
  void Init();
  int Read(FILE* fp) override;
  int Write(FILE* fp) override { return WriteWithSettings(fp, *this); }
  // Stage data whose settings part comes from lpSettings and whose palette
  // and cells are this stage's (a replay stores the stage as it started).
  int WriteWithSettings(FILE* fp, cGameStage& settings);
  // Run after every read and before every write.
  void Adjust();
  void SetCheckLevel(int nLevel) { SetLevel(nLevel); }
  // The first placed player cell in file order, or -1.
  int FindPlayerIndex() const;
  bool HasPlayer() const { return FindPlayerIndex() != -1; }
  // Everything but the palette and the cells.
  void CopySettings(cGameStage& src);
  // Settings, palette and cells of src, which keeps empty lists.
  void TakeFrom(cGameStage& src);
  // Empties the palette and the cells and gives their storage back.
  void ReleaseCells();

  // This stage's palette as the stage palette that links resolve against.
  PALETTEVECTORS PaletteVectors();

  cCheckedVector<cEdBlock> m_vPalBlocks;  // entry 0 is the blank entry
  cCheckedVector<cEdChara> m_vPalCharas;
  cCheckedVector<cEdItem> m_vPalItems;
  cCheckedVector<cEdBlock> m_vBlocks;  // cells in file order: row by row from the top left
  cCheckedVector<cEdChara> m_vCharas;
  cCheckedVector<cEdItem> m_vItems;
};
