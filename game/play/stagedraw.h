// Drawing of one frame of the live stage.
#pragma once

void DrawStage(int bDuringPlay, int bFrozen, int bStatus, int bCaption);
