// The common palette: the blocks, characters and items every stage places.
#include "tools/samplegen/lib/artids.h"
#include "tools/samplegen/lib/behaviour.h"
#include "tools/samplegen/lib/content.h"

namespace {

// Builds the common palette in memory: small helpers return finished block, character, item and
// command records by value, and BuildCommonPalette pushes them into the three lists of the palette
// it is given. A character is a base record from Chara plus flows, each flow being a trigger, a
// list of commands and optional conditions. Position in a list is the entry's identity: summon
// commands, the item box and the stage grids all refer to entries by index. A change of push order
// therefore has to go together with the BLK_, PC_ and PI_ constants.
cEdBlock Block(const cTextTable& t, int art, const char* key, int type) {
  cEdBlock b;
  b.m_strName.Set(t.Get(key).c_str());
  b.m_sGraphic = static_cast<int16_t>(art);
  b.m_cGraphicSrc = 0;
  b.m_cBlockType = static_cast<int8_t>(type);
  return b;
}

// Control 0 is the hero's case and picks side 0 with the hero animations; another value gives side
// 1 with the enemy ones. Callers overwrite what does not fit them, as Guide does with the side and
// the graphic source.
cEdChara Chara(const cTextTable& t, const char* key, int art, int control) {
  cEdChara c;
  c.m_strName.Set(t.Get(key).c_str());
  c.m_sGraphic = static_cast<int16_t>(art);
  c.m_cGraphicSrc = 1;
  c.m_cControl = static_cast<int8_t>(control);
  c.m_cSide = control == 0 ? 0 : 1;
  c.m_sAnimeSet = control == 0 ? AS_HERO : AS_ENEMY;
  c.m_sDeathEffect = CFX_BURST;
  return c;
}

// Gives access to the shot record behind a command. The pointer is followed unchecked, so the
// command has to come from ShotCmd, as it does in each use here.
cEdShot& ShotOf(cEdCommand& c) { return *c.m_pShot; }

// Takes and returns the command by value, so that it can wrap a call inside a flow's command list,
// as in WithTime(Cmd(CMD_WAIT), 5).
cEdCommand WithTime(cEdCommand c, int t) {
  c.m_sTime = static_cast<int16_t>(t);
  return c;
}

cEdCommand WithSound(cEdCommand c, int se) {
  c.m_sSound = static_cast<int16_t>(se);
  return c;
}

// Nests with the other wrappers: the jump is WithSound(Parallel(Cmd(...)), SE_JUMP), one command
// carrying both settings.
cEdCommand Parallel(cEdCommand c) {
  c.m_bParallel = 1;
  return c;
}

cEdCommand TargetHero() { return Cmd(CMD_SET_TARGET, {0, 0, 0, 0, 1, 0, 1, 0, 0, 0}); }

// Shared by the turret and the boss. EnemyShot(1, 0) is a single shot, while EnemyShot(3, 2) gives
// three shots with a spread of 30. The aim needs a target, which both users set with TargetHero.
cEdCommand EnemyShot(int count, int formation) {
  cEdCommand c = ShotCmd(CMD_SHOT);
  cEdShot& s = ShotOf(c);
  s.m_cCount = static_cast<int8_t>(count);
  s.m_cFormation = static_cast<int8_t>(formation);
  // Only formation 2 gets this parameter; for another formation the value from ShotCmd stays.
  if (formation == 2) s.m_sFormationParam[0] = 30;  // spread angle
  s.m_sGraphic = SH_ENEMY;
  s.m_cMovement = 1;  // aimed at the hero
  s.m_sSpeed = 30;
  s.m_bLifetimeOn = 1;
  s.m_sLifetime = 30;
  s.m_nPower = 3;
  s.m_sEffect = FX_BOOM;
  c.m_sAnime = AN_ATTACK;
  return WithSound(c, SE_SHOT);
}

// Items and character flows build their commands with different functions, so the caller says
// which one it needs: the gem passes true, the guide and the boss false.
cEdCommand FlashScreen(bool bItem) {
  // White at 60 %, fading in 0.3 s, flashed twice.
  std::initializer_list<int> p = {255, 255, 255, 60, 0, 3, 1, 2};
  return bItem ? ItemCmd(CMD_SCREEN_COLOUR, p) : Cmd(CMD_SCREEN_COLOUR, p);
}

// The one character with control 0. Walking, jumping and the two attacks are flows guarded by key
// conditions; the hurt flow starts from damage instead and has no key.
cEdChara Hero(const cTextTable& t) {
  cEdChara c = Chara(t, "chara.hero", CH_HERO, 0);
  c.m_nHP = 30;
  c.m_nSP = 10;
  c.m_cFacingRight = 1;  // the stages run to the right
  c.m_cFixedDirection = 0;
  c.m_cZ = 4;
  c.m_cInvincibleEffect = 1;

  // The walk goes on while its key is held, not once a press. A flow is tried once a
  // frame, so a walk of no time would move one step of the frame's ten: a tenth of a
  // second keeps the hero at its speed, 2.5 dots a frame.
  cEdFlow left = Flow(TRG_ALWAYS, {MoveCmd(CMD_MOVE_STRAIGHT, 2, 25, 1)});
  left.m_vKeyConds.push_back(KeyHeld(KEY_LEFT));
  left.m_bHoldRepeat = 1;
  cEdFlow right = Flow(TRG_ALWAYS, {MoveCmd(CMD_MOVE_STRAIGHT, 3, 25, 1)});
  right.m_vKeyConds.push_back(KeyHeld(KEY_RIGHT));
  right.m_bHoldRepeat = 1;

  cEdFlow jump = Flow(TRG_ALWAYS, {WithSound(Parallel(Cmd(CMD_JUMP, {1, 100, 7, 0, 4})), SE_JUMP)});
  // Tests for a press, unlike the walk's KeyHeld, and does not set m_bHoldRepeat.
  jump.m_vKeyConds.push_back(KeyPressed(KEY_Z));
  jump.m_vConds.push_back(SituationCond(2, false));

  cEdCommand shot = ShotCmd(CMD_SHOT);
  cEdShot& s = ShotOf(shot);
  s.m_sGraphic = SH_HERO;
  s.m_sSpeed = 60;
  // The hero's shot is limited by a range of 24, where EnemyShot switches on a lifetime instead.
  s.m_bRangeOn = 1;
  s.m_sRange = 24;
  s.m_nPower = 2;
  s.m_sEffect = FX_BOOM;
  shot.m_sAnime = AN_ATTACK;
  cEdFlow fire = Flow(TRG_ALWAYS, {WithSound(shot, SE_SHOT)});
  fire.m_vKeyConds.push_back(KeyPressed(KEY_X));

  cEdCommand sword = ShotCmd(CMD_SWORD);
  ShotOf(sword).m_cMovement = 0;  // sword type
  ShotOf(sword).m_nPower = 4;
  ShotOf(sword).m_cImpact = 2;
  ShotOf(sword).m_sEffect = FX_SPARKLE;
  sword.m_sAnime = AN_ATTACK;
  cEdFlow swing = Flow(TRG_ALWAYS, {WithSound(sword, SE_SWORD)});
  swing.m_vKeyConds.push_back(KeyPressed(KEY_C));

  cEdFlow hurt = Flow(TRG_DAMAGE, {Cmd(CMD_RUN_CHARAEFFECT, {CFX_BLINK, 0, 0}), Cmd(CMD_RUN_ANIME, {AN_HURT})});
  // The flows are copied into the character here, so every condition and flag has to be set before
  // this loop. Their order in the list is the order written here.
  for (cEdFlow* f : {&left, &right, &jump, &fire, &swing, &hurt}) c.m_vFlows.push_back(*f);
  return c;
}

cEdChara Walker(const cTextTable& t) {
  cEdChara c = Chara(t, "chara.walker", CH_WALKER, 1);
  c.m_nHP = 3;
  c.m_nBodyHitPower = 5;
  c.m_cBodyHitImpact = 2;
  c.m_sBodyHitEffect = FX_BOOM;
  c.m_nScore = 100;
  c.m_cFixedDirection = 0;
  // The last two numbers are speed in tenths of a dot a frame and time in tenths of a second, as
  // in the hero's walk: 10 and 10 make 1 dot a frame for one second.
  c.m_vFlows.push_back(Flow(TRG_ALWAYS, {MoveCmd(CMD_MOVE_GROUND, 0, 10, 10)}));
  return c;
}

cEdChara Flyer(const cTextTable& t) {
  cEdChara c = Chara(t, "chara.flyer", CH_FLYER, 1);
  c.m_nHP = 2;
  c.m_cFlight = 2;
  c.m_nBodyHitPower = 5;
  c.m_nScore = 200;
  // Two legs of equal speed and time, 1.2 dots a frame for 1.2 seconds each, in directions 6 and
  // 7. Keep the pairs equal so that neither leg outweighs the other.
  c.m_vFlows.push_back(Flow(TRG_ALWAYS, {MoveCmd(CMD_MOVE_STRAIGHT, 6, 12, 12), MoveCmd(CMD_MOVE_STRAIGHT, 7, 12, 12)}));
  return c;
}

cEdChara Turret(const cTextTable& t) {
  cEdChara c = Chara(t, "chara.turret", CH_TURRET, 1);
  c.m_nHP = 5;
  c.m_nBodyHitPower = 3;
  c.m_nScore = 300;
  // Renews the target in a flow of its own, with a wait of 5 against the 15 before each shot. The
  // aimed shot in the next flow depends on this target.
  c.m_vFlows.push_back(Flow(TRG_ALWAYS, {TargetHero(), WithTime(Cmd(CMD_WAIT), 5)}));
  cEdFlow aim = Flow(TRG_ALWAYS, {WithTime(Cmd(CMD_WAIT), 15), Cmd(CMD_TURN, {2}), EnemyShot(1, 0)});
  aim.m_vConds.push_back(DistanceCond(20));
  c.m_vFlows.push_back(aim);
  return c;
}

cEdChara Guide(const cTextTable& t) {
  cEdChara c = Chara(t, "chara.guide", EXC_GUIDE, 1);
  // EXC_GUIDE is an index into graphic source 4, not the source 1 that Chara sets, so the art
  // number and the source have to change together.
  c.m_cGraphicSrc = 4;
  c.m_cSide = 0;
  c.m_cInvincible = 2;
  // Stands where he is put: a walker that runs into him would otherwise push him back
  // onto the hero, who cannot pass him, and pin the hero at the stage's edge.
  c.m_cImpactResistance = 20;
  c.m_sDeathEffect = 0;
  c.m_nHP = 1;
  cEdCommand bridge = ShotCmd(CMD_SUMMON_BLOCK);
  ShotOf(bridge).m_cSummonPalette = PALETTE_COMMON;
  // The bridge is named by its place in the common block list, so BLK_BRIDGE must stay equal to
  // that index.
  ShotOf(bridge).m_sSummonIndex = BLK_BRIDGE;
  ShotOf(bridge).m_sOffsetX = -64;
  ShotOf(bridge).m_sOffsetY = 32;
  // The guide is on the hero's side, and characters of one side never touch: it talks
  // when the hero comes within a block.
  cEdFlow talk = Flow(TRG_ALWAYS,
                      {Message(t.Get("guide.hello"), 1, 0, 30), Message(t.Get("guide.keys"), 1, 0, 30),
                       Cmd(CMD_SHOW_PICTURE, {PIC_SIGN, 0, 0, 0, 0, 0, 1, 100, 2, 20, 1}),
                       Code("S1 = S1 + 1"), WithSound(bridge, SE_MAGIC), FlashScreen(false)});
  // Tests the same stage variable as the switch block in BuildCommonPalette, so the two share its
  // state within a stage.
  talk.m_vConds.push_back(StageVarCond(SVAR_SWITCH, 0, 0));
  talk.m_vConds.push_back(DistanceCond(2));
  c.m_vFlows.push_back(talk);
  return c;
}

cEdChara Boss(const cTextTable& t) {
  cEdChara c = Chara(t, "chara.boss", CH_BOSS, 1);
  c.m_nHP = 20;
  c.m_cFlight = 2;
  c.m_nBodyHitPower = 8;
  c.m_cBodyHitImpact = 4;
  c.m_nScore = 1000;
  cEdCommand callFlyer = ShotCmd(CMD_SUMMON_CHARA);
  ShotOf(callFlyer).m_cSummonPalette = PALETTE_COMMON;
  ShotOf(callFlyer).m_sSummonIndex = PC_FLYER;
  ShotOf(callFlyer).m_bRangeOn = 1;
  ShotOf(callFlyer).m_sRange = 100;
  // One pass fires a single spread of three shots between the two moves, then waits and calls one
  // flyer. The flyer comes last, so the moves and the wait set how often a new one appears.
  c.m_vFlows.push_back(Flow(TRG_ALWAYS, {TargetHero(), MoveCmd(CMD_MOVE_STRAIGHT, 6, 10, 10), EnemyShot(3, 2),
                                         MoveCmd(CMD_MOVE_STRAIGHT, 7, 10, 10), WithTime(Cmd(CMD_WAIT), 10),
                                         callFlyer}));
  cEdCommand drop = ShotCmd(CMD_SUMMON_ITEM);
  ShotOf(drop).m_cSummonPalette = PALETTE_COMMON;
  // The goal item carries the stage clear command, so the boss's death leaves behind the means to
  // finish the stage.
  ShotOf(drop).m_sSummonIndex = PI_GOAL;
  c.m_vFlows.push_back(Flow(TRG_DEATH, {Cmd(CMD_RUN_SCREFFECT, {SFX_SHAKE, 0, 0}), FlashScreen(false),
                                        Cmd(CMD_RUN_EFFECT, {FX_BOOM, 1, 0, 0, 0, 0, 200, 0}),
                                        Cmd(CMD_PLAY_SOUND, {SE_BOOM}), drop}));
  cEdFlow music = Flow(18, {Parallel(Cmd(CMD_PLAY_BGM, {BGM_STAGE, 1}))});
  c.m_vFlows.push_back(music);
  return c;
}

// Fills only what the items have in common. Commands and conditions are added by the caller before
// it pushes the item; the goal passes 0 for its sound.
cEdItem Item(const cTextTable& t, const char* key, int art, int sound) {
  cEdItem i;
  i.m_strName.Set(t.Get(key).c_str());
  i.m_sGraphic = static_cast<int16_t>(art);
  i.m_sSound = static_cast<int16_t>(sound);
  return i;
}

}  // namespace

