// Stand-ins for rules that other parts of the engine build (block and team contact,
// damage, shots, drawing, the replay log's channels), linked after the real libraries so
// that each goes once its part is there. What they were asked, and what they answer.
#pragma once

#include <vector>

namespace standin {

struct cCalls {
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
