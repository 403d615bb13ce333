// Stand-ins until the start-up dialog, the name entry window and the replay files are
// built: the dialog starts with the saved choice; nothing is entered, read or saved.
#include "game/app/win/program/services.h"

#include <windows.h>

int RunStartupDialog(BOOTDATA&) { return IDOK; }

void RunNameEntryWindow() {}

int OpenReplayFile() { return REPLAY_CANCELLED; }

int SaveReplayFile(int) { return REPLAY_CANCELLED; }
