#include "game/seam/program.h"

#include <cstdio>
#include <cstdlib>

namespace {
cProgram* g_lpProgram = nullptr;
}  // namespace

cProgram& Program() {
  if (!g_lpProgram) {
    // A start-up that forgot to install one: no request may vanish unheard.
    std::fputs("no program installed\n", stderr);
    std::abort();
  }
  return *g_lpProgram;
}

cProgram* InstallProgram(cProgram* lpProgram) {
  cProgram* lpPrevious = g_lpProgram;
  g_lpProgram = lpProgram;
  return lpPrevious;
}
