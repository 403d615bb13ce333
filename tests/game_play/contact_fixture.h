// A stage with a block grid, shots made by the test, and characters whose flows show
// which triggers fired.
#pragma once

#include <string>
#include <vector>

#include "game/play/contact/contact.h"
#include "game/play/move/shot.h"
#include "game/seam/null/recorder.h"
#include "model/behaviour_shot.h"
#include "tests/game_play/play_fixture.h"

namespace play_test {

// An item's effect list of nCommands commands whose run shows: its first opens a message
// window "effects <nCommands>". nResult 1 adds a last command that clears the stage, 2 one
// of code that takes the hero's last HP.
cCheckedVector<cEdCommand> ItemEffects(int nCommands, int nResult = 0);

class ContactTest : public PlayTest {
 protected:
  void SetUp() override;
  cTestScene& Scene() { return *m_lpScene; }
  // Stage cell (col, row), margin excluded.
  void SetCell(int nCol, int nRow, int nValue);
  // Every cell of the stage empty again.
  void ClearCells();
  // A character record with one long-running flow for every trigger kind from 1 to 17.
  static cEdChara Watched(cEdChara rec);
  // Whether a flow of that trigger kind started since the last Forget.
  static bool Fired(const cCharaBase& c, int nKind);
  static void Forget(cCharaBase& c);
  // Box placed with its top-left corner at stage dots (x, y), margin included.
  static void Place(cCharaBase& c, double x, double y);
  // An 8 x 8 shot of the scene's list at stage dots (x, y), in its side's list.
  cShot& AddShot(int nSide, double x, double y, int nId);
  // The ids of the shots added since the last ClearShots that have left the scene's list.
  std::vector<int> Erased() const;
  // The scene's shots and side lists emptied.
  void ClearShots();
  std::vector<std::string> Sounds() const { return nullplatform::CallsStartingWith("RequestSound"); }
  // The scene's message windows in order: a taken item shown over the hero as
  // "show <graphic kind> <graphic> <frame>", a text window by its text.
  std::vector<std::string> Shown() const;

  std::vector<int> m_vAddedShots;
};

// The grid's cell (col, row) with the margin included.
int GridIndex(int nCol, int nRow);

}  // namespace play_test
