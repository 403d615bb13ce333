/*
 * Holds the words the language knows and finds a word's position in them. The tokeniser uses that
 * position as an enum value or a row index, so a table's order and its enum must change together.
 * The static_asserts catch a missing row, not two swapped ones.
 */
#include "game/expr/exprtables.h"

#include "game/expr/expr.h"

const char* const ExprFunctions[] = {"rand", ""};
const char* const ExprOperators[] = {"=", "+", "-", "*", "/", "%", ""};
// Indexed by eExprOperator with no end entry, so an operator must be range-checked before it is
// looked up here. In "v1 = 2 + 3 * 4" the levels give 12, then 14, then the assignment.
const int ExprOperatorLevel[] = {2, 1, 1, 0, 0, 0};
const char* const ExprObjects[] = {"my", "tg", "pl", "sys", ""};
const char* const ExprVarClasses[] = {"C", "S", ""};

const ExprNameRow ExprNames[] = {
    {"v1", EXPR_WIDTH4, -999999, 999999},    {"v2", EXPR_WIDTH4, -999999, 999999},
    {"v3", EXPR_WIDTH4, -999999, 999999},    {"v4", EXPR_WIDTH4, -999999, 999999},
    {"v5", EXPR_WIDTH4, -999999, 999999},    {"v6", EXPR_WIDTH4, -999999, 999999},
    {"v7", EXPR_WIDTH4, -999999, 999999},    {"v8", EXPR_WIDTH4, -999999, 999999},
    {"hp", EXPR_WIDTH4, 0, 0},               {"sp", EXPR_WIDTH4, 0, 0},
    {"mhp", EXPR_WIDTH4, 1, 999999},         {"msp", EXPR_WIDTH4, 1, 999999},
    {"cid", EXPR_WIDTH1, 0, 99},             {"z", EXPR_WIDTH1, 0, 7},
    {"mark", EXPR_WIDTH2, 0, 119},           {"sight", EXPR_WIDTH1, 0, 40},
    {"power", EXPR_WIDTH4, -999999, 999999}, {"imp", EXPR_WIDTH1, -20, 20},
    {"def", EXPR_WIDTH4, 0, 999999},         {"impd", EXPR_WIDTH1, 0, 20},
    {"stop", EXPR_WIDTH2, 0, 200},           {"getsc", EXPR_WIDTH4, -999999, 999999},
    {"", 0, 0, 0},
};
static_assert(sizeof ExprNames / sizeof ExprNames[0] == EXPR_NAMES + 1, "one row per name and the end");

const ExprSystemRow ExprSystems[] = {
    {"time", 0, 999}, {"scrlx", -480, 480}, {"scrly", -480, 480}, {"score", 0, 999999}, {"life", 0, 99}, {"", 0, 0},
};
static_assert(sizeof ExprSystems / sizeof ExprSystems[0] == EXPR_SYSTEMS + 1, "one row per value and the end");

int ExprLookup(const char* const* lpTable, const std::string& word) {
  for (int i = 0; lpTable[i][0]; ++i)
    if (word == lpTable[i]) return i;
  return -1;
}

int ExprLookupName(const std::string& word) {
  for (int i = 0; ExprNames[i].lpWord[0]; ++i)
    if (word == ExprNames[i].lpWord) return i;
  return -1;
}

int ExprLookupSystem(const std::string& word) {
  for (int i = 0; ExprSystems[i].lpWord[0]; ++i)
    if (word == ExprSystems[i].lpWord) return i;
  return -1;
}

// The rest of the word is not looked at: "C12" and "Cx" are both class 0, and the tokeniser reads
// the number from the second character on.
int ExprVarClassOf(const std::string& word) {
  if (word.empty()) return -1;
  for (int i = 0; ExprVarClasses[i][0]; ++i)
    if (word[0] == ExprVarClasses[i][0]) return i;
  return -1;
}
