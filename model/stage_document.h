// The stage: a grid of cells in three layers (blocks, charas, items), the
// stage's own palette of each kind, and the settings of cEdStageSettings.
#pragma once

#include <cstdint>

#include "model/placeable_block.h"
#include "model/placeable_chara.h"
#include "model/placeable_item.h"
#include "model/stage_layer.h"
#include "model/stage_settings.h"

enum { STAGE_MAX_SIDE = 512 };  // widest and tallest stage the settings offer

// Whether a stage of nWidth x nHeight cells is one the settings offer: 1 to STAGE_MAX_SIDE
// cells each way.
bool StageSizeFits(int nWidth, int nHeight);
// The size a stage file's head gave, asked by the stage file's section sequence before
// any cell is read: outside the range a report line and 0.
int CheckStoredStageSize(int nWidth, int nHeight);

class cEdStage : public cEdStageSettings {
 public:
  cEdStage();

  int Read(FILE* fp) override;
  int Write(FILE* fp) override;

  // A new stage: settings, one default entry per palette, 20 x 15 empty cells.
  void Init();
  // Resizes the layers; the anchors (1) put the change on the left or the top.
  // 0 when a side is 0 or less (nothing changes).
  int SetSize(int nWidth, int nHeight, int nAnchorX, int nAnchorY);
  // Run before every write and after every read.
  void Adjust();
  // Adjust of every palette entry and cell; with the flag, their palette links too.
  void AdjustAll(int bWithPaletteRefs);
  // Settings, backgrounds, names, vanish areas and ranking flags of src; with
  // bEmptyGrids the layers and palettes of this stage are emptied and released.
  void CopyFrom(cEdStage& src, int bEmptyGrids);
  // Everything of src, which is left empty (a load that succeeded on a copy).
  void TakeFrom(cEdStage& src);

  int CellIndex(int x, int y) const { return (y << m_nPitchShift) + x; }
  int CellCount() const { return m_nPitch * m_nHeight; }
  // The first player chara in row order; false (and -1, -1) when none.
  bool FindPlayer(int* lpX, int* lpY) const;
  int GetPlayerPos() const { return FindPlayer(nullptr, nullptr) ? 1 : 0; }
  // More than one player placed: all but the last in row order are cleared.
  void RemoveExtraPlayers();
  // Puts a chara into a cell so that the stage keeps a single player.
  void PlaceChara(int nIndex, const cEdChara& chara);

  // Stage palette files (*.plt4): the three palette vectors, nothing else.
  int ReadPaletteFile(const char* lpPath);
  int WritePaletteFile(const char* lpPath);
  // Re-apply the inheritance after an entry of the common palette changed ...
  void RefreshCommonBlockLinks();
  void RefreshCommonCharaLinks();
  void RefreshCommonItemLinks();
  // ... or after an entry of the stage palette changed.
  void RefreshStageBlockLinks();
  void RefreshStageCharaLinks();
  void RefreshStageItemLinks();

  // This stage's palettes as the stage palette that links resolve against.
  PALETTEVECTORS PaletteVectors();

  // Layers, pitch x height cells each; an empty cell has graphic number 0.
  cCellLayer<cEdBlock> m_vBlocks;
  cCellLayer<cEdChara> m_vCharas;
  cCellLayer<cEdItem> m_vItems;
  // Stage palette; entry 0 is the empty record, entry 1 the default entry.
  cCheckedVector<cEdBlock> m_vPalBlocks;
  cCheckedVector<cEdChara> m_vPalCharas;
  cCheckedVector<cEdItem> m_vPalItems;

 private:
  int ReadLayers(FILE* fp);
  int WriteLayers(FILE* fp);
  // Adjust; bCellsAdjusted: the placed cells were just read, each adjusted by
  // its own read.
  void AdjustStage(bool bCellsAdjusted);
};

// Makes a stage's palettes the stage palette of this thread while it lives, then restores
// the previous one: records resolve their links against the stage being read or saved,
// and a read on one thread and a save on another each keep their own.
class cStagePaletteScope {
 public:
  explicit cStagePaletteScope(cEdStage& stage) : m_pv(stage.PaletteVectors()), m_lpOld(WorkOnStagePalette(&m_pv)) {}
  explicit cStagePaletteScope(const PALETTEVECTORS& pv) : m_pv(pv), m_lpOld(WorkOnStagePalette(&m_pv)) {}
  ~cStagePaletteScope() { WorkOnStagePalette(m_lpOld); }
  cStagePaletteScope(const cStagePaletteScope&) = delete;
  cStagePaletteScope& operator=(const cStagePaletteScope&) = delete;

 private:
  const PALETTEVECTORS m_pv;
  const PALETTEVECTORS* const m_lpOld;
};

// The stage file's sections in file order, one sequence for the editor's grid and the
// game's lists: the head, the stored size, the three palettes, the cell layers as the
// reader holds them (readLayers, after the size is checked), the tail, the end marker
// and the settings upgrades. 0 at the first section that does not read; the reader
// adjusts the stage after.
int ReadStageHead(FILE* fp, cEdStageSettings& st, const PALETTEVECTORS& pv);
int ReadStageEnd(FILE* fp, cEdStageSettings& st);
template <class ReadLayers>
int ReadStageSections(FILE* fp, cEdStageSettings& st, const PALETTEVECTORS& pv, ReadLayers readLayers) {
  cStagePaletteScope scope(pv);
  return ReadStageHead(fp, st, pv) && readLayers() && ReadStageEnd(fp, st);
}

inline bool IsPlacedPlayer(const cEdChara& c) { return c.m_sGraphic != 0 && c.m_cControl == 0; }
