#include "game/seam/program.h"

#include <cstdio>
#include <cstdlib>

#include "common/report.h"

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

void cProgram::ProjectSound(int n) {
  const int nNumber = n & 0xFFFF;
  if (nNumber == 0) return;
  const int nEntry = nNumber + PROJECT_SOUND_BASE;
  if (nEntry < SoundEntries()) {
    Sound(nEntry);
    return;
  }
  // A flow may ask for it every frame: one line tells the author.
  if (m_ReportedSounds.insert(nNumber).second)
    ReportF("sound %d is not in the sound database; it plays nothing", nNumber);
}
