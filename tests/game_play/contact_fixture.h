// A stage with a block grid, shots made by the test, and characters whose flows show
// which triggers fired.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/play/contact/contact.h"
#include "game/seam/null/recorder.h"
#include "model/behaviour_shot.h"
#include "tests/game_play/play_fixture.h"

namespace play_test {

// What the drawing side, the stage end and the item effects were asked for by the
// rules under test (contact_standins.cpp).
struct cStandIns {
  std::vector<std::string> vCalls;
  int nItemResult = 0;    // what RunItemEffects answers
  int nItemHpLoss = 0;    // and the HP it takes from the hero first
};
cStandIns& StandIns();

class cTestShot : public cGameObject, public cContactShot {
 public:
  cGameObject& ShotBody() override { return *this; }
  const cEdShot& ShotRecord() const override { return Rec; }
  int IsSword() const override { return bSword; }
  bool HasHit(const cCharaBase* lpChara) const override;
  void AddHit(cCharaBase* lpChara) override { vHits.push_back(lpChara); }
  void ClearTarget() override { bTargetCleared = 1; }

  cEdShot Rec;
  int bSword = 0;
  std::vector<cCharaBase*> vHits;
  int bTargetCleared = 0;
};

class cGridScene : public cTestScene {
 public:
  using cTestScene::cTestScene;
  void EraseShot(cContactShot* lpShot) override;

  std::vector<std::unique_ptr<cTestShot>> Shots;
  std::vector<int> Erased;   // ids of the shots taken out
};

class ContactTest : public PlayTest {
 protected:
  void SetUp() override;
  cGridScene& Scene() { return static_cast<cGridScene&>(*m_lpScene); }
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
  cTestShot& AddShot(int nSide, double x, double y, int nId);
  std::vector<std::string> Sounds() const { return nullplatform::CallsStartingWith("RequestSound"); }
};

// The grid's cell (col, row) with the margin included.
int GridIndex(int nCol, int nRow);

}  // namespace play_test
