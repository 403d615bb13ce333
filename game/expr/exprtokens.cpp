// Flat texts: words split at blanks become tokens, then the operators apply level by level.
#include <climits>
#include <string>
#include <vector>

#include "game/expr/expr.h"
#include "game/expr/exprarith.h"
#include "game/expr/exprerror.h"
#include "game/expr/exprtables.h"

namespace {

const int kVarMin = -999999;
const int kVarMax = 999999;

// Make starts from this token too, so a common or stage variable keeps the width and range set
// here.
ExprToken Constant(int nValue) {
  ExprToken t = {};
  t.nKind = EXPR_CONSTANT;
  t.nValue = nValue;
  t.nWidth = EXPR_WIDTH4;
  t.nMin = kVarMin;
  t.nMax = kVarMax;
  return t;
}

// Splits a flat text into tokens and reads each value from the store as its token is made. All
// reads of a flat text are therefore done before its first operator applies, and an assignment in
// it does not change operands already read.
class cTokenizer {
 public:
  cTokenizer(ExprChara* lpChara, cExprStore& store) : m_lpChara(lpChara), m_store(store) {}

  // False when the evaluation must stop (bCodeError is then set).
  bool Run(const std::string& text, std::vector<ExprToken>& tokens) {
    std::string word;
    int nObject = EXPR_OBJ_MY;
    int nSincePrefix = 0;
    // Runs one step past the end, where the '\0' closes the last word as a blank would.
    for (size_t i = 0; i <= text.size(); ++i) {
      char c = i < text.size() ? text[i] : '\0';
      if (c == '.') {
        int nFound = ExprLookup(ExprObjects, word);
        // Outside strict rules an unknown word before "." is an error only if no word was
        // completed since the last prefix. "ab.v1" fails, while in "1 + ab.v1" the "ab" is dropped
        // and v1 is read from the executing character.
        if (nFound < 0 && (nSincePrefix == 0 || GetExprRules().bStrictWords)) {
          ExprBoxF("オブジェクト \"%s.\" が認識できません！", word.c_str());
          return false;
        }
        // A word dropped before "." counts as a prefix as well: the object stays "my".
        if (nFound >= 0) nObject = nFound;
        nSincePrefix = 0;
        word.clear();
      } else if (c == ' ' || c == '\0') {
        // Also lets blanks follow a prefix: in "tg. hp" the object is kept until a word arrives.
        if (word.empty()) continue;
        ExprToken t;
        if (!Make(word, nObject, t)) return false;
        tokens.push_back(t);
        ++nSincePrefix;
        // A prefix covers one word only: in "tg.hp - sp" the sp is the executing character's.
        nObject = EXPR_OBJ_MY;
        word.clear();
      } else {
        word += c;
      }
    }
    return true;
  }

