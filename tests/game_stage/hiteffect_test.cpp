#include <gtest/gtest.h>

#include "game/data/effecttables.h"
#include "game/data/sequences.h"
#include "game/play/draw/effectrunner.h"
#include "game/play/draw/stagedraw.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "model/database_set.h"
#include "tests/game_play/play_fixture.h"

// Here rather than with the play tests: those replace the hit and death effects with
// recorders to see the contact rules apart from them.
namespace stage_test {
namespace {

using play_test::MakeChara;
using HitEffects = play_test::PlayTest;

TEST_F(HitEffects, HitAndDeathEffectsStartWhereDamageSaysSo) {
  cEdEffect e;
  e.m_nWidth = 32;
  e.m_nHeight = 32;
  Database.m_vEffect.Reset(1);
  Database.m_vEffect.push_back(e);
  EffectSequenceTable.Reset(2);
  EffectSequenceTable[1] = cAnimSeqEntries{{3, 6, 0}, {-4, 0, 0}};
  StartHitEffect(*StageScene, 0, 100, 50, 132, 82, 1);
  EXPECT_TRUE(m_lpScene->Live().Effects().empty());
  StartHitEffect(*StageScene, 1, 100, 50, 132, 82, 1);
  ASSERT_EQ(m_lpScene->Live().Effects().size(), 1u);
  EXPECT_EQ(m_lpScene->Live().Effects().front().m_sEffect, 1);
  // Centred on the box, give or take the random shift of a hit.
  EXPECT_NEAR(m_lpScene->Live().Effects().front().m_dX + 16, 116, 16);
  EXPECT_NEAR(m_lpScene->Live().Effects().front().m_dY + 16, 66, 16);
  EffectSequenceTable.clear();
  // The record's death effect with its execution type.
  Database.m_vCharaEffect.Reset(3);
  Database.m_vCharaEffect[2].m_nKind = 4;
  Database.m_vCharaEffect[2].m_nParam[0] = 10;
  CharaEffectRunners.Reset(3);
  CharaEffectRunnersRev.Reset(3);
  for (int i = 0; i < 3; ++i) {
    CharaEffectRunners[i].Init(i, 0);
    CharaEffectRunnersRev[i].Init(i, 1);
  }
  cChara& c = AddChara(MakeChara());
  c.m_Effect.Stop();
  c.m_Def.m_sDeathEffect = 2;
  c.m_Def.m_cDeathEffectMode = 1;
  StartDeathEffect(c);
  EXPECT_EQ(c.m_Effect.m_sEffect, 2);
  EXPECT_EQ(c.m_Effect.m_nExecType, 1);
  EXPECT_EQ(c.m_Effect.Kind(), 4);
  CharaEffectRunners.clear();
  CharaEffectRunnersRev.clear();
}

}  // namespace
}  // namespace stage_test
