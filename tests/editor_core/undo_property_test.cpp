// The undo history as a property, on copies of the sample's stages: a seeded
// series of edits through the entry points the stage window and the data
// windows call (pens, pastes, clears, Apply on placed cells), with undos and
// redos among them; each undo and redo gives back the stage's cells as they
// were stored at that step, undo to the start the original file, redo to the
// end the edited one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "editor/core/currentstage.h"
#include "editor/core/datatarget.h"
#include "editor/core/editstate.h"
#include "editor/core/maptools.h"
#include "editor/core/palettegrid.h"
#include "model/palette_common.h"
#include "model/prjoption.h"
#include "model/stage_document.h"
#include "model/stage_files.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;

class Host : public cMapToolHost {
 public:
  int IsShiftDown() override { return shift; }
  void OpenCellEditor(int nLayer) override { opened = nLayer; }
  int shift = 0;
  int opened = -1;
};

// The stage's cells as their records store them, each after its index: what
// an undo step must give back, written from copies so that the live layers
// see no write the edits did not make. One scratch file serves every call.
class cCellBytes {
 public:
  explicit cCellBytes(const std::string& path) : m_fp(std::fopen(path.c_str(), "w+b")) {}
  ~cCellBytes() {
    if (m_fp) std::fclose(m_fp);
  }
  std::string Of(const cEdStage& st) {
    if (!m_fp) return "";
    std::rewind(m_fp);
    Layer(st.m_vBlocks);
    Layer(st.m_vCharas);
    Layer(st.m_vItems);
    const long n = std::ftell(m_fp);
    std::string bytes(static_cast<size_t>(n), '\0');
    std::rewind(m_fp);
    if (n > 0 && std::fread(&bytes[0], 1, bytes.size(), m_fp) != bytes.size()) bytes.clear();
    return bytes;
  }

 private:
  template <class T>
  void Layer(const cCellLayer<T>& layer) {
    layer.EachBuilt([this](size_t i, const T& cell) {
      if (cell.m_sGraphic == 0) return;
      T copy(cell);
      WriteInt32(m_fp, static_cast<int32_t>(i));
      copy.Write(m_fp);
    });
    WriteInt32(m_fp, -1);
  }
  FILE* m_fp;
};

template <class T>
void CopyPlaced(const cCellLayer<T>& from, cCellLayer<T>& to) {
  from.EachBuilt([&to](size_t i, const T& cell) {
    if (cell.m_sGraphic != 0) to[i] = cell;
  });
}

// The stage's file as its save writes it, written from a copy: a save adjusts
// the stage it writes (it sets the charas' held items), which would be a
// change outside the history.
std::string SavedBytes(cEdStage& st, const std::string& path) {
  cEdStage copy;
  copy.CopyFrom(st, 0);
  copy.m_nSixSteps = st.m_nSixSteps;
  copy.m_nDirection = st.m_nDirection;
  EXPECT_TRUE(copy.SetSize(st.m_nWidth, st.m_nHeight, 0, 0));
  // Only placed cells are stored.
  CopyPlaced(st.m_vBlocks, copy.m_vBlocks);
  CopyPlaced(st.m_vCharas, copy.m_vCharas);
  CopyPlaced(st.m_vItems, copy.m_vItems);
  copy.m_vPalBlocks = st.m_vPalBlocks;
  copy.m_vPalCharas = st.m_vPalCharas;
  copy.m_vPalItems = st.m_vPalItems;
  EXPECT_EQ(copy.Save(path.c_str()), 1);
  return ReadFile(path);
}

cEdCommand CharaCommand(int nKind) {
  cEdCommand c;
  c.m_cNumbering = CMD_NUMBERING_CHARA;
  c.m_cKind = static_cast<int8_t>(nKind);
  c.Adjust();  // gives a move or shot kind its part
  return c;
}

class cSeries {
 public:
  cSeries(cEdStage& st, cEdCommonPalette& common, unsigned seed, const std::string& path)
      : m_st(st), m_common(common), m_rng(seed), m_cells(path), m_tools(m_es, st, m_host) {
    m_es.Undo.Alloc(1000, st.m_nPitch, st.m_nHeight);
    m_cur = Bytes();
  }

