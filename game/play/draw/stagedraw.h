// Drawing the live stage into the back buffer, once per drawn frame.
#pragma once

#include <cstdint>

#include "common/wintypes.h"

class cStageScene;

// duringPlay: called by the play frame; frozen: nothing that draws may advance;
// status: the time display may sound its warning; caption: the caption line is drawn.
void DrawStage(cStageScene& scene, int bDuringPlay, int bFrozen, int bStatus, int bCaption);

class cChara;
// The hero; the end of its death animation moves the stage scene on.
void DrawHero(cStageScene& scene, int bFrozen);
// 1 once the character's death animation has finished: the caller removes it.
int DrawChara(const cStageScene& scene, cChara& chara, int bFrozen);
// The visible block cells of one key (0 behind the objects, 1 in front).
void DrawCells(cStageScene& scene, int nKey);
// The pictures of one key; those whose time is over are taken off with their surfaces.
void DrawPictures(cStageScene& scene, int nKey, int bFrozen);
// The running screen effect transforms the drawn frame; its end switches the virtual
// back buffer off.
void DrawScreenEffect(cStageScene& scene, int bFrozen);

// Moves the auto-scrolling backgrounds once per drawn frame.
void StepBackgrounds(cStageScene& scene);
// The backgrounds of one key (0 behind the cells and objects, 1 in front), tiled over the
// screen; a background without a picture to tile is left out.
void DrawBackgrounds(cStageScene& scene, int nKey);
// The strip of the five status items; nothing when all are hidden or the stage hides it.
void DrawStatusWindow(const cStageScene& scene);
// The stage's effects, then its message windows, each drawn once; those that have played
// out are taken off.
void DrawEffects(cStageScene& scene, int bFrozen);
void DrawMessages(cStageScene& scene, int bFrozen);
// The caption line at the bottom: how to leave a test play or a game the editor started.
void DrawCaptionLine(int bTestPlay, int bStartedByEditor);
// The time left, and the warning sound on the frame it goes down (only with bStatus).
void DrawTime(const cStageScene& scene, int bStatus);

// The screen colour record: a tint towards a colour, back to the previous one, or flashes.
struct cScreenColour {
  int32_t bSet = 0;
  uint8_t byRed = 0, byGreen = 0, byBlue = 0;
  int32_t nStrength = 0;
  int32_t bBack = 0;
  int32_t nFrames = 0;
  int32_t bFlash = 0;
  int32_t nFlashCount = 0;
  int32_t bActive = 0;
  int32_t nCounter = 0;
  int32_t nFlashesDone = 0;
  int32_t nAlpha = 255;
  uint8_t byPrevRed = 0, byPrevGreen = 0, byPrevBlue = 0;
  int32_t nPrevStrength = 0;
  int32_t nPrevAlpha = 255;
};
// The screen-colour command's eight values.
void SetScreenColour(cScreenColour& c, const int* lpParams);
// In the 8-bit DirectDraw mode the palette is faded from lpBase into lpWork (256 entries
// each) and set; without the tables that mode only counts.
void DrawScreenColour(cScreenColour& c, int bFrozen, const PALETTEENTRY* lpBase = nullptr,
                      PALETTEENTRY* lpWork = nullptr);
// The alpha of the running case at the record's counter.
int ScreenColourAlpha(const cScreenColour& c);

class cCharaBase;
struct DDSURFACEDATA;
// The dark mask with the hole of the hero's sight (a square, or a circle cut through
// lpCircle); a surface that cannot be made is logged and closes the program.
void BuildSightMask(DDSURFACEDATA* lpMask, DDSURFACEDATA* lpCircle, const cCharaBase& hero, int nBmpDepth);

// The hit effect of a damage, placed on the overlap box (l, t, r, b) and scaled by the
// attacker's giant factor, added to the stage's effects; effect 0 shows nothing.
void StartHitEffect(cStageScene& scene, int nEffect, double l, double t, double r, double b, int nGiant);
// The death effect of a character that has just died.
void StartDeathEffect(cCharaBase& chara);
