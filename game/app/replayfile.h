// Replay files as the game thread asks for them.
#pragma once

// The replay file dialog and its read on the main thread; 1 when a replay was read.
int RequestOpenReplay();
