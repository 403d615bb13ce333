// The large stage the stage-file benchmarks read and write, and where its file lies.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "model/stage_document.h"

namespace bench_stage {

// Builds a populated stage in memory for the benchmarks to save, load or copy, and names the one
// temporary file they share. FilledStage places everything by formula, so the same size gives the
// same layout each time. Command sets numbering, kind and time before it calls Adjust().
inline cEdCommand Command(int numbering, int kind, int time) {
  cEdCommand c;
  c.m_cNumbering = static_cast<int8_t>(numbering);
  c.m_cKind = static_cast<int8_t>(kind);
  c.m_sTime = static_cast<int16_t>(time);
  c.Adjust();
  return c;
}

// nWidth x nHeight cells (at least 500 x 31), every block placed, 1,000
// charas and 500 items with flows and commands.
inline std::unique_ptr<cEdStage> FilledStage(int nWidth, int nHeight) {
  auto st = std::make_unique<cEdStage>();
  st->SetSize(nWidth, nHeight, 0, 0);
  for (int y = 0; y < nHeight; ++y)
    for (int x = 0; x < nWidth; ++x) {
      cEdBlock& b = st->m_vBlocks[st->CellIndex(x, y)];
      // Graphic numbers run from 1 to 119 and skip 0: x + y = 118 gives 119, and 119 starts again
      // at 1.
      b.m_sGraphic = static_cast<int16_t>(1 + (x + y) % 119);
      b.m_strName.Set("ブロック");
    }
  cEdFlow flow;
  flow.m_cId = 1;
  flow.m_vConds.resize(1);
  for (int k = 1; k <= 3; ++k) flow.m_vCommands.push_back(Command(CMD_NUMBERING_CHARA, k, 10 * k));
  for (int i = 0; i < 1000; ++i) {
    // Two rows of 500 charas: i = 731 lands at column 231, row 12. This and the items in row 30
    // set the minimum of 500 x 31.
    cEdChara& c = st->m_vCharas[st->CellIndex(i % 500, 2 * (i / 500) + 10)];
    c.m_sGraphic = static_cast<int16_t>(1 + i % 119);
    c.m_strName.Set("てき");
    c.m_vFlows.assign(2, flow);
  }
  for (int i = 0; i < 500; ++i) {
    cEdItem& it = st->m_vItems[st->CellIndex(i, 30)];
    it.m_sGraphic = static_cast<int16_t>(1 + i % 119);
    it.m_vCommands.push_back(Command(CMD_NUMBERING_ITEM, 3, 5));
    it.m_vCommands.push_back(Command(CMD_NUMBERING_ITEM, 19, 0));
  }
  return st;
}

inline std::unique_ptr<cEdStage> BigStage() { return FilledStage(500, 60); }

inline std::string BenchFile() {
  static std::string path = (std::filesystem::temp_directory_path() / "korvane_bench.stg4_543").string();
  return path;
}

}  // namespace bench_stage
