// The game's system data and the small routines the scenes and the stage
// read it through.
#pragma once

#include "model/system_record.h"

struct DDSURFACEDATA;

// data\System.dat over the defaults; read once at start-up.
extern cEdSystem SystemData;

// Whether flows marked for test play only are dropped as records are read
// from now on: yes unless the editor started the game for test play or the
// system data keeps them. Set once System.dat is read.
void SetTestFlowReading(int bStartedByEditor);

// The ranking genres switched on for a game mode (0 with its ranking off).
int CountRankGenres(int nMode);
// The left edge of a menu window centred on x: one 16-dot column per
// character of the longest of the nCount system texts from nFirst, and one
// for the cursor when bCursor is set.
int GetMenuWindowLeft(int x, int nFirst, int nCount, int bCursor);
// The window box of those texts at (x, y), one line each (after a blank for
// the cursor when bCursor is set), drawn with the middle font; nothing for 0 texts.
void DrawMenuWindow(DDSURFACEDATA* lpSD, int x, int y, int nFirst, int nCount, int bCursor);
