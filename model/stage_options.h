// Choice lists of the stage settings pages. Each table ends with an empty text;
// a combo box shows the texts in order and stores the position (plus an offset
// where noted).
#pragma once

#include "common/cstring.h"
#include "model/settings_tables.h"  // CountChoices

extern cString StageScrollModeTable[];      // horizontal and vertical scroll mode
extern cString StageResizeXTable[];         // horizontal anchor of SetSize
extern cString StageResizeYTable[];         // vertical anchor of SetSize
extern cString StageLevelTable[];           // hit-check level, stored as position + 1
extern cString StageShotPrecisionTable[];   // chara-to-shot hit precision
extern cString StageRangePosTable[];        // position of a hit range
extern cString StageRangePosShortTable[];   // the same, in the default-value labels
extern cString StageRangeDisplayTable[];    // display of the hero's hit ranges
extern cString StageRangeColorTable[];      // colour of the hero's hit ranges
extern cString StageDirectionTable[];       // the editor's horizontal/vertical choice

enum { STAGE_LEVEL_OFFSET = 1 };