void BuildCommonPalette(cEdCommonPalette& pal, const cTextTable& t) {
  // Leaves one entry at index 0, so the first push lands at index 1: ground is 1, brick 2 and the
  // bridge, pushed ninth, 9. The BLK_ constants serve both as graphic number and as list index, so
  // both orders must agree.
  pal.m_vBlocks.Reset(1);
  pal.m_vBlocks.push_back(Block(t, BLK_GROUND, "block.ground", 1));
  pal.m_vBlocks.push_back(Block(t, BLK_BRICK, "block.brick", 1));
  pal.m_vBlocks.push_back(Block(t, BLK_SPIKES, "block.spikes", 2));
  cEdBlock spring = Block(t, BLK_SPRING, "block.spring", 1);
  spring.m_cAction = 1;
  // The value belongs to the action beside it: 12 goes with action 1 here, 20 with action 5 on the
  // conveyor.
  spring.m_nActionValue = 12;
  spring.m_cMark = 1;
  spring.m_sMarkNo = MARK_ARROW_UP;
  pal.m_vBlocks.push_back(spring);
  cEdBlock belt = Block(t, BLK_CONVEYOR, "block.conveyor", 1);
  belt.m_cAction = 5;
  belt.m_nActionValue = 20;
  belt.m_cMark = 2;
  belt.m_sMarkNo = MARK_ARROW_RIGHT;
  pal.m_vBlocks.push_back(belt);
  cEdBlock box = Block(t, BLK_ITEMBOX, "block.itembox", 1);
  box.m_cItemSrc = LINK_COMMON;
  // Only the index is stored, so the coin may be pushed later than the box that refers to it.
  box.m_sItemIdx = PI_COIN;
  pal.m_vBlocks.push_back(box);
  cEdBlock grass = Block(t, BLK_GRASS, "block.grass", 0);
  grass.m_cFront = 1;
  pal.m_vBlocks.push_back(grass);
  cEdBlock sw = Block(t, BLK_SWITCH, "block.switch", 1);
  sw.m_vCond.push_back(StageVarCond(SVAR_SWITCH, 2, 1));
  pal.m_vBlocks.push_back(sw);
  pal.m_vBlocks.push_back(Block(t, BLK_BRIDGE, "block.bridge", 1));
  pal.m_vBlocks.push_back(Block(t, BLK_FLAG, "block.flag", 0));
  pal.m_vBlocks.push_back(Block(t, BLK_CLOUD, "block.cloud", 0));

  // Same numbering as the blocks: the hero is 1, the walker 2, and so on to the boss at 6.
  // PC_FLYER in the boss's summon relies on it.
  pal.m_vCharas.Reset(1);
  pal.m_vCharas.push_back(Hero(t));
  pal.m_vCharas.push_back(Walker(t));
  pal.m_vCharas.push_back(Flyer(t));
  pal.m_vCharas.push_back(Turret(t));
  pal.m_vCharas.push_back(Guide(t));
  pal.m_vCharas.push_back(Boss(t));

  pal.m_vItems.Reset(1);
  cEdItem coin = Item(t, "item.coin", IT_COIN, SE_COIN);
  coin.m_vCommands.push_back(StatusAdd(2, 3, 100, true));
  // Each coin adds 10 to C1, so three coins from zero bring it to 30.
  coin.m_vCommands.push_back(Code("C1 = C1 + 10", true));
  coin.m_vCommands.push_back(ItemCmd(CMD_RUN_EFFECT, {FX_SPARKLE, 2, 0, 0, 0, 0, 100, 0}));
  pal.m_vItems.push_back(coin);
  cEdItem heart = Item(t, "item.heart", IT_HEART, SE_HEAL);
  heart.m_vCommands.push_back(StatusAdd(0, 1, 10, true));
  heart.m_vCommands.push_back(ItemCmd(CMD_RUN_CHARAEFFECT, {CFX_BLINK, 0, 0}));
  pal.m_vItems.push_back(heart);
  cEdItem goal = Item(t, "item.goal", IT_GOAL, 0);
  goal.m_vCommands.push_back(ItemCmd(CMD_STAGE_CLEAR, {0, 0, 0, 0, 0}));
  pal.m_vItems.push_back(goal);
  cEdItem gem = Item(t, "item.gem", IT_GEM, SE_MAGIC);
  // The condition sits on the item itself, not on one of its commands.
  gem.m_vCond.push_back(CommonVarCond(CVAR_COINS, 2, 30));
  gem.m_vCommands.push_back(StatusAdd(2, 4, 1, true));
  gem.m_vCommands.push_back(FlashScreen(true));
  gem.m_vCommands.push_back(ItemCmd(CMD_RUN_SCREFFECT, {SFX_WAVE, 0, 0}));
  pal.m_vItems.push_back(gem);
}
