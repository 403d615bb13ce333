// Shots, swords and summons: how often each command acts while it lasts.
#include "tests/game_commands/cmd_fixture.h"

#include <string>
#include <vector>

#include "game/play/move/shot.h"
#include "model/behaviour_command.h"
#include "model/database_set.h"

namespace play_test {
namespace {

class ActionTest : public CommandTest {
 protected:
  // The scene's shots in order: "shot <owner id>", or "sword <width>x<height>".
  std::vector<std::string> Launched() const {
    std::vector<std::string> v;
    for (const cShot& s : m_lpScene->Live().Shots())
      v.push_back(s.IsSword() ? "sword " + std::to_string(s.m_nWidth) + "x" + std::to_string(s.m_nHeight)
                              : "shot " + std::to_string(s.m_nOwnerId));
    return v;
  }
  void ClearShots() {
    ShotList& shots = m_lpScene->Live().Shots();
    while (!shots.empty()) m_lpScene->EraseShot(shots.begin());
  }
  int BlockCells() const {
    int n = 0;
    for (int i = 0; i < m_lpScene->m_Grid.Size(); ++i) n += m_lpScene->m_Grid.Cell(i).m_sGraphic != 0;
    return n;
  }
};

// Each volley leaves its mark on the stage: a shot of the user, a summoned character or
// item, or a block toggled at the user's place.
TEST_F(ActionTest, AVolleyEveryTenthOfASecondWhileTheCommandLasts) {
  cEdChara summoned = MakeChara();
  summoned.m_cControl = 1;
  summoned.m_cGiant = 1;
  CommonPaletteData.m_vCharas = {summoned};
  cEdItem item;
  item.m_sGraphic = 1;
  item.m_cGiant = 1;
  CommonPaletteData.m_vItems = {item};
  cEdBlock block;
  block.m_sGraphic = 7;
  block.m_cBlockType = 1;
  CommonPaletteData.m_vBlocks = {block};
  struct {
    int nKind, nTime, nLevel;
    const char* lpCall;
    int nCalls;
  } cases[] = {
      {CMD_SHOT, 0, 1, "shot 2", 1},          {CMD_SHOT, 10, 1, "shot 2", 10},
      {CMD_SHOT, 10, 2, "shot 2", 10},        {CMD_SUMMON_BLOCK, 3, 1, "block", 3},
      {CMD_SUMMON_CHARA, 0, 1, "chara", 1},   {CMD_SUMMON_ITEM, 2, 2, "item", 2},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.lpCall + std::string(" time ") + std::to_string(k.nTime));
    m_lpScene->CharaList().clear();
    m_lpScene->ItemList().clear();
    ClearShots();
    SetSolidCells({});
    SetLevel(k.nLevel);
    cEdCommand volley = WithParams(k.nKind, {}, k.nTime);
    volley.m_pShot->m_cCount = 1;
    volley.m_pShot->m_cBlockSummonMode = 2;  // a block toggles: each summon shows
    // The command is followed by a long wait, so the flow does not start it again.
    cChara& c = WithFlow({volley, MakeCommand(CMD_WAIT, 100)});
    c.PlaceAtCell(*m_lpScene, 10, 11);  // inside the stage, where every summon is kept
    std::vector<std::string> seen;
    for (int i = 0; i < 6 * k.nLevel * (k.nTime + 2); ++i) {
      const int nBlocks = BlockCells();
      Frame(c);
      if (BlockCells() != nBlocks) seen.push_back("block");
    }
    for (const std::string& s : Launched()) seen.push_back(s);
    for (size_t i = 1; i < m_lpScene->CharaList().size(); ++i) seen.push_back("chara");
    for (size_t i = 0; i < m_lpScene->ItemList().size(); ++i) seen.push_back("item");
    EXPECT_EQ(std::vector<std::string>(k.nCalls, k.lpCall), seen);
  }
}

TEST_F(ActionTest, TheSoundIsMutedOffScreenOnlyWhenTheCommandSaysSo) {
  struct {
    int bMute, bOnScreen, nSounds;
  } cases[] = {{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 0}};
  for (const auto& k : cases) {
    nullplatform::ResetRecorder();
    cChara& c = AddChara(MakeChara());
    c.m_bOnScreen = k.bOnScreen;
    cEdCommand cmd = WithParams(CMD_SUMMON_BLOCK, {});
    cmd.m_sSound = 4;
    cmd.m_bSoundOnScreen = static_cast<int8_t>(k.bMute);
    Run(c, cmd);
    EXPECT_EQ(static_cast<size_t>(k.nSounds), nullplatform::CallsStartingWith("RequestSound(20)").size())
        << k.bMute << k.bOnScreen;
  }
}

TEST_F(ActionTest, ASwordIsMadeOncePerRunFromItsTypesFirstFrame) {
  cEdSwordType t;
  cEdSwordPos first, second;
  first.m_nWidth = 40;
  first.m_nHeight = 12;
  second.m_nWidth = 99;
  t.m_vPos = {first, second};
  Database.m_vSwordType.push_back(t);
  const int nType = Database.m_vSwordType.Size() - 1;
  cEdCommand sword = WithParams(CMD_SWORD, {}, 5);
  sword.m_pShot->m_cMovement = static_cast<int8_t>(nType);
  cChara& c = WithFlow({sword, MakeCommand(CMD_WAIT, 100)});
  for (int i = 0; i < 40; ++i) Frame(c);
  EXPECT_EQ(std::vector<std::string>{"sword 40x12"}, Launched());
  EXPECT_EQ(0, m_Report.CloseCalls());

  // A type outside the database is reported and the first type is used: by the command,
  // and again by the sword it launches, which reads its type from the same record.
  ClearShots();
  Database.m_vSwordType[0] = t;
  sword.m_pShot->m_cMovement = 120;
  cChara& d = WithFlow({sword, MakeCommand(CMD_WAIT, 100)}, 0);
  Frame(d);
  EXPECT_EQ(std::vector<std::string>{"sword 40x12"}, Launched());
  const std::vector<std::string> lines = m_Report.Lines();
  ASSERT_EQ(2u, lines.size());
  for (const std::string& l : lines) EXPECT_EQ(0u, l.rfind("err V[120] ( 2 ,", 0)) << l;
  EXPECT_EQ(2, m_Report.CloseCalls());
}

}  // namespace
}  // namespace play_test
