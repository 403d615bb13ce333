// The frame loop that holds the game while a wait, message, effect or picture pauses it.
#pragma once

class cStageScene;

// 0 at once when the scene is closing, else 1 when the loop ends.
int WaitLoop(cStageScene& scene);
