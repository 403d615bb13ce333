// Malformed texts from project files: each ends as expected within its time, and
// tens of thousands of texts built from their pieces end without a fault.
#include <chrono>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "common/hooks.h"
#include "tests/game_expr/expr_fixture.h"

namespace expr_test {
namespace {

enum Outcome {
  VALUE,   // no error; nValue
  BOX,     // one box with the detail
  CLOSE,   // the checked path: the report line of the detail and the close hook
  REPORT,  // a report line containing the detail, no box, no close
};

struct FuzzCase {
  std::string text;
  Outcome outcome;
  int nValue;
  std::string detail;
  int nLimitMs;
};

std::string Repeat(const std::string& s, size_t n) {
  std::string r;
  for (size_t i = 0; i < n; ++i) r += s;
  return r;
}

// "1 + 1 + ..." padded with blanks to exactly n bytes; its value is the count of ones.
std::string Sum(size_t n, int* lpCount) {
  std::string s = "1";
  *lpCount = 1;
  while (s.size() + 4 <= n) {
    s += " + 1";
    ++*lpCount;
  }
  return s + std::string(n - s.size(), ' ');
}

class FuzzTest : public ExprTest {
 protected:
  FuzzTest() {
    me.lpTarget = &enemy;
    enemy.status[EXPR_HP] = 33;
    store.common[0] = 11;
    store.stage[0] = 22;
  }
};

TEST_F(FuzzTest, MalformedTextsEndAsExpectedInTime) {
  const std::string kMissing = "\")\"が見つかりません！";
  const std::string kRandArgs = "関数 rand の引数が不正です！";
  int nSum5119 = 0, nSum6000 = 0;
  std::string sum5119 = Sum(5119, &nSum5119), sum6000 = Sum(6000, &nSum6000);
  uint32_t state = 1;
  int r = NextRandom(state);

  const std::vector<FuzzCase> cases = {
      {"(", BOX, 0, kMissing, 500},
      {"(1", BOX, 0, kMissing, 500},
      {"1 + (2 * (3)", BOX, 0, kMissing, 500},
      {")", VALUE, 0, "", 500},
      {"1)", VALUE, 1, "", 500},
      {"2 * 3)", VALUE, 6, "", 500},
      {")(", BOX, 0, kMissing, 500},
      {std::string(5000, '('), BOX, 0, kMissing, 2000},
      {Repeat("(", 2500) + "1" + Repeat(")", 2500), REPORT, 0, "nested deeper than 64", 3000},
      {Repeat("(", 5000) + "1" + Repeat(")", 5000), REPORT, 0, "longer than 5119 bytes", 2000},
      {Repeat("rand(1,", 600) + "1" + Repeat(")", 600), REPORT, 0, "nested deeper than 64", 3000},
      {"rand(", BOX, 0, kMissing, 500},
      {"rand(1,,2)", VALUE, r % 2 + 1, "", 500},
      {"rand()", BOX, 0, kRandArgs, 500},
      {"rand(,,)", BOX, 0, kRandArgs, 500},
      {"tg.", VALUE, 0, "", 500},
      {"my.my.hp", VALUE, 50, "", 500},
      {"pl.tg.hp", VALUE, 33, "", 500},
      {"sys.tg.hp", VALUE, 33, "", 500},
      {"tg.sys.hp", REPORT, 0, "\"hp\" names no character", 500},
      {"...", BOX, 0, "オブジェクト \".\" が認識できません！", 500},
      {"hp.", BOX, 0, "オブジェクト \"hp.\" が認識できません！", 500},
      {"C", VALUE, 11, "", 500},
      {"S", VALUE, 22, "", 500},
      {"C-1", CLOSE, 0, "err V[-1] ( 256 , 4 )", 500},
      {"S255", CLOSE, 0, "err V[255] ( 255 , 4 )", 500},
      {"C256", CLOSE, 0, "err V[256] ( 256 , 4 )", 500},
      {"C99999999999", CLOSE, 0, "err V[2147483647] ( 256 , 4 )", 500},
      {"2147483647 + 1", VALUE, INT_MIN, "", 500},
      {"-2147483648 / -1", VALUE, INT_MIN, "", 500},
      {"-2147483648 % -1", VALUE, 0, "", 500},
      {"65536 * 65536", VALUE, 0, "", 500},
      {"5 % 0", BOX, 0, "0除算が行われました！(5 % 0)", 500},
      {"+ + +", CLOSE, 0, "err V[-1] ( 3 , " + std::to_string(sizeof(ExprToken)) + " )", 500},
      {sum5119, VALUE, nSum5119, "", 3000},
      {sum6000, REPORT, 0, "code refused: it has 6000 bytes, longer than 5119 bytes", 2000},
      {std::string(5119, '('), BOX, 0, kMissing, 2000},
      {Repeat("(1) ", 1279), VALUE, 1, "", 3000},
      {"", VALUE, 0, "", 500},
      {"     ", VALUE, 0, "", 500},
      {" \n \r\n\n  \n", VALUE, 0, "", 500},
      {std::string(5119, ' '), VALUE, 0, "", 2000},
      {std::string(5119, '\n'), VALUE, 0, "", 2000},
      {"テスト", VALUE, 0, "", 500},
      {"v1 = テスト + 4", VALUE, 4, "", 500},
      {"テスト = 1", REPORT, 0, "\"=\" has no variable on its left", 500},
      {"ｈｐ.hp", BOX, 0, "オブジェクト \"ｈｐ.\" が認識できません！", 500},
      {"C1 = 5 \x81", VALUE, 5, "", 500},
      {"\x81", VALUE, 0, "", 500},
      {"rand(1,\x81", BOX, 0, kMissing, 500},
      {"\x81(", BOX, 0, kMissing, 500},
  };

  for (const auto& c : cases) {
    testing_support::ReportCapture own;
    store.nRandomState = 1;
    bCodeError = 0;
    auto start = std::chrono::steady_clock::now();
    int nValue = Eval(c.text);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::string label = c.text.size() > 40 ? c.text.substr(0, 40) + "... (" + std::to_string(c.text.size()) + ")" : c.text;
    EXPECT_LE(ms, c.nLimitMs) << label;
    EXPECT_EQ(c.outcome == VALUE ? 0 : 1, bCodeError) << label;
    EXPECT_EQ(c.outcome == CLOSE ? 1 : 0, own.CloseCalls()) << label;
    switch (c.outcome) {
      case VALUE:
        EXPECT_EQ(c.nValue, nValue) << label;
        EXPECT_TRUE(own.Boxes().empty() && own.Lines().empty()) << label;
        break;
      case BOX:
        ASSERT_EQ(1u, own.Boxes().size()) << label;
        EXPECT_EQ(Box(c.detail), own.Boxes()[0]) << label;
        EXPECT_TRUE(own.Lines().empty()) << label;
        break;
      case CLOSE:
        EXPECT_EQ(std::vector<std::string>{c.detail}, own.Lines()) << label;
        EXPECT_EQ(CLOSE_POST, own.LastCloseWay()) << label;
        EXPECT_TRUE(own.Boxes().empty()) << label;
        break;
      case REPORT:
        ASSERT_EQ(1u, own.Lines().size()) << label;
        EXPECT_NE(std::string::npos, own.Lines()[0].find(c.detail)) << label << " | " << own.Lines()[0];
        EXPECT_TRUE(own.Boxes().empty()) << label;
        break;
    }
  }
}

// A small generator of its own, so every build makes the same texts.
class cPicker {
 public:
  explicit cPicker(uint32_t nSeed) : m_state(nSeed) {}
  uint32_t Next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
  }
  size_t Below(size_t n) { return n ? Next() % n : 0; }
  template <class T>
  const T& Of(const std::vector<T>& v) {
    return v[Below(v.size())];
  }

