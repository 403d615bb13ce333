// Condition lines: the exact text of every kind in both owners' words, the endings of a
// status condition, state value texts, and values beyond their tables.
#include <string>

#include <gtest/gtest.h>

#include "editor/core/condsummary.h"
#include "editor/core/owners.h"

namespace {

// Name lists with one named entry each: common 7 and stage 12. The context holds pointers to both
// lists, so this object must outlive the contexts it gives out.
struct cCondNames {
  cVarNameList common, stage;
  cCondNames() {
    common.resize(256);
    common.At(7).m_strName = "ゴール";
    stage.resize(255);
    stage.At(12).m_strName = "扉";
  }
  // The active editor decides how owner 0 is worded: the block and item editors say "主人公", the
  // character editor says "自分".
  CONDTEXTCONTEXT Context(int nActive) const {
    ACTIVEEDITOR a;
    a.nKind = nActive;
    CONDTEXTCONTEXT ctx;
    ctx.lpOwners = OwnerWords(a, 1);
    ctx.lpCommonNames = &common;
    ctx.lpStageNames = &stage;
    return ctx;
  }
};

cString Line(const cEdCond& c, const CONDTEXTCONTEXT& ctx) {
  cString line;
  CondSummary(&line, c, ctx);
  return line;
}

// Fields that a case leaves alone keep the defaults of cEdCond, which read as "が 0 である" for a
// variable condition.
cEdCond MakeCond(int nKind) {
  cEdCond c;
  c.m_cKind = static_cast<int8_t>(nKind);
  return c;
}

struct CondLineCase {
  const char* lpName;
  cEdCond cond;
  int nActive;
  const char* lpLine;
};

// Each push_back copies c, so a row can go on from the one before it by changing a few fields.
// Where no MakeCond stands between two rows, the earlier fields still count, and a new row put in
// between can alter the later ones.
std::vector<CondLineCase> CondLineCases() {
  std::vector<CondLineCase> v;
  cEdCond c = MakeCond(1);
  // Operators 0 to 5 read である, でない, 以上, 以下, より上 and より下. The number is padded to three digits
  // before the name.
  c.m_sNumber = 7, c.m_nValue = 3, c.m_cOperator = 2;
  v.push_back({"common variable", c, ACTIVE_EDITOR_BLOCK, "コモン変数条件 ： 「007 ゴール」 が 3 以上"});
  c = MakeCond(2);
  c.m_sNumber = 12, c.m_nValue = -4, c.m_cOperator = 5;
  v.push_back({"stage variable", c, ACTIVE_EDITOR_CHARA, "ステージ変数条件 ： 「012 扉」 が -4 より下"});
  c = MakeCond(3);
  // A character variable's number is not padded: 2 gives "2 キャラ変数-2", where a common or stage
  // variable would show 002.
  c.m_sNumber = 2, c.m_nValue = 0, c.m_cOperator = 1;
  v.push_back({"character variable", c, ACTIVE_EDITOR_BLOCK, "キャラ変数条件 ： キャラ変数 「2 キャラ変数-2」が 0 でない"});
  c = MakeCond(4);
  c.m_cLeftIndex = 1, c.m_nValue = 10, c.m_cOperator = 2;
  v.push_back({"status, block", c, ACTIVE_EDITOR_BLOCK, "ステータス条件 ： 主人公 の HP が 10 以上"});
  v.push_back({"status, character", c, ACTIVE_EDITOR_CHARA, "ステータス条件 ： 自分 の HP が 10 以上"});
  v.push_back({"status, item", c, ACTIVE_EDITOR_ITEM, "ステータス条件 ： 主人公 の HP が 10 以上"});
  c.m_nValue = 50, c.m_cPercent = 1, c.m_cOperator = 3;
  v.push_back({"percent", c, ACTIVE_EDITOR_BLOCK, "ステータス条件 ： 主人公 の HP が 50% 以下"});
  // The percent flag is still set from the row above and has to go first. Right operand 1 then
  // shows the range from m_nRandMin to m_nRandMax, here 1～6, in place of m_nValue.
  c.m_cPercent = 0, c.m_cRightOperand = 1, c.m_nRandMin = 1, c.m_nRandMax = 6, c.m_cOperator = 0;
  v.push_back({"random", c, ACTIVE_EDITOR_BLOCK, "ステータス条件 ： 主人公 の HP が 1～6 である"});
  c = MakeCond(4);
  // Status index 0 stands for a character variable, whose number comes from m_sNumber on the left
  // and from m_sRightNumber on the right. Right operand 2 compares with a status, here index 3 of
  // owner 1.
  c.m_cLeftIndex = 0, c.m_sNumber = 3, c.m_cRightOperand = 2, c.m_cRightOwner = 1, c.m_cRightIndex = 3;
  v.push_back({"character variable against a status", c, ACTIVE_EDITOR_BLOCK,
               "ステータス条件 ： 主人公 の 「3 キャラ変数-3」 が ターゲット の 最大HP である"});
  c = MakeCond(4);
  // Owner 2 picks the system's own status list, and the line then has no "owner の" in front of the
  // status.
  c.m_cLeftOwner = 2, c.m_cLeftIndex = 1, c.m_cRightOperand = 2, c.m_cRightOwner = 0, c.m_cRightIndex = 0;
  c.m_sRightNumber = 8, c.m_cOperator = 4;
  v.push_back({"system status against a character variable", c, ACTIVE_EDITOR_CHARA,
               "ステータス条件 ： 横スクロール速度 が 自分 の 「8 キャラ変数-8」 より上"});
  c = MakeCond(4);
  // Left operand 1 and right operand 3 name variables. Each side has its own scope, 0 for common
  // and 1 for stage, so 7 and 12 are looked up in different lists.
  c.m_cLeftOperand = 1, c.m_cLeftScope = 0, c.m_sNumber = 7, c.m_cRightOperand = 3, c.m_cRightScope = 1;
  c.m_sRightNumber = 12;
  v.push_back({"variables on both sides", c, ACTIVE_EDITOR_BLOCK,
               "ステータス条件 ： 「007 ゴール」が 「012 扉」 である"});
  c = MakeCond(4);
  c.m_cRightOperand = 2, c.m_cRightOwner = 2, c.m_cRightIndex = 4, c.m_cLeftIndex = 14;
  v.push_back({"system status on the right", c, ACTIVE_EDITOR_BLOCK,
               "ステータス条件 ： 主人公 の 獲得スコア が 残り人数 である"});
  c = MakeCond(5);
  // This state's values count from 1, so 2 picks the second text, "×4". The value 0 is tried
  // further down and gives the placeholder.
  c.m_cLeftIndex = 5, c.m_sNumber = 2;
  v.push_back({"enlargement starts at 1", c, ACTIVE_EDITOR_CHARA, "ステータス条件2 ： 自分 の 巨大化 が ×4 である"});
  c.m_cLeftIndex = 3, c.m_sNumber = 2, c.m_cOperator = 1, c.m_cLeftOwner = 1;
  v.push_back({"flight", c, ACTIVE_EDITOR_BLOCK, "ステータス条件2 ： ターゲット の 飛行 が ON (ブロックに当たる) でない"});
  c = MakeCond(5);
  c.m_cLeftOwner = 2, c.m_cLeftIndex = 1, c.m_sNumber = 0;
  v.push_back({"system state", c, ACTIVE_EDITOR_BLOCK, "ステータス条件2 ： 縦スクロール が 主人公の位置に合わせてスクロール である"});
  c = MakeCond(6);
  c.m_cLeftIndex = 2, c.m_cOperator = 1;
  v.push_back({"contact", c, ACTIVE_EDITOR_CHARA,
               "ステータス条件3 ： 自分 が ブロックに乗っている(ブロックキャラも含む) でないなら"});
  c = MakeCond(7);
  c.m_cDirection = 6, c.m_nValue = 5, c.m_cOperator = 1;
  v.push_back({"distance", c, ACTIVE_EDITOR_CHARA, "距離条件 ： 円 5 外"});
  v.push_back({"kind 0", MakeCond(0), ACTIVE_EDITOR_CHARA, ""});
  c = MakeCond(1);
  // The sign comes in front of the three padded digits: -7 reads "-007". No list has such an
  // entry, so the name is the placeholder.
  c.m_sNumber = -7;
  v.push_back({"negative variable number", c, ACTIVE_EDITOR_CHARA, "コモン変数条件 ： 「-007 (不明)」 が 0 である"});
  // Values no page stores: each gives a placeholder and the rest of the line.
  c = MakeCond(2);
  c.m_sNumber = 300;
  v.push_back({"stage variable 300", c, ACTIVE_EDITOR_BLOCK, "ステージ変数条件 ： 「300 (不明)」 が 0 である"});
  v.push_back({"kind above 7", MakeCond(8), ACTIVE_EDITOR_BLOCK, "(不明)"});
  v.push_back({"negative kind", MakeCond(-1), ACTIVE_EDITOR_BLOCK, "(不明)"});
  c = MakeCond(4);
  // Owner, status index, operator and right operand each lie one past their last known value. Each
  // is replaced on its own, so the words between them stay.
  c.m_cLeftOwner = 3, c.m_cLeftIndex = 15, c.m_cOperator = 6, c.m_cRightOperand = 4;
  v.push_back({"status kind beyond every table", c, ACTIVE_EDITOR_BLOCK,
               "ステータス条件 ： (不明) の (不明) が (不明) (不明)"});
  c = MakeCond(5);
  c.m_cLeftIndex = 7;
  v.push_back({"state beyond the table", c, ACTIVE_EDITOR_BLOCK, "ステータス条件2 ： 主人公 の (不明) が (不明) である"});
  c.m_cLeftIndex = 5, c.m_sNumber = 0;
  v.push_back({"enlargement below its lowest value", c, ACTIVE_EDITOR_BLOCK,
               "ステータス条件2 ： 主人公 の 巨大化 が (不明) である"});
  c = MakeCond(7);
  c.m_cDirection = 7, c.m_cOperator = 2;
  v.push_back({"distance beyond its tables", c, ACTIVE_EDITOR_BLOCK, "距離条件 ： (不明) 0 (不明)"});
  c = MakeCond(3);
  c.m_sNumber = 9;
  v.push_back({"character variable 9", c, ACTIVE_EDITOR_BLOCK, "キャラ変数条件 ： キャラ変数 「(不明)」が 0 である"});
  return v;
}

TEST(CondSummary, ExactLines) {
  const cCondNames names;
  for (const CondLineCase& t : CondLineCases()) {
    // The string starts filled, so the kind 0 case, which expects an empty line, also proves that
    // CondSummary replaces old text rather than adding to it.
    cString line("old text");
    CondSummary(&line, t.cond, names.Context(t.nActive));
    EXPECT_STREQ(line.GetStr(), t.lpLine) << t.lpName;
  }
}

// A name is shown whole up to the formatter's 5120 bytes a piece; a longer one is cut
// at a whole character, never in the first byte of a double-byte one, wherever the
// cut falls.
TEST(CondSummary, ALongNameIsWholeUpTo5120BytesThenCutAtAWholeCharacter) {
  // The lead "a" moves each pair of the name by one byte. Between the two runs the cut therefore
  // falls once between two characters and once inside one.
  const std::string head = "コモン変数条件 ： 「007 ";
  for (const char* lead : {"", "a"}) {
    SCOPED_TRACE(lead);
    cCondNames names;
    std::string name = lead;
    for (int i = 0; i < 1000; ++i) name += "あ";
    names.common.At(7).m_strName = name.c_str();
    cEdCond c = MakeCond(1);
    c.m_sNumber = 7;
    const std::string whole = Line(c, names.Context(ACTIVE_EDITOR_BLOCK)).GetStr();
    // 1000 characters of two bytes make 2000 bytes, or 2001 with the lead, well under the limit,
    // so the closing words must follow the name.
    EXPECT_TRUE(whole == head + name + "」 が 0 である") << whole.size();

    // 3000 characters are now 6000 bytes, over the limit. The cut also takes the closing bracket
    // and the operator, so the line ends in the name's last whole character.
    for (int i = 0; i < 2000; ++i) name += "あ";
    names.common.At(7).m_strName = name.c_str();
    const std::string line = Line(c, names.Context(ACTIVE_EDITOR_BLOCK)).GetStr();
    // The label is counted apart from the cut piece. The one byte between the two bounds is the
    // half character that is dropped when the cut would split a pair.
    EXPECT_GE(line.size(), std::string("コモン変数条件").size() + 5118);
    EXPECT_LE(line.size(), std::string("コモン変数条件").size() + 5119);
    EXPECT_EQ(line.substr(line.size() - 2), "あ");
    EXPECT_EQ(line.compare(0, head.size(), head), 0);
  }
}

// With an empty context the owner falls back to "主人公" and the variable keeps its padded number,
// 001, with the placeholder as its name.
TEST(CondSummary, NoNamesAndNoOwnersReadAsPlaceholderAndHero) {
  cEdCond c = MakeCond(4);
  c.m_cLeftIndex = 2;
  c.m_cRightOperand = 3;
  c.m_sRightNumber = 1;
  EXPECT_STREQ(Line(c, CONDTEXTCONTEXT()).GetStr(), "ステータス条件 ： 主人公 の SP が 「001 (不明)」 である");
}

// NoText both fills the string and returns its text, so the result can be used directly as an
// argument. Numbers are neither padded nor limited.
TEST(CondSummary, NoText) {
  const int numbers[] = {12, 0, -3, 1000};
  const char* texts[] = {"No.12", "No.0", "No.-3", "No.1000"};
  for (int i = 0; i < 4; ++i) {
    cString s;
    EXPECT_STREQ(NoText(&s, numbers[i]), texts[i]);
    EXPECT_STREQ(s.GetStr(), texts[i]);
  }
}

}  // namespace