 private:
  // The order of the tests decides what a word means: operator, variable, character name, system
  // value, then number. Operators match whole words, so "-" is an operator but "-5" goes on to be
  // a constant.
  bool Make(const std::string& word, int nObject, ExprToken& t) {
    t = Constant(0);
    int nOperator = ExprLookup(ExprOperators, word);
    if (nOperator >= 0) {
      t.nKind = EXPR_OPERATOR;
      t.nOperator = nOperator;
      return true;
    }

    ExprChara* lpObject = nullptr;
    switch (nObject) {
      case EXPR_OBJ_MY: lpObject = m_lpChara; break;
      case EXPR_OBJ_TG: lpObject = m_lpChara ? m_store.Target(m_lpChara) : nullptr; break;
      case EXPR_OBJ_PL: lpObject = m_store.Hero(); break;
      default: break;
    }
    // A target or hero that is not there ends the evaluation without a message.
    if ((nObject == EXPR_OBJ_TG || nObject == EXPR_OBJ_PL) && !lpObject) {
      if (!ExprDivert(EXPR_FAIL_STOPPED, word.c_str())) ExprStop();
      return false;
    }

    int nClass = ExprVarClassOf(word);
    // Skips the class letter: "C12" is number 12 of class 0. A word without digits gives number 0,
    // and "S-1" gives -1, which MakeVariable refuses.
    if (nClass >= 0) return MakeVariable(word, nClass, ExprAtoi(word.c_str() + 1), t);

    int nName = ExprLookupName(word);
    if (nName >= 0) {
      // Reached with "sys." before a character name, or when the text runs without an executing
      // character.
      if (!lpObject) {
        if (!ExprDivert(EXPR_FAIL_NO_CHARACTER, word.c_str()))
          ExprReportF("code error: \"%s\" names no character", word.c_str());
        return false;
      }
      return MakeName(word, lpObject, nName, t);
    }

    int nSystem = ExprLookupSystem(word);
    if (nSystem >= 0) {
      t.nKind = EXPR_SYSTEM;
      t.nSystem = nSystem;
      t.lpChara = lpObject;
      t.nValue = m_store.GetSystem(nSystem);
      if (GetExprRules().bScratchValues) return Scratch(t);
      t.nMin = ExprSystems[nSystem].nMin;
      t.nMax = ExprSystems[nSystem].nMax;
      // The marker for uncounted lives must not enter the arithmetic as 999999, so it counts as 0.
      if (nSystem == EXPR_LIFE && t.nValue == EXPR_LIVES_UNCOUNTED) t.nValue = 0;
      return true;
    }

    if (GetExprRules().bStrictWords && !IsSignedDecimal(word)) {
      ExprBoxF("定数 \"%s\" が認識できません！", word.c_str());
      return false;
    }
    // Without strict rules any leftover word is a number: "12ab" gives 12 and "ab" gives 0.
    t.nValue = ExprAtoi(word.c_str());
    return true;
  }

  // Replaces only the width and range; the value and the location to write must already be in the
  // token.
  static bool Scratch(ExprToken& t) {
    t.nWidth = EXPR_WIDTH4;
    t.nMin = 0;
    t.nMax = INT_MAX;
    return true;
  }

  static bool IsSignedDecimal(const std::string& word) {
    size_t i = word[0] == '-' || word[0] == '+' ? 1 : 0;
    if (i == word.size()) return false;
    for (; i < word.size(); ++i)
      if (word[i] < '0' || word[i] > '9') return false;
    return true;
  }

  bool MakeVariable(const std::string& word, int nClass, int nNumber, ExprToken& t) {
    int nCount = m_store.VarCount(nClass);
    if (nNumber < 0 || nNumber >= nCount) {
      if (!ExprDivert(EXPR_FAIL_VAR_RANGE, word.c_str())) ExprIndexError(nNumber, nCount, static_cast<int>(sizeof(int)));
      return false;
    }
    t.nKind = EXPR_VARIABLE;
    t.nVarClass = nClass;
    t.nVarNumber = nNumber;
    t.nValue = m_store.GetVar(nClass, nNumber);
    return true;
  }

  bool MakeName(const std::string& word, ExprChara* lpObject, int nName, ExprToken& t) {
    const ExprNameRow& row = ExprNames[nName];
    t.nKind = EXPR_CHARA_NAME;
    t.nName = nName;
    t.lpChara = lpObject;
    t.nWidth = row.nWidth;
    t.nMin = row.nMin;
    t.nMax = row.nMax;
    if (nName <= EXPR_V8) {
      int nNumber = nName - EXPR_V1 + 1;
      int nCount = m_store.CharaVarCount(lpObject);
      // Entry 0 is skipped, so v1 is entry 1 and v8 needs a list of at least 9 entries.
      if (nNumber >= nCount) {
        if (!ExprDivert(EXPR_FAIL_VAR_RANGE, word.c_str())) ExprIndexError(nNumber, nCount, static_cast<int>(sizeof(int)));
        return false;
      }
      t.nValue = m_store.GetCharaVar(lpObject, nNumber);
      return GetExprRules().bScratchValues ? Scratch(t) : true;
    }
    if (GetExprRules().bScratchValues) {
      t.nValue = m_store.GetStatus(lpObject, nName);
      return Scratch(t);
    }
    // The table holds 0 as the maximum of hp and sp, so without these two lines every assignment
    // to them would clamp to 0.
    if (nName == EXPR_HP) t.nMax = m_store.GetStatus(lpObject, EXPR_MHP);
    if (nName == EXPR_SP) t.nMax = m_store.GetStatus(lpObject, EXPR_MSP);
    // The store's value is cut to the field's width first: 200 in a one-byte field reads as -56.
    t.nValue = ExprSignExtend(m_store.GetStatus(lpObject, nName), row.nWidth);
    return true;
  }

