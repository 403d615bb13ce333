// Parentheses and calls: each is evaluated on its own and its text replaced by the value
// in decimal, until a flat text is left for EvalTokens.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/report.h"
#include "game/expr/expr.h"
#include "game/expr/exprerror.h"
#include "game/expr/exprtables.h"

namespace {

// A text too long or too deep is refused whole: the levels above stop too, so one
// report line is all it leaves.
bool g_bRefused = false;

bool RefuseLength(const char* lpWhy, size_t nBytes) {
  g_bRefused = true;
  if (ExprDivert(EXPR_FAIL_TOO_LONG, std::to_string(nBytes).c_str())) return false;
  ExprReportF("code refused: %s %d bytes, longer than %d bytes", lpWhy, static_cast<int>(nBytes), EXPR_TEXT_MAX);
  g_bRefused = true;
  return false;
}

bool RefuseDepth() {
  g_bRefused = true;
  if (ExprDivert(EXPR_FAIL_TOO_DEEP, "")) return false;
  ExprReportF("code refused: parentheses or rand arguments nested deeper than %d levels", EXPR_DEPTH_MAX);
  g_bRefused = true;
  return false;
}

// Position of the ")" matching the "(" at nOpen, or npos.
size_t MatchingClose(const std::string& s, size_t nOpen) {
  int nDepth = 0;
  for (size_t i = nOpen + 1; i < s.size(); ++i) {
    if (s[i] == '(') {
      ++nDepth;
    } else if (s[i] == ')') {
      if (nDepth == 0) return i;
      --nDepth;
    }
  }
  return std::string::npos;
}

// Replaces s[nFrom, nTo) by the value; a result past the length limit is refused.
bool Replace(std::string& s, size_t nFrom, size_t nTo, int nValue) {
  char digits[16];
  FormatBounded(digits, sizeof digits, "%d", nValue);
  std::string rebuilt = s.substr(0, nFrom) + digits + s.substr(nTo);
  if (rebuilt.size() > EXPR_TEXT_MAX) return RefuseLength("rewriting it makes", rebuilt.size());
  s.swap(rebuilt);
  return true;
}

// The arguments between the "(" at nOpen and its ")" at nClose, split at top-level commas.
std::vector<std::string> SplitArguments(const std::string& s, size_t nOpen, size_t nClose) {
  std::vector<std::string> args(1);
  int nDepth = 0;
  for (size_t i = nOpen + 1; i < nClose; ++i) {
    char c = s[i];
    if (c == ',' && nDepth == 0) {
      args.emplace_back();
      continue;
    }
    if (c == '(') ++nDepth;
    if (c == ')') --nDepth;
    args.back() += c;
  }
  return args;
}

int RandBetween(int a, int b, cExprStore& store) {
  int64_t nLow = a < b ? a : b, nHigh = a < b ? b : a;
  int64_t r = store.Random();
  // The span reaches 2^32 for the widest bounds, so it is taken in 64 bits.
  return static_cast<int>(r % (nHigh - nLow + 1) + nLow);
}

int Evaluate(const std::string& text, ExprChara* lpChara, cExprStore& store, int nDepth) {
  if (nDepth > EXPR_DEPTH_MAX) return RefuseDepth();
  if (text.size() > EXPR_TEXT_MAX) return RefuseLength("it has", text.size());
  std::string s = text;
  size_t nSegment = 0;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == ' ') {
      nSegment = ++i;
      continue;
    }
    if (s[i] != '(') {
      ++i;
      continue;
    }
    size_t nClose = MatchingClose(s, i);
    if (nClose == std::string::npos) {
      ExprBoxF("\")\"が見つかりません！");
      return 0;
    }
    if (i == nSegment) {
      int v = Evaluate(s.substr(i + 1, nClose - i - 1), lpChara, store, nDepth + 1);
      if (g_bRefused || !Replace(s, nSegment, nClose + 1, v)) return 0;
      i = nSegment;
      continue;
    }
    std::string name = s.substr(nSegment, i - nSegment);
    if (ExprLookup(ExprFunctions, name) < 0) {
      ++i;  // the whole word later reads as a number
      continue;
    }
    std::vector<int> values;
    for (const std::string& arg : SplitArguments(s, i, nClose)) {
      if (!arg.empty()) values.push_back(Evaluate(arg, lpChara, store, nDepth + 1));
      if (g_bRefused) return 0;
    }
    if (values.size() != 2) {
      ExprBoxF("関数 %s の引数が不正です！", name.c_str());
      return 0;
    }
    if (!Replace(s, nSegment, nClose + 1, RandBetween(values[0], values[1], store))) return 0;
    i = nSegment;
  }
  return EvalTokens(s.c_str(), lpChara, store);
}

}  // namespace

int EvalExpression(const char* lpText, ExprChara* lpChara, cExprStore& store) {
  g_bRefused = false;
  return Evaluate(lpText ? lpText : "", lpChara, store, 0);
}
