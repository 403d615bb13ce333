// A stage for shots: blocks that stop shots are the test's to set in the scene's grid,
// characters are placed at a screen box, and the play step's shot pass is run on a list.
#pragma once

#include "game/play/move/shot.h"
#include "tests/game_play/play_fixture.h"

namespace play_test {

class ShotTest : public PlayTest {
 protected:
  void SetUp() override;
  void TearDown() override {
    m_List.clear();
    PlayTest::TearDown();
  }
  void SetScroll(double x, double y);
  void Block(int nCol, int nRow);
  // Every cell of the grid empty again.
  void ClearBlocks();
  // A computer character of the list with a 32 x 32 sprite at screen (l, t).
  cChara& AddUser(int nId, int l, int t, int nFacing, int nFaction = 1);
  cPlayer& AddPlayerAt(int l, int t);
  void PlaceAt(cCharaBase& c, int l, int t);
  // One shot launched from the user at (x, y) with velocity (vx, vy) dots per frame.
  cShot& Launch(cCharaBase& user, cEdShot& rec, double vx, double vy, int x = 600, int y = 600, int nRange = 0,
                int nLifetime = 0);
  // The play step's shot pass over the list; removed shots leave it.
  void StepShots(int bFirstOfFrame = 1);

  ShotList m_List;
};

cEdShot MakeShot(int nSpeed, int nMovement = 0);

}  // namespace play_test
