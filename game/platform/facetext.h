// The game's three fonts (small, middle, large), which game code reaches by
// number through the text face (game/seam/text.h). Start-up creates them from
// its font table; they are released when the program ends.
#pragma once

#include "game/platform/ddfont.h"

enum { GAME_FONTS = 3 };
extern Font Fonts[GAME_FONTS];
