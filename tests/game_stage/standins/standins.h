// Stand-ins for rules that other parts of the engine build (drawing), linked after the
// real libraries so that each goes once its part is there. What they were asked.
#pragma once

namespace standin {

struct cCalls {
  int nDraw = 0;
};
extern cCalls Calls;
void Reset();

}  // namespace standin
