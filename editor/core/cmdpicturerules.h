// The rules of the picture and screen-colour command dialogs as functions of their
// control values.
#pragma once

enum { PICTURE_UNTIL_KEY = 0, PICTURE_UNTIL_STAGE_END = 1, PICTURE_FOR_TIME = 2 };

// Kind 31 "ピクチャーの表示".
struct PICTURECMDSTATES {
  int bPosition;  // combo 1232
  int bXY;        // edits 1206, 1210
  int bShift;     // edits 1040, 1048
  int bScale;     // edit 1208
  int bFront;     // check 1181
  int bDuration;  // combo 1233
  int bTime;      // edit 1113
  int bPause;     // check 1231
  int nPause;     // what check 1231 is set to: 0, 1, or -1 to keep it
};
PICTURECMDSTATES PictureCmdStates(int nPicture, int nPosition, int nDuration);

// Kind 32 "画面の色を変更".
struct SCREENCOLOURSTATES {
  int bSliders;    // sliders 1245, 1246, 1247, 1251 with their edits
  int bFlash;      // check 1248
  int nFlash;      // what check 1248 is set to: 0, or -1 to keep it
  int bFlashCount; // edit 1208
};
SCREENCOLOURSTATES ScreenColourStates(int bRestore, int bFlash);

// The GDI colour value of the preview: red | green << 8 | blue << 16.
unsigned ScreenColourPreview(int nRed, int nGreen, int nBlue);
