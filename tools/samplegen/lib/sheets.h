// The art of the sample project: every sheet of SheetDefs() drawn in flat
// colours with dark outlines, keyed by its project path.
#pragma once

#include <map>
#include <string>

#include "tools/samplegen/lib/canvas.h"

typedef std::map<std::string, cCanvas> cSheetSet;

cSheetSet DrawSheets();

// Parts, each adding its sheets to the set.
void DrawPlaySheets(cSheetSet& set);    // blocks, marks, characters, items, shots
void DrawExtraSheets(cSheetSet& set);   // swords, effects, character-specific bitmap, picture
void DrawScreenSheets(cSheetSet& set);  // palette, words, accessories, windows, title, symbols
void DrawWorldSheets(cSheetSet& set);   // map chips, events, world and stage backgrounds
void DrawEditorSheets(cSheetSet& set);  // the editor's toolbar buttons

// A blank canvas of the size the table gives the sheet.
cCanvas& NewSheet(cSheetSet& set, const char* lpPath, int nFill = 0);
