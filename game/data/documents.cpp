/*
 * Defines the shared world map and common palette, constructed without arguments.
 */
#include "game/data/documents.h"

cEdWorldMap WorldMap;
cEdCommonPalette CommonPaletteData;