  // nEdits edits with undos and redos among them; each step checked.
  void Run(int nEdits) {
    for (int n = 0; n < nEdits;) {
      const int what = Pick(0, 19);
      if (what == 0 && !m_undo.empty()) {
        StepBack();
      } else if (what == 1 && !m_redo.empty()) {
        StepForth();
      } else if (Edit()) {
        ++n;
      }
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  void StepBack() {
    ASSERT_EQ(m_es.Undo.Undo(m_st), 1);
    const std::string after = Bytes();
    ASSERT_TRUE(after == m_undo.back()) << "undo " << m_undo.size() << ", edits:" << m_log;
    m_undo.pop_back();
    m_redo.push_back(m_cur);
    m_cur = after;
  }
  void StepForth() {
    ASSERT_EQ(m_es.Undo.Redo(m_st), 1);
    const std::string after = Bytes();
    ASSERT_TRUE(after == m_redo.back()) << "redo " << m_redo.size() << ", edits:" << m_log;
    m_redo.pop_back();
    m_undo.push_back(m_cur);
    m_cur = after;
  }
  int UndoLeft() const { return static_cast<int>(m_undo.size()); }
  int RedoLeft() const { return static_cast<int>(m_redo.size()); }
  std::string Bytes() { return m_cells.Of(m_st); }

  EditState& State() { return m_es; }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
  int X() { return Pick(0, m_st.m_nWidth - 1); }
  int Y() { return Pick(0, m_st.m_nHeight - 1); }
  // A cell up to 6 away from n, inside 0 .. nSize - 1.
  int Near(int n, int nSize) { return std::max(0, std::min(nSize - 1, n + Pick(-6, 6))); }
  bool Placed(int nLayer, int x, int y) const {
    const int c = m_st.CellIndex(x, y);
    switch (nLayer) {
      case LAYER_BLOCK:
        return std::as_const(m_st.m_vBlocks)[c].m_sGraphic != 0;
      case LAYER_CHARA:
        return std::as_const(m_st.m_vCharas)[c].m_sGraphic != 0;
      default:
        return std::as_const(m_st.m_vItems)[c].m_sGraphic != 0;
    }
  }
  void Mouse(int msg, int x, int y, int left = 0, int right = 0) {
    m_tools.OnMapMouse(MAPMOUSE{msg, x, y, left, right});
  }

  // One edit that pushes one undo step; false when it found nothing to do.
  bool Edit() {
    const int undoCount = m_es.Undo.UndoCount();
    m_host.shift = Pick(0, 4) == 0;
    const int kind = Pick(0, 9);
    m_log += " " + std::to_string(kind);
    switch (kind) {
      case 0:  // a palette pick, then a stroke of the normal pen
        PickEntry();
        Stroke();
        break;
      case 1:  // line
        m_es.SetPenMode(PEN_LINE);
        Mouse(MAP_LBUTTONDOWN, X(), Y(), 1);
        Mouse(MAP_LBUTTONUP, X(), Y());
        break;
      case 2: {  // rectangle
        m_es.SetPenMode(PEN_RECT);
        const int x = X(), y = Y();
        Mouse(MAP_LBUTTONDOWN, x, y, 1);
        Mouse(MAP_MOUSEMOVE, Near(x, m_st.m_nWidth), Near(y, m_st.m_nHeight), 1);
        Mouse(MAP_LBUTTONUP, Near(x, m_st.m_nWidth), Near(y, m_st.m_nHeight));
        break;
      }
      case 3: {  // a palette pick, then a fill
        PickEntry();
        m_es.SetPenMode(PEN_FILL);
        int x = X(), y = Y();
        // Charas and items by the hundred, or blocks over a grown stage's empty
        // expanse, would make every later look at the stage slow: there the
        // seed is a placed cell.
        const bool anywhere = m_es.nLayer == LAYER_BLOCK && m_st.CellCount() <= 2048;
        for (int tries = 0; !anywhere && !Placed(m_es.nLayer, x, y); ++tries) {
          if (tries == 40) return false;
          x = X();
          y = Y();
        }
        Mouse(MAP_LBUTTONDOWN, x, y, 1);
        break;
      }
      case 4:  // clear a range
        Range();
        m_tools.OnRangeKey('Q');
        Mouse(MAP_RBUTTONUP, X(), Y());
        break;
      case 5:  // cut a range into the pens
        Range();
        m_tools.OnRangeKey('D');
        Mouse(MAP_RBUTTONUP, X(), Y());
        break;
      case 6:  // copy a range and paste it
        Range();
        Mouse(MAP_RBUTTONUP, X(), Y());
        Stroke();
        break;
      case 7:  // the pens as they are: a paste of what was cut or copied
        Stroke();
        break;
      default:
        if (!Apply()) return false;
        break;
    }
    if (m_es.Undo.UndoCount() != undoCount + 1) {
      ADD_FAILURE() << "edit " << kind << " pushed " << m_es.Undo.UndoCount() - undoCount << " steps";
      return false;
    }
    m_undo.push_back(m_cur);
    m_redo.clear();
    m_cur = Bytes();
    return true;
  }

  void PickEntry() {
    m_es.SetLayer(Pick(0, 2));
    m_es.nPickedSource = Pick(0, 1) ? PALETTE_STAGE : PALETTE_COMMON;
    const bool stage = m_es.nPickedSource == PALETTE_STAGE;
    switch (m_es.nLayer) {
      case LAYER_BLOCK: {
        auto& v = stage ? m_st.m_vPalBlocks : m_common.m_vBlocks;
        m_es.nPickedIndex = Pick(1, v.Size() - 1);
        ApplyPalettePick(m_es, m_opt, m_es.nPickedSource, v);
        break;
      }
      case LAYER_CHARA: {
        auto& v = stage ? m_st.m_vPalCharas : m_common.m_vCharas;
        m_es.nPickedIndex = Pick(1, v.Size() - 1);
        ApplyPalettePick(m_es, m_opt, m_es.nPickedSource, v);
        break;
      }
      default: {
        auto& v = stage ? m_st.m_vPalItems : m_common.m_vItems;
        m_es.nPickedIndex = Pick(1, v.Size() - 1);
        ApplyPalettePick(m_es, m_opt, m_es.nPickedSource, v);
        break;
      }
    }
  }
  void Stroke() {
    m_es.SetPenMode(PEN_NORMAL);
    Mouse(MAP_LBUTTONDOWN, X(), Y(), 1);
    for (int i = Pick(0, 3); i > 0; --i) Mouse(MAP_MOUSEMOVE, X(), Y(), 1);
    Mouse(MAP_LBUTTONUP, X(), Y());
  }
  // A right-button range of up to 8 x 6 cells, held.
  void Range() {
    m_es.SetLayer(Pick(0, 2));
    const int x = X(), y = Y();
    Mouse(MAP_RBUTTONDOWN, x, y, 0, 1);
    Mouse(MAP_MOUSEMOVE, std::min(m_st.m_nWidth - 1, x + Pick(0, 7)), std::min(m_st.m_nHeight - 1, y + Pick(0, 5)), 0,
          1);
  }
  // The data window on a placed cell, its working copy changed, then Apply.
  bool Apply() {
    // Charas, whose flows hold the array fields, half the time.
    static const int kLayers[] = {LAYER_BLOCK, LAYER_CHARA, LAYER_CHARA, LAYER_ITEM};
    const int layer = kLayers[Pick(0, 3)];
    int x = 0, y = 0;
    bool found = false;
    for (int tries = 0; tries < 400 && !found; ++tries) {
      x = X();
      y = Y();
      found = Placed(layer, x, y);
    }
    if (!found) return false;
    m_es.SetLayer(layer);
    m_es.SetPenMode(PEN_PARAM);
    m_host.opened = -1;
    Mouse(MAP_LBUTTONDOWN, x, y, 1);
    Mouse(MAP_LBUTTONUP, x, y);
    cCheckedVector<cEdBlock> pb;
    cCheckedVector<cEdChara> pc;
    cCheckedVector<cEdItem> pi;
    int ok = 0;
    switch (m_host.opened) {
      case LAYER_BLOCK: {
        cEdBlock work = *m_es.lpEditBlock;
        Change(work);
        ok = WriteBackRecord(m_es, m_st, m_common, EDIT_TARGET_CELL, m_es.lpEditBlock,
                             FindEditCell(m_st, m_es.lpEditBlock), 0, work, pb);
        break;
      }
      case LAYER_CHARA: {
        cEdChara work = *m_es.lpEditChara;
        Change(work);
        ok = WriteBackRecord(m_es, m_st, m_common, EDIT_TARGET_CELL, m_es.lpEditChara,
                             FindEditCell(m_st, m_es.lpEditChara), 0, work, pc);
        break;
      }
      case LAYER_ITEM: {
        cEdItem work = *m_es.lpEditItem;
        Change(work);
        ok = WriteBackRecord(m_es, m_st, m_common, EDIT_TARGET_CELL, m_es.lpEditItem,
                             FindEditCell(m_st, m_es.lpEditItem), 0, work, pi);
        break;
      }
      default:
        ADD_FAILURE() << "no data window opened on a placed cell";
        return false;
    }
    // The window closes: the stage window goes back to the remembered layer.
    m_es.SetLayer(m_es.nReturnLayer);
    EXPECT_EQ(ok, 1);
    return ok == 1;
  }

  // A property the window shows unticks its inherit box before it is edited.
  template <class T>
  void Own(T& r, int nGroup) {
    if (r.m_bbInherit.Size() > nGroup) r.m_bbInherit[static_cast<size_t>(nGroup)] = 0;
  }
  int16_t Small() { return static_cast<int16_t>(Pick(-300, 300)); }

  void Change(cEdBlock& b) {
    switch (Pick(0, 2)) {
      case 0:
        Own(b, BG_ACTION);
        b.m_cAction = static_cast<int8_t>(Pick(0, 5));
        b.m_nActionValue = Pick(-999, 999);
        break;
      case 1:
        Own(b, BG_TYPE);
        b.m_cBlockType = static_cast<int8_t>(Pick(0, 2));
        break;
      default:
        Own(b, BG_NAME);
        b.m_strName.Set(Pick(0, 1) ? "かべ" : "wall");
        break;
    }
  }

  void Change(cEdChara& c) {
    const int what = Pick(0, 8);
    if (what >= 6) {
      Own(c, what == 6 ? CG_HP : what == 7 ? CG_NAME : CG_FACING);
      if (what == 6) c.m_nHP = Pick(1, 9999);
      if (what == 7) c.m_strName.Set(Pick(0, 1) ? "てき" : "foe");
      if (what == 8) c.m_cFacingRight ^= 1;
      return;
    }
    Own(c, CG_FLOWS);
    if (c.m_vFlows.empty() || what == 0) {
      cEdFlow f;
      f.m_cTrigger = static_cast<int8_t>(Pick(0, 19));
      f.m_vCommands.push_back(CharaCommand(CMD_SHOT));
      f.m_vCommands.push_back(CharaCommand(CMD_MOVE_STRAIGHT));
      c.m_vFlows.push_back(f);
      return;
    }
    cEdFlow& f = c.m_vFlows[static_cast<size_t>(Pick(0, c.m_vFlows.Size() - 1))];
    if (what == 1) {  // conditions and key conditions
      if (f.m_vKeyConds.empty()) f.m_vKeyConds.resize(1);
      cEdKeyCond& k = f.m_vKeyConds[0];
      k.m_vKeys.resize(KEY_STATES, 0);
      k.m_vKeys[static_cast<size_t>(Pick(0, KEY_STATES - 1))] = static_cast<char>(Pick(0, 2));
      if (f.m_vConds.empty()) f.m_vConds.resize(1);
      f.m_vConds[0].m_nValue = Pick(-99, 99);
      return;
    }
    // A command: a shot's where the flow has one, with the array fields
    // whose every element counts; else a move's or the parameters.
    if (f.m_vCommands.empty() || what == 2) f.m_vCommands.push_back(CharaCommand(CMD_SHOT));
    cEdCommand* cmd = &f.m_vCommands[static_cast<size_t>(Pick(0, f.m_vCommands.Size() - 1))];
    for (auto& other : f.m_vCommands)
      if (other.m_pShot && what != 5) cmd = &other;
    if (cmd->m_pShot) {
      const int i = Pick(0, 2);
      if (Pick(0, 1))
        cmd->m_pShot->m_sFormationParam[i] = Small();
      else
        cmd->m_pShot->m_sMovementParam[i] = Small();
    } else if (cmd->m_pMove) {
      cmd->m_pMove->m_sAngle = Small();
      cmd->m_pMove->m_dTurnCorrection = Pick(0, 1) ? 0.0 : -0.0;
    } else if (!cmd->m_vParams.empty()) {
      cmd->m_vParams[static_cast<size_t>(Pick(0, cmd->m_vParams.Size() - 1))] = Pick(-50, 50);
    } else {
      cmd->m_sTime = Small();
    }
  }

  void Change(cEdItem& it) {
    switch (Pick(0, 2)) {
      case 0:
        Own(it, IG_SOUND);
        it.m_sSound = static_cast<int16_t>(Pick(0, 5));
        break;
      case 1: {
        Own(it, IG_COMMANDS);
        cEdCommand c;
        c.m_cNumbering = CMD_NUMBERING_ITEM;
        c.m_cKind = 21;  // "コードの実行"
        c.m_strText.Set(Pick(0, 1) ? "$a=1" : "$b=2");
        c.Adjust();
        it.m_vCommands.push_back(c);
        break;
      }
      default:
        Own(it, IG_Z);
        it.m_cZ = static_cast<int8_t>(Pick(0, 7));
        break;
    }
  }

  cEdStage& m_st;
  cEdCommonPalette& m_common;
  std::mt19937 m_rng;
  cCellBytes m_cells;
  EditState m_es;
  Host m_host;
  cMapTools m_tools;
  cEdPrjOption m_opt;
  std::vector<std::string> m_undo, m_redo;  // the stage as saved before each step of either side
  std::string m_cur;                        // the stage as saved now
  std::string m_log;                        // the kinds of edit made, for a failure's message
};

class UndoProperty : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string root = KORVANE_SAMPLE_DIR;
    ASSERT_EQ(m_common.Load((root + "/data/CommonPalette.cplt4").c_str()), 1);
    for (const char* name : {"c01-1", "c01-2", "c02-1", "c03-1"})
      m_files.push_back(root + "/data/stg4/" + name + "." + StageFileExtension().GetStr());
    SetNewStage();
  }
  void TearDown() override { SetNoStage(); }

