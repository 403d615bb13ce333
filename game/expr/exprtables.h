// The language's keyword tables. Each ends with an empty text; a word is found by exact
// comparison, the first match winning, and its position is the index used everywhere.
#pragma once

#include <string>

enum { EXPR_OBJ_MY = 0, EXPR_OBJ_TG, EXPR_OBJ_PL, EXPR_OBJ_SYS };

struct ExprNameRow {
  const char* lpWord;
  int nWidth;
  int nMin;
  int nMax;  // "hp" and "sp" take the character's maximum instead
};

struct ExprSystemRow {
  const char* lpWord;
  int nMin;
  int nMax;
};

extern const char* const ExprFunctions[];
extern const char* const ExprOperators[];
extern const int ExprOperatorLevel[];
extern const char* const ExprObjects[];
extern const char* const ExprVarClasses[];
extern const ExprNameRow ExprNames[];
extern const ExprSystemRow ExprSystems[];

enum { EXPR_LEVELS = 3 };  // level 0 applies first

// Index of the word in a closed table of texts, or -1.
int ExprLookup(const char* const* lpTable, const std::string& word);
int ExprLookupName(const std::string& word);
int ExprLookupSystem(const std::string& word);
// Variable class of a word by its first character only, or -1.
int ExprVarClassOf(const std::string& word);
