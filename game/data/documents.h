// The project documents the game reads once at start-up besides the
// databases and the system data.
#pragma once

#include "model/palette_common.h"
#include "model/worldmap.h"

extern cEdWorldMap WorldMap;
extern cEdCommonPalette CommonPaletteData;
