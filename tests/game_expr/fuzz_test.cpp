// Malformed texts from project files: each ends as expected within its time, and
// tens of thousands of texts built from their pieces end without a fault.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "common/hooks.h"
#include "tests/game_expr/malformed_texts.h"
#include "tests/support/test_support.h"

namespace expr_test {
namespace {

// Drives expression texts through the evaluator in two ways: a fixed table whose outcome, value,
// messages and processor time are checked one by one, and 30000 generated texts after which just
// the ranges of the stored values are checked. The state set here is part of the table's
// expectations: "C" must read 11, "S" 22 and "pl.tg.hp" 33, so changing a number here means
// changing MalformedCases too.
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
  const std::vector<FuzzCase> cases = MalformedCases();

  for (const auto& c : cases) {
    // A new capture for each text, so the counts below hold that text's messages alone.
    testing_support::ReportCapture own;
    // The expected value of "rand(1,,2)" is worked out from state 1, and earlier texts in the
    // table may have moved the sequence on.
    store.nRandomState = 1;
    // Cleared by hand, or an error left by the previous text would be taken for this one's.
    bCodeError = 0;
    // Processor time, not the clock's: a busy machine slows the evaluation, never its work.
    const double start = testing_support::ThreadCpuMs();
    int nValue = Eval(c.text);
    const double ms = testing_support::ThreadCpuMs() - start;
    // Some texts run to 10001 bytes, so a failure prints the first 40 and the size.
    std::string label = c.text.size() > 40 ? c.text.substr(0, 40) + "... (" + std::to_string(c.text.size()) + ")" : c.text;
    EXPECT_LE(ms, c.nLimitMs) << label;
    // BOX, CLOSE and REPORT all count as code errors; they differ in how the error is told.
    EXPECT_EQ(c.outcome == VALUE ? 0 : 1, bCodeError) << label;
    EXPECT_EQ(c.outcome == CLOSE ? 1 : 0, own.CloseCalls()) << label;
    switch (c.outcome) {
      case VALUE:
        EXPECT_EQ(c.nValue, nValue) << label;
        EXPECT_TRUE(own.Boxes().empty() && own.Lines().empty()) << label;
        break;
      case BOX:
        // ASSERT, because the next line indexes the first box; a failure here also ends the test
        // with the later texts untried.
        ASSERT_EQ(1u, own.Boxes().size()) << label;
        EXPECT_EQ(Box(c.detail), own.Boxes()[0]) << label;
        EXPECT_TRUE(own.Lines().empty()) << label;
        break;
      case CLOSE:
        // The whole list is compared, so a second line fails as well as a wrong one.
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
  // The seed must not be zero: shifts and exclusive ors of zero give zero for ever.
  explicit cPicker(uint32_t nSeed) : m_state(nSeed) {}
  uint32_t Next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
  }
  // Zero is answered without a draw, which avoids a division by zero and leaves the sequence where
  // it was.
  size_t Below(size_t n) { return n ? Next() % n : 0; }
  template <class T>
  const T& Of(const std::vector<T>& v) {
    // The list must not be empty, since index 0 is used even then.
    return v[Below(v.size())];
  }

 private:
  uint32_t m_state;
};

TEST_F(FuzzTest, MutatedTextsEndWithEveryValueInRange) {
  const std::vector<std::string> pieces = MutationPieces();
  const std::vector<std::string> seeds = MutationSeeds();
  const std::vector<char> bytes = {'(', ')', ',', '.', '=', '+', '-', '*', '/', '%', ' ', '\n', 'C', 'S', '0', '9',
                                   '\x81', '\xFC', 'r'};
  // Taken before the loop, with the enemy as target, to restore the character from later.
  const FakeChara freshMe = me;
  cPicker pick(20240611u);
  testing_support::ReportCapture own;

  for (int n = 0; n < 30000; ++n) {
    std::string text;
    // One text in ten is long, three are mutated seeds and six are pieces in a row.
    switch (pick.Below(10)) {
      case 0: {  // long: one piece many times, around the length limit
        // The bound is drawn again at each step, so a one-byte piece ends somewhere from 5100 to
        // 5139 bytes, on either side of the 5119 limit. The loop ends because no piece is empty.
        const std::string& p = pick.Of(pieces);
        while (text.size() < 5100 + pick.Below(40)) text += p;
        break;
      }
      case 1:
      case 2:
      case 3: {  // a seed text, mutated a few times
        text = pick.Of(seeds);
        for (size_t k = pick.Below(4) + 1; k > 0; --k) {
          // The position may be one past the last byte. Insert, erase and substr accept that, and
          // only the overwrite has to check for it.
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
        // About one piece in three gets no blank after it and runs into the next, since words are
        // split at blanks: "1+2" is one word.
        for (size_t k = pick.Below(12) + 1; k > 0; --k) text += pick.Of(pieces) + (pick.Below(3) ? " " : "");
        break;
    }

    // One text in four runs with no target, so "tg." meets a null pointer too.
    me.lpTarget = pick.Below(4) ? &enemy : nullptr;
    store.system[EXPR_LIFE] = pick.Below(4) ? 3 : EXPR_LIVES_UNCOUNTED;
    // A marker in entry 0, set anew for each text and checked after it; texts can name v1 onwards.
    me.vars[0] = 12345;
    int nRan = Run(text);
    ASSERT_EQ(nRan, bCodeError ? 0 : 1) << text;

    // Whatever ran, every value written stays in its range and entry 0 is unreachable.
    for (int v : store.common) ASSERT_TRUE(v >= -999999 && v <= 999999) << text;
    for (int v : store.stage) ASSERT_TRUE(v >= -999999 && v <= 999999) << text;
    for (FakeChara* p : {&me, &enemy, &hero}) {
      for (size_t i = 1; i < p->vars.size(); ++i) ASSERT_TRUE(p->vars[i] >= -999999 && p->vars[i] <= 999999) << text;
      ASSERT_TRUE(p->status[EXPR_HP] >= 0 && p->status[EXPR_SP] >= 0) << text;
      // Both tables are indexed from EXPR_MHP in the order of the enumeration, so a name added
      // before EXPR_NAMES needs an entry in each.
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
      // The marker for uncounted lives is a legal value outside 0 to 99.
      if (k == EXPR_LIFE && v == EXPR_LIVES_UNCOUNTED) continue;
      ASSERT_TRUE(v >= nSysMin[k] && v <= nSysMax[k]) << k << " " << text;
    }
    // Only this character is restored; the other two and the store carry their values through the
    // whole run.
    if (n % 1000 == 999) me = freshMe;  // let HP and the rest wander, but not forever
  }
}

}  // namespace
}  // namespace expr_test
