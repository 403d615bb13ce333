// The game thread's two replay requests to the main window, which runs the file
// dialogs and the reading and writing on its own thread while the game waits.
// Windows: game/app/win; native builds link the null back end's recorder.
#pragma once

// The replay open dialog and the read into slot 1; 1 when a replay was chosen and read.
int RequestOpenReplay();
// The save dialog and the write of slot nSlot (0: slot 1, 1: slot 2); 1 when written.
int RequestSaveReplay(int nSlot);
