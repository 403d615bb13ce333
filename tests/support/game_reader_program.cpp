// Linked into the editor's test programs that read stages with the game's own reader: the
// reader asks the running program for its load thread, and a program without the game has
// none, so the null back end's recording program serves (it runs the read at once).
#include "game/seam/null/program.h"

namespace {
const bool g_bGameReaderProgramInstalled = (InstallProgram(&nullplatform::RecordingProgram()), true);
}  // namespace
