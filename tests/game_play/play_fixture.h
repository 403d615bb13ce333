// A stage scene of a given size with its settings, and builders for the records that
// play objects are made from.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/play/flow/commands.h"
#include "game/play/flow/trigger.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "model/stage_settings.h"
#include "model/system_record.h"

namespace play_test {

// Blocks go into the scene's own grid.
class cTestScene : public cStageScene {
 public:
  using cStageScene::cStageScene;
  // An empty grid of nCols by nRows cells at 1 << nShift a row.
  void MakeGrid(int nCols, int nShift, int nRows);
  // A block of contact value nValue for every side at a cell index; the grid is made
  // 64 x 64 (shift 6) and empty on first use.
  void SetBlock(int nIndex, int nValue);
  // A solid block at grid cell (col, row), or an empty cell.
  void SetGround(int nCol, int nRow, bool bGround);
};

// A command body replaced for one test.
class HandlerSwap {
 public:
  HandlerSwap(int nKind, COMMANDHANDLER fn) : m_nKind(nKind), m_old(CommandHandlers[nKind]) { CommandHandlers[nKind] = fn; }
  ~HandlerSwap() { CommandHandlers[m_nKind] = m_old; }

 private:
  int m_nKind;
  COMMANDHANDLER m_old;
};

class PlayTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Steps per frame from the hit-check level, gravity in dots per frame per frame.
  void SetLevel(int nLevel, double dGravity = 0.4);
  // A stage of w x h cells with the view at its top-left corner and no scroll limits.
  void SetStageSize(int w, int h);

  // A character of the list, set up from the record.
  cChara& AddChara(cEdChara rec, int nId = 2);
  // The character list emptied, with the scene's indexes of its characters; the heroes stay.
  void ClearCharas();
  // Player 1's hero.
  cPlayer& AddHero(cEdChara rec);

  cEdStageSettings m_Settings;
  cEdSystem m_System;
  std::vector<int32_t> m_vCommon = std::vector<int32_t>(256);
  std::unique_ptr<cTestScene> m_lpScene;
};

// A computer character that may turn, of HP 100.
cEdChara MakeChara();
// A command of a kind with its parameter vector sized; move kinds get a move record.
cEdCommand MakeCommand(int nKind, int nTime = 0, bool bParallel = false, const char* lpName = "");
cEdFlow MakeFlow(int nTrigger, std::initializer_list<cEdCommand> commands);
// A key condition: entries set to 1 ("押") or 2 ("離"), pressed from nMin to nMax frames
// or, with nMax 0, for any time.
cEdKeyCond MakeKey(std::initializer_list<std::pair<int, int>> states, int nMin = 1, int nMax = 0, int nRule = 0);

// The key entries.
enum { K_NEUTRAL = 0, K_LEFT = 1, K_RIGHT = 2, K_UP = 3, K_DOWN = 4, K_BUTTON_Z = 11 };

// Player 1's input for one frame: directions and buttons words.
void Feed(uint16_t wDirs, uint16_t wButtons = 0);

}  // namespace play_test
