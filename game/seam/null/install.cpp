// Compiled into every program that links the null back end (an interface source of its
// library): a program runs with the recording program from its start even when nothing
// of the back end is named by its code, as for a program that only reads stages with the
// game's reader.
#include "game/seam/null/program.h"

namespace {
const bool g_bRecordingProgramInstalled = (InstallProgram(&nullplatform::RecordingProgram()), true);
}  // namespace
