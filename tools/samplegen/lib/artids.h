// Picture numbers shared by the sheets that draw the cells and the records that
// name them, so a cell the data uses is always a cell that is drawn.
#pragma once

// Block.bmp, 32 x 32 cells, 15 to a column (number 0 is the empty cell).
enum eBlockArt {
  BLK_GROUND = 1,
  BLK_BRICK,
  BLK_SPIKES,
  BLK_SPRING,
  BLK_CONVEYOR,
  BLK_ITEMBOX,
  BLK_GRASS,
  BLK_SWITCH,
  BLK_BRIDGE,
  BLK_FLAG,
  BLK_CLOUD,
  BLK_LAST = BLK_CLOUD
};

// Mark.bmp, laid out like Block.bmp.
enum eMarkArt { MARK_ARROW_UP = 1, MARK_ARROW_RIGHT, MARK_LAST = MARK_ARROW_RIGHT };

// Character sheets: 15 characters to a sheet, one per row; number n is row
// n mod 15 of sheet n / 15 + 1 (row 0 of the first sheet is never used).
enum eCharaArt { CH_HERO = 1, CH_WALKER, CH_FLYER, CH_TURRET, CH_LAST1 = CH_TURRET, CH_BOSS = 15, CH_LAST = CH_BOSS };
enum { CHARA_POSES = 20 };
// Poses of every character, drawn facing left.
enum eCharaPose {
  POSE_STAND = 0,     // 0, 1
  POSE_WALK = 2,      // 2 to 5
  POSE_FLY = 6,       // 6, 7
  POSE_ATTACK = 8,    // 8, 9
  POSE_BRIGHT = 10,   // 10 to 17: 0 to 7 lit up, the invincible shift
  POSE_HURT = 18,
  POSE_DOWN = 19
};

// Item.bmp: 64-dot columns of two 32-dot frames; Item_Mini.bmp the small icons.
enum eItemArt { IT_COIN = 1, IT_HEART, IT_GOAL, IT_GEM, IT_LAST = IT_GEM };

// Shot.bmp: shot n uses the 16 x 16 tiles of columns 2(n/30), 2(n/30)+1 in row n mod 30.
enum eShotArt { SH_HERO = 1, SH_ENEMY, SH_LAST = SH_ENEMY };

// WorldMapChip.bmp, five chips to a row; the first five are impassable.
enum eChipArt { CHIP_WATER, CHIP_TREE, CHIP_MOUNTAIN, CHIP_ROCK, CHIP_WALL, CHIP_GRASS, CHIP_ROAD, CHIP_SAND,
                CHIP_BRIDGE, CHIP_FLOWERS, CHIP_COUNT };
// WorldEvent.bmp rows: x 0 not cleared, x 32 cleared.
enum eEventArt { EV_STAGE, EV_CASTLE, EV_COUNT };

// Character-specific bitmap: 16 poses of 32 x 32 to a row.
enum { EXC_POSES = 16 };

// Effect strips: frame n at n x 32.
enum { EFFECT_FRAMES = 4, EFFECT_SIZE = 32 };

// The sword: each position of the swing takes one rectangle of the two images.
struct SWORDFRAME {
  int nX, nY;          // offset from the user, facing left
  int nDir;            // 0 in front, 1 behind, 2 above, 3 below
  int nSrcX, nSrcY, nW, nH;
  int nTime;           // tenths of a second
};
extern const SWORDFRAME SwordFrames[3];
