// How the frame driver ends the game when a scene cannot be made or started.
#pragma once

// A text thrown by a scene: error log and report line, then the game closes.
void CloseWithReason(const char* lpText);
// "メモリが不足しています！", then the game closes.
void OutOfMemoryClose();
