#include "editor/core/cmdpicturerules.h"

#include "editor/core/cmdgraphicrules.h"

PICTURECMDSTATES PictureCmdStates(int nPicture, int nPosition, int nDuration) {
  PICTURECMDSTATES s = {};
  s.nPause = -1;
  // Shown until a key is pressed the flow waits; until the stage ends it runs on.
  if (nDuration == PICTURE_UNTIL_KEY)
    s.nPause = 1;
  else if (nDuration == PICTURE_UNTIL_STAGE_END)
    s.nPause = 0;
  // The time and the pause follow the display time also while erasing, whose combo is
  // greyed but keeps its choice.
  s.bTime = s.bPause = nDuration == PICTURE_FOR_TIME;
  if (nPicture == 0) return s;
  s.bPosition = s.bShift = s.bScale = s.bFront = s.bDuration = 1;
  s.bXY = nPosition == EFFECTPOS_SCREEN_XY || nPosition == EFFECTPOS_STAGE_XY;
  return s;
}

SCREENCOLOURSTATES ScreenColourStates(int bRestore, int bFlash) {
  SCREENCOLOURSTATES s = {};
  s.nFlash = -1;
  if (bRestore) {
    s.nFlash = 0;
    bFlash = 0;
  } else {
    s.bSliders = 1;
    s.bFlash = 1;
  }
  s.bFlashCount = bFlash != 0;
  return s;
}

unsigned ScreenColourPreview(int nRed, int nGreen, int nBlue) {
  auto byte = [](int v) { return static_cast<unsigned>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return byte(nRed) | byte(nGreen) << 8 | byte(nBlue) << 16;
}
