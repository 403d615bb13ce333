// What the stand-ins of the other rules were asked, and the answers a test sets.
#pragma once

#include <vector>

namespace standin {

struct cCalls {
  int nDraw = 0;
  int nFinish = 0;
  int nDie = 0;
  int nApplyItem = 0;
  int nHeroDieResult = 0;  // what the hero's death answers
  int nTeamResult = 0;     // what the team contacts answer
  std::vector<int> vDeathRule;  // ids
};
extern cCalls Calls;
void Reset();

}  // namespace standin
