// The windows and files the main window runs for the game thread that other parts
// of the game provide: each is one function, replaced by its owner's definition.
// The bodies in services.cpp answer as if the player let each go.
#pragma once

#include "game/app/bootdata.h"

// What a replay service did: the chosen file was taken, nothing was chosen, or the
// file could not be read or written (the service showed a box naming it).
enum { REPLAY_FAILED = -1, REPLAY_CANCELLED = 0, REPLAY_DONE = 1 };

// Runs the start-up dialog on boot; IDOK to start (boot then holds the choice), 0 to stop.
int RunStartupDialog(BOOTDATA& boot);
// The modal name entry window.
void RunNameEntryWindow();
// Asks for a replay file and reads it for playback.
int OpenReplayFile();
// Asks for a file name and writes recorder nRecorder's replay to it.
int SaveReplayFile(int nRecorder);
