// The game program a test play started: its process, so that its end is seen even
// when it never replies.
#pragma once

#include <windows.h>

// Starts lpProgram with those parameters (null: none) in the current folder; the
// process is kept. 1 when it started.
int StartGameProcess(HWND hOwner, const char* lpProgram, const char* lpParameters);
// The kept process, or null.
HANDLE GameProcess();
// The kept process is let go (its reply came, or it ended).
void ReleaseGameProcess();
// Waits for a message, or for the kept process to end; then tells the stage window
// of an ended game. The editor's idle waits go through it.
void WaitForMessageOrGame();
// Tells the stage window when the kept process has ended; 1 then.
int PollGameProcess();
