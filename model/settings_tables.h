// Choice lists of settings stored by index, each ended by an empty text (the
// end mark that the editor's combo boxes stop at). The game builds the
// colour-depth and font lists in the same order.
#pragma once

#include "common/cstring.h"

enum { BITMAP_FORMATS = 2, FONT_FACES = 122, PALETTE_SOURCES = 4, DEFAULT_FONT_FACE = 60 };

// cEdSystem::m_nBitmapFormat: 0 8-bit with a palette, 1 24-bit without.
extern const cString BitmapFormatChoices[BITMAP_FORMATS + 1];
// cEdSystem::m_nFont.
extern const cString FontFaceChoices[FONT_FACES + 1];
// cEdEditConfig::m_nNewStagePalette: 0 keep the palette of the stage above,
// 1 no palette data, 2 copy the common palette, 3 copy a stage palette file.
extern const cString PaletteSourceChoices[PALETTE_SOURCES + 1];

// Number of choices before the end mark.
int CountChoices(const cString* lpTable);
