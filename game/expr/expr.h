// The expression language of "コードの実行": integer texts over character statuses,
// common and stage variables and system values, evaluated by rewriting text.
// Portable: everything live is reached through cExprStore, which the stage binds.
#pragma once

#include <string>
#include <vector>

#include "game/expr/exprstore.h"

enum {
  EXPR_TEXT_MAX = 5119,  // longer texts, and rewrites that would grow past it, are refused
  EXPR_DEPTH_MAX = 64,   // deepest nesting of parentheses and rand arguments
};

enum eExprTokenKind { EXPR_CONSTANT = 0, EXPR_VARIABLE = 1, EXPR_CHARA_NAME = 2, EXPR_SYSTEM = 3, EXPR_OPERATOR = 4 };

enum eExprOperator { EXPR_ASSIGN = 0, EXPR_ADD, EXPR_SUB, EXPR_MUL, EXPR_DIV, EXPR_MOD, EXPR_OPERATOR_COUNT };

// Width codes of the value an assignment writes.
enum { EXPR_WIDTH1 = 0, EXPR_WIDTH2 = 2, EXPR_WIDTH4 = 4 };

// One word of a flat text.
struct ExprToken {
  int nKind;
  int nValue;  // read when the token was made
  // Location an assignment writes: the variable (kind 1), or lpChara's name (kind 2), or
  // the system value (kind 3); constants and operators have none.
  int nVarClass;
  int nVarNumber;
  int nWidth;
  int nOperator;
  int nMin;
  int nMax;
  int nName;
  int nSystem;
  ExprChara* lpChara;
};

// Set by every error of an evaluation; RunCode clears it.
extern int bCodeError;

// 1 when the text ran without error. A changed HP or SP of the character starts its gauge.
int RunCode(const char* lpText, ExprChara* lpChara, cExprStore& store);
// The value of a text with parentheses and rand; 0 with bCodeError set on error.
int EvalExpression(const char* lpText, ExprChara* lpChara, cExprStore& store);
// The value of a flat text (no parentheses or calls left); 0 with bCodeError set on error.
int EvalTokens(const char* lpText, ExprChara* lpChara, cExprStore& store);
// The operators of a flat text's tokens applied (text names it in messages); the value,
// or 0 with bCodeError set on error. An operator token outside the table stops it.
int EvalTokenList(std::vector<ExprToken>& tokens, ExprChara* lpChara, cExprStore& store, const std::string& text);
