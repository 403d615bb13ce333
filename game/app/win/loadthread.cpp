// The stage loader thread of the game: the read runs on thLoad while the
// calling thread dispatches its own messages.
#include "game/app/win/loadthread.h"

#include "common/win/threadpump.h"
#include "game/seam/program.h"
#include "model/record.h"

cGameThread thLoad("thLoad");

int ReadOnLoadThread(const std::function<int()>& read) {
  const int result = RunPumpingMessages(thLoad, read, PUMP_DISPATCH, [] { RequestDataReadStop(1); });
  if (result == PUMPED_QUIT) {
    RequestDataReadStop(0);
    return LOADRUN_QUIT;
  }
  return result == PUMPED_NO_THREAD ? LOADRUN_NO_THREAD : result;
}
