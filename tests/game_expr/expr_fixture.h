// A store over plain values that records every call the evaluator makes of it,
// and a fixture with three characters and the box, report and close recorders.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/expr/expr.h"
#include "tests/support/test_support.h"

namespace expr_test {

// What a character is to these tests: its inputs are set directly, and the store's calls leave
// their traces in it.
struct FakeChara {
  // Nine entries, so v0 to v8 exist; a test may shorten the list to move the limit.
  std::vector<int> vars = std::vector<int>(9);
  int status[EXPR_NAMES] = {};
  int bPlayer = 0;
  // -1 means that no sight radius has been set.
  int nSightDots = -1;
  FakeChara* lpTarget = nullptr;
  std::vector<int> hpGauges, spGauges;
};

// The evaluator gets the address as an opaque handle and only passes it back to the store, where
// Fake turns it into the same object again. The handle must come from here, and the character must
// outlive it.
inline ExprChara* Handle(FakeChara& c) { return reinterpret_cast<ExprChara*>(&c); }
inline FakeChara& Fake(ExprChara* p) { return *reinterpret_cast<FakeChara*>(p); }

// The play's sequence: state = state x 214013 + 2531011, bits 16 to 30 drawn.
inline int NextRandom(uint32_t& state) {
  // Unsigned arithmetic wraps at 32 bits, which the sequence relies on. From 1 the state becomes
  // 2745024, whose upper bits give the draw 41.
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7FFF);
}

class FakeStore : public cExprStore {
 public:
  std::vector<int> common = std::vector<int>(256);
  std::vector<int> stage = std::vector<int>(255);
  int system[EXPR_SYSTEMS] = {};
  FakeChara* lpHero = nullptr;
  uint32_t nRandomState = 1;
  int nDeathChecks = 0;
  int nSightRebuilds = 0;
  std::vector<std::pair<int, int>> scrolls;  // axis, speed

  // Any class other than EXPR_COMMON is taken as the stage list.
  std::vector<int>& List(int nClass) { return nClass == EXPR_COMMON ? common : stage; }
  int VarCount(int nClass) override { return static_cast<int>(List(nClass).size()); }
  // at() throws on a bad index, so an evaluator that skipped its check against VarCount would fail
  // the test instead of touching other memory.
  int GetVar(int nClass, int n) override { return List(nClass).at(n); }
  void SetVar(int nClass, int n, int v) override { List(nClass).at(n) = v; }
  // Reads the character behind p, so p must not be null; a character without a target answers
  // null.
  ExprChara* Target(ExprChara* p) override { return Fake(p).lpTarget ? Handle(*Fake(p).lpTarget) : nullptr; }
  ExprChara* Hero() override { return lpHero ? Handle(*lpHero) : nullptr; }
  int CharaVarCount(ExprChara* p) override { return static_cast<int>(Fake(p).vars.size()); }
  int GetCharaVar(ExprChara* p, int n) override { return Fake(p).vars.at(n); }
  void SetCharaVar(ExprChara* p, int n, int v) override { Fake(p).vars.at(n) = v; }
  int GetStatus(ExprChara* p, int nName) override { return Fake(p).status[Checked(nName)]; }
  // Stores the value as it comes. The limits the tests expect are therefore the evaluator's work
  // and not the store's.
  void SetStatus(ExprChara* p, int nName, int v) override { Fake(p).status[Checked(nName)] = v; }
  int IsPlayerOperated(ExprChara* p) override { return Fake(p).bPlayer; }
  void SetSightRadius(ExprChara* p, int nDots) override { Fake(p).nSightDots = nDots; }
  void RebuildSightMask() override { ++nSightRebuilds; }
  void StartHpGauge(ExprChara* p, int n) override { Fake(p).hpGauges.push_back(n); }
  void StartSpGauge(ExprChara* p, int n) override { Fake(p).spGauges.push_back(n); }
  void SetDeathCheck() override { ++nDeathChecks; }
  int GetSystem(int n) override { return system[CheckedSystem(n)]; }
  void SetSystem(int n, int v) override { system[CheckedSystem(n)] = v; }
  void SetAutoScroll(int nAxis, int nSpeed) override { scrolls.emplace_back(nAxis, nSpeed); }
  int Random() override { return NextRandom(nRandomState); }

 private:
  // Names of the variable lists never reach the status calls.
  static int Checked(int nName) {
    // A name outside the status range fails the test, and the call then goes on with EXPR_HP so
    // that the array access stays within bounds.
    EXPECT_TRUE(nName >= EXPR_HP && nName < EXPR_NAMES) << nName;
    return nName >= EXPR_HP && nName < EXPR_NAMES ? nName : EXPR_HP;
  }
  static int CheckedSystem(int n) {
    EXPECT_TRUE(n >= 0 && n < EXPR_SYSTEMS) << n;
    return n >= 0 && n < EXPR_SYSTEMS ? n : 0;
  }
};

class ExprTest : public ::testing::Test {
 protected:
  // Gives all three characters HP 50 of 100 and SP 20 of 50, which leaves room to move both ways.
  // Only hero is operated by the player.
  ExprTest() {
    for (FakeChara* c : {&me, &enemy, &hero}) {
      c->status[EXPR_MHP] = 100;
      c->status[EXPR_HP] = 50;
      c->status[EXPR_MSP] = 50;
      c->status[EXPR_SP] = 20;
    }
    store.lpHero = &hero;
    hero.bPlayer = 1;
    // The flag is global, so an error in an earlier test would otherwise still be set.
    bCodeError = 0;
  }

  // Run gives 1 for a text that ran without error and 0 otherwise, while Eval gives the value of
  // the expression. Both execute as me; a test that needs another character calls RunCode itself.
  int Run(const std::string& text) { return RunCode(text.c_str(), Handle(me), store); }
  int Eval(const std::string& text) { return EvalExpression(text.c_str(), Handle(me), store); }
  bool NoMessages() const { return capture.Boxes().empty() && capture.Lines().empty() && capture.CloseCalls() == 0; }
  // The recorder's form of a box: the caption, a bar and the text.
  std::string Box(const std::string& text) const { return "エラー|" + text; }

  testing_support::ReportCapture capture;
  FakeStore store;
  FakeChara me, enemy, hero;
};

}  // namespace expr_test