  // Each sample stage as it is and grown to many chunks (its cells moved
  // down), each with a seed of its own.
  void RunAll(int nEdits) {
    cCommonPaletteScope common(m_common);
    unsigned seed = 59;
    for (const std::string& file : m_files)
      for (int grown = 0; grown < 2; ++grown, ++seed) {
        SCOPED_TRACE(file + (grown ? " grown" : "") + " seed " + std::to_string(seed));
        cEdStage st;
        ASSERT_EQ(st.Load(file.c_str()), 1);
        if (grown) {
          ASSERT_TRUE(st.SetSize(st.m_nWidth * 3, st.m_nHeight * 4, 0, 1));
        }
        cStagePaletteScope pal(st);
        // The copy writes what the stage's own save writes.
        const std::string start = SavedBytes(st, m_dir.File("start.bin"));
        ASSERT_EQ(st.Save(m_dir.File("live.bin").c_str()), 1);
        ASSERT_TRUE(ReadFile(m_dir.File("live.bin")) == start);
        cSeries series(st, m_common, seed, m_dir.File("cells.bin"));
        series.Run(nEdits);
        ASSERT_FALSE(HasFatalFailure());
        const std::string edited = SavedBytes(st, m_dir.File("edited.bin"));
        while (series.UndoLeft() > 0) {
          series.StepBack();
          ASSERT_FALSE(HasFatalFailure());
        }
        EXPECT_EQ(series.State().Undo.UndoCount(), 0);
        EXPECT_TRUE(SavedBytes(st, m_dir.File("undone.bin")) == start) << "undo to the start";
        while (series.RedoLeft() > 0) {
          series.StepForth();
          ASSERT_FALSE(HasFatalFailure());
        }
        EXPECT_EQ(series.State().Undo.RedoCount(), 0);
        EXPECT_TRUE(SavedBytes(st, m_dir.File("redone.bin")) == edited) << "redo to the end";
      }
    // No index left a vector on the way.
    EXPECT_EQ(m_rc.CloseCalls(), 0);
  }

  TempDir m_dir;
  cEdCommonPalette m_common;
  std::vector<std::string> m_files;
  testing_support::ReportCapture m_rc;
};

TEST_F(UndoProperty, UndoToTheStartAndRedoToTheEndGiveTheStagesBack) { RunAll(50); }

}  // namespace
