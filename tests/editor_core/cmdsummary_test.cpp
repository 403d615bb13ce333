// Command list rows: the exact line of every kind, the two time estimates, the lists'
// two formatter tables, and damaged commands that must still give a line.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/core/cmdsummary.h"
#include "model/database_set.h"
#include "model/palette_common.h"
#include "model/stage_document.h"
#include "model/placeable_block.h"
#include "model/placeable_chara.h"
#include "model/placeable_item.h"

namespace {

// Makes element i carry names[i], so the position in the list is the number a command refers to.
// The lists pass "" first, which puts the first named element at 1.
template <class T>
void NamedElements(cCheckedVector<T>& v, std::vector<const char*> names) {
  // Clearing first drops whatever the container held, so resize builds fresh elements and no
  // earlier field values survive.
  v.clear();
  v.resize(names.size());
  for (size_t i = 0; i < names.size(); ++i) v.At(static_cast<int>(i)).m_strName = names[i];
}

// A small project: named palettes, variable names and database elements with known times.
struct cSummaryProject {
  cDatabaseSet db;
  // In these pairs index 0 is the common palette and index 1 the stage's, matching the palette and
  // scope values stored in the commands.
  cCheckedVector<cEdBlock> blocks[2];
  cCheckedVector<cEdChara> charas[2];
  cCheckedVector<cEdItem> items[2];
  cVarNameList names[2];
  // Points at the members beside it. A copy of the project would keep pointing into the original,
  // so the object has to stay where it was built.
  CMDTEXTCONTEXT ctx;