 private:
  uint32_t m_state;
};

TEST_F(FuzzTest, MutatedTextsEndWithEveryValueInRange) {
  const std::vector<std::string> pieces = {
      "(", ")", "((", "))", "rand(", "rand", ",", ",,", "tg.", "my.", "pl.", "sys.", ".", "...", "my.my.", "C", "S",
      "C1", "S3", "C-1", "S255", "C255", "S254", "C256", "C99999999999", "2147483647", "-2147483648", "65536", "-1",
      "0", "5", "1.5", "+", "-", "*", "/", "%", "=", " = ", " + ", " * ", " / ", " % ", " ", "  ", "\n", "\r\n",
      "hp", "sp", "mhp", "msp", "cid", "z", "mark", "sight", "power", "imp", "def", "impd", "stop", "getsc", "v1",
      "v8", "v9", "time", "scrlx", "scrly", "score", "life", "テスト", "ｈｐ", "\x81", "\x81(", "xx.", "=5", "C1=5",
  };
  const std::vector<std::string> seeds = {
      "C1 = 2 * 3 + 1", "S3 = rand(5, 1)", "v1 = (5 / 0)", "tg.hp = 0", "mhp = 10 hp = 99999", "cid = 300",
      "pl.sight = 3", "scrlx = 60", "life = 5", "rand(rand(1, 2), (3))", "C1 = C2 = 3", "(1 + 2) * 3",
      "2147483647 + 1", "-2147483648 / -1", "65536 * 65536", "5 % 0", "v1 = 1.5",
  };
  const std::vector<char> bytes = {'(', ')', ',', '.', '=', '+', '-', '*', '/', '%', ' ', '\n', 'C', 'S', '0', '9',
                                   '\x81', '\xFC', 'r'};
  const FakeChara freshMe = me;
  cPicker pick(20240611u);
  testing_support::ReportCapture own;

  for (int n = 0; n < 30000; ++n) {
    std::string text;
    switch (pick.Below(10)) {
      case 0: {  // long: one piece many times, around the length limit
        const std::string& p = pick.Of(pieces);
        while (text.size() < 5100 + pick.Below(40)) text += p;
        break;
      }
      case 1:
      case 2:
      case 3: {  // a seed text, mutated a few times
        text = pick.Of(seeds);
        for (size_t k = pick.Below(4) + 1; k > 0; --k) {
          size_t at = pick.Below(text.size() + 1);
          switch (pick.Below(4)) {
            case 0: text.insert(at, pick.Of(pieces)); break;
            case 1: text.erase(at, pick.Below(4)); break;
            case 2: if (at < text.size()) text[at] = pick.Of(bytes); break;
            default: text.insert(at, text.substr(at, pick.Below(8))); break;
          }
        }
        break;
      }
      default:  // pieces strung together
        for (size_t k = pick.Below(12) + 1; k > 0; --k) text += pick.Of(pieces) + (pick.Below(3) ? " " : "");
        break;
    }

    me.lpTarget = pick.Below(4) ? &enemy : nullptr;
    store.system[EXPR_LIFE] = pick.Below(4) ? 3 : EXPR_LIVES_UNCOUNTED;
    me.vars[0] = 12345;
    int nRan = Run(text);
    ASSERT_EQ(nRan, bCodeError ? 0 : 1) << text;

    // Whatever ran, every value written stays in its range and entry 0 is unreachable.
    for (int v : store.common) ASSERT_TRUE(v >= -999999 && v <= 999999) << text;
    for (int v : store.stage) ASSERT_TRUE(v >= -999999 && v <= 999999) << text;
    for (FakeChara* p : {&me, &enemy, &hero}) {
      for (size_t i = 1; i < p->vars.size(); ++i) ASSERT_TRUE(p->vars[i] >= -999999 && p->vars[i] <= 999999) << text;
      ASSERT_TRUE(p->status[EXPR_HP] >= 0 && p->status[EXPR_SP] >= 0) << text;
      for (int k = EXPR_MHP; k < EXPR_NAMES; ++k) {
        const int nMin[] = {1, 1, 0, 0, 0, 0, -999999, -20, 0, 0, 0, -999999};
        const int nMax[] = {999999, 999999, 99, 7, 119, 40, 999999, 20, 999999, 20, 200, 999999};
        ASSERT_TRUE(p->status[k] >= nMin[k - EXPR_MHP] && p->status[k] <= nMax[k - EXPR_MHP]) << k << " " << text;
      }
    }
    ASSERT_EQ(12345, me.vars[0]) << text;
    const int nSysMin[] = {0, -480, -480, 0, 0}, nSysMax[] = {999, 480, 480, 999999, 99};
    for (int k = 0; k < EXPR_SYSTEMS; ++k) {
      int v = store.system[k];
      if (k == EXPR_LIFE && v == EXPR_LIVES_UNCOUNTED) continue;
      ASSERT_TRUE(v >= nSysMin[k] && v <= nSysMax[k]) << k << " " << text;
    }
    if (n % 1000 == 999) me = freshMe;  // let HP and the rest wander, but not forever
  }
}

}  // namespace
}  // namespace expr_test
