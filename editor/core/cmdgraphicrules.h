// The rules of the graphic and effect command dialogs as functions of their control
// values.
#pragma once

enum { GRAPHIC_BLOCK = 0, GRAPHIC_CHARA = 1, GRAPHIC_ITEM = 2, GRAPHIC_SHOT = 3, GRAPHIC_OWN_BMP = 4 };

// Kind 25 "グラフィックの変更", by the graphic kind.
struct GRAPHICCMDSTATES {
  int bOffset;  // edit 1038
  int nOffsetMin, nOffsetMax;
  int nNumberMin, nNumberMax;  // edit 1036
  int bList;                   // button 1446
};
// nOwnBmps: the elements of the Bmp_CharaExc database (element 0 included).
GRAPHICCMDSTATES GraphicCmdStates(int nGraphicKind, int nOwnBmps);

enum { EFFECTPOS_SCREEN_XY = 3, EFFECTPOS_STAGE_XY = 4 };

// Kind 28 "エフェクトの実行": effect 0 erases, and the placement is then unused.
struct EFFECTCMDSTATES {
  int bPosition;  // combo 1232
  int bXY;        // edits 1206, 1210
  int bShift;     // edits 1040, 1048
  int bScale;     // edit 1208
  int bPause;     // check 1231
};
EFFECTCMDSTATES EffectCmdStates(int nEffect, int nPosition);