  cSummaryProject() {
    NamedElements(blocks[0], {"", "土", "岩"});
    NamedElements(blocks[1], {"", "氷"});
    NamedElements(charas[0], {"", "勇者", "敵A"});
    NamedElements(charas[1], {"", "ボス"});
    NamedElements(items[0], {"", "コイン"});
    NamedElements(items[1], {"", "鍵", "薬"});
    names[0].resize(256);
    // Variable numbers index the list directly: common variable 3 prints as "003 スコア" and stage
    // variable 1 as "001 扉".
    names[0].At(3).m_strName = "スコア";
    names[1].resize(255);
    names[1].At(1).m_strName = "扉";
    NamedElements(db.m_vSwordType, {"", "長剣"});
    NamedElements(db.m_vAnimeSet, {"", "歩き"});
    NamedElements(db.m_vAnime, {"", "手を振る", "長い"});
    db.m_vAnime.At(1).m_vFrame.resize(3);
    for (int i = 0; i < 3; ++i) db.m_vAnime.At(1).m_vFrame.At(i).m_nTime = 4 + i;  // 15
    db.m_vAnime.At(2).m_vFrame.resize(2);
    // 9000 + 5000 = 14000 passes the anime limit, whereas each frame time alone stays below it.
    db.m_vAnime.At(2).m_vFrame.At(0).m_nTime = 9000;
    db.m_vAnime.At(2).m_vFrame.At(1).m_nTime = 5000;  // capped at 9999
    NamedElements(db.m_vEffect, {"", "爆発", "巨大"});
    db.m_vEffect.At(1).m_vFrame.resize(2);
    db.m_vEffect.At(1).m_vFrame.At(0).m_nTime = 3;
    db.m_vEffect.At(1).m_vFrame.At(1).m_nTime = 7;
    // Four frames of 9000 make a sum above 32767, which shows the 16-bit wrap in the effect row.
    db.m_vEffect.At(2).m_vFrame.resize(4);
    for (int i = 0; i < 4; ++i) db.m_vEffect.At(2).m_vFrame.At(i).m_nTime = 9000;  // 36000: no cap
    NamedElements(db.m_vCharaEffect, {"", "点滅"});
    // The first parameter is the running time the row prints: 12 here, and 25 for the screen
    // effect below.
    db.m_vCharaEffect.At(1).m_nParam[0] = 12;
    NamedElements(db.m_vScrEffect, {"", "揺れ"});
    db.m_vScrEffect.At(1).m_nParam[0] = 25;
    NamedElements(db.m_vPicture, {"", "看板"});
    NamedElements(db.m_vSound, {"", "ジャンプ音"});
    NamedElements(db.m_vBgm, {"", "森の曲"});
    ctx.lpDatabase = &db;
    for (int s = 0; s < 2; ++s) {
      ctx.lpBlocks[s] = &blocks[s];
      ctx.lpCharas[s] = &charas[s];
      ctx.lpItems[s] = &items[s];
      ctx.lpVarNames[s] = &names[s];
    }
  }
};

cSummaryProject& SummaryProject() {
  // Built on first use and then shared by the tests, so a test that changed it would affect the
  // ones after it. Being static, it also keeps the pointers in ctx valid.
  static cSummaryProject p;
  return p;
}

// A command of a kind with exactly the given parameters (no padding, no parts).
cEdCommand SummaryCmd(int nKind, std::vector<int> params = {}, int nTime = 0, int bParallel = 0) {
  cEdCommand c;
  c.m_cKind = static_cast<int8_t>(nKind);
  // Drops any parameters a new command may start with, so a case can pass fewer than its kind
  // needs and the formatter's handling of missing ones is exercised.
  c.m_vParams.clear();
  for (int p : params) c.m_vParams.push_back(p);
  c.m_sTime = static_cast<int16_t>(nTime);
  c.m_bParallel = static_cast<int8_t>(bParallel);
  return c;
}

// Attaches a move part and lets the callback fill it. Kinds that need the part print the
// placeholder without it, so SummaryCmd alone does not suffice for them.
cEdCommand SummaryMoveCmd(int nKind, int nTime, int bParallel, const std::function<void(cEdMove&)>& set) {
  cEdCommand c = SummaryCmd(nKind, {}, nTime, bParallel);
  c.m_pMove = std::make_shared<cEdMove>();
  c.m_pMove->Clear();  // no default speed or target flags: each case sets what it shows
  set(*c.m_pMove);
  return c;
}

// The counterpart for shots, swords and summons, which keep their settings in the shot part and
// not in the parameters.
cEdCommand SummaryShotCmd(int nKind, int nTime, const std::function<void(cEdShot&)>& set) {
  cEdCommand c = SummaryCmd(nKind, {}, nTime);
  c.m_pShot = std::make_shared<cEdShot>();
  c.m_pShot->Clear();
  set(*c.m_pShot);
  return c;
}

// Takes the command by value, so a temporary from SummaryCmd can be passed in and handed back
// within a table entry.
cEdCommand SummaryWithText(cEdCommand c, const char* lpText) {
  c.m_strText = lpText;
  return c;
}

// The row of a command in the given list, as the lists fill it.
cString SummaryRow(const cEdCommand& cmd, int nList = CMDTEXT_FLOW_LIST,
                   const CMDTEXTCONTEXT& ctx = SummaryProject().ctx) {
  cString row;
  CommandRowText(&row, cmd, nList, ctx);
  return row;
}

// nList comes last with a default, so cases for the flow list can leave it out.
struct SummaryRowCase {
  const char* lpWhat;
  cEdCommand cmd;
  const char* lpLine;
  int nList = CMDTEXT_FLOW_LIST;
};

void ExpectSummaryRows(const std::vector<SummaryRowCase>& cases) {
  for (const SummaryRowCase& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    // Starts with text so that a kind without a row, such as kind 0, must actively empty it.
    cString row = "left over";
    CommandRowText(&row, c.cmd, c.nList, SummaryProject().ctx);
    EXPECT_STREQ(c.lpLine, row.GetStr());
  }
}

// The edge lines the lists must show exactly.
TEST(CmdSummaryTest, EdgeLines) {
  // A row is an optional "P-", the time, then the framed name and details; "?" marks a time that
  // is estimated or unknown. For messages the duration mode decides the prefix: until the key
  // gives "?" although parallel is set, until the stage ends gives "P-∞" although it is not. The
  // colour time is 300 × 200 = 60000, printed as a signed 16-bit number: 60000 - 65536 = -5536.
  ExpectSummaryRows({
      {"kind 0", SummaryCmd(0), ""},
      {"wait", SummaryCmd(1, {}, 30), "30 ◆ ウエイト ◆"},
      {"parallel wait", SummaryCmd(1, {}, 30, 1), "P-30 ◆ ウエイト ◆"},
      {"straight, speed and distance with speed 0",
       SummaryMoveCmd(2, 5, 0, [](cEdMove& m) { m.m_cTimeMode = 2; m.m_sDistance = 6; }), "0.0? ◆ 直線移動 ◆ 前 速0 距6"},
      {"parallel straight with speed 0", SummaryMoveCmd(2, 5, 1, [](cEdMove& m) { m.m_cTimeMode = 2; }),
       "P-0.0? ◆ 直線移動 ◆ 前 速0 距0"},
      {"rush in hbl",
       SummaryMoveCmd(5, 0, 0, [](cEdMove& m) { m.m_cTimeMode = 2; m.m_sSpeed = 10; m.m_sDistance = 6; }),
       "16.0? ◆ 突撃移動 ◆ 速10 距6"},
      {"rush in dots",
       SummaryMoveCmd(5, 0, 0,
               [](cEdMove& m) {
                 m.m_cTimeMode = 2;
                 m.m_sSpeed = 10;
                 m.m_sDistance = 6;
                 // Unit 1 counts the distance in dots: 6 × 10 / (6 × 10) = 1.0. In unit 0 the same
                 // 6 counts 16 times as much, giving the 16.0 of the case above.
                 m.m_cDistanceUnit = 1;
               }),
       "1.0? ◆ 突撃移動 ◆ 速10 距6dot"},
      {"summon beyond the palette", SummaryShotCmd(14, 3, [](cEdShot& s) { s.m_sSummonIndex = 5; }),
       "3 ◆ キャラ召喚 ◆ 「005 」"},
      {"jump", SummaryCmd(10, {0, 0, 4, 0, 0}), "? ◆ ジャンプ ◆ 高さ4"},
      {"parallel jump with a range", SummaryCmd(10, {2, 0, 4, 0, 2}, 0, 1), "P-? ◆ ジャンプ ◆ 高さ2～4"},
      {"effect erase", SummaryCmd(28, {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0), "P-0 ◆ ◆ エフェクトの実行 ◆ エフェクトの消去"},
      {"picture erase", SummaryCmd(31, {0, 0, 0, 0, 0, 0, 0, 0, 2, 40, 0}), "P-0 ◆ ◆ ピクチャーの表示 ◆ ピクチャーの消去"},
      {"flow start by ID", SummaryCmd(16, {0, 2, 1}, 0, 1), "P-0 ◆ フローの操作 ◆ 開始 IDで指定(A)"},
      {"flow start by ID, sequential", SummaryCmd(16, {0, 2, 1}), "0 ◆ フローの操作 ◆ 開始 IDで指定(A)"},
      {"screen colour product as int16", SummaryCmd(32, {10, 20, 30, 50, 0, 300, 1, 200}),
       "-5536 ◆ 画面の色を変更 ◆ R10 G20 B30 50% 瞬間表示 × 200"},
      {"message until the key, parallel set", SummaryWithText(SummaryCmd(19, {0, 0, 0, 0, 0, 0, 0, 30, 1, 0}, 0, 1), "やあ"),
       "? ◆ メッセージ ◆ やあ"},
      {"message until the stage ends", SummaryWithText(SummaryCmd(19, {0, 0, 0, 0, 0, 0, 1, 30, 0, 0}), "終"),
       "P-∞ ◆ メッセージ ◆ 終"},
  });
}

TEST(CmdSummaryTest, ItemListUsesItsOwnTable) {
  // Kind 5 is the rush in the flow numbering but the warp in the item numbering (20 - 15), so the
  // table in use shows in the row.
  cEdCommand warp = SummaryMoveCmd(5, 0, 0, [](cEdMove& m) { m.m_cDirection = 3; m.m_sDistance = 4; });
  warp.m_cNumbering = CMD_NUMBERING_ITEM;
  // The time of 7 must not appear: the flow change row prints 0 whatever the command stores.
  cEdCommand change = SummaryCmd(1, {0, 0}, 7);
  change.m_cNumbering = CMD_NUMBERING_ITEM;
  cEdCommand clear = SummaryCmd(2, {0, 0, 0, 0, 0});
  clear.m_cNumbering = CMD_NUMBERING_ITEM;
  // Formatter and name are looked up separately. In the flow list the warp goes through the
  // formatter of flow kind 5, which prints "時0 速0", while its numbering still yields the name
  // "ワープ". A kind beyond the item table gives an empty row.
  ExpectSummaryRows({
      {"item kind 5 through the warp formatter", warp, "0 ◆ ワープ ◆ 方向と距離で指定 右 距4", CMDTEXT_ITEM_LIST},
      {"item flow change", change, "0 ◆ フローの変更 ◆", CMDTEXT_ITEM_LIST},
      {"item kind 2 is the stage clear", clear, "0 ◆ ステージクリア ◆", CMDTEXT_ITEM_LIST},
      // The list picks the formatter; the name still follows the command's numbering.
      {"item warp in the flow list", warp, "0 ◆ ワープ ◆ 時0 速0", CMDTEXT_FLOW_LIST},
      {"kind past the item table", SummaryCmd(22, {}), "", CMDTEXT_ITEM_LIST},
  });
}

// For straight moves, mode 0 shows time and speed, 1 time and distance, and 2 speed and distance
// with an estimated time; an unknown mode ends the row after the name. Circles differ: mode 1
// already means speed, and m_sAngle and m_sDistance hold the start and end angles. So speed 4 from
// 90 to 450 gives 360 × 10 / (6 × 4) = 150.0.
TEST(CmdSummaryTest, MoveKinds) {
  ExpectSummaryRows({
      {"straight, time and speed", SummaryMoveCmd(2, 20, 1, [](cEdMove& m) { m.m_sSpeed = 10; }),
       "P-20 ◆ 直線移動 ◆ 前 時20 速10"},
      {"straight with an angle, time and distance",
       SummaryMoveCmd(2, 8, 0,
               [](cEdMove& m) {
                 m.m_cDirection = 0;
                 // A non-zero angle is appended straight to the direction text, giving "前30"; the
                 // cases that leave it at 0 show the direction alone.
                 m.m_sAngle = 30;
                 m.m_cTimeMode = 1;
                 m.m_sDistance = 12;
                 m.m_cDistanceUnit = 1;
               }),
       "8 ◆ 直線移動 ◆ 前30 時8 距12dot"},
      {"straight to X and Y",
       SummaryMoveCmd(2, 4, 0,
               [](cEdMove& m) {
                 m.m_cSettingType = 1;
                 // Each axis has its own flag, and an axis that is off prints "-" even when a
                 // coordinate is stored: X = 3 with both flags off gives (-,-). The avoidance move
                 // ignores the flags and prints both numbers.
                 m.m_bTargetXOn = m.m_bTargetYOn = 1;
                 m.m_sTargetX = 3;
                 m.m_sTargetY = -2;
               }),
       "4 ◆ 直線移動 ◆ 目標(3,-2) 時4 速0"},
      {"straight to X alone",
       SummaryMoveCmd(2, 4, 0, [](cEdMove& m) { m.m_cSettingType = 1; m.m_bTargetXOn = 1; m.m_sTargetX = 3; }),
       "4 ◆ 直線移動 ◆ 目標(3,-) 時4 速0"},
      {"straight to Y alone",
       SummaryMoveCmd(2, 4, 0, [](cEdMove& m) { m.m_cSettingType = 1; m.m_bTargetYOn = 1; m.m_sTargetY = 9; }),
       "4 ◆ 直線移動 ◆ 目標(-,9) 時4 速0"},
      {"straight to neither", SummaryMoveCmd(2, 4, 0, [](cEdMove& m) { m.m_cSettingType = 1; m.m_sTargetX = 3; }),
       "4 ◆ 直線移動 ◆ 目標(-,-) 時4 速0"},
      {"avoidance prints its target whatever the flags",
       SummaryMoveCmd(7, 4, 0, [](cEdMove& m) { m.m_cSettingType = 1; m.m_sTargetX = 3; m.m_sTargetY = 1; }),
       "4 ◆ 画面外回避移動 ◆ 目標(3,1) 時4 速0"},
      {"ground turn-back estimated",
       SummaryMoveCmd(3, 0, 1, [](cEdMove& m) { m.m_cTimeMode = 2; m.m_sSpeed = 40; m.m_sDistance = 3; }),
       "P-2.0? ◆ 地上折り返し移動 ◆ 速40 距3"},
      {"homing, unknown speed mode", SummaryMoveCmd(6, 9, 0, [](cEdMove& m) { m.m_cTimeMode = 5; }), "9 ◆ 誘導移動 ◆"},
      {"circle by time", SummaryMoveCmd(4, 30, 0, [](cEdMove& m) { m.m_sAngle = 0; m.m_sDistance = 360; }),
       "30 ◆ 円移動 ◆ 時30 角0～360"},
      {"circle by speed",
       SummaryMoveCmd(4, 30, 0, [](cEdMove& m) { m.m_cTimeMode = 1; m.m_sSpeed = 4; m.m_sAngle = 90; m.m_sDistance = 450; }),
       "150.0? ◆ 円移動 ◆ 速4 角90～450"},
      {"move invalidation", SummaryCmd(8, {}, 12), "12 ◆ 移動の無効化 ◆"},
      {"turn", SummaryCmd(9, {4}, 0, 1), "P-0 ◆ 向き変更 ◆ 最後にブロックが当たった方を向く"},
      {"warp to coordinates",
       SummaryMoveCmd(20, 0, 0,
               [](cEdMove& m) {
                 // For a warp this field has three meanings: 0 is direction and distance, 1 the
                 // same from the target, 2 coordinates. Value 1 therefore does not mean
                 // coordinates as it does for the straight move.
                 m.m_cSettingType = 2;
                 // Read for coordinate warps, where it selects the text before the numbers; 1
                 // gives "絶対座標".
                 m.m_cTargetType = 1;
                 m.m_sTargetX = 10;
                 m.m_sTargetY = 7;
               }),
       "0 ◆ ワープ ◆ 目標座標で指定 絶対座標 (10,7)"},
      {"warp from the target",
       SummaryMoveCmd(20, 0, 1, [](cEdMove& m) { m.m_cSettingType = 1; m.m_cDirection = 6; m.m_sDistance = 2; }),
       "P-0 ◆ ワープ ◆ ターゲットからの方向と距離で指定 上 距2"},
  });
}

TEST(CmdSummaryTest, ShotAndSummonKinds) {
  // m_cMovement depends on the kind: for a shot it selects the movement text, for a sword it is
  // the number of a sword type in the database, so 1 gives "長剣". Block mode 1 erases and names no
  // block even though index 2 is set; modes 0 and 2 name it, and mode 3 ends the row after the
  // name. An index beyond its palette keeps the number with an empty name, "「003 」".
  ExpectSummaryRows({
      {"shot",
       SummaryShotCmd(11, 5,
               [](cEdShot& s) {
                 s.m_cFormation = 3;
                 s.m_cCount = 2;
                 // Printed in brackets after the count, so count 2 with clones 1 reads "数2(1)".
                 s.m_cClones = 1;
                 s.m_cDirection = 1;
                 s.m_sAngle = -15;
                 s.m_sSpeed = 30;
                 s.m_nPower = 100;
                 s.m_cMovement = 9;
               }),
       "5 ◆ ショット ◆ 落雷 数2(1) 後-15 速30 威100 落下"},
      {"sword", SummaryShotCmd(12, 7, [](cEdShot& s) { s.m_cMovement = 1; s.m_nPower = 50; }), "7 ◆ ソード ◆ 長剣 威50"},
      {"block erase", SummaryShotCmd(13, 1, [](cEdShot& s) { s.m_cBlockSummonMode = 1; s.m_sSummonIndex = 2; }),
       "1 ◆ ブロック召喚 ◆ ブロックを消す"},
      {"block summon from the common palette", SummaryShotCmd(13, 1, [](cEdShot& s) { s.m_sSummonIndex = 2; }),
       "1 ◆ ブロック召喚 ◆ 「002 岩」"},
      {"block toggle from the stage palette",
       SummaryShotCmd(13, 1, [](cEdShot& s) { s.m_cBlockSummonMode = 2; s.m_cSummonPalette = 1; s.m_sSummonIndex = 1; }),
       "1 ◆ ブロック召喚 ◆ 「001 氷」"},
      {"block summon, unknown mode", SummaryShotCmd(13, 1, [](cEdShot& s) { s.m_cBlockSummonMode = 3; }),
       "1 ◆ ブロック召喚 ◆"},
      {"chara summon", SummaryShotCmd(14, 2, [](cEdShot& s) { s.m_sSummonIndex = 1; }), "2 ◆ キャラ召喚 ◆ 「001 勇者」"},
      {"item summon from the stage", SummaryShotCmd(15, 2, [](cEdShot& s) { s.m_cSummonPalette = 1; s.m_sSummonIndex = 2; }),
       "2 ◆ アイテム召喚 ◆ 「002 薬」"},
      {"item acquisition", SummaryCmd(24, {0, 1}, 3), "3 ◆ アイテムの取得 ◆ 「001 コイン」"},
      {"item acquisition beyond the stage palette", SummaryCmd(24, {1, 3}, 3), "3 ◆ アイテムの取得 ◆ 「003 」"},
  });
}

// Status parameters by index: 0 to 4 describe the left side (kind, scope, variable number, target,
// status), 5 is the operator, 6 the right source, 7 the constant, 8 and 9 the random bounds, 10 to
// 13 the right scope, variable number, target and status, and 14 the percent. In the common
// variable case, 1, 0, 3 gives "「003 スコア」", operator 2 gives "－", and source 2 with number 8 gives
// "「8 キャラ変数-8」".
TEST(CmdSummaryTest, FlowAndStatusKinds) {
  // The printed time may come from somewhere other than m_sTime: the game wait shows its parameter
  // 20 and not the stored 3, the stage clear shows 0 despite 9, and the timed message shows
  // parameter 7. Unknown modes drop their piece of the row, so a message of unknown duration
  // begins with the blank before the frame.
  ExpectSummaryRows({
      {"flow stop of the others", SummaryCmd(16, {1, 1, 0}), "0 ◆ フローの操作 ◆ 終了 このフロー以外全て"},
      {"stage clear", SummaryCmd(17, {0, 0, 0, 0, 0}, 9), "0 ◆ ステージクリア ◆"},
      {"game wait", SummaryCmd(18, {20}, 3), "20 ◆ ゲームウエイト ◆"},
      {"timed message", SummaryWithText(SummaryCmd(19, {0, 0, 0, 0, 0, 0, 2, 45, 1, 0}, 0, 1), "x"), "P-45 ◆ メッセージ ◆ x"},
      {"message, unknown duration", SummaryWithText(SummaryCmd(19, {0, 0, 0, 0, 0, 0, 7, 45, 1, 0}), "x"), " ◆ メッセージ ◆ x"},
      {"target", SummaryCmd(21, {2}), "0 ◆ ターゲットの設定 ◆ 最も近いキャラ"},
      {"status: own character variable = constant",
       SummaryCmd(22, {0, 0, 3, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
       "0 ◆ ステータスの操作 ◆ 自分 の 「3 キャラ変数-3」を ＝ 7"},
      {"status: target HP + random, percent",
       SummaryCmd(22, {0, 0, 0, 1, 1, 1, 1, 0, 5, 9, 0, 0, 0, 0, 1, 0, 0, 0}),
       "0 ◆ ステータスの操作 ◆ ターゲット の HP を ＋ 5～9%"},
      {"status: system score × a status",
       SummaryCmd(22, {0, 0, 0, 2, 3, 3, 2, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0}),
       "0 ◆ ステータスの操作 ◆ スコア を × ターゲット の SP"},
      {"status: common variable - a character variable",
       SummaryCmd(22, {1, 0, 3, 0, 0, 2, 2, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0}),
       "0 ◆ ステータスの操作 ◆ 「003 スコア」を － 自分 の 「8 キャラ変数-8」"},
      {"status: stage variable ÷ system time",
       SummaryCmd(22, {1, 1, 1, 0, 0, 4, 2, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0}),
       "0 ◆ ステータスの操作 ◆ 「001 扉」を ÷ 時間"},
      {"status: HP remainder by a stage variable",
       SummaryCmd(22, {0, 0, 0, 0, 1, 5, 3, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0}),
       "0 ◆ ステータスの操作 ◆ 自分 の HP を ÷ X の余り 「001 扉」"},
      {"status: unknown sides", SummaryCmd(22, {4, 0, 0, 0, 0, 6, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
       "0 ◆ ステータスの操作 ◆ X ％"},
      {"state: own enlargement", SummaryCmd(23, {0, 5, 3}), "0 ◆ ステータスの操作2 ◆ 自分 の 巨大化 を ×9 にする"},
      {"state: target flight", SummaryCmd(23, {1, 3, 2}), "0 ◆ ステータスの操作2 ◆ ターゲット の 飛行 を ON (ブロックに当たる) にする"},
      {"state: vertical scroll", SummaryCmd(23, {2, 1, 1}), "0 ◆ ステータスの操作2 ◆ 縦スクロール を オートスクロール にする"},
      {"state: unknown owner", SummaryCmd(23, {3, 1, 1}), "0 ◆ ステータスの操作2 ◆"},
  });
}

TEST(CmdSummaryTest, DatabaseKinds) {
  // Times come from the database elements: frames of 4 + 5 + 6 = 15 for the anime and 3 + 7 = 10
  // for the effect. The effect sum of 36000 wraps to 36000 - 65536 = -29536. Pictures take
  // parameter 9 only in mode 2 (parameter 8); modes 0 and 1 print "?" and "P-∞". The colour time
  // is multiplied only while parameter 6 is set: 30 × 2 = 60, but a plain 30 when it is 0.
  ExpectSummaryRows({
      {"graphic change", SummaryCmd(25, {1, 2, 3}), "0 ◆ グラフィックの変更 ◆"},
      {"anime set", SummaryCmd(26, {1}, 0, 1), "P-0 ◆ 基本アニメセットの変更 ◆ 歩き"},
      {"anime: sum of frames", SummaryCmd(27, {1}), "15 ◆ アニメの実行 ◆ 手を振る"},
      {"anime: sum capped at 9999", SummaryCmd(27, {2}), "9999 ◆ アニメの実行 ◆ 長い"},
      {"effect: sum of frames", SummaryCmd(28, {1, 0, 0, 0, 0, 0, 0, 0}, 0, 1), "P-10 ◆ エフェクトの実行 ◆ 爆発"},
      // No cap: 36000 printed as a signed 16-bit number.
      {"effect: uncapped sum", SummaryCmd(28, {2, 0, 0, 0, 0, 0, 0, 0}), "-29536 ◆ エフェクトの実行 ◆ 巨大"},
      {"chara effect none", SummaryCmd(29, {0, 2, 1}), "0 ◆ キャラエフェクトの実行 ◆ なし"},
      {"chara effect plain", SummaryCmd(29, {1, 0, 0}), "12 ◆ キャラエフェクトの実行 ◆ 点滅"},
      {"chara effect back and forth, looping", SummaryCmd(29, {1, 2, 1}),
       "24 ◆ キャラエフェクトの実行 ◆ 点滅 往復実行 ループ実行"},
      {"screen effect reversed", SummaryCmd(30, {1, 1, 0}, 0, 1), "P-25 ◆ 画面エフェクトの実行 ◆ 揺れ 反転実行"},
      {"picture until the key", SummaryCmd(31, {1, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0}), "? ◆ ピクチャーの表示 ◆ 看板"},
      {"picture until the end", SummaryCmd(31, {1, 0, 0, 0, 0, 0, 0, 0, 1, 40, 0}), "P-∞ ◆ ピクチャーの表示 ◆ 看板"},
      {"picture timed", SummaryCmd(31, {1, 0, 0, 0, 0, 0, 0, 0, 2, 40, 0}, 0, 1), "P-40 ◆ ピクチャーの表示 ◆ 看板"},
      {"screen colour restore", SummaryCmd(32, {10, 20, 30, 50, 1, 30, 1, 2}), "60 ◆ 画面の色を変更 ◆ 元に戻す"},
      {"screen colour plain", SummaryCmd(32, {255, 0, 0, 100, 0, 30, 0, 2}), "30 ◆ 画面の色を変更 ◆ R255 G0 B0 100%"},
      {"background", SummaryCmd(33, {3, 2}), "0 ◆ 背景の変更 ◆ 3番 を 反転(表示⇔非表示)"},
      {"sound", SummaryCmd(34, {1}), "0 ◆ 効果音の再生 ◆ ジャンプ音"},
      {"music", SummaryCmd(35, {1, 1}), "0 ◆ BGMの再生 ◆ 森の曲"},
      {"code", SummaryWithText(SummaryCmd(36, {}), "hp = hp + 10"), "0 ◆ コードの実行 ◆ hp = hp + 10"},
  });
}

// A text is shown whole up to the formatter's 5120 bytes a piece; a longer one is cut
// at a whole character, never in the first byte of a double-byte one, wherever the
// cut falls.
TEST(CmdSummaryTest, ALongTextIsWholeUpTo5120BytesThenCutAtAWholeCharacter) {
  // The message and the code command both take their detail from m_strText, so the same limit is
  // checked for both.
  for (int kind : {19, 36}) {
    // The row up to the text: prefix, frame and the blank before the text.
    const std::string head = SummaryRow(SummaryWithText(SummaryCmd(kind, {}), "")).GetStr();
    // Without the trailing blank, because the blank and the text form one piece and share the
    // limit.
    const std::string before = head.substr(0, head.size() - 1);
    // Every "あ" must occupy two bytes here, so one leading byte shifts them all by one. The two
    // runs make the limit fall once between characters and once inside one.
    for (const char* lead : {"", "a"}) {
      SCOPED_TRACE(testing::Message() << kind << " '" << lead << "'");
      std::string text = lead;
      for (int i = 0; i < 1000; ++i) text += "あ";
      const std::string whole = SummaryRow(SummaryWithText(SummaryCmd(kind, {}), text.c_str())).GetStr();
      // Compares inside EXPECT_TRUE so that a failure prints the size and not thousands of bytes
      // of text.
      EXPECT_TRUE(whole == head + text) << whole.size();

      // Now 3000 characters, 6000 bytes, which is past the limit. The blank plus 2559 characters
      // fills 5119 bytes; with the lead "a" the blank, the lead and 2558 characters fill 5118. The
      // two bounds below allow exactly these lengths.
      for (int i = 0; i < 2000; ++i) text += "あ";
      const std::string line = SummaryRow(SummaryWithText(SummaryCmd(kind, {}), text.c_str())).GetStr();
      EXPECT_GE(line.size(), before.size() + 5118);
      EXPECT_LE(line.size(), before.size() + 5119);
      // Half a character at the end would make the last two bytes differ from "あ".
      EXPECT_EQ(line.substr(line.size() - 2), "あ");
      EXPECT_EQ(line.compare(0, head.size(), head), 0);
    }
  }
}

// Commands from old files or pasted into another stage: every lookup out of range gives
// the placeholder, a missing part is never read, and nothing closes the editor.
TEST(CmdSummaryTest, DamagedCommandsStillGiveALine) {
  // Expected lines are built from the constant, so a new placeholder text needs no edits here.
  const std::string u = kCmdTextUnknown;
  // The expected line is a separate std::string because it is joined at run time; lpLine stays ""
  // and is not compared. Parameters that are missing read as 0. Variable number 0 gives the
  // placeholder although the common list has an element 0, and character variables fail at 0 and 9
  // while 8 still has a name. Databases and choice lists give the placeholder, but a palette entry
  // out of range leaves the name blank. Enlargement 0 fails because its texts begin at 1.
  const std::vector<std::pair<SummaryRowCase, std::string>> cases = {
      {{"character variable 0", SummaryCmd(22, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), ""},
       "0 ◆ ステータスの操作 ◆ 自分 の 「" + u + "」を ＝ 1"},
      {{"character variable 9 on the right", SummaryCmd(22, {0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0}), ""},
       "0 ◆ ステータスの操作 ◆ 自分 の 「1 キャラ変数-1」を ＝ 自分 の 「" + u + "」"},
      {{"common variable 0", SummaryCmd(22, {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), ""},
       "0 ◆ ステータスの操作 ◆ 「000 " + u + "」を ＝ 1"},
      {{"stage variable 999", SummaryCmd(22, {1, 1, 999, 0, 0, 0, 3, 0, 0, 0, 0, 999, 0, 0, 0, 0, 0, 0}), ""},
       "0 ◆ ステータスの操作 ◆ 「999 " + u + "」を ＝ 「999 " + u + "」"},
      {{"variable scope 7", SummaryCmd(22, {1, 7, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), ""},
       "0 ◆ ステータスの操作 ◆ 「003 " + u + "」を ＝ 1"},
      {{"status row 200", SummaryCmd(22, {0, 0, 0, 2, 200, 200, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), ""},
       "0 ◆ ステータスの操作 ◆ " + u + " を " + u + " 1"},
      {{"turn choice 200", SummaryCmd(9, {200}), ""}, "0 ◆ 向き変更 ◆ " + u},
      {{"flow ID 200", SummaryCmd(16, {200, 2, 200}), ""}, "0 ◆ フローの操作 ◆ " + u + " IDで指定(" + u + ")"},
      {{"negative target choice", SummaryCmd(21, {-1}), ""}, "0 ◆ ターゲットの設定 ◆ " + u},
      {{"state row 200", SummaryCmd(23, {0, 200, 0}), ""}, "0 ◆ ステータスの操作2 ◆ 自分 の " + u + " を " + u + " にする"},
      {{"enlargement 0 is below its texts", SummaryCmd(23, {0, 5, 0}), ""},
       "0 ◆ ステータスの操作2 ◆ 自分 の 巨大化 を " + u + " にする"},
      {{"background display 200", SummaryCmd(33, {1, 200}), ""}, "0 ◆ 背景の変更 ◆ 1番 を " + u},
      {{"sound beyond the database", SummaryCmd(34, {200}), ""}, "0 ◆ 効果音の再生 ◆ " + u},
      {{"anime beyond the database", SummaryCmd(27, {200}), ""}, "0 ◆ アニメの実行 ◆ " + u},
      {{"effect beyond the database", SummaryCmd(28, {200, 0, 0, 0, 0, 0, 0, 0}), ""}, "0 ◆ エフェクトの実行 ◆ " + u},
      {{"chara effect beyond", SummaryCmd(29, {200, 1, 0}), ""}, "0 ◆ キャラエフェクトの実行 ◆ " + u + " 反転実行"},
      {{"exec mode 200", SummaryCmd(30, {1, 200, 0}), ""}, "25 ◆ 画面エフェクトの実行 ◆ 揺れ " + u},
      {{"picture beyond", SummaryCmd(31, {200, 0, 0, 0, 0, 0, 0, 0, 2, 5, 0}), ""}, "5 ◆ ピクチャーの表示 ◆ " + u},
      {{"anime set -3", SummaryCmd(26, {-3}), ""}, "0 ◆ 基本アニメセットの変更 ◆ " + u},
      {{"music beyond", SummaryCmd(35, {5, 0}), ""}, "0 ◆ BGMの再生 ◆ " + u},
      {{"no parameters at all", SummaryCmd(22, {}), ""}, "0 ◆ ステータスの操作 ◆ 自分 の 「" + u + "」を ＝ 0"},
      {{"straight without its move part", SummaryCmd(2, {}, 6), ""}, "6 ◆ 直線移動 ◆ " + u},
      {{"circle without its move part", SummaryCmd(4, {}, 6, 1), ""}, "P-6 ◆ 円移動 ◆ " + u},
      {{"warp without its move part", SummaryCmd(20, {}), ""}, "0 ◆ ワープ ◆ " + u},
      {{"shot without its shot part", SummaryCmd(11, {}, 2), ""}, "2 ◆ ショット ◆ " + u},
      {{"sword without its shot part", SummaryCmd(12, {}), ""}, "0 ◆ ソード ◆ " + u},
      {{"summons without their part", SummaryCmd(13, {}), ""}, "0 ◆ ブロック召喚 ◆ " + u},
      {{"direction 100",
        SummaryMoveCmd(2, 1, 0, [](cEdMove& m) { m.m_cDirection = 100; }), ""},
       "1 ◆ 直線移動 ◆ " + u + " 時1 速0"},
      {{"shot choices out of range",
        SummaryShotCmd(11, 1,
                [](cEdShot& s) {
                  // Each choice is replaced by the placeholder on its own, so the numbers between
                  // them still print and the row keeps its layout.
                  s.m_cFormation = 100;
                  s.m_cDirection = -1;
                  s.m_cMovement = 100;
                }),
        ""},
       "1 ◆ ショット ◆ " + u + " 数0(0) " + u + " 速0 威0 " + u},
      {{"sword type -5", SummaryShotCmd(12, 1, [](cEdShot& s) { s.m_cMovement = -5; }), ""}, "1 ◆ ソード ◆ " + u + " 威0"},
      {{"summon from palette source 9", SummaryShotCmd(14, 1, [](cEdShot& s) { s.m_cSummonPalette = 9; s.m_sSummonIndex = 1; }),
        ""},
       "1 ◆ キャラ召喚 ◆ 「001 」"},
      {{"warp choices out of range",
        SummaryMoveCmd(20, 0, 0, [](cEdMove& m) { m.m_cSettingType = 2; m.m_cTargetType = 50; }), ""},
       "0 ◆ ワープ ◆ 目標座標で指定 " + u + " (0,0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first.lpWhat);
    // Compares with the second member of the pair, which holds the joined line.
    EXPECT_STREQ(c.second.c_str(), SummaryRow(c.first.cmd, CMDTEXT_FLOW_LIST, SummaryProject().ctx).GetStr());
  }
}

TEST(CmdSummaryTest, KindsOutsideTheTablesGiveAnEmptyRowOrAPlaceholderName) {
  cEdCommand past = SummaryCmd(40, {});
  cEdCommand negative = SummaryCmd(-3, {});
  // Kind 30 exists in the flow table but has no name in the item numbering. The row therefore gets
  // the screen effect's time and text, 25 and "揺れ", around a placeholder name.
  cEdCommand itemPast = SummaryCmd(30, {1, 0, 0});
  itemPast.m_cNumbering = CMD_NUMBERING_ITEM;  // pasted from an item list into a flow
  cEdCommand otherNumbering = SummaryCmd(1, {}, 5);
  // The flow list still picks the wait formatter, which prints 5, while the name becomes the one
  // of item kind 1.
  otherNumbering.m_cNumbering = 7;  // any byte but 0 is the item numbering
  const std::string u = kCmdTextUnknown;
  // With no formatter for the kind the whole row is empty; the placeholder is used for a part of a
  // row, not in place of one.
  EXPECT_STREQ("", SummaryRow(past, CMDTEXT_FLOW_LIST, SummaryProject().ctx).GetStr());
  EXPECT_STREQ("", SummaryRow(negative, CMDTEXT_FLOW_LIST, SummaryProject().ctx).GetStr());
  EXPECT_STREQ("", SummaryRow(negative, CMDTEXT_ITEM_LIST, SummaryProject().ctx).GetStr());
  EXPECT_EQ("25 ◆ " + u + " ◆ 揺れ", std::string(SummaryRow(itemPast, CMDTEXT_FLOW_LIST, SummaryProject().ctx).GetStr()));
  EXPECT_EQ("5 ◆ フローの変更 ◆", std::string(SummaryRow(otherNumbering, CMDTEXT_FLOW_LIST, SummaryProject().ctx).GetStr()));
}

// With nothing in the context (no databases, palettes or names) every kind still gives a line.
TEST(CmdSummaryTest, EmptyContextGivesPlaceholders) {
  CMDTEXTCONTEXT empty;
  const std::string u = kCmdTextUnknown;
  EXPECT_EQ("0 ◆ 効果音の再生 ◆ " + u, std::string(SummaryRow(SummaryCmd(34, {1}), CMDTEXT_FLOW_LIST, empty).GetStr()));
  EXPECT_EQ("3 ◆ アイテムの取得 ◆ 「001 」",
            std::string(SummaryRow(SummaryCmd(24, {0, 1}, 3), CMDTEXT_FLOW_LIST, empty).GetStr()));
  // Three of the eighteen parameters are given. Operator, source and constant read as 0, which
  // yields "＝ 0" after the unknown name.
  EXPECT_EQ("0 ◆ ステータスの操作 ◆ 「003 " + u + "」を ＝ 0",
            std::string(SummaryRow(SummaryCmd(22, {1, 0, 3}), CMDTEXT_FLOW_LIST, empty).GetStr()));
  // Starts at 1 because kind 0 has an empty row and so no name to find.
  for (int kind = 1; kind < CHARA_CMD_KINDS; ++kind) {
    SCOPED_TRACE(kind);
    // Eighteen ones, as many as CMD_STATUS_OP takes, so its right side is filled as well. Move and
    // shot parts stay absent, so those kinds are run without their part and without a context at
    // once.
    cEdCommand c = SummaryCmd(kind, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    const std::string row = SummaryRow(c, CMDTEXT_FLOW_LIST, empty).GetStr();
    // Looks for the framed name alone, since the time before it and the details after it differ
    // from kind to kind.
    EXPECT_NE(std::string::npos, row.find(std::string(" ◆ ") + CharaCommandKind[kind].lpName + " ◆")) << row;
  }
}

// CommandRowText empties the row first, whereas the formatters in the table append. Code that
// calls a table entry directly has to clear the string itself, or use this to add a row after
// other text.
TEST(CmdSummaryTest, RowTextAppendsToAnEmptiedRow) {
  cString row = "old";
  CommandRowText(&row, SummaryCmd(1, {}, 3), CMDTEXT_FLOW_LIST, SummaryProject().ctx);
  EXPECT_STREQ("3 ◆ ウエイト ◆", row.GetStr());
  cString direct = "head:";
  CommandSummary[CMD_WAIT](&direct, SummaryCmd(1, {}, 3), SummaryProject().ctx);
  EXPECT_STREQ("head:3 ◆ ウエイト ◆", direct.GetStr());
}

// The straight cases fit distance × 10 / (6 × speed), with the distance multiplied by 16 first in
// unit 0: speed 30 over 90 dots gives 900 / 180 = 5.0. Speed 0 gives 0.0 instead of a division by
// zero, and a negative speed gives a negative time.
TEST(CmdSummaryTest, Estimates) {
  struct Case {
    int nSpeed, nDistance, nUnit;
    double dStraight;
  };
  const std::vector<Case> straight = {
      {0, 6, 0, 0.0}, {10, 6, 0, 16.0}, {10, 6, 1, 1.0}, {5, 3, 0, 16.0}, {-10, 6, 1, -1.0}, {30, 90, 1, 5.0},
  };
  for (const Case& c : straight) {
    SCOPED_TRACE(testing::Message() << c.nSpeed << " " << c.nDistance << " " << c.nUnit);
    EXPECT_DOUBLE_EQ(c.dStraight, StraightMoveEstimate(c.nSpeed, c.nDistance, c.nUnit));
  }
  // Circles use the same formula on the difference of the angles: 360 × 10 / (6 × 6) = 100. An end
  // angle below the start gives a negative result, and speed 0 again gives 0.0.
  EXPECT_DOUBLE_EQ(0.0, CircleMoveEstimate(0, 0, 360));
  EXPECT_DOUBLE_EQ(100.0, CircleMoveEstimate(6, 0, 360));
  EXPECT_DOUBLE_EQ(-50.0, CircleMoveEstimate(6, 180, 0));
}

TEST(CmdSummaryTest, ItemTableIsTheFlowTableShifted) {
  // Entry 0 is null in both tables, so a direct caller must not index them with kind 0;
  // CommandRowText turns that kind into an empty row.
  EXPECT_EQ(nullptr, ItemCommandSummary[0]);
  EXPECT_EQ(nullptr, CommandSummary[0]);
  EXPECT_NE(nullptr, ItemCommandSummary[ITEM_CMD_FLOW_CHANGE]);
  for (int k = 2; k < ITEM_CMD_KINDS; ++k) EXPECT_EQ(CommandSummary[k + ITEM_CMD_OFFSET], ItemCommandSummary[k]) << k;
  // A kind added to the numbering without a formatter fails here, before a list could show it as
  // an empty row.
  for (int k = 1; k < CHARA_CMD_KINDS; ++k) EXPECT_NE(nullptr, CommandSummary[k]) << k;
}

}  // namespace

namespace {

// The context of a project reads the common palette and names at source 0 and the
// stage's at source 1.
TEST(CmdSummaryTest, ProjectContextSourcesByPalette) {
  cDatabaseSet db;
  NamedElements(db.m_vSound, {"", "鐘"});
  cEdCommonPalette common;
  // The same positions carry different names in the two palettes, so a context with its sources
  // swapped would print the wrong prefix.
  NamedElements(common.m_vItems, {"", "共通の鍵"});
  NamedElements(common.m_vCharas, {"", "共通の敵"});
  NamedElements(common.m_vBlocks, {"", "共通の床"});
  cEdStage stage;
  NamedElements(stage.m_vPalItems, {"", "面の鍵"});
  NamedElements(stage.m_vPalCharas, {"", "面の敵"});
  NamedElements(stage.m_vPalBlocks, {"", "面の床"});
  // Emptied before the resize, so the names a new stage may start with cannot take part in the
  // test.
  stage.m_vVarNames.clear();
  stage.m_vVarNames.resize(255);
  stage.m_vVarNames.At(2).m_strName = "面の変数";
  cVarNameList names;
  names.resize(256);
  names.At(2).m_strName = "共通の変数";
  // The context refers to these objects by pointer, so the database, palette, stage and names must
  // outlive it.
  const CMDTEXTCONTEXT ctx = MakeCmdTextContext(db, common, stage, names);
  struct Case {
    cEdCommand cmd;
    const char* lpLine;
  };
  // The status case reads variable 2 from both sources in one row: scope 0 on the left gives the
  // common name, and source 3 with scope 1 on the right gives the stage's.
  const std::vector<Case> cases = {
      {SummaryCmd(24, {0, 1}), "0 ◆ アイテムの取得 ◆ 「001 共通の鍵」"},
      {SummaryCmd(24, {1, 1}), "0 ◆ アイテムの取得 ◆ 「001 面の鍵」"},
      {SummaryShotCmd(14, 0, [](cEdShot& s) { s.m_cSummonPalette = 1; s.m_sSummonIndex = 1; }), "0 ◆ キャラ召喚 ◆ 「001 面の敵」"},
      {SummaryShotCmd(13, 0, [](cEdShot& s) { s.m_sSummonIndex = 1; }), "0 ◆ ブロック召喚 ◆ 「001 共通の床」"},
      {SummaryCmd(22, {1, 0, 2, 0, 0, 0, 3, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0}),
       "0 ◆ ステータスの操作 ◆ 「002 共通の変数」を ＝ 「002 面の変数」"},
      {SummaryCmd(34, {1}), "0 ◆ 効果音の再生 ◆ 鐘"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.lpLine, SummaryRow(c.cmd, CMDTEXT_FLOW_LIST, ctx).GetStr());
}

}  // namespace
