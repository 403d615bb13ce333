// Drawing the live stage into the back buffer, once per drawn frame.
#pragma once

// duringPlay: called by the play frame; frozen: nothing that draws may advance;
// status: the time display may sound its warning; caption: the caption line is drawn.
void DrawStage(int bDuringPlay, int bFrozen, int bStatus, int bCaption);
