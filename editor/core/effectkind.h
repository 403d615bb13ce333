// What the kind of a character or screen effect shows on its page: the note, the five
// parameter labels with their enabled states and ranges, and the defaults a change of
// kind brings.
#pragma once

#include <cstdint>

#include "common/cstring.h"
#include "model/effect_kinds.h"

// One of the two kind catalogues.
struct EFFECTKINDTABLE {
  const cString* lpNames;  // entry k - 1 is kind k, ended by an empty one
  const cString* lpNotes;
  const EFFECTPARAMDEF* lpParams;
  int nKinds;
};

const EFFECTKINDTABLE& CharaEffectKindTable();
const EFFECTKINDTABLE& ScrEffectKindTable();

// The colour-change kind of character effects: the only one with a colour sample.
enum { CHARA_EFFECT_COLOUR_KIND = 13 };
// While another element is loaded, the parameter edits take any value of this range, so
// the stored values come through before the kind's ranges clamp them.
enum { EFFECT_PARAM_WIDE_MIN = -9999, EFFECT_PARAM_WIDE_MAX = 9999 };
// No kind shown yet: the first kind update brings no defaults.
enum { EFFECT_KIND_NONE = -1 };

struct EFFECTPARAMVIEW {
  cString strLabel;
  int bEnabled;
  int nMin, nMax;
};

struct EFFECTKINDVIEW {
  cString strNote;
  EFFECTPARAMVIEW param[EFFECT_PARAMS];
  int bShowSample;     // the colour sample of a character effect
  int bSetDefaults;    // the five edits take nDefault
  int nDefault[EFFECT_PARAMS];
};

// The kind update for the combo's value (taken as a signed byte): a kind outside the
// table shows no labels. With bApplyDefaults the defaults come only when a kind is
// remembered and it differs; then the kind is remembered. Without it nothing is
// remembered.
EFFECTKINDVIEW EffectKindUpdate(const EFFECTKINDTABLE& table, int nComboValue, int bApplyDefaults,
                                int8_t* lpRemembered, int bHasSample);

// The colour sample's index in the 256-entry colour table: the shown parameter may
// still hold a widened value.
int ColourSampleIndex(int nValue);