  ExprChara* m_lpChara;
  cExprStore& m_store;
};

// Applies one operator to its two neighbours and performs the writes of "=". It keeps a reference
// to the text for its messages, so the text must outlive it.
class cApplier {
 public:
  cApplier(ExprChara* lpChara, cExprStore& store, const std::string& text)
      : m_lpChara(lpChara), m_store(store), m_text(text) {}

  // False when the evaluation must stop (bCodeError is then set).
  bool Apply(const ExprToken& left, int nOperator, const ExprToken& right, int& nResult) {
    switch (nOperator) {
      case EXPR_ADD: nResult = ExprAdd(left.nValue, right.nValue); return true;
      case EXPR_SUB: nResult = ExprSub(left.nValue, right.nValue); return true;
      case EXPR_MUL: nResult = ExprMul(left.nValue, right.nValue); return true;
      case EXPR_DIV:
      case EXPR_MOD:
        // Must come before the call, as ExprDiv and ExprMod do not check for a zero divisor.
        if (right.nValue == 0) {
          ExprBoxF("0除算が行われました！(%s)", m_text.c_str());
          return false;
        }
        nResult = nOperator == EXPR_DIV ? ExprDiv(left.nValue, right.nValue) : ExprMod(left.nValue, right.nValue);
        return true;
      // Only "=" gets here, since EvalTokenList has already refused operators outside the table.
      default: return Assign(left, right.nValue, nResult);
    }
  }

 private:
  bool Assign(const ExprToken& left, int nRight, int& nResult) {
    if (left.nKind == EXPR_CONSTANT || left.nKind == EXPR_OPERATOR) {
      if (ExprDivert(EXPR_FAIL_NOT_VARIABLE, m_text.c_str())) return false;
      ExprReportF("code error: \"=\" has no variable on its left in \"%s\"", m_text.c_str());
      return false;
    }
    // The result is the clamped value, not the right side: "v1 = 1000000" stores and returns
    // 999999.
    int v = ExprClamp(nRight, left.nMin, left.nMax);
    nResult = v;
    if (left.nKind == EXPR_VARIABLE) {
      m_store.SetVar(left.nVarClass, left.nVarNumber, v);
    } else if (GetExprRules().bScratchValues) {
      if (left.nKind == EXPR_SYSTEM)
        m_store.SetSystem(left.nSystem, v);
      else if (left.nName <= EXPR_V8)
        m_store.SetCharaVar(left.lpChara, left.nName - EXPR_V1 + 1, v);
      else
        m_store.SetStatus(left.lpChara, left.nName, v);
    } else if (left.nKind == EXPR_SYSTEM) {
      AssignSystem(left.nSystem, v);
    } else {
      AssignName(left.lpChara, left.nName, v);
    }
    return true;
  }

  void AssignSystem(int nSystem, int v) {
    // Uncounted lives stay uncounted; the assignment still yields its clamped value.
    if (nSystem == EXPR_LIFE && m_store.GetSystem(EXPR_LIFE) == EXPR_LIVES_UNCOUNTED) return;
    m_store.SetSystem(nSystem, v);
    if (nSystem == EXPR_SCRLX) m_store.SetAutoScroll(0, v);
    if (nSystem == EXPR_SCRLY) m_store.SetAutoScroll(1, v);
  }

