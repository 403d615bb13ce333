// The images only stage play needs beyond the fixed surface table: the spaced-out shot
// sheets and the surfaces of the character-specific bitmaps, sword types and effects the
// databases name. Made when the stage scene starts, released when it goes; images that
// fail to load are logged and stay empty.
#pragma once

// Every 16 x 16 shot tile of rows 20 and 21 moved into the middle of a 32 x 32 cell of
// rows 63 and 64.
void BuildShotSheets();
// Each releases its group, then makes the surfaces of every database entry in order.
void LoadCharaBitmaps();
void LoadSwordImages();
void LoadEffectImages();
// The listed rows of the surface table, the three groups, the pictures (both lists
// emptied), the scene's own surfaces and the message surfaces.
void ReleaseStageAssets(const int* lpTableRows, int nCount);
