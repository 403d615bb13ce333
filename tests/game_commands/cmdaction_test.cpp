// Shots, swords and summons: how often each command acts while it lasts.
#include "tests/game_commands/cmd_fixture.h"

#include "model/behaviour_command.h"
#include "model/database_set.h"

namespace play_test {
namespace {

class ActionTest : public CommandTest {};

TEST_F(ActionTest, AVolleyEveryTenthOfASecondWhileTheCommandLasts) {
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
    CharaList.clear();
    SetLevel(k.nLevel);
    StandIns().Calls.clear();
    // The command is followed by a long wait, so the flow does not start it again.
    cChara& c = WithFlow({WithParams(k.nKind, {}, k.nTime), MakeCommand(CMD_WAIT, 100)});
    for (int i = 0; i < 6 * k.nLevel * (k.nTime + 2); ++i) Frame(c);
    EXPECT_EQ(std::vector<std::string>(k.nCalls, k.lpCall), StandIns().Calls);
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
  EXPECT_EQ(std::vector<std::string>{"sword 40x12"}, StandIns().Calls);
  EXPECT_EQ(0, m_Report.CloseCalls());

  // A type outside the database is reported and the first type is used.
  StandIns().Calls.clear();
  Database.m_vSwordType[0] = t;
  sword.m_pShot->m_cMovement = 120;
  cChara& d = WithFlow({sword, MakeCommand(CMD_WAIT, 100)}, 0);
  Frame(d);
  EXPECT_EQ(std::vector<std::string>{"sword 40x12"}, StandIns().Calls);
  EXPECT_TRUE(m_Report.HasLineContaining("err V[120]"));
  EXPECT_EQ(1, m_Report.CloseCalls());
}

}  // namespace
}  // namespace play_test
