// Which of the model's text tables each choice combo of the data pages, the stage
// settings and the item's flow change lists. The window code binds its combos through
// these, so a list has one owner and a test sees the very table a page shows.
#pragma once

#include "common/cstring.h"

// The block page; its two sources depend on the edit-target type (EDIT_TARGET_*).
struct BLOCKPAGELISTS {
  const cString* lpInheritSources;  // "継承パレット"
  const char* const* lpCondRules;
  const cString* lpGraphicSources;
  const cString* lpTransparent;
  const cString* lpMarks;
  const cString* lpTypes;
  const cString* lpExemptSides;  // offset EXEMPT_SIDE_OFFSET
  const cString* lpActions;
  const cString* lpItemSources;  // "取得アイテム"
};
BLOCKPAGELISTS BlockPageLists(int nEditTarget);

// The item's two pages.
struct ITEMPAGELISTS {
  const cString* lpInheritSources;
  const char* const* lpCondRules;
  const cString* lpGraphicSources;
  const cString* lpTransparent;
  const cString* lpMarks;
  const cString* lpPickUps;
  const cString* lpGiants;  // offset GIANT_OFFSET
};
ITEMPAGELISTS ItemPageLists(int nEditTarget);

// The character's first page.
struct CHARABASICLISTS {
  const cString* lpInheritSources;
  const cString* lpControls;
  const cString* lpPlayers;
  const char* const* lpCondRules;
};
CHARABASICLISTS CharaBasicLists(int nEditTarget);

// The stage settings' three pages and the stage options.
struct STAGESETTINGLISTS {
  const cString* lpAnchorsX;
  const cString* lpAnchorsY;
  const cString* lpScrollModes;
  const cString* lpLevels;  // offset STAGE_LEVEL_OFFSET
  const cString* lpShotPrecisions;
  const cString* lpRangePositions;
  const cString* lpRangePositionsShort;  // in the default-value labels
  const cString* lpRangeDisplays;
  const cString* lpRangeColours;
  const cString* lpDirections;  // the stage options' horizontal/vertical choice
};
extern const STAGESETTINGLISTS StageSettingLists;

// The item command "フローの操作".
struct ITEMFLOWLISTS {
  const cString* lpOperations;
  const cString* lpFlows;
};
extern const ITEMFLOWLISTS ItemFlowLists;
