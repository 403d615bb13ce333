/*
 * Gives the record tests their palettes and sample values. The fixture registers its own vectors
 * as the common and stage palettes and puts the former ones back at the end. Fill turns a seed
 * into a record whose fields mostly differ from one seed to the next, with flows built by
 * MakeFlow, so a test can work out an expected value from the seed. BasePart writes the base
 * class's share of a record at a chosen data version.
 */
#include "tests/model/placeable_test_util.h"

#include <vector>

namespace placeable_test {

PaletteFixture::PaletteFixture(int nEntries)
    : vCommonBlocks(nEntries),
      vStageBlocks(nEntries),
      vCommonCharas(nEntries),
      vStageCharas(nEntries),
      vCommonItems(nEntries),
      vStageItems(nEntries) {
  // The palettes are registered as pointers to the fixture's vectors: an edit in a test is seen by
  // the next lookup, and the fixture has to outlive those lookups.
  PALETTEVECTORS common, stage;
  common.lpBlocks = &vCommonBlocks;
  common.lpCharas = &vCommonCharas;
  common.lpItems = &vCommonItems;
  stage.lpBlocks = &vStageBlocks;
  stage.lpCharas = &vStageCharas;
  stage.lpItems = &vStageItems;
  m_oldCommon = SetCommonPalette(common);
  m_oldStage = SetStagePalette(stage);
  // With 50 entries in each table, indexes 0 to 49 are in range; a test that needs a tighter limit
  // lowers one afterwards.
  for (int& n : db.nSize) n = 50;
  db.vSwordTimes.assign(50, std::vector<int>(1, 10));
}

PaletteFixture::~PaletteFixture() {
  // Without this, pointers to destroyed vectors would stay registered. Fixtures that overlap have
  // to end in reverse order.
  SetCommonPalette(m_oldCommon);
  SetStagePalette(m_oldStage);
}

namespace {

void FillConds(cCheckedVector<cEdCond>& v, int nSeed) {
  v.resize(static_cast<size_t>(nSeed));
  for (int i = 0; i < nSeed; ++i) {
    v[i].m_cKind = static_cast<int8_t>(COND_DISTANCE);
    v[i].m_nValue = 10 * nSeed + i;
  }
}

// Adjust gives a command the parameters or object its kind needs, so the kind is set before it,
// and the parameters, m_pMove or m_pShot are touched after it. With bNested a fourth command
// carries another flow; that inner call passes false, which ends the recursion after one level.
cEdFlow MakeFlow(int nSeed, bool bNested) {
  cEdFlow f;
  f.m_cId = static_cast<int8_t>(nSeed);
  f.m_cTrigger = static_cast<int8_t>(nSeed + 1);
  FillConds(f.m_vConds, 1);
  f.m_vKeyConds.resize(1);
  f.m_vKeyConds[0].m_vKeys[3] = 1;
  f.m_vCommands.resize(3);
  cEdCommand& jump = f.m_vCommands[0];
  jump.m_cKind = CMD_JUMP;
  jump.Adjust();
  jump.m_vParams[2] = 4 + nSeed;
  cEdCommand& move = f.m_vCommands[1];
  move.m_cKind = CMD_MOVE_STRAIGHT;
  move.Adjust();
  move.m_pMove->m_sTargetX = static_cast<int16_t>(7 * nSeed);
  cEdCommand& shot = f.m_vCommands[2];
  shot.m_cKind = CMD_SHOT;
  shot.Adjust();
  shot.m_pShot->m_cCount = static_cast<int8_t>(nSeed + 2);
  if (bNested) {
    // A flow carried by a command, itself with a command.
    f.m_vCommands.resize(4);
    // The resize may move the commands, so jump, move and shot are no longer used and this
    // reference is taken after it.
    cEdCommand& change = f.m_vCommands[3];
    change.m_cNumbering = CMD_NUMBERING_ITEM;
    change.m_cKind = ITEM_CMD_FLOW_CHANGE;
    change.Adjust();
    change.m_vParams[0] = 1;
    change.m_vFlows.push_back(MakeFlow(nSeed + 5, false));
  }
  return f;
}

}  // namespace

void Fill(cEdBlock& b, int nSeed) {
  const int s = nSeed;
  b.m_sX = static_cast<int16_t>(3 + s);
  b.m_sY = static_cast<int16_t>(4 + s);
  // The source goes 2, 1, 2 for seeds 1 to 3, with the seed as index. The flags below stay clear,
  // so a filled record takes nothing until a test sets some.
  b.m_cInheritSrc = static_cast<int8_t>(s % 2 + 1);
  b.m_sInheritIdx = static_cast<int16_t>(s);
  b.m_bbInherit.assign(BLOCK_GROUPS, 0);
  b.m_strName.Format("ブロック%d", s);
  FillConds(b.m_vCond, s);
  b.m_cCondRule = 1;
  b.m_cLatch = static_cast<int8_t>(s);
  b.m_sGraphic = static_cast<int16_t>(10 + s);
  b.m_cGraphicSrc = static_cast<int8_t>(s);
  b.m_sFrame = static_cast<int16_t>(100 + s);
  b.m_cFront = static_cast<int8_t>(s);
  b.m_cTransparent = static_cast<int8_t>(s);
  b.m_cMark = static_cast<int8_t>(s % 2 + 1);
  b.m_sMarkNo = static_cast<int16_t>(20 + s);
  b.m_cBlockType = static_cast<int8_t>(s % 2 == 1 ? 2 : 0);
  b.m_cExemptSide = static_cast<int8_t>(s + 2);
  b.m_cAction = static_cast<int8_t>(s + 1);
  b.m_nActionValue = -500 - s;
  b.m_cItemSrc = static_cast<int8_t>(s % 2 + 1);
  b.m_sItemIdx = static_cast<int16_t>(s);
  b.m_cNoSummon = static_cast<int8_t>(s);
}

void Fill(cEdChara& c, int nSeed) {
  const int s = nSeed;
  c.m_sX = static_cast<int16_t>(30 + s);
  c.m_sY = static_cast<int16_t>(40 + s);
  c.m_nHeldItem = 7 + s;
  c.m_cInheritSrc = static_cast<int8_t>(s % 2 + 1);
  c.m_sInheritIdx = static_cast<int16_t>(s);
  c.m_bbInherit.assign(CHARA_GROUPS, 0);
  c.m_strName.Format("キャラ%d", s);
  FillConds(c.m_vCond, s);
  c.m_cCondRule = 1;
  c.m_cLatch = static_cast<int8_t>(s);
  c.m_cFacingRight = static_cast<int8_t>(s);
  c.m_cCopies = static_cast<int8_t>(s + 1);
  c.m_sOffsetX = static_cast<int16_t>(-100 - s);
  c.m_sCopyStepX = static_cast<int16_t>(16 + s);
  c.m_sOffsetY = static_cast<int16_t>(200 + s);
  c.m_sCopyStepY = static_cast<int16_t>(-8 - s);
  c.m_cMirrorX = static_cast<int8_t>(s);
  c.m_cMirrorY = static_cast<int8_t>(s + 1);
  c.m_sGraphic = static_cast<int16_t>(30 + s);
  c.m_cGraphicSrc = static_cast<int8_t>(s == 1 ? 4 : s);
  c.m_sGraphicOffset = static_cast<int16_t>(-900 + s);
  c.m_sAnimeSet = static_cast<int16_t>(2 + s);
  c.m_cZ = static_cast<int8_t>(3 + s);
  c.m_cTransparent = static_cast<int8_t>(s);
  c.m_sStartEffect = static_cast<int16_t>(5 + s);
  c.m_cStartEffectMode = static_cast<int8_t>(s);
  c.m_cStartEffectLoop = static_cast<int8_t>(s + 1);
  c.m_sDeathEffect = static_cast<int16_t>(8 + s);
  c.m_cDeathEffectMode = static_cast<int8_t>(s + 1);
  c.m_cMark = static_cast<int8_t>(s % 2 + 1);
  c.m_sMarkNo = static_cast<int16_t>(50 + s);
  c.m_cControl = static_cast<int8_t>(s % 2 == 1 ? 0 : 2);
  c.m_cPlayerNo = static_cast<int8_t>(s);
  c.m_cSide = static_cast<int8_t>(2 + s);
  c.m_cCharaId = static_cast<int8_t>(60 + s);
  c.m_cFlight = static_cast<int8_t>(s);
  c.m_cFixedDirection = static_cast<int8_t>(s % 2 == 1 ? 0 : 2);
  c.m_cInvincible = static_cast<int8_t>(s);
  c.m_cInvincibleEffect = static_cast<int8_t>(s + 1);
  c.m_cBlock = static_cast<int8_t>(s);
  c.m_cGiant = static_cast<int8_t>(s + 1);
  c.m_cScrollSync = static_cast<int8_t>(s);
  c.m_cView = static_cast<int8_t>(s);
  c.m_cViewRange = static_cast<int8_t>(10 + s);
  c.m_nHP = 123456 + s;
  c.m_nSP = 654321 + s;
  c.m_sStopping = static_cast<int16_t>(150 + s);
  c.m_cBodyHitRange = static_cast<int8_t>(s);
  c.m_nBodyHitPower = -99999 - s;
  c.m_cBodyHitImpact = static_cast<int8_t>(-10 - s);
  c.m_sBodyHitEffect = static_cast<int16_t>(11 + s);
  c.m_nDefence = 777 + s;
  c.m_cImpactResistance = static_cast<int8_t>(12 + s);
  c.m_nScore = -5000 - s;
  c.m_cHoldItem = static_cast<int8_t>(s % 2 == 1 ? 0 : 2);
  c.m_cGrouped = static_cast<int8_t>(s);
  c.m_sGroupNo = static_cast<int16_t>(40 + s);
  c.m_cActiveRange = static_cast<int8_t>(s);
  c.m_cActiveRule = static_cast<int8_t>(s % 3);
  // Cleared first, as the record may already have flows. Seed 3 then gives ids 3, 4 and 5, and the
  // first flow alone has a nested one.
  c.m_vFlows.clear();
  for (int i = 0; i < s; ++i) c.m_vFlows.push_back(MakeFlow(s + i, i == 0));
}

void Fill(cEdItem& it, int nSeed) {
  const int s = nSeed;
  it.m_sX = static_cast<int16_t>(50 + s);
  it.m_sY = static_cast<int16_t>(60 + s);
  it.m_cInheritSrc = static_cast<int8_t>(s % 2 + 1);
  it.m_sInheritIdx = static_cast<int16_t>(s);
  it.m_bbInherit.assign(ITEM_GROUPS, 0);
  it.m_strName.Format("アイテム%d", s);
  FillConds(it.m_vCond, s);
  it.m_cCondRule = 1;
  it.m_cLatch = static_cast<int8_t>(s);
  it.m_sOffsetX = static_cast<int16_t>(-300 - s);
  it.m_sOffsetY = static_cast<int16_t>(300 + s);
  it.m_sGraphic = static_cast<int16_t>(70 + s);
  // Seed 2 gives 4: a fresh item already has source 2, so 2 would not show whether the field was
  // written.
  it.m_cGraphicSrc = static_cast<int8_t>(s == 2 ? 4 : s);
  it.m_sFrame = static_cast<int16_t>(500 + s);
  it.m_cZ = static_cast<int8_t>(s);
  it.m_cTransparent = static_cast<int8_t>(s);
  it.m_cMark = static_cast<int8_t>(s % 2 + 1);
  it.m_sMarkNo = static_cast<int16_t>(90 + s);
  it.m_cPickUp = static_cast<int8_t>(s % 2 + 1);
  // 0 or 2, both unlike the default 1.
  it.m_cShowAbove = static_cast<int8_t>(s % 2 == 1 ? 0 : 2);
  it.m_cGiant = static_cast<int8_t>(s + 1);
  it.m_sSound = static_cast<int16_t>(20 + s);
  it.m_vCommands.clear();
  for (int i = 0; i < s; ++i) {
    // Each round adds a flow change and then a warp, so even places hold flows and odd ones a move
    // object. Tests that use m_vCommands[1] or [3] depend on this order.
    cEdCommand change;
    change.m_cNumbering = CMD_NUMBERING_ITEM;
    change.m_cKind = ITEM_CMD_FLOW_CHANGE;
    change.Adjust();
    change.m_vParams[0] = i % 3;
    change.m_vParams[1] = s + i;
    change.m_vFlows.push_back(MakeFlow(s + i, true));
    it.m_vCommands.push_back(change);
    cEdCommand warp;  // an item kind that carries a move object
    warp.m_cNumbering = CMD_NUMBERING_ITEM;
    // With item numbering this kind is stored less ITEM_CMD_OFFSET, so numbering and kind are both
    // set before Adjust.
    warp.m_cKind = static_cast<int8_t>(CMD_WARP - ITEM_CMD_OFFSET);
    warp.Adjust();
    warp.m_pMove->m_sTargetY = static_cast<int16_t>(9 + s);
    it.m_vCommands.push_back(warp);
  }
}

std::string BasePart(cFieldRecord& rec, int nVersion) {
  int saved = nWriteVersion;
  SetDataVersion(nVersion, bStripCR);
  testing_support::TempDir dir;
  std::string path = dir.File("base.dat");
  FILE* fp = std::fopen(path.c_str(), "wb");
  // The qualified call skips an override in the derived record, so just the base part is written,
  // in the layout of nVersion.
  rec.cFieldRecord::Write(fp);
  std::fclose(fp);
  std::string bytes = testing_support::ReadFile(path);
  // The version is global, so it is put back for later writes; rec's fields are then defined again
  // for it, as rec was last written at nVersion.
  SetDataVersion(saved, bStripCR);
  rec.DefineFields(saved);
  return bytes;
}

}  // namespace placeable_test
