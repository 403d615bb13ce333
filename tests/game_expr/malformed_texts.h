// Malformed texts from project files with what the game makes of each, and the pieces
// and seeds that the mutated texts are built from; shared with the editor's check.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "game/expr/expr.h"
#include "tests/game_expr/expr_fixture.h"

namespace expr_test {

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

inline std::string Repeat(const std::string& s, size_t n) {
  std::string r;
  for (size_t i = 0; i < n; ++i) r += s;
  return r;
}

// "1 + 1 + ..." padded with blanks to exactly n bytes; its value is the count of ones.
inline std::string Sum(size_t n, int* lpCount) {
  std::string s = "1";
  *lpCount = 1;
  while (s.size() + 4 <= n) {
    s += " + 1";
    ++*lpCount;
  }
  return s + std::string(n - s.size(), ' ');
}

// The values expect a fresh sequence (state 1) and common[0] = 11, stage[0] = 22, the
// target's HP 33 and the own HP 50.
inline std::vector<FuzzCase> MalformedCases() {
  const std::string kMissing = "\")\"が見つかりません！";
  const std::string kRandArgs = "関数 rand の引数が不正です！";
  int nSum5119 = 0, nSum6000 = 0;
  std::string sum5119 = Sum(5119, &nSum5119), sum6000 = Sum(6000, &nSum6000);
  uint32_t state = 1;
  int r = NextRandom(state);

  return {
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
}

inline std::vector<std::string> MutationPieces() {
  return {
      "(", ")", "((", "))", "rand(", "rand", ",", ",,", "tg.", "my.", "pl.", "sys.", ".", "...", "my.my.", "C", "S",
      "C1", "S3", "C-1", "S255", "C255", "S254", "C256", "C99999999999", "2147483647", "-2147483648", "65536", "-1",
      "0", "5", "1.5", "+", "-", "*", "/", "%", "=", " = ", " + ", " * ", " / ", " % ", " ", "  ", "\n", "\r\n",
      "hp", "sp", "mhp", "msp", "cid", "z", "mark", "sight", "power", "imp", "def", "impd", "stop", "getsc", "v1",
      "v8", "v9", "time", "scrlx", "scrly", "score", "life", "テスト", "ｈｐ", "\x81", "\x81(", "xx.", "=5", "C1=5",
  };
}

inline std::vector<std::string> MutationSeeds() {
  return {
      "C1 = 2 * 3 + 1", "S3 = rand(5, 1)", "v1 = (5 / 0)", "tg.hp = 0", "mhp = 10 hp = 99999", "cid = 300",
      "pl.sight = 3", "scrlx = 60", "life = 5", "rand(rand(1, 2), (3))", "C1 = C2 = 3", "(1 + 2) * 3",
      "2147483647 + 1", "-2147483648 / -1", "65536 * 65536", "5 % 0", "v1 = 1.5",
  };
}

}  // namespace expr_test