  void AssignName(ExprChara* p, int nName, int v) {
    if (nName <= EXPR_V8) {
      m_store.SetCharaVar(p, nName - EXPR_V1 + 1, v);
      return;
    }
    m_store.SetStatus(p, nName, v);
    switch (nName) {
      case EXPR_HP:
        // The HP is read back after the write, and only another character's HP at 0 or below asks
        // for the death check.
        if (p != m_lpChara && m_store.GetStatus(p, EXPR_HP) <= 0) m_store.SetDeathCheck();
        break;
      // Keeps HP within 1 and the new maximum: with mhp set to 30, an HP of 50 becomes 30 and an
      // HP of 0 becomes 1.
      case EXPR_MHP: m_store.SetStatus(p, EXPR_HP, ExprClamp(m_store.GetStatus(p, EXPR_HP), 1, v)); break;
      case EXPR_MSP: m_store.SetStatus(p, EXPR_SP, ExprClamp(m_store.GetStatus(p, EXPR_SP), 1, v)); break;
      case EXPR_SIGHT:
        if (m_store.IsPlayerOperated(p)) {
          // One unit of sight is 16 dots, so the top value 40 gives 640. The radius is set before
          // the mask is rebuilt.
          m_store.SetSightRadius(p, v * 16);
          m_store.RebuildSightMask();
        }
        break;
      default: break;
    }
  }

  ExprChara* m_lpChara;
  cExprStore& m_store;
  const std::string& m_text;
};

}  // namespace

int EvalTokens(const char* lpText, ExprChara* lpChara, cExprStore& store) {
  std::string text = lpText ? lpText : "";
  // EvalExpression's texts have passed this limit already; the check serves direct callers.
  if (text.size() > EXPR_TEXT_MAX) {
    if (ExprDivert(EXPR_FAIL_TOO_LONG, std::to_string(text.size()).c_str())) return 0;
    ExprReportF("code refused: it has %d bytes, longer than %d bytes", static_cast<int>(text.size()), EXPR_TEXT_MAX);
    return 0;
  }
  std::vector<ExprToken> tokens;
  if (!cTokenizer(lpChara, store).Run(text, tokens)) return 0;
  return EvalTokenList(tokens, lpChara, store, text);
}

// Works on the caller's list in place and shortens it as operators apply.
int EvalTokenList(std::vector<ExprToken>& tokens, ExprChara* lpChara, cExprStore& store, const std::string& text) {
  for (const ExprToken& t : tokens)
    if (t.nKind == EXPR_OPERATOR && (t.nOperator < 0 || t.nOperator >= EXPR_OPERATOR_COUNT)) {
      // The tokeniser makes none: a guard for a table grown without its handler.
      if (!ExprDivert(EXPR_FAIL_BAD_OPERATOR, "")) ExprBoxF("演算子のエラー（未定義？）");
      return 0;
    }
  cApplier applier(lpChara, store, text);
  bool bApplied = false;
  int nResult = 0;
  for (int nLevel = 0; nLevel < EXPR_LEVELS; ++nLevel) {
    // Each pass takes the leftmost operator of the level, so equal levels group from the left: "10
    // - 4 - 3" gives 6, then 3. It holds for "=" too: "v1 = v2 = 3" first writes v2's value to v1,
    // then fails because the left side is now a constant.
    for (;;) {
      int i = 0, n = static_cast<int>(tokens.size());
      while (i < n && !(tokens[i].nKind == EXPR_OPERATOR && ExprOperatorLevel[tokens[i].nOperator] == nLevel)) ++i;
      if (i == n) break;
      // An operator at either end has a missing operand: the checked path of the token list.
      // A checker also refuses an operator beside another, which the game reads as 0.
      bool bMissing = i == 0 || i + 1 == n;
      if (bMissing || (GetExprRules().lpSink && (tokens[i - 1].nKind == EXPR_OPERATOR || tokens[i + 1].nKind == EXPR_OPERATOR))) {
        if (!ExprDivert(EXPR_FAIL_NO_OPERAND, ExprOperators[tokens[i].nOperator]))
          ExprIndexError(i == 0 ? -1 : n, n, static_cast<int>(sizeof(ExprToken)));
        return 0;
      }
      if (!applier.Apply(tokens[i - 1], tokens[i].nOperator, tokens[i + 1], nResult)) return 0;
      // Removes the operator and its right operand, then the left slot takes the result. This must
      // follow Apply, which reads the tokens by reference.
      tokens.erase(tokens.begin() + i, tokens.begin() + i + 2);
      tokens[i - 1] = Constant(nResult);
      bApplied = true;
    }
  }
  // The last operator's result wins over leftover words: "1 + 2 9" gives 3. With no operator the
  // last word counts, so "3 7" gives 7.
  if (bApplied) return nResult;
  return tokens.empty() ? 0 : tokens.back().nValue;
}
