// The rules of the block and item data pages that need no window: the block's action
// field and the graphic source's ranges.
#pragma once

// Block actions: "なし", jump, no jump, speed, move left, move right.
enum { BLOCK_ACTIONS = 6, BLOCK_ACTION_UNKNOWN = -1 };

struct BLOCKACTIONROW {
  int nMin, nMax;  // the range of X
  int nNew;        // what X becomes when the action changes to this one
};
extern const BLOCKACTIONROW BlockActionRows[BLOCK_ACTIONS];

// The X field for the action shown: enabled when its range is not 0..0; the new action's
// value when the last action is known and differs, else the shown value clamped to the
// range (so loading a block keeps what it stores). An action outside the table, from a
// damaged file, reads as "なし".
struct ACTIONFIELD {
  int bEnabled, nMin, nMax, nValue;
};
ACTIONFIELD BlockActionField(int nLastAction, int nAction, int nValue);

// Graphic sources of a block or an item: "ブロック", "キャラ", "アイテム", "ショット", "専用bmp".
enum { GRAPHIC_SRC_BLOCK = 0, GRAPHIC_SRC_CHARA = 1, GRAPHIC_SRC_ITEM = 2, GRAPHIC_SRC_SHOT = 3, GRAPHIC_SRC_EXC = 4 };

struct GRAPHICRULE {
  int bFrameEnabled, nFrameMin, nFrameMax;
  int nIndexMin, nIndexMax;
  int bPickEnabled;  // "一覧"
};
// The frame and index ranges of a graphic source; "専用bmp" counts the Bmp_CharaExc
// elements, element 0 being none. The range stays at least 1..1 with one element or none.
GRAPHICRULE GraphicSourceRule(int nSource, int nCharaExcCount);
